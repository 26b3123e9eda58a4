// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/gfxRemoteDrawer.h>

#include <lookoutcontrol/draw/objects/gfxAttributeGroupObj.h>
#include <lookoutcontrol/draw/objects/gfxAttributeGroupTemplateObj.h>
#include <lookoutcontrol/draw/objects/gfxAttributeTemplateObj.h>
#include <lookoutcontrol/draw/records/gfxCommandPdu.h>

#include <ts/exception.h>
#include <ts/notify.h>
#include <tsNetFlavour.h>

#include <exception>
#include <string>

const OxEntityIdentifier OxLookoutRemoteDrawer::SEND_TO_ALL;

namespace {
// An attribute group carries an attribute-group record; anything else
// registered under a group identifier is taken for a group template.
bool isGroupInstance(OxGfxObject* group) {
    const OxLookoutDrawControlPdu* record = group->pdu();
    return record && uint32_t(record->type()) == uint32_t(OxGfxAttributeGroup);
}

// The attribute panel classes behind the record types that name them; an
// object of another class with such a record is none of them.
template <class Panel>
Panel* asPanel(OxGfxObject* object, OxViewerCommand type) {
    const OxLookoutDrawControlPdu* record = object->pdu();
    if (!record || uint32_t(record->type()) != uint32_t(type)) return nullptr;
    return dynamic_cast<Panel*>(object);
}
}

OxLookoutRemoteDrawer::OxLookoutRemoteDrawer(OxExerciseConn* connection, const OxEntityIdentifier& viewerId,
                                             unsigned int firstId)
    : myConnection(connection), myNextId(firstId), myViewerId(viewerId) {
    if (!connection) OxThrowException("Null exercise connection");
    // On HLA the records travel as ViewControl interactions once registered.
    OxLookoutControlRegister(connection);
    const OxSimulationAddress address = connection->localSimulationAddress();
    mySenderId.init(address.siteId(), address.applicationId(), 0);
}

OxLookoutRemoteDrawer::OxLookoutRemoteDrawer(OxCustomRemoteControlSender* sender, const OxEntityIdentifier& senderId,
                                             const OxEntityIdentifier& viewerId, unsigned int firstId)
    : myCustomSender(sender), myNextId(firstId), myViewerId(viewerId), mySenderId(senderId) {}

OxLookoutRemoteDrawer::~OxLookoutRemoteDrawer() {
    myClosing = true;
    // Take the lowest entry afresh on every pass: a removal may take others too.
    while (!myObjects.empty()) {
        const uint32_t id = myObjects.begin()->first;
        OxGfxObject* object = myObjects.begin()->second;
        try {
            object = remove(id);
        } catch (const std::exception& failure) {
            OxWarn->printf("Lookout remote drawer: object %u deleted without its remove command: %s\n", id,
                           failure.what());
        } catch (...) {
            OxWarn->printf("Lookout remote drawer: object %u deleted without its remove command.\n", id);
        }
        // A failed send leaves the object registered; it is ours to delete either way.
        myObjects.erase(id);
        delete object;
    }
    if (myOwnsConnection && myConnection) {
        delete myConnection;
        myConnection = nullptr;
    }
}

unsigned int OxLookoutRemoteDrawer::nextId() { return myNextId++; }

