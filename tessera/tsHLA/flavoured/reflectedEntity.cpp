// SPDX-License-Identifier: MIT
#include <tsHLA/reflectedObjectList.h>
#include <tsHLA/valueText.h>

#include <ts/clock.h>
#include <ts/deadReckoning.h>

#include <string>

namespace {
// The attribute decoded as the record, or the record's neutral value.
template <typename Record>
Record attributeAs(const OxReflectedObject& entity, const char* name) {
    Record record;
    // With the attribute absent, the record keeps its default-constructed value.
    if (const OxHlaValue* value = entity.hlaObject()->attribute(name)) OxRprDecode(*value, record);
    return record;
}

// Widens the float triple to doubles.
OxVector64 vectorOf(const float (&v)[3]) { return OxVector64(v[0], v[1], v[2]); }

OxKinematicState kinematicsOf(const OxRprSpatial& s) {
    // Orientation is taken as three Tait-Bryan angles in the record's order.
    return {s.location, vectorOf(s.velocity), vectorOf(s.acceleration),
            OxTaitBryan(s.orientation[0], s.orientation[1], s.orientation[2]), vectorOf(s.angularVelocity)};
}
}

OxReflectedEntity::OxReflectedEntity(OxReflectedEntityList* list, OxHlaObject* object)
    : OxReflectedObject(list, object), myEntities(list) {
    // A list takes an object at its discovery, or at the update that its
    // condition accepts, whose Spatial the callback then sees and counts.
    takeSpatial(false);
    // Removed in the destructor with the same function and this pointer.
    object->addReflectCb(&OxReflectedEntity::reflected, this);
}

OxReflectedEntity::~OxReflectedEntity() { hlaObject()->removeReflectCb(&OxReflectedEntity::reflected, this); }

void OxReflectedEntity::reflected(const OxStateMsg& update, OxHlaObject*, void* self) {
    // Only updates that carry Spatial re-read it; other attributes leave the dead-reckoning state
    // alone.
    if (update.value("Spatial")) static_cast<OxReflectedEntity*>(self)->takeSpatial(true);
}

void OxReflectedEntity::takeSpatial(bool count) {
    const OxHlaValue* value = hlaObject()->attribute("Spatial");
    if (!value) return;
    OxRprSpatial s;
    // A record that fails to decode, or names an algorithm without a record, keeps the previous
    // Spatial. It is counted only on updates, not at construction.
    if (!OxRprDecode(*value, s) || !OxRprSpatial::hasRecord(s.algorithm)) {
        if (count) hlaObject()->exerciseConn()->countMalformed();
        return;
    }
    // A Spatial that would dead-reckon to non-finite values is refused and the previous one kept.
    // It is reported only on updates.
    if (!OxDeadReckonsFinitely(OxDeadReckonTypes(s.algorithm), kinematicsOf(s))) {
        if (count) myEntities->dropNonFinite(*this);
        return;
    }
    mySpatial = s;
    // The attribute's time is the origin that location measures elapsed seconds from.
    mySpatialTime = hlaObject()->attributeTime("Spatial");
}

OxEntityIdentifier OxReflectedEntity::entityId() const {
    OxRprEntityIdentifier id = attributeAs<OxRprEntityIdentifier>(*this, "EntityIdentifier");
    return OxEntityIdentifier(id.site, id.application, id.entity);
}

OxRprEntityType OxReflectedEntity::entityType() const { return attributeAs<OxRprEntityType>(*this, "EntityType"); }

OxVector64 OxReflectedEntity::location() const {
    // A frozen entity, or one not placed, reports the last received location without
    // extrapolation.
    if (mySpatial.frozen || !placed()) return mySpatial.location;
    OxVector64 there = OxDeadReckonLocation(OxDeadReckonTypes(mySpatial.algorithm), kinematicsOf(mySpatial),
                                            OxSteadySeconds() - mySpatialTime);
    // A non-finite extrapolation falls back to the received location.
    return OxIsFinite(there) ? there : mySpatial.location;
}

// Velocity is the reported one, not extrapolated.
OxVector64 OxReflectedEntity::velocity() const { return vectorOf(mySpatial.velocity); }

OxReflectedObject* OxReflectedEntityList::createObject(OxHlaObject* object) {
    return new OxReflectedEntity(this, object);
}

[[gnu::cold]] void OxReflectedEntityList::dropNonFinite(const OxReflectedEntity& entity) {
    // When note declines to report, the text is not even built.
    if (!myNonFinite.note()) return;
    std::string text =
        "Entity list: a Spatial of " + OxHlaPrintable(entity.objectName().stdString()) + " is not finite; dropped";
    myNonFinite.say(OxWarn, text.c_str(), "values dropped");
}
