#include <tsHLA/reflectedObjectList.h>

#include <ts/clock.h>
#include <ts/deadReckoning.h>

namespace {
// The attribute decoded as the record, or the record's neutral value.
template <typename Record>
Record attributeAs(const OxReflectedObject& entity, const char* name) {
    Record record;
    if (const OxHlaValue* value = entity.hlaObject()->attribute(name)) OxRprDecode(*value, record);
    return record;
}

OxVector64 vectorOf(const float (&v)[3]) { return OxVector64(v[0], v[1], v[2]); }

OxKinematicState kinematicsOf(const OxRprSpatial& s) {
    return {s.location, vectorOf(s.velocity), vectorOf(s.acceleration),
            OxTaitBryan(s.orientation[0], s.orientation[1], s.orientation[2]), vectorOf(s.angularVelocity)};
}
}

OxEntityIdentifier OxReflectedEntity::entityId() const {
    OxRprEntityIdentifier id = attributeAs<OxRprEntityIdentifier>(*this, "EntityIdentifier");
    return OxEntityIdentifier(id.site, id.application, id.entity);
}

OxRprEntityType OxReflectedEntity::entityType() const { return attributeAs<OxRprEntityType>(*this, "EntityType"); }

OxRprSpatial OxReflectedEntity::spatial() const { return attributeAs<OxRprSpatial>(*this, "Spatial"); }

OxVector64 OxReflectedEntity::location() const {
    OxRprSpatial s = spatial();
    if (s.frozen) return s.location;
    double age = OxSteadySeconds() - hlaObject()->attributeTime("Spatial");
    return OxDeadReckonLocation(OxDeadReckonTypes(s.algorithm), kinematicsOf(s), age);
}

OxVector64 OxReflectedEntity::velocity() const { return vectorOf(spatial().velocity); }

OxReflectedObject* OxReflectedEntityList::createObject(OxHlaObject* object) {
    return new OxReflectedEntity(this, object);
}
