// SPDX-License-Identifier: MIT
#include <tsDISutil/emitterSystemPublisher.h>

#include <tsDISutil/emissionPdu.h>
#include <tsDIS/exerciseConn.h>

OxEmitterSystemPublisher::OxEmitterSystemPublisher(OxExerciseConn* connection, const OxEntityIdentifier& id)
    : myConnection(connection), myId(id) {}

// The destructor sends a last copy of a system only if that system was ever sent. The copy has no
// beams, and the reflected emitter list in this library removes a known system whose report
// carries no beams.
OxEmitterSystemPublisher::~OxEmitterSystemPublisher() {
    if (!myEverSent) return;
    OxEmitterSystemRepository ended(mySystem);
    ended.clearBeams();
    send(ended, 1);
}

bool OxEmitterSystemPublisher::send(const OxEmitterSystemRepository& system, int stateUpdate) {
    if (!myConnection) return false;
    OxEmissionPdu pdu({&system});
    pdu.setEmittingEntityId(system.emittingEntityId());
    pdu.setEventId(system.eventId());
    pdu.setStateUpdateIndicator(stateUpdate);
    return myConnection->sendMessage(pdu);
}

bool OxEmitterSystemPublisher::tick() {
    double now = myConnection ? myConnection->connectionClock()->simTime() : 0.0;
    // If the system changed or was never sent, it goes out now. Otherwise a heartbeat goes out
    // once myTimeThreshold seconds have passed. For example, with a threshold of 10 and a last
    // send at 5, nothing is sent at 14 and a heartbeat is sent at 15.
    bool changed = !myEverSent || !mySystem.sameAs(myLastSent);
    if (!changed && now - mySentTime < myTimeThreshold) return false;
    // State update indicator: 1 a changed system, 0 a heartbeat.
    if (!send(mySystem, changed ? 1 : 0)) return false;
    // The bookkeeping happens only after a send succeeds, so a failed send is tried again on the
    // next tick.
    myEverSent = true;
    myLastSent = mySystem;
    mySentTime = now;
    ++mySent;
    return true;
}
