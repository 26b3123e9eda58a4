#include <tsHLA/reflectedObjectList.h>

namespace {
// The attribute decoded as the record, or the record's neutral value.
template <typename Record>
Record attributeAs(const OxReflectedObject& entity, const char* name) {
    Record record;
    if (const OxHlaValue* value = entity.hlaObject()->attribute(name)) OxRprDecode(*value, record);
    return record;
}
}

OxEntityIdentifier OxReflectedEntity::entityId() const {
    OxRprEntityIdentifier id = attributeAs<OxRprEntityIdentifier>(*this, "EntityIdentifier");
    return OxEntityIdentifier(id.site, id.application, id.entity);
}

OxRprEntityType OxReflectedEntity::entityType() const { return attributeAs<OxRprEntityType>(*this, "EntityType"); }

OxVector64 OxReflectedEntity::location() const { return attributeAs<OxRprSpatial>(*this, "Spatial").location; }

OxVector64 OxReflectedEntity::velocity() const {
    OxRprSpatial spatial = attributeAs<OxRprSpatial>(*this, "Spatial");
    return OxVector64(spatial.velocity[0], spatial.velocity[1], spatial.velocity[2]);
}

OxReflectedObject* OxReflectedEntityList::createObject(OxHlaObject* object) {
    return new OxReflectedEntity(this, object);
}