void OxLookoutRemoteDrawer::add(OxGfxObject* object) {
    if (!object) OxThrowException("Null gfx object");
    // Its group template owns it and sends it: a second owner would delete it twice.
    if (dynamic_cast<OxGfxAttributeTemplateObject*>(object))
        OxThrowException("Attribute templates belong to their group template");
    const uint32_t id = object->id();
    // One object under one identifier only: a second key would delete it twice.
    auto earlierKey = myObjects.end();
    for (auto entry = myObjects.begin(); entry != myObjects.end(); ++entry)
        if (entry->second == object && entry->first != id) earlierKey = entry;
    auto slot = myObjects.find(id);
    OxGfxObject* displaced = slot == myObjects.end() ? nullptr : slot->second;
    const bool wasFiled = slot != myObjects.end();

    // Filed before the send, as update() may look it up. A refused add puts
    // the registry back as it was: what was filed under the identifier
    // (another object, or this one added again) stays filed, and an earlier
    // key of this object was never touched.
    myObjects[id] = object;
    const auto restoreRegistry = [&] {
        if (wasFiled) myObjects[id] = displaced;
        else myObjects.erase(id);
    };
    myRecordSent = false;
    try {
        update(object);
    } catch (const std::exception& failure) {
        if (!myRecordSent) {
            restoreRegistry();
            throw;
        }
        // The viewer has the object, so it is ours to remove some day; what
        // did not follow its record (an attribute group's values) stays
        // dirty for the next update.
        OxWarn->printf("Lookout remote drawer: object %u added without all of its values: %s\n", id,
                       failure.what());
    } catch (...) {
        restoreRegistry();
        throw;
    }
    if (auto* groupTemplate = asPanel<OxGfxAttributeGroupTemplateObject>(object, OxGfxAttributeGroupTemplate)) {
        try {
            for (OxGfxAttributeTemplateObject* attribute : groupTemplate->attributeTemplates()) update(attribute);
        } catch (...) {
            // A template short of an attribute is not the caller's panel:
            // the viewer drops what it has of it.
            withdraw(id);
            restoreRegistry();
            throw;
        }
    }
    if (earlierKey != myObjects.end()) myObjects.erase(earlierKey);
    if (displaced && displaced != object)
        OxWarn->printf("Lookout remote drawer: object %u replaced; the earlier object is the caller's again.\n",
                       id);
}

void OxLookoutRemoteDrawer::addToLayer(unsigned int objectId, unsigned int layerId) {
    sendCommand(OxGfxCommandAddToLayer, objectId, layerId);
}

OxGfxObject* OxLookoutRemoteDrawer::remove(unsigned int id) {
    auto entry = myObjects.find(id);
    if (entry == myObjects.end()) return nullptr;
    OxGfxObject* object = entry->second;
    if (auto* groupTemplate = asPanel<OxGfxAttributeGroupTemplateObject>(object, OxGfxAttributeGroupTemplate))
        return removeGroupTemplate(id, groupTemplate);
    // Send first: if the send throws, the object is still registered and ours.
    sendCommand(OxGfxCommandRemove, id, 0);
    myObjects.erase(id);
    return object;
}

void OxLookoutRemoteDrawer::removeFromLayer(unsigned int objectId, unsigned int layerId) {
    sendCommand(OxGfxCommandRemoveFromLayer, objectId, layerId);
}

OxGfxObject* OxLookoutRemoteDrawer::lookup(unsigned int id) {
    auto entry = myObjects.find(id);
    return entry == myObjects.end() ? nullptr : entry->second;
}

void OxLookoutRemoteDrawer::update(unsigned int id) {
    OxGfxObject* object = lookup(id);
    if (!object) OxThrowException("gfx object not found");
    update(object);
}

void OxLookoutRemoteDrawer::show(unsigned int id) { sendCommand(OxGfxCommandShow, id, 0); }

void OxLookoutRemoteDrawer::showAttribute(unsigned int groupId, unsigned int attributeId) {
    OxGfxObject* group = lookup(groupId);
    if (!group) OxThrowException("gfx object not found");
    sendCommand(isGroupInstance(group) ? OxGfxCommandShowAttribute : OxGfxCommandShowTemplateAttribute, attributeId,
                groupId);
}

void OxLookoutRemoteDrawer::hide(unsigned int id) { sendCommand(OxGfxCommandHide, id, 0); }

void OxLookoutRemoteDrawer::hideAttribute(unsigned int groupId, unsigned int attributeId) {
    OxGfxObject* group = lookup(groupId);
    if (!group) OxThrowException("gfx object not found");
    sendCommand(isGroupInstance(group) ? OxGfxCommandHideAttribute : OxGfxCommandHideTemplateAttribute, attributeId,
                groupId);
}

