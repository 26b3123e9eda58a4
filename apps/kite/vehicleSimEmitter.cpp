// SPDX-License-Identifier: MIT
#include "vehicleSim.h"

#include <ts/notify.h>

void OxVehicleSim::toggleEmissions() {
    if (myEmissionsOn) disableEmissions();
    else enableEmissions();
}

void OxVehicleSim::enableEmissions() {
    // This guard makes repeated calls do nothing, so a second publisher is never made over the
    // first.
    if (myEmissionsOn) return;
    OxKiteNotice("Emissions enabled.");
    myEmissionsOn = true;
    // The emitter publisher is tied to the aircraft's publisher and entity id.
    myEmitterPublisher = OxKiteFlavour::newEmitterPublisher(myConnection, myPublisher, myState->entityId());
    OxEmitterSystemRepository* system = myEmitterPublisher->esr();
    system->setEventId(myConnection->eventId());
    system->setEmitterName(1);
    system->setLocationOnEntity(OxVector64(6.4f, 0.0f, 0.0f));
    system->setEmitterFunction(0);
    system->setEmitterIdNumber(5);
    myBeam = system->addBeam(1, 1, 0);
    myBeam->setParameterIndex(5);
    myBeam->setFrequency(5.0f);
    myBeam->setFrequencyRange(5000.0f);
    myBeam->setEffectiveRadiatedPower(70.0f);
    myBeam->setAzimuthCenter(0.0f);
    myBeam->setAzimuthSweep(0.34906599f);
    myBeam->setElevationCenter(0.05235990f);
    myBeam->setElevationSweep(0.52359903f);
}

void OxVehicleSim::disableEmissions() {
    if (!myEmissionsOn) return;
    OxKiteNotice("Emissions disabled.");
    myEmissionsOn = false;
    // myBeam was obtained from the repository of the publisher deleted next, so it is cleared
    // rather than left pointing into it.
    myBeam = nullptr;
    delete myEmitterPublisher;
    myEmitterPublisher = nullptr;
}

void OxVehicleSim::emissionsTick(double) {
    // The publisher exists exactly while myEmissionsOn is true, because enable creates it and
    // disable deletes it.
    if (myEmissionsOn) myEmitterPublisher->tick();
}

bool OxVehicleSim::emitterSystemDiscoveryCondition(OxReflectedObject* object, void* self) {
    // dynamic_cast yields null for an object that is not an emitter system, and the member
    // overload then refuses it.
    return static_cast<OxVehicleSim*>(self)->emitterSystemDiscoveryCondition(
        dynamic_cast<OxReflectedEmitterSystem*>(object));
}

// Accepts only systems with a nonzero emitter id number whose carrier is found in the entity list.
// Without a list it accepts nothing.
bool OxVehicleSim::emitterSystemDiscoveryCondition(OxReflectedEmitterSystem* system) {
    return system && OxKiteFlavour::emitterOf(system).emitterIdNumber() != 0 && myEntities &&
           OxKiteFlavour::carrierOf(system, myEntities) != nullptr;
}

void OxVehicleSim::emitterSystemAdditionCallback(OxReflectedEmitterSystem* system, void* self) {
    static_cast<OxVehicleSim*>(self)->emitterSystemAdditionCallback(system);
}

void OxVehicleSim::emitterSystemAdditionCallback(OxReflectedEmitterSystem* system) {
    OxKiteFlavour::emitterOf(system).printData();
    // Addition registers the per-system update callback and removal unregisters it. Updates
    // therefore reach this aircraft only while the system is listed.
    system->addUpdateCallback(&OxVehicleSim::emitterSystemUpdateCallback, this);
}

void OxVehicleSim::emitterSystemRemovalCallback(OxReflectedEmitterSystem* system, void* self) {
    static_cast<OxVehicleSim*>(self)->emitterSystemRemovalCallback(system);
}

void OxVehicleSim::emitterSystemRemovalCallback(OxReflectedEmitterSystem* system) {
    system->removeUpdateCallback(&OxVehicleSim::emitterSystemUpdateCallback, this);
}

void OxVehicleSim::emitterSystemUpdateCallback(OxReflectedEmitterSystem* system, void* self) {
    static_cast<OxVehicleSim*>(self)->emitterSystemUpdateCallback(system);
}

void OxVehicleSim::emitterSystemUpdateCallback(OxReflectedEmitterSystem* system) {
    OxKiteNotice((OxString("Updated Emitter ") + OxKiteFlavour::emitterOf(system).emittingEntityId().string()).c_str());
}
