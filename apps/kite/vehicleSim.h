// SPDX-License-Identifier: MIT
#ifndef KITE_VEHICLESIM_H
#define KITE_VEHICLESIM_H

#include "kiteFlavour.h"

#include <tsutil/topoView.h>

// One line on OxInfo, flushed: the notices of firing, hits and the emitter.
void OxKiteNotice(const char* text);

// The simulated aircraft: publishes one entity that flies a constant-speed,
// constant-altitude turn in the topographic frame of a reference point,
// optionally with a turret and a gun; fires one munition at a time at the
// nearest other entity, reacts to detonations and runs one emitter.
class OxVehicleSim {
public:
    // Reference latitude and longitude in radians.
    OxVehicleSim(double refLatitude, double refLongitude, OxExerciseConn* connection, OxReflectedEntityList* entities,
                 const OxEntityIdentifier& id, const OxEntityType& type, const char* name, const char* markings,
                 OxDeadReckonTypes algorithm, bool haveArtParts);
    // Virtual, so a subclass is destroyed correctly through an OxVehicleSim pointer. The
    // destructor unregisters every callback and deletes what the class owns.
    virtual ~OxVehicleSim();
    // Copying is refused because the destructor deletes raw pointers; two copies would delete the
    // same objects twice.
    OxVehicleSim(const OxVehicleSim&) = delete;
    OxVehicleSim& operator=(const OxVehicleSim&) = delete;

    // Angles in degrees.
    virtual void init(const OxVector64& position, double speed, double heading, double turnRadius, double pitch,
                      bool autoRoll, double roll);
    // One step of dt seconds, in this order: munition check, motion, parts, topographic view,
    // entity tick, emitter tick.
    virtual void simTick(double dt);
    // Recomputes the rate, roll and turn state from the current speed and roll setting.
    virtual void setTurnRadius(float radius);
    virtual float turnRadius() const { return myTurnRadius; }
    // Fires at the named target only when no munition is in flight. The overload without arguments
    // picks the nearest other placed entity.
    virtual void fireMunition(const OxKiteEntityName& target);
    virtual void fireMunition();
    virtual void detonateMunition();
    // Detonates once the sim time passes the detonation time. simTick calls it on every step.
    virtual void munitionTick();
    virtual void processDetonation(OxKiteDetonation* detonation);
    // Returns true when the detonation destroys this aircraft; processDetonation then calls
    // reactToDamage.
    virtual bool checkDetonation(OxKiteDetonation* detonation);
    virtual void reactToDamage();
    virtual bool isDestroyed() const { return myDestroyed; }
    // Returns -1 until reactToDamage records the sim time.
    virtual double timeDestroyed() const { return myTimeDestroyed; }
    // Enabling creates the emitter publisher and beam, and disabling deletes them. Each call does
    // nothing when emissions are already in that state.
    virtual void toggleEmissions();
    virtual void enableEmissions();
    virtual void disableEmissions();
    virtual void emissionsTick(double dt);
    virtual void moveArtParts(double dt);
    virtual void emitterSystemUpdateCallback(OxReflectedEmitterSystem* system);
    virtual void emitterSystemAdditionCallback(OxReflectedEmitterSystem* system);
    virtual void emitterSystemRemovalCallback(OxReflectedEmitterSystem* system);
    virtual bool emitterSystemDiscoveryCondition(OxReflectedEmitterSystem* system);

    // Static trampolines: self is the aircraft that registered them. It is cast back to call the
    // virtual overload of the same name.
    static void theDetonationCb(OxKiteDetonation* detonation, void* self);
    static void emitterSystemUpdateCallback(OxReflectedEmitterSystem* system, void* self);
    static void emitterSystemAdditionCallback(OxReflectedEmitterSystem* system, void* self);
    static void emitterSystemRemovalCallback(OxReflectedEmitterSystem* system, void* self);
    static bool emitterSystemDiscoveryCondition(OxReflectedObject* object, void* self);

    // Class-wide, so one call changes the value used by every aircraft.
    static void setLethalDetonationRange(double metres) { theLethalDetonationRange = metres; }
    static void setMunitionFlightTime(double seconds) { theMunitionFlightTime = seconds; }

    // The state, for those who watch the aircraft.
    const OxVector64& position() const { return myPosition; }
    // Widens the single-precision state to doubles for callers.
    OxVector64 velocity() const { return OxVector64(myVelocity[0], myVelocity[1], myVelocity[2]); }
    OxVector64 acceleration() const { return OxVector64(myAcceleration[0], myAcceleration[1], myAcceleration[2]); }
    OxVector64 rotationalVelocity() const { return OxVector64(myRotVelocity[0], myRotVelocity[1], myRotVelocity[2]); }
    double heading() const { return myHeading; }
    double pitch() const { return myPitch; }
    double roll() const { return myRoll; }
    float speed() const { return mySpeed; }
    float turnRate() const { return myTurnRate; }
    float turnAcceleration() const { return myTurnAcceleration; }
    float turretAzimuth() const { return myTurretAzimuth; }
    float gunElevation() const { return myGunElevation; }
    // True from fireMunition until detonateMunition deletes the fire.
    bool munitionInFlight() const { return myMunition != nullptr; }
    bool emissionsOn() const { return myEmissionsOn; }
    OxEntityPublisher* entityPublisher() { return myPublisher; }
    OxEmitterSystemPublisher* emitterPublisher() { return myEmitterPublisher; }
    OxReflectedEmitterSystemList* emitterList() { return myEmitterList; }

private:
    void setTurnState();
    double simTime() const;

    OxExerciseConn* myConnection;
    // Deleted in the destructor, as are the emitter publisher, topographic view, emitter list and
    // munition.
    OxEntityPublisher* myPublisher = nullptr;
    OxEmitterSystemPublisher* myEmitterPublisher = nullptr;
    // Taken from myPublisher and never deleted by this class.
    OxEntityStateRepository* myState = nullptr;
    OxTopoView* myTopoView = nullptr;
    // Not deleted here. When null, firing finds no target and the discovery condition accepts
    // nothing.
    OxReflectedEntityList* myEntities = nullptr;
    // Non-null only while emissions are on.
    OxEmitterBeam* myBeam = nullptr;
    OxReflectedEmitterSystemList* myEmitterList = nullptr;
    // turnRate is speed / turnRadius and turnAcceleration is speed × turnRate. rollSetting is the
    // manual roll in degrees.
    float mySpeed = 0, myTurnRadius = 0, myTurnRate = 0, myTurnAcceleration = 0, myRollSetting = 0;
    bool myAutoRoll = false;
    // All three are in radians; init receives heading and pitch in degrees.
    double myHeading = 0, myPitch = 0, myRoll = 0;
    OxVector64 myPosition;
    float myVelocity[3] = {0, 0, 0};
    float myAcceleration[3] = {0, 0, 0};
    float myRotVelocity[3] = {0, 0, 0};
    // Turret and gun angles and rates in degrees, converted to radians only when sent.
    float myTurretAzimuth = 0, myTurretAzimuthRate = 0, myGunElevation = 0, myGunElevationRate = 0;
    OxKiteFire* myMunition = nullptr;
    // The sim time after which munitionTick detonates the munition in flight.
    double myDetonationTime = 0.0;
    double myTimeDestroyed = -1.0;
    // Set by reactToDamage and never cleared by this class.
    bool myDestroyed = false;
    bool myHaveArtParts = false;
    bool myEmissionsOn = false;

    static double theLethalDetonationRange;
    static double theMunitionFlightTime;
};

#endif
