// SPDX-License-Identifier: MIT
#include "vehicleSim.h"

#include <lattice/geodesy.h>
#include <ts/notify.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <memory>

namespace {
const OxEntityType fireMunitionType(2, 1, 225, 1, 1, 0, 0);
const OxEntityType detonationMunitionType(2, 1, 255, 1, 1, 3, 0);
// Serves as the fire's range and as the distance of the fallback detonation below the aircraft.
constexpr double fireRange = 1000.0;

// A location and a velocity that the messages' fields hold: a finite place
// (double precision) and a velocity within a float's range. One that is not
// is said instead of sent: a target far enough away takes the detonation's
// velocity beyond a float.
bool sendable(const OxVector64& location, const OxVector64& velocity, const char* what) {
    bool fits = true;
    for (int i = 0; i < 3; ++i)
        fits = fits && std::isfinite(location[i]) && std::fabs(velocity[i]) <= std::numeric_limits<float>::max();
    if (!fits) OxWarn->printf("%s not sent: its location or velocity is not finite.\n", what);
    return fits;
}
}  // namespace

void OxVehicleSim::fireMunition() {
    OxVector64 own = myState->location();
    OxReflectedEntity* candidate = nullptr;
    double nearest = 0.0;
    // With no entity list the loop never runs and nothing is fired.
    for (OxReflectedEntity* e = myEntities ? myEntities->first() : nullptr; e; e = e->next()) {
        if (OxKiteFlavour::isOwn(e, myPublisher) || !OxKiteFlavour::isPlaced(e)) continue;
        // Squared distance is enough to compare entities. The first candidate is always taken, and
        // on a tie the earlier entity stays.
        double d = OxDistSqr(e->location(), own);
        if (!candidate || d < nearest) {
            candidate = e;
            nearest = d;
        }
    }
    if (candidate) fireMunition(OxKiteFlavour::nameOf(candidate));
}

void OxVehicleSim::fireMunition(const OxKiteEntityName& target) {
    // Only one munition at a time. Firing is also refused when the aircraft's own location or
    // velocity is not sendable.
    if (myMunition || !sendable(myState->location(), myState->velocity(), "Fire")) return;
    myMunition = OxKiteFlavour::newFire(myPublisher, target);
    myMunition->setRange(float(fireRange));
    myMunition->setFireMissionIndex(0);
    myMunition->setQuantity(1);
    myMunition->setRate(0);
    myMunition->setWarhead(0);
    OxKiteFlavour::stampEvent(*myMunition, myConnection, myPublisher);
    myMunition->setLocation(myState->location());
    myMunition->setVelocity(myState->velocity());
    myMunition->setMunitionType(OxKiteFlavour::munitionType(fireMunitionType));
    myConnection->sendMessage(*myMunition);
    OxKiteNotice("Sending fire interaction");
    // Fired at 10 s with a 3 s flight time, the munition detonates on the first tick whose sim
    // time exceeds 13.
    myDetonationTime = simTime() + theMunitionFlightTime;
}

void OxVehicleSim::munitionTick() {
    if (myMunition && simTime() > myDetonationTime) detonateMunition();
}

void OxVehicleSim::detonateMunition() {
    if (!myMunition) return;
    // The unique_ptr frees the detonation at the end of the method, including when nothing is
    // sent.
    std::unique_ptr<OxKiteDetonation> made = OxKiteFlavour::newDetonation(*myMunition);
    OxKiteDetonation& detonation = *made;
    detonation.setMunitionType(OxKiteFlavour::munitionType(detonationMunitionType));
    detonation.setTargetId(myMunition->targetId());
    detonation.setVelocity(OxVector64(0, 0, 0));
    detonation.setEntityLocation(OxVector64(0, 0, 0));
    // A target that is unknown or no longer placed falls through to the below-the-aircraft case.
    OxReflectedEntity* target = myEntities ? myEntities->lookup(myMunition->targetId()) : nullptr;
    if (target && !OxKiteFlavour::isPlaced(target)) target = nullptr;
    OxVector64 at, velocity;
    int result = OxDetonationEntityImpact;
    if (target) {
        OxVector64 from = myMunition->location();
        double t = theMunitionFlightTime;
        at = target->location();
        // The velocity is the displacement over the flight time: 600 m along x over 3 s gives 200
        // m/s.
        velocity = OxVector64((at[0] - from[0]) / t, (at[1] - from[1]) / t, (at[2] - from[2]) / t);
    } else {
        // The fire range below the aircraft, in world terms like every other
        // location of the message.
        result = OxDetonationDetonation;
        OxVector64 below(myPosition[0], myPosition[1], myPosition[2] + fireRange);
        // With the defaults this is 1000 / 3, about 333 m/s along the topographic z axis, turned
        // into a world direction.
        velocity = myTopoView->frame().toWorldDirection(OxVector64(0, 0, fireRange / theMunitionFlightTime));
        at = myTopoView->frame().toWorldLocation(below);
    }
    // Even when nothing is sent, the munition is still cleared below, so another one can be fired.
    if (sendable(at, velocity, "Detonation")) {
        detonation.setVelocity(velocity);
        detonation.setWorldLocation(at);
        detonation.setResult(result);
        myConnection->sendMessage(detonation);
        OxKiteNotice("Sending detonation interaction");
    }
    delete myMunition;
    myMunition = nullptr;
}

void OxVehicleSim::theDetonationCb(OxKiteDetonation* detonation, void* self) {
    static_cast<OxVehicleSim*>(self)->processDetonation(detonation);
}

void OxVehicleSim::processDetonation(OxKiteDetonation* detonation) {
    std::cout << "Received Detonation!" << std::endl;
    if (checkDetonation(detonation)) reactToDamage();
}

bool OxVehicleSim::checkDetonation(OxKiteDetonation* detonation) {
    int r = detonation->result();
    // Only results 1 to 5 count.
    if (r == 0 || r > 5) return false;
    // Results 1 and 2 naming this aircraft count as a hit at any distance.
    if ((r == 1 || r == 2) && detonation->targetId() == OxKiteFlavour::ownName(myPublisher)) {
        OxKiteNotice("Direct hit!  Going down!");
        return true;
    }
    double d = OxDistance(detonation->worldLocation(), myState->location());
    // Strict comparison: with the default 20 m, a detonation 12.5 m away destroys the aircraft and
    // one exactly 20 m away does not.
    if (theLethalDetonationRange > d) {
        char text[64];
        // snprintf truncates the text to the 64-byte buffer.
        std::snprintf(text, sizeof text, "%g", d);
        OxKiteNotice((OxString("Indirect hit only ") + text + " m away!  Going down!").c_str());
        return true;
    }
    return false;
}

void OxVehicleSim::reactToDamage() {
    // Zeroing the kinematics below makes simTick rebuild a zero acceleration, so the aircraft
    // holds its place and heading. A later hit calls this method again and moves myTimeDestroyed
    // to that time.
    myState->setDamageState(3);
    myState->setSmokeState(1);
    myState->setFlamesPresent(1);
    mySpeed = 0;
    myTurnRate = 0;
    myTurnAcceleration = 0;
    for (int i = 0; i < 3; ++i) myVelocity[i] = myAcceleration[i] = myRotVelocity[i] = 0.0f;
    myDestroyed = true;
    myTimeDestroyed = simTime();
}
