// SPDX-License-Identifier: MIT
#include <tsHLA/reflectedObjectList.h>

#include <algorithm>

namespace {
// The attribute decoded as the record, or the record's neutral value.
template <typename Record>
Record attributeAs(const OxReflectedObject& system, const char* name) {
    Record record;
    if (const OxHlaValue* value = system.hlaObject()->attribute(name)) OxRprDecode(*value, record);
    return record;
}

// A basic value of one to four bytes (big-endian), 0 when the bytes are another size.
unsigned unsignedAttribute(const OxReflectedObject& system, const char* name, std::size_t size) {
    const OxHlaValue* value = system.hlaObject()->attribute(name);
    if (!value || value->size() != size) return 0;
    unsigned result = 0;
    for (unsigned char byte : *value) result = result << 8 | byte;
    return result;
}

// RTIobjectId: ASCII ended by a zero byte.
struct ObjectName {
    std::string text;
    bool decode(OxRprDecoder& in) {
        text = in.objectId();
        return in.ok();
    }
};
}  // namespace

OxReflectedEmitterSystem::OxReflectedEmitterSystem(OxReflectedObjectList* list, OxHlaObject* object)
    : OxReflectedObject(list, object) {
    object->addReflectCb(&OxReflectedEmitterSystem::reflected, this);
}

OxReflectedEmitterSystem::~OxReflectedEmitterSystem() {
    hlaObject()->removeReflectCb(&OxReflectedEmitterSystem::reflected, this);
}

OxEntityIdentifier OxReflectedEmitterSystem::emittingEntityId() const {
    OxRprEntityIdentifier id = attributeAs<OxRprEntityIdentifier>(*this, "EntityIdentifier");
    return OxEntityIdentifier(id.site, id.application, id.entity);
}

OxString OxReflectedEmitterSystem::emittingEntityName() const {
    return OxString(attributeAs<ObjectName>(*this, "HostObjectIdentifier").text);
}

int OxReflectedEmitterSystem::emitterName() const { return int(unsignedAttribute(*this, "EmitterType", 2)); }
int OxReflectedEmitterSystem::emitterFunction() const {
    return int(unsignedAttribute(*this, "EmitterFunctionCode", 1));
}
int OxReflectedEmitterSystem::emitterIdNumber() const { return int(unsignedAttribute(*this, "EmitterIndex", 1)); }

OxVector64 OxReflectedEmitterSystem::locationOnEntity() const {
    OxRprRelativePosition at = attributeAs<OxRprRelativePosition>(*this, "RelativePosition");
    return OxVector64(at.x, at.y, at.z);
}

void OxReflectedEmitterSystem::addUpdateCallback(UpdateCallback callback, void* user) {
    if (callback) myUpdates.emplace_back(callback, user);
}

void OxReflectedEmitterSystem::removeUpdateCallback(UpdateCallback callback, void* user) {
    auto found = std::find(myUpdates.begin(), myUpdates.end(), std::make_pair(callback, user));
    if (found != myUpdates.end()) myUpdates.erase(found);
}

void OxReflectedEmitterSystem::reflected(const OxStateMsg&, OxHlaObject*, void* user) {
    OxReflectedEmitterSystem* self = static_cast<OxReflectedEmitterSystem*>(user);
    std::vector<std::pair<UpdateCallback, void*>> callbacks = self->myUpdates;
    for (const auto& c : callbacks) c.first(self, c.second);
}

OxReflectedObject* OxReflectedEmitterSystemList::createObject(OxHlaObject* object) {
    return new OxReflectedEmitterSystem(this, object);
}

namespace {
template <typename C> void removeEntry(std::vector<std::pair<C, void*>>& list, C callback, void* user) {
    auto found = std::find(list.begin(), list.end(), std::make_pair(callback, user));
    if (found != list.end()) list.erase(found);
}
}  // namespace

void OxReflectedEmitterSystemList::addAdditionCallback(Callback callback, void* user) {
    if (callback) myAdditions.emplace_back(callback, user);
}
void OxReflectedEmitterSystemList::removeAdditionCallback(Callback callback, void* user) {
    removeEntry(myAdditions, callback, user);
}
void OxReflectedEmitterSystemList::addRemovalCallback(Callback callback, void* user) {
    if (callback) myRemovals.emplace_back(callback, user);
}
void OxReflectedEmitterSystemList::removeRemovalCallback(Callback callback, void* user) {
    removeEntry(myRemovals, callback, user);
}

void OxReflectedEmitterSystemList::added(OxReflectedObject* object) {
    std::vector<std::pair<Callback, void*>> callbacks = myAdditions;
    for (const auto& c : callbacks) c.first(static_cast<OxReflectedEmitterSystem*>(object), c.second);
}

void OxReflectedEmitterSystemList::removing(OxReflectedObject* object) {
    std::vector<std::pair<Callback, void*>> callbacks = myRemovals;
    for (const auto& c : callbacks) c.first(static_cast<OxReflectedEmitterSystem*>(object), c.second);
}
