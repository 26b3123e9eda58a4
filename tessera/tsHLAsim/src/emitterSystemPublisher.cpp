// SPDX-License-Identifier: MIT
#include <tsHLAsim/emitterSystemPublisher.h>

#include <tsHLAsim/rprState.h>

OxEmitterSystemPublisher::OxEmitterSystemPublisher(OxExerciseConn* connection, const OxString& name,
                                                   const OxDDMRegionSet*)
    : myConnection(connection), myName(name), mySystemObject(new OxHlaPublishedObject(connection, "EmitterSystem", name)) {}

OxEmitterSystemPublisher::~OxEmitterSystemPublisher() = default;

// Without a connection the time is 0. After the first send, an unchanged system is resent only
// once the threshold has passed: with a threshold of 5 and a send at 10, a tick at 14 returns
// false and one at 15 sends.
bool OxEmitterSystemPublisher::tick() {
    double now = myConnection ? myConnection->connectionClock()->simTime() : 0.0;
    bool changed = !myEverSent || !mySystem.sameAs(myLastSent);
    if (!changed && now - mySentTime < myTimeThreshold) return false;
    // The event text is read once, so the system and all its beams carry the same event
    // identifier.
    const OxString& event = mySystem.eventText();
    // A failed system update returns false with nothing recorded, so the next tick tries again.
    if (!mySystemObject->update(OxRprEmitterSystemAttributes(mySystem, event))) return false;
    // One beam object per beam, named after the system ("<system>.beam<n>").
    while (int(myBeamObjects.size()) < mySystem.beamCount())
        myBeamObjects.emplace_back(new OxHlaPublishedObject(
            myConnection, "RadarBeam", myName + ".beam" + OxString(int(myBeamObjects.size()) + 1)));
    while (int(myBeamObjects.size()) > mySystem.beamCount()) myBeamObjects.pop_back();
    // Beams name their system by objectName(), the RTI's name, while the beam objects' own names
    // are built from the name asked for.
    for (int i = 0; i < mySystem.beamCount(); ++i)
        myBeamObjects[std::size_t(i)]->update(OxRprRadarBeamAttributes(*mySystem.beam(i), objectName(), event));
    myEverSent = true;
    myLastSent = mySystem;
    mySentTime = now;
    ++mySent;
    return true;
}
