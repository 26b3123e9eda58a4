#ifndef TS_DEADRECKONING_H
#define TS_DEADRECKONING_H

// Dead reckoning: where an entity is now, extrapolated from the last state
// it sent. Publishers use it to decide when to send again, receivers to
// place what they were sent.

#include <ts/vector.h>

// Dead-reckoning algorithms: F fixed, R rotating; P position, V velocity;
// W world, B body coordinates.
enum OxDeadReckonTypes : int {
    OxDrOther = 0, OxDrStatic = 1, OxDrFPW = 2, OxDrRPW = 3, OxDrRVW = 4,
    OxDrFVW = 5, OxDrFPB = 6, OxDrRPB = 7, OxDrRVB = 8, OxDrFVB = 9
};

// The motion a receiver extrapolates from the last state it was sent
// (world terms).
struct OxKinematicState {
    OxVector64 location;
    OxVector64 velocity;
    OxVector64 acceleration;
    OxTaitBryan orientation;
    OxVector64 angularVelocity;  // body axes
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
