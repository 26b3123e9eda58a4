// SPDX-License-Identifier: MIT
#include "vehicleSim.h"

#include <lattice/geodesy.h>
#include <ts/notify.h>

#include <cmath>

namespace {
// Local constants: pi in double precision, the articulated-part class numbers of the turret and
// gun, and the parameter metric numbers that simTick passes to setParameter.
constexpr double pi = 3.141592653589793;
constexpr int turretClass = 4096;
constexpr int gunClass = 4416;
constexpr int azimuthMetric = 11;
constexpr int azimuthRateMetric = 12;
constexpr int elevationMetric = 13;
// Converts degrees to radians in double precision and narrows the result back to float. The turret
// and gun angles are held in degrees, so simTick converts them here before sending.
float radians(float degrees) { return float(degrees * pi / 180.0); }
}

// Flushes after every line, so each notice appears at once instead of waiting in a buffer.
void OxKiteNotice(const char* text) {
    OxInfo->printf("%s\n", text);
    OxInfo->flush();
}

// Shared by every aircraft until the static setters change them: a 20 m lethal range and a 3 s
// flight time.
double OxVehicleSim::theLethalDetonationRange = 20.0;
double OxVehicleSim::theMunitionFlightTime = 3.0;

OxVehicleSim::OxVehicleSim(double refLatitude, double refLongitude, OxExerciseConn* connection,
                           OxReflectedEntityList* entities, const OxEntityIdentifier& id, const OxEntityType& type,
                           const char* name, const char* markings, OxDeadReckonTypes algorithm, bool haveArtParts)
    : myConnection(connection) {
    // The flavour makes the publisher. myState is that publisher's repository, and the fields
    // below are written into it.
    myPublisher = OxKiteFlavour::newPublisher(type, connection, id, name);
    myState = myPublisher->esr();
    myState->setEntityType(type);
    myState->setGuise(type);
    myState->setMarkingText(markings);
    myState->setForceId(1);
    myState->setDeadReckoningAlgorithm(algorithm);
    myState->setEntityId(id);
    // The topographic view is made over myState and the reference point. simTick hands it every
    // local-frame value.
    myTopoView = new OxTopoView(myState, refLatitude, refLongitude);
    myEntities = entities;
    myEmitterList = OxKiteFlavour::newEmitterList(connection);
    myEmitterList->setDiscoveryCondition(&OxVehicleSim::emitterSystemDiscoveryCondition, this);
    myHaveArtParts = haveArtParts;
    myEmitterList->addAdditionCallback(&OxVehicleSim::emitterSystemAdditionCallback, this);
    myEmitterList->addRemovalCallback(&OxVehicleSim::emitterSystemRemovalCallback, this);
    // Registered with this object as self. The destructor removes the same pair.
    OxKiteDetonation::addCallback(connection, &OxVehicleSim::theDetonationCb, this);
    OxInfo->printf("EntityType: %s\n", type.string().c_str());
}

OxVehicleSim::~OxVehicleSim() {
    // Emissions are shut off first, so the emitter publisher made over myPublisher is deleted
    // while myPublisher still exists. The callbacks are then removed before the objects they reach
    // are deleted.
    disableEmissions();
    OxKiteDetonation::removeCallback(myConnection, &OxVehicleSim::theDetonationCb, this);
    myEmitterList->clearDiscoveryCondition();
    myEmitterList->removeAdditionCallback(&OxVehicleSim::emitterSystemAdditionCallback, this);
    myEmitterList->removeRemovalCallback(&OxVehicleSim::emitterSystemRemovalCallback, this);
    // The list goes with the aircraft, so that nothing stays registered on
    // the connection for an aircraft that is gone.
    delete myEmitterList;
    delete myTopoView;
    delete myPublisher;
    // After disableEmissions this pointer is null, so this delete does nothing.
    delete myEmitterPublisher;
    delete myMunition;
}

// Returns zero when there is no connection. The parts then stay still, and a detonation time
// counts from zero.
double OxVehicleSim::simTime() const { return myConnection ? myConnection->connectionClock()->simTime() : 0.0; }

void OxVehicleSim::init(const OxVector64& position, double speed, double heading, double turnRadius, double pitch,
                        bool autoRoll, double roll) {
    myPosition = position;
    myAutoRoll = autoRoll;
    myTurnRadius = float(turnRadius);
    mySpeed = float(speed);
    myRollSetting = float(roll);
    // The turn rate in rad/s is speed over radius: 100 m/s on a 1000 m radius gives 0.1. A radius
    // of zero means straight flight.
    myTurnRate = myTurnRadius != 0 ? float(speed / turnRadius) : 0.0f;
    // Auto roll banks by atan(5 × rate), so 0.1 rad/s gives atan(0.5), about 0.46 rad. Otherwise
    // the roll given in degrees is converted to radians.
    myRoll = myAutoRoll ? std::atan(5.0 * myTurnRate) : myRollSetting * pi / 180.0;
    myHeading = heading * pi / 180.0;
    myPitch = pitch * pi / 180.0;
    // Must come after the rate, roll and heading above, because it derives the velocity,
    // acceleration and body rates from them.
    setTurnState();
    myTurretAzimuth = myTurretAzimuthRate = myGunElevation = 0.0f;
    if (myHaveArtParts) {
        OxArticulatedPartList& parts = myState->artPartList();
        OxArticulatedPart* turret = parts.part(turretClass);
        OxArticulatedPart* gun = parts.part(gunClass);
        parts.attach(gun, turret, 0);
    }
}

