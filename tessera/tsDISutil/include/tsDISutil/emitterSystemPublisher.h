// SPDX-License-Identifier: MIT
#ifndef TSDISUTIL_EMITTERSYSTEMPUBLISHER_H
#define TSDISUTIL_EMITTERSYSTEMPUBLISHER_H

#include <tsutil/emitterSystemRepository.h>
#include <tsutil/objectPublisher.h>

class OxExerciseConn;

// Publishes one emitter system as Electromagnetic Emission PDUs: on the
// first tick, when the system changed and after the time threshold. Its
// destruction sends the system once more without beams: the emission ends.
class OxEmitterSystemPublisher : public OxObjectPublisher {
public:
    // The identifier names the publisher; the emitting entity is the repository's.
    OxEmitterSystemPublisher(OxExerciseConn* connection, const OxEntityIdentifier& id);
    ~OxEmitterSystemPublisher() override;
    OxEmitterSystemPublisher(const OxEmitterSystemPublisher&) = delete;
    OxEmitterSystemPublisher& operator=(const OxEmitterSystemPublisher&) = delete;

    OxEmitterSystemRepository* esr() { return &mySystem; }
    bool tick();
    long sentCount() const { return mySent; }

private:
    bool send(const OxEmitterSystemRepository& system, int stateUpdate);
    OxExerciseConn* myConnection;
    OxEntityIdentifier myId;
    OxEmitterSystemRepository mySystem;
    OxEmitterSystemRepository myLastSent;
    bool myEverSent = false;
    double mySentTime = 0.0;
    long mySent = 0;
};

#endif
