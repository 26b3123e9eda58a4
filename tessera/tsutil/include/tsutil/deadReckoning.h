#ifndef TSUTIL_DEADRECKONING_H
#define TSUTIL_DEADRECKONING_H

#include <tsutil/entityStateRepository.h>

// The motion a receiver extrapolates from the last state it was sent.
struct OxKinematicState {
    OxVector64 location;
    OxVector64 velocity;
    OxVector64 acceleration;
    OxTaitBryan orientation;
    OxVector64 angularVelocity;  // body axes
    static OxKinematicState of(const OxEntityStateRepository& state);
};

// Location after dt seconds: velocity algorithms (RVW, FVW, RVB, FVB) add
// half the acceleration; static and unknown algorithms stay put.
OxVector64 OxDeadReckonLocation(OxDeadReckonTypes algorithm, const OxKinematicState& state, double dt);
// Orientation after dt seconds: rotating algorithms turn by the angular
// velocity, the others keep it.
OxTaitBryan OxDeadReckonOrientation(OxDeadReckonTypes algorithm, const OxKinematicState& state, double dt);
// 1 + 2 cos(angle between the two attitudes): 3 when they are equal.
double OxRotationTrace(const OxTaitBryan& a, const OxTaitBryan& b);

bool OxIsFinite(const OxKinematicState& state);

#endif