// The velocity along the heading at the speed, the turn's acceleration
// across it and the body rates of the banked turn (single precision).
void OxVehicleSim::setTurnState() {
    // At heading 0 the velocity lies along x and the turn's acceleration along y, at right angles
    // to it. At 100 m/s and 0.1 rad/s that acceleration is 10 m/s².
    float h = float(myHeading), r = float(myRoll);
    myVelocity[0] = mySpeed * std::cos(h);
    myVelocity[1] = mySpeed * std::sin(h);
    myVelocity[2] = 0.0f;
    myTurnAcceleration = mySpeed * myTurnRate;
    myAcceleration[0] = -myTurnAcceleration * std::sin(h);
    myAcceleration[1] = myTurnAcceleration * std::cos(h);
    myAcceleration[2] = 0.0f;
    myRotVelocity[0] = 0.0f;
    // The roll splits the turn rate between the body's second and third axes. With no roll, all of
    // it is on the third.
    myRotVelocity[1] = myTurnRate * std::sin(r);
    myRotVelocity[2] = myTurnRate * std::cos(r);
}

void OxVehicleSim::setTurnRadius(float radius) {
    myTurnRadius = radius;
    // Uses the current speed. After reactToDamage has set the speed to 0, any radius therefore
    // leaves the rate at zero.
    myTurnRate = radius != 0 ? mySpeed / radius : 0.0f;
    myRoll = myAutoRoll ? std::atan(5.0 * myTurnRate) : myRollSetting * pi / 180.0;
    setTurnState();
}

void OxVehicleSim::simTick(double dt) {
    // Checked first, so a munition that is due detonates before the aircraft moves this tick.
    munitionTick();
    // The heading advances by rate × dt and is reduced with period 2π.
    myHeading = OxModPerZero(myHeading + myTurnRate * dt, 2 * pi);
    for (int i = 0; i < 3; ++i) {
        double v = myVelocity[i], a = myAcceleration[i];
        // A constant-acceleration step on each axis: the position gains (v + a·dt/2)·dt, then the
        // velocity gains a·dt.
        myPosition[i] += (v + 0.5 * a * dt) * dt;
        myVelocity[i] = float(v + a * dt);
    }
    // The acceleration is rebuilt from the new heading, so it stays across the flight path with
    // turnAcceleration as its size.
    myAcceleration[0] = float(-myTurnAcceleration * std::sin(myHeading));
    myAcceleration[1] = float(myTurnAcceleration * std::cos(myHeading));
    myAcceleration[2] = 0.0f;
    if (myHaveArtParts) {
        moveArtParts(dt);
        OxArticulatedPartList& parts = myState->artPartList();
        OxArticulatedPart* turret = parts.part(turretClass);
        // The angles and rates are held in degrees and sent in radians.
        turret->setParameter(azimuthMetric, radians(myTurretAzimuth), 1);
        turret->setParameter(azimuthRateMetric, radians(myTurretAzimuthRate), 1);
        parts.part(gunClass)->setParameter(elevationMetric, radians(myGunElevation), 1);
    }
    // The view receives the whole new state before the publisher's tick, so that tick runs on this
    // step's values.
    myTopoView->setLocation(myPosition);
    myTopoView->setVelocity(velocity());
    myTopoView->setAcceleration(acceleration());
    myTopoView->setOrientation(myHeading, myPitch, myRoll);
    myTopoView->setRotationalVelocity(rotationalVelocity());
    myPublisher->tick();
    // Runs after the entity's tick and does work only while emissions are on.
    emissionsTick(dt);
}

void OxVehicleSim::moveArtParts(double dt) {
    // Both parts stand still for the first 2 s of sim time. After that the turret turns at 9 °/s
    // and the gun at 5 °/s, so a 0.05 s step adds 0.45° and 0.25°.
    myGunElevationRate = simTime() >= 2.0 ? 5.0f : 0.0f;
    myTurretAzimuthRate = simTime() >= 2.0 ? 9.0f : 0.0f;
    myTurretAzimuth += float(myTurretAzimuthRate * dt);
    myGunElevation += float(myGunElevationRate * dt);
}
