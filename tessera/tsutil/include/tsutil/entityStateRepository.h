// SPDX-License-Identifier: MIT
#ifndef TSUTIL_ENTITYSTATEREPOSITORY_H
#define TSUTIL_ENTITYSTATEREPOSITORY_H

#include <tsutil/articulatedParts.h>

#include <ts/deadReckoning.h>
#include <ts/entityIdentifier.h>
#include <ts/entityType.h>
#include <ts/vector.h>

#include <cstdint>

class OxBaseEntityStateRepository {
public:
    virtual ~OxBaseEntityStateRepository() = default;
    const OxEntityIdentifier& entityId() const { return myEntityId; }
    void setEntityId(const OxEntityIdentifier& id) { myEntityId = id; }
private:
    OxEntityIdentifier myEntityId;
};

// The state of one entity in world (geocentric) terms: what a publisher
// sends and what a reflected entity received.
class OxEntityStateRepository : public OxBaseEntityStateRepository {
public:
    static constexpr int MarkingLength = 11;

    const OxEntityType& entityType() const { return myType; }
    void setEntityType(const OxEntityType& type) { myType = type; ++myRevision; }
    const OxEntityType& guise() const { return myGuise; }
    void setGuise(const OxEntityType& type) { myGuise = type; ++myRevision; }
    int forceId() const { return myForceId; }
    void setForceId(int force) { myForceId = uint8_t(force); ++myRevision; }
    // Up to 11 characters; longer text is cut.
    void setMarkingText(const char* text);
    const char* markingText() const { return myMarking; }
    int markingCharacterSet() const { return myMarkingCharacterSet; }
    OxDeadReckonTypes deadReckoningAlgorithm() const { return myAlgorithm; }
    void setDeadReckoningAlgorithm(int algorithm) { myAlgorithm = OxDeadReckonTypes(algorithm); ++myRevision; }

    const OxVector64& location() const { return myLocation; }
    void setLocation(const OxVector64& v) { myLocation = v; }
    const OxVector64& velocity() const { return myVelocity; }
    void setVelocity(const OxVector64& v) { myVelocity = v; }
    // World axes, whatever the algorithm; its field is kinematicState()'s.
    const OxVector64& acceleration() const { return myAcceleration; }
    void setAcceleration(const OxVector64& v) { myAcceleration = v; }
    const OxTaitBryan& orientation() const { return myOrientation; }
    void setOrientation(const OxTaitBryan& o) { myOrientation = o; }
    // Body axes, rad/s.
    const OxVector64& angularVelocity() const { return myAngularVelocity; }
    void setAngularVelocity(const OxVector64& v) { myAngularVelocity = v; }
    // The motion as the fields of a state of its algorithm carry it: what a
    // publisher sends and a receiver dead-reckons.
    OxKinematicState kinematicState() const;
    // The motion from the fields of a received state of its algorithm (set first).
    void setKinematicState(const OxKinematicState& fields);
    // The location dead-reckoned dt seconds on by the state's algorithm.
    OxVector64 locationAfter(double dt) const {
        return OxDeadReckonLocation(myAlgorithm, kinematicState(), dt);
    }

    // Appearance: damage (0 none .. 3 destroyed), smoke (0 none .. 3), flames.
    uint32_t appearance() const { return myAppearance; }
    void setAppearance(uint32_t bits) { myAppearance = bits; ++myRevision; }
    void setDamageState(int damage) { setBits(3, 2, uint32_t(damage)); }
    void setSmokeState(int smoke) { setBits(5, 2, uint32_t(smoke)); }
    void setFlamesPresent(int flames) { setBits(15, 1, uint32_t(flames != 0)); }
    int damageState() const { return int((myAppearance >> 3) & 3u); }
    int smokeState() const { return int((myAppearance >> 5) & 3u); }
    bool flamesPresent() const { return (myAppearance >> 15) & 1u; }
    // The entity has left the exercise.
    void setDeactivated(bool gone) { setBits(23, 1, gone ? 1u : 0u); }
    bool deactivated() const { return deactivatedIn(myAppearance); }
    static bool deactivatedIn(uint32_t appearance) { return (appearance >> 23) & 1u; }

    uint32_t capabilities() const { return myCapabilities; }
    void setCapabilities(uint32_t bits) { myCapabilities = bits; ++myRevision; }

    OxArticulatedPartList& artPartList() { return myParts; }
    const OxArticulatedPartList& artPartList() const { return myParts; }

    // Changes of everything but the motion: a publisher sends when it moves.
    long revision() const { return myRevision + myParts.revision(); }

private:
    void setBits(int first, int count, uint32_t value) {
        uint32_t mask = ((1u << count) - 1u) << first;
        myAppearance = (myAppearance & ~mask) | ((value << first) & mask);
        ++myRevision;
    }

    OxEntityType myType;
    OxEntityType myGuise;
    uint8_t myForceId = 0;
    uint8_t myMarkingCharacterSet = 1;  // ASCII
    char myMarking[MarkingLength + 1] = {};
    OxDeadReckonTypes myAlgorithm = OxDrFPW;
    OxVector64 myLocation;
    OxVector64 myVelocity;
    OxVector64 myAcceleration;
    OxTaitBryan myOrientation;
    OxVector64 myAngularVelocity;
    uint32_t myAppearance = 0;
    uint32_t myCapabilities = 0;
    OxArticulatedPartList myParts;
    long myRevision = 0;
};

#endif
