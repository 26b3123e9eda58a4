// SPDX-License-Identifier: MIT
#include <tsDISutil/entityPublisher.h>

#include <tsDIS/exerciseConn.h>
#include <ts/notify.h>

#include <map>

OxEntityPublisher::OxEntityPublisher(const OxEntityType& type, OxExerciseConn* connection,
                                     const OxEntityIdentifier& id)
    : myConnection(connection) {
    myState.setEntityType(type);
    myState.setEntityId(id);
}

OxEntityPublisher::~OxEntityPublisher() {
    // The deactivated state goes out only if a state was sent before, so a publisher that never
    // sent announces nothing as it ends.
    if (!myRule.everSent() || !myConnection) return;
    myState.setDeactivated(true);
    myConnection->sendMessage(pduOf(myState));
}

bool OxEntityPublisher::tick() {
    // Without a connection the time is 0.0, but the send below then fails, so nothing is recorded.
    double now = myConnection ? myConnection->connectionClock()->simTime() : 0.0;
    // The rule picks between no update, a non-finite state and a send, using the last sent state,
    // the time and the threshold.
    OxEntityUpdateRule::Reason reason = myRule.check(myState, now, myTimeThreshold);
    if (reason == OxEntityUpdateRule::NoUpdate) return false;
    if (reason == OxEntityUpdateRule::NotFinite) {
        // The warning is printed once for each publisher, because the flag is never cleared. Later
        // non-finite states are refused silently.
        if (!myWarnedNotFinite)
            OxWarn->printf("Entity %s: its state is not finite; not sent\n", myState.entityId().string());
        myWarnedNotFinite = true;
        return false;
    }
    if (!myConnection || !myConnection->sendMessage(pduOf(myState))) return false;
    // The rule learns the sent state and time only after a send succeeds, so a failed send leaves
    // it due again on the next tick.
    myRule.sent(myState, now);
    ++mySent;
    return true;
}

OxEntityStatePdu OxEntityPublisher::pduOf(const OxEntityStateRepository& s) {
    const OxArticulatedPartList& parts = s.artPartList();
    // The PDU is sized for the parameters of every part together, and setParameter fills the slots
    // 0 to count-1 in part order below.
    OxEntityStatePdu pdu(parts.parameterCount());
    pdu.setEntityId(s.entityId());
    pdu.setForceId(s.forceId());
    pdu.setEntityType(s.entityType());
    pdu.setAlternativeType(s.guise());
    OxKinematicState motion = s.kinematicState();
    pdu.setLinearVelocity(motion.velocity);
    pdu.setLocation(motion.location);
    pdu.setOrientation(motion.orientation);
    pdu.setAppearance(s.appearance());
    pdu.setDeadReckoningAlgorithm(s.deadReckoningAlgorithm());
    pdu.setLinearAcceleration(motion.acceleration);
    pdu.setAngularVelocity(motion.angularVelocity);
    pdu.setMarkingCharacterSet(s.markingCharacterSet());
    pdu.setMarking(s.markingText());
    pdu.setCapabilities(s.capabilities());
    // Record numbers count from 1; a part attached to another names the
    // first record of that part.
    std::map<const OxArticulatedPart*, int> firstRecord;
    // The first pass gives each part the number of its first record. For example, part A has 2
    // parameters and part B, attached to A, has 3: A gets 1 and B gets 3, and each of B's records
    // carries attachedTo 1.
    int record = 0;
    for (const auto& part : parts.parts()) {
        firstRecord[part.get()] = record + 1;
        record += int(part->parameters().size());
    }
    int i = 0;
    for (const auto& part : parts.parts()) {
        for (const auto& entry : part->parameters()) {
            OxEntityStatePdu::Parameter p;
            p.recordType = 0;
            // Only the low 8 bits of the change count are kept, so a count of 257 is sent as 1.
            p.change = entry.second.changeCount & 0xFF;
            // A part attached to no other part names record 0.
            p.attachedTo = part->attachedTo() ? firstRecord[part->attachedTo()] : 0;
            // The wire type is the part's type class plus the parameter's key.
            p.type = uint32_t(part->typeClass() + entry.first);
            p.value = entry.second.value;
            pdu.setParameter(i++, p);
        }
    }
    return pdu;
}

// readPdu copies back most of what pduOf writes. It leaves out the articulated parameters, the
// marking character set and the linear acceleration.
void OxEntityPublisher::readPdu(const OxEntityStatePdu& pdu, OxEntityStateRepository& s) {
    s.setEntityId(pdu.entityId());
    s.setForceId(pdu.forceId());
    s.setEntityType(pdu.entityType());
    s.setGuise(pdu.alternativeType());
    s.setAppearance(pdu.appearance());
    s.setDeadReckoningAlgorithm(pdu.deadReckoningAlgorithm());
    s.setKinematicState({pdu.location(), pdu.linearVelocity(), pdu.linearAcceleration(), pdu.orientation(),
                         pdu.angularVelocity()});
    s.setMarkingText(pdu.marking().c_str());
    s.setCapabilities(pdu.capabilities());
}
