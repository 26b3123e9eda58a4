// SPDX-License-Identifier: MIT
#ifndef TSDISUTIL_ENTITYPUBLISHER_H
#define TSDISUTIL_ENTITYPUBLISHER_H

#include <tsDIS/entityStatePdu.h>
#include <tsutil/objectPublisher.h>

class OxExerciseConn;

// Publishes one entity as Entity State PDUs under the update rule's
// thresholds; its destruction sends a last PDU that marks it deactivated.
class OxEntityPublisher : public OxObjectPublisher {
public:
    OxEntityPublisher(const OxEntityType& type, OxExerciseConn* connection, const OxEntityIdentifier& id);
    ~OxEntityPublisher() override;
    OxEntityPublisher(const OxEntityPublisher&) = delete;
    OxEntityPublisher& operator=(const OxEntityPublisher&) = delete;

    static void setDfltRotationThreshold(double radians) { OxEntityUpdateRule::setDfltRotationThreshold(radians); }
    static void setDfltTranslationThreshold(double metres) {
        OxEntityUpdateRule::setDfltTranslationThreshold(metres);
    }
    static void setDfltTraceThreshold(double trace) { OxEntityUpdateRule::setDfltTraceThreshold(trace); }

    OxEntityStateRepository* esr() { return &myState; }
    const OxEntityIdentifier& entityId() const { return myState.entityId(); }

    // Sends when the update rule asks for it, at the connection clock's
    // simulation time. True when a PDU went out.
    bool tick();
    long sentCount() const { return mySent; }

    // The PDU of a state, as sent.
    static OxEntityStatePdu pduOf(const OxEntityStateRepository& state);
    // Reads a received PDU into a state.
    static void readPdu(const OxEntityStatePdu& pdu, OxEntityStateRepository& state);

private:
    OxExerciseConn* myConnection;
    OxEntityStateRepository myState;
    OxEntityUpdateRule myRule;
    long mySent = 0;
    bool myWarnedNotFinite = false;
};

#endif
