// SPDX-License-Identifier: MIT
#ifndef TSHLASIM_EMITTERSYSTEMPUBLISHER_H
#define TSHLASIM_EMITTERSYSTEMPUBLISHER_H

#include <tsHLA/exerciseConn.h>
#include <tsHLA/publishedObject.h>
#include <tsutil/emitterSystemRepository.h>
#include <tsutil/objectPublisher.h>

#include <memory>
#include <vector>

// Publishes one emitter system as an EmitterSystem object under the name
// given and each of its beams as a RadarBeam object that names it: on the
// first tick, when the system changed and after the time threshold. Its
// destruction deletes the objects: the emission ends.
class OxEmitterSystemPublisher : public OxObjectPublisher {
public:
    // The regions are not used for updates.
    OxEmitterSystemPublisher(OxExerciseConn* connection, const OxString& name, const OxDDMRegionSet* regions = nullptr);
    ~OxEmitterSystemPublisher() override;
    OxEmitterSystemPublisher(const OxEmitterSystemPublisher&) = delete;
    OxEmitterSystemPublisher& operator=(const OxEmitterSystemPublisher&) = delete;

    OxEmitterSystemRepository* esr() { return &mySystem; }
    // The name the other federates know the system by.
    const OxString& objectName() const { return mySystemObject->rtiName(); }
    bool tick();
    long sentCount() const { return mySent; }

private:
    OxExerciseConn* myConnection;
    OxString myName;
    OxEmitterSystemRepository mySystem;
    OxEmitterSystemRepository myLastSent;
    std::unique_ptr<OxHlaPublishedObject> mySystemObject;
    std::vector<std::unique_ptr<OxHlaPublishedObject>> myBeamObjects;
    bool myEverSent = false;
    double mySentTime = 0.0;
    long mySent = 0;
};

#endif
