// SPDX-License-Identifier: MIT
#include <tsutil/objectPublisher.h>

#include <lattice/geodesy.h>

#include <cmath>

// By default a publisher sends at least every 5 seconds.
double OxObjectPublisher::theDfltTimeThreshold = 5.0;
double OxEntityUpdateRule::theTranslation = 1.0;
// A rotation threshold of 3 degrees in radians, about 0.0524.
double OxEntityUpdateRule::theRotation = 3.0 * 3.141592653589793 / 180.0;
// A rotation by angle a has trace 1 + 2cos(a), which falls as the angle grows. So a trace below
// this value, about 2.9973, means a turn of more than 3 degrees.
double OxEntityUpdateRule::theTrace = 1.0 + 2.0 * std::cos(3.0 * 3.141592653589793 / 180.0);

OxEntityUpdateRule::Reason OxEntityUpdateRule::check(const OxEntityStateRepository& state, double now,
                                                     double timeThreshold) const {
    OxKinematicState current = state.kinematicState();
    // Checked before everything else, so a non-finite state is never sent, not even as the first
    // update.
    if (!OxIsFinite(current)) return NotFinite;
    if (!mySent) return FirstUpdate;
    // Only a revision change counts as Changed. A motion set through setKinematicState leaves the
    // revision alone and is caught by the dead-reckoning tests below.
    if (state.revision() != mySentRevision) return Changed;
    double dt = now - mySentTime;
    if (dt >= timeThreshold) return Heartbeat;
    OxDeadReckonTypes algorithm = state.deadReckoningAlgorithm();
    // The receiver's prediction is taken dt after the last send. With the 1 m default, a gap of
    // 0.6 m passes, while a gap of 1.2 m gives Moved, which is tested before Turned.
    if (OxDistance(OxDeadReckonLocation(algorithm, mySentState, dt), current.location) > theTranslation) return Moved;
    if (OxRotationTrace(OxDeadReckonOrientation(algorithm, mySentState, dt), current.orientation) < theTrace)
        return Turned;
    return NoUpdate;
}

// Must be called after each actual send, so that later checks compare against what receivers hold.
void OxEntityUpdateRule::sent(const OxEntityStateRepository& state, double now) {
    mySent = true;
    mySentTime = now;
    mySentRevision = state.revision();
    mySentState = state.kinematicState();
}
