// SPDX-License-Identifier: MIT
#ifndef TSHLA_WARFAREINTERACTIONS_H
#define TSHLA_WARFAREINTERACTIONS_H

// The RPR FOM's weapon interactions, WeaponFire and MunitionDetonation,
// with their parameters in the RPR encodings. Entities are named by their
// object names. A getter of a parameter that is absent or does not hold
// its type gives 0, "" or the zero vector.

#include <tsHLA/exerciseConn.h>
#include <tsHLA/interaction.h>
#include <tsHLAutil/rprRecords.h>

#include <ts/string.h>
#include <ts/vector.h>

// What fire and detonation share: the firing, target and munition objects,
// the event and the munition (type, warhead, fuse, quantity, rate).
class OxWarfareInteraction : public OxInteraction {
public:
    OxString attackerId() const { return objectId("FiringObjectIdentifier"); }
    void setAttackerId(const OxString& name) { setObjectId("FiringObjectIdentifier", name); }
    OxString targetId() const { return objectId("TargetObjectIdentifier"); }
    void setTargetId(const OxString& name) { setObjectId("TargetObjectIdentifier", name); }
    OxString munitionId() const { return objectId("MunitionObjectIdentifier"); }
    void setMunitionId(const OxString& name) { setObjectId("MunitionObjectIdentifier", name); }
    // The connection's event identifier text: the count, a space and the
    // issuer's name (OxExerciseConn::eventId).
    OxString eventId() const;
    void setEventId(const OxString& text);
    OxRprEntityType munitionType() const;
    void setMunitionType(const OxRprEntityType& type);
    int warhead() const { return u16("WarheadType"); }
    void setWarhead(int value) { setU16("WarheadType", value); }
    int fuse() const { return u16("FuseType"); }
    void setFuse(int value) { setU16("FuseType", value); }
    int quantity() const { return u16("QuantityFired"); }
    void setQuantity(int value) { setU16("QuantityFired", value); }
    int rate() const { return u16("RateOfFire"); }
    void setRate(int value) { setU16("RateOfFire", value); }

    // The parameters both interactions have.
    static const char* const sharedParameters[];

protected:
    explicit OxWarfareInteraction(const std::string& className) : OxInteraction(className) {}
    explicit OxWarfareInteraction(const OxInteraction& received) : OxInteraction(received) {}

    OxString objectId(const char* parameter) const;
    void setObjectId(const char* parameter, const OxString& name);
    int u16(const char* parameter) const;
    void setU16(const char* parameter, int value);
    OxVector64 worldLocation(const char* parameter) const;   // WorldLocationStruct
    void setWorldLocation(const char* parameter, const OxVector64& location);
    OxVector64 floatVector(const char* parameter) const;     // three f32
    void setFloatVector(const char* parameter, const OxVector64& vector);
};

class OxFireInteraction : public OxWarfareInteraction {
public:
    OxFireInteraction() : OxWarfareInteraction("WeaponFire") {}

    int fireMissionIndex() const;
    void setFireMissionIndex(int index);
    OxVector64 location() const { return worldLocation("FiringLocation"); }
    void setLocation(const OxVector64& location) { setWorldLocation("FiringLocation", location); }
    OxVector64 velocity() const { return floatVector("InitialVelocityVector"); }
    void setVelocity(const OxVector64& velocity) { setFloatVector("InitialVelocityVector", velocity); }
    float range() const;
    void setRange(float metres);
};

class OxDetonationInteraction;
typedef void (*OxDetonationCallback)(OxDetonationInteraction* detonation, void* user);

class OxDetonationInteraction : public OxWarfareInteraction {
public:
    OxDetonationInteraction() : OxWarfareInteraction("MunitionDetonation") {}
    // The detonation of the fired munition: identifiers, event and munition
    // copied from the fire.
    explicit OxDetonationInteraction(const OxFireInteraction& fire);
    // A received detonation.
    explicit OxDetonationInteraction(const OxInteraction& received) : OxWarfareInteraction(received) {}

    OxVector64 velocity() const { return floatVector("FinalVelocityVector"); }
    void setVelocity(const OxVector64& velocity) { setFloatVector("FinalVelocityVector", velocity); }
    OxVector64 worldLocation() const { return OxWarfareInteraction::worldLocation("DetonationLocation"); }
    void setWorldLocation(const OxVector64& location) {
        OxWarfareInteraction::setWorldLocation("DetonationLocation", location);
    }
    OxVector64 entityLocation() const { return floatVector("RelativeDetonationLocation"); }
    void setEntityLocation(const OxVector64& location) { setFloatVector("RelativeDetonationLocation", location); }
    int result() const;
    void setResult(int result);

    // Subscribes MunitionDetonation (through the region when one is given)
    // and calls the callback with every detonation the connection receives,
    // inside processIncoming. Removing takes the same connection, callback
    // and user.
    static void addCallback(OxExerciseConn* conn, OxDetonationCallback callback, void* user,
                            boost::shared_ptr<OxDDMRegion> region = {});
    static void removeCallback(OxExerciseConn* conn, OxDetonationCallback callback, void* user,
                               boost::shared_ptr<OxDDMRegion> region = {});
};

#endif
