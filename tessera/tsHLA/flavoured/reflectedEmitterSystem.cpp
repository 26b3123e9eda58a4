// SPDX-License-Identifier: MIT
#include <tsHLA/reflectedObjectList.h>

namespace {
// The attribute decoded as the record, or the record's neutral value.
template <typename Record>
Record attributeAs(const OxReflectedObject& system, const char* name) {
    // With the attribute absent, the record keeps its default-constructed value.
    Record record;
    if (const OxHlaValue* value = system.hlaObject()->attribute(name)) OxRprDecode(*value, record);
    return record;
}

// A basic value of one to four bytes (big-endian), 0 when the bytes are another size.
unsigned unsignedAttribute(const OxReflectedObject& system, const char* name, std::size_t size) {
    const OxHlaValue* value = system.hlaObject()->attribute(name);
    // The size must match exactly. A 2-byte EmitterType received as 1 or 3 bytes gives 0.
    if (!value || value->size() != size) return 0;
    unsigned result = 0;
    // The bytes fold big-endian. For example, 0x01 0x2C becomes 0x012C, which is 300.
    for (unsigned char byte : *value) result = result << 8 | byte;
    return result;
}

// RTIobjectId: ASCII ended by a zero byte.
struct ObjectName {
    std::string text;
    bool decode(OxRprDecoder& in) {
        // Success is the decoder's state after reading the name.
        text = in.objectId();
        return in.ok();
    }
};
}  // namespace

OxReflectedEmitterSystem::OxReflectedEmitterSystem(OxReflectedObjectList* list, OxHlaObject* object)
    : OxReflectedObject(list, object) {
    // The same function and this pointer are removed in the destructor, which must happen before
    // the object goes.
    object->addReflectCb(&OxReflectedEmitterSystem::reflected, this);
}

OxReflectedEmitterSystem::~OxReflectedEmitterSystem() {
    hlaObject()->removeReflectCb(&OxReflectedEmitterSystem::reflected, this);
}

OxEntityIdentifier OxReflectedEmitterSystem::emittingEntityId() const {
    // A missing attribute yields the record's default fields.
    OxRprEntityIdentifier id = attributeAs<OxRprEntityIdentifier>(*this, "EntityIdentifier");
    return OxEntityIdentifier(id.site, id.application, id.entity);
}

OxString OxReflectedEmitterSystem::emittingEntityName() const {
    // The host's object identifier is decoded as a zero-ended text.
    return OxString(attributeAs<ObjectName>(*this, "HostObjectIdentifier").text);
}

// Read as a 2-byte unsigned value.
int OxReflectedEmitterSystem::emitterName() const { return int(unsignedAttribute(*this, "EmitterType", 2)); }
int OxReflectedEmitterSystem::emitterFunction() const {
    // Read as a 1-byte value.
    return int(unsignedAttribute(*this, "EmitterFunctionCode", 1));
}
// Read as a 1-byte value.
int OxReflectedEmitterSystem::emitterIdNumber() const { return int(unsignedAttribute(*this, "EmitterIndex", 1)); }

OxVector64 OxReflectedEmitterSystem::locationOnEntity() const {
    OxRprRelativePosition at = attributeAs<OxRprRelativePosition>(*this, "RelativePosition");
    return OxVector64(at.x, at.y, at.z);
}

void OxReflectedEmitterSystem::addUpdateCallback(UpdateCallback callback, void* user) {
    myUpdates.add(callback, user);
}

void OxReflectedEmitterSystem::removeUpdateCallback(UpdateCallback callback, void* user) {
    myUpdates.remove(callback, user);
}

void OxReflectedEmitterSystem::reflected(const OxStateMsg&, OxHlaObject*, void* user) {
    OxReflectedEmitterSystem* self = static_cast<OxReflectedEmitterSystem*>(user);
    // Every reflection calls the update callbacks, whichever attributes it carried.
    self->myUpdates.call(self);
}

OxReflectedObject* OxReflectedEmitterSystemList::createObject(OxHlaObject* object) {
    // This list's objects are emitter systems, which added and removing rely on when they cast.
    return new OxReflectedEmitterSystem(this, object);
}

void OxReflectedEmitterSystemList::addAdditionCallback(Callback callback, void* user) {
    myAdditions.add(callback, user);
}
void OxReflectedEmitterSystemList::removeAdditionCallback(Callback callback, void* user) {
    myAdditions.remove(callback, user);
}
void OxReflectedEmitterSystemList::addRemovalCallback(Callback callback, void* user) {
    myRemovals.add(callback, user);
}
void OxReflectedEmitterSystemList::removeRemovalCallback(Callback callback, void* user) {
    myRemovals.remove(callback, user);
}

void OxReflectedEmitterSystemList::added(OxReflectedObject* object) {
    // The cast holds because createObject here only makes OxReflectedEmitterSystem.
    myAdditions.call(static_cast<OxReflectedEmitterSystem*>(object));
}

void OxReflectedEmitterSystemList::removing(OxReflectedObject* object) {
    // Called before the object is deleted, so the callbacks still see a live system.
    myRemovals.call(static_cast<OxReflectedEmitterSystem*>(object));
}