void OxLookoutRemoteDrawer::sendDrawControlPdu(OxLookoutDrawControlPdu& record) {
    record.setSenderId(mySenderId);
    if (myConnection) {
        // The connection has said why on the warning stream; the caller must
        // learn it too, or it takes the record for one the viewer has.
        if (!myConnection->sendMessage(record))
            OxThrowException(std::string("Draw-control record of ") + std::to_string(record.length()) +
                             " bytes refused by the exercise connection");
    } else if (myCustomSender) {
        const int count = record.length();
        myCustomSender->sendBytes(reinterpret_cast<const char*>(record.packet()), count);
    } else {
        OxThrowException("No send mechanism in LookoutRemoteDrawer");
    }
}

void OxLookoutRemoteDrawer::update(OxGfxObject* object) {
    if (!object) OxThrowException("Null gfx object");
    object->updatePdu();
    OxLookoutDrawControlPdu* record = object->pdu();
    if (!record) OxThrowException("gfx object has no record");
    sendDrawControlPdu(*record);
    myRecordSent = true;
    if (auto* group = asPanel<OxGfxAttributeGroupObject>(object, OxGfxAttributeGroup)) sendChangedValues(*group);
}

void OxLookoutRemoteDrawer::sendChangedValues(OxGfxAttributeGroupObject& group) {
    // One value that cannot go keeps none of the others back; the first
    // failure reaches the caller once all have been tried.
    std::exception_ptr firstFailure;
    for (const auto& entry : group.attributeValueMap()) {
        group.updateAttributePdu(entry.first);
        OxGfxAttributeValue* value = entry.second;
        if (!value->dirty()) continue;
        try {
            sendDrawControlPdu(*value->attributeUpdatePdu());
        } catch (...) {
            if (!firstFailure) firstFailure = std::current_exception();
            continue;
        }
        value->setDirty(false);  // only once sent: a failed send leaves it to the next update
    }
    if (firstFailure) std::rethrow_exception(firstFailure);
}

void OxLookoutRemoteDrawer::withdraw(unsigned int id) {
    try {
        sendCommand(OxGfxCommandRemove, id, 0);
    } catch (const std::exception& failure) {
        OxWarn->printf("Lookout remote drawer: the viewer keeps a part of object %u: %s\n", id, failure.what());
    } catch (...) {
        OxWarn->printf("Lookout remote drawer: the viewer keeps a part of object %u.\n", id);
    }
}

OxGfxObject* OxLookoutRemoteDrawer::removeGroupTemplate(unsigned int id,
                                                        OxGfxAttributeGroupTemplateObject* groupTemplate) {
    // Out of the registry first, so that no attribute identifier leads back to it.
    myObjects.erase(id);
    try {
        for (OxGfxAttributeTemplateObject* attribute : groupTemplate->attributeTemplates())
            if (OxGfxObject* other = remove(attribute->id())) {
                // The application registered it and may still hold it: it is
                // handed back, as add() hands back an object it displaces.
                // Only the drawer's destructor, which deletes whatever is
                // registered, deletes it.
                if (myClosing)
                    delete other;
                else
                    OxWarn->printf("Lookout remote drawer: object %u removed with group template %u; it is the "
                                   "caller's again.\n",
                                   attribute->id(), id);
            }
        sendCommand(OxGfxCommandRemove, id, 0);
    } catch (...) {
        myObjects.emplace(id, groupTemplate);  // still the drawer's
        throw;
    }
    return groupTemplate;
}

void OxLookoutRemoteDrawer::sendCommand(OxViewerCommand type, unsigned int objectId, unsigned int layerId) {
    OxGfxCommandPdu command;
    command.setType(OxNetU32(type));
    command.setObjectId(OxNetU32(objectId));
    command.setLayerId(OxNetU32(layerId));
    sendDrawControlPdu(command);
}
