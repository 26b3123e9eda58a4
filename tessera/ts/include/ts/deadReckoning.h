// SPDX-License-Identifier: MIT
#ifndef TS_DEADRECKONING_H
#define TS_DEADRECKONING_H

// Dead reckoning: where an entity is now, extrapolated from the last state
// it sent. Publishers use it to decide when to send again, receivers to
// place what they were sent; both read the state as its fields carry it.

#include <ts/vector.h>

// Dead-reckoning algorithms: F fixed, R rotating; P position, V velocity;
// W world, B body coordinates.
enum OxDeadReckonTypes : int {
    OxDrOther = 0, OxDrStatic = 1, OxDrFPW = 2, OxDrRPW = 3, OxDrRVW = 4,
    OxDrFVW = 5, OxDrFPB = 6, OxDrRPB = 7, OxDrRVB = 8, OxDrFVB = 9
};

// The motion a receiver extrapolates, as the fields of the last state it
// was sent carry it: location, velocity and orientation in world terms,
// the angular velocity in body axes, and the acceleration in world axes
// for the world-axis algorithms but in body axes for the body-axis ones
// (FPB to FVB), where it is the rate of change of the body-axis velocity.
struct OxKinematicState {
    OxVector64 location;
    OxVector64 velocity;
    OxVector64 acceleration;
    OxTaitBryan orientation;
    OxVector64 angularVelocity;  // body axes
};

// FPB, RPB, RVB and FVB: the model works in the entity's body axes.
bool OxIsBodyAxisAlgorithm(OxDeadReckonTypes algorithm);

// The acceleration field a state of the algorithm carries for an entity
// that accelerates at the world acceleration: that acceleration for the
// world-axis algorithms; for the body-axis ones the rate of change of its
// body-axis velocity, which leaves out the part that only turns the
// velocity with the body (a steady turn has none).
OxVector64 OxAccelerationField(OxDeadReckonTypes algorithm, const OxVector64& velocity,
                               const OxVector64& worldAcceleration, const OxTaitBryan& orientation,
                               const OxVector64& angularVelocity);
// The world acceleration that the fields of a state of the algorithm carry.
OxVector64 OxWorldAcceleration(OxDeadReckonTypes algorithm, const OxKinematicState& fields);

// Location after dt seconds. World axes: velocity, and half the
// acceleration for RVW and FVW. Body axes: the velocity turned into body
// axes, with the body-axis acceleration for RVB and FVB, carried along the
// body's turn by its angular velocity for RPB and RVB, then turned back into
// world axes. Static and unknown algorithms stay put.
OxVector64 OxDeadReckonLocation(OxDeadReckonTypes algorithm, const OxKinematicState& state, double dt);
// Orientation after dt seconds: rotating algorithms turn by the angular
// velocity, the others keep it.
OxTaitBryan OxDeadReckonOrientation(OxDeadReckonTypes algorithm, const OxKinematicState& state, double dt);
// 1 + 2 cos(angle between the two attitudes): 3 when they are equal.
double OxRotationTrace(const OxTaitBryan& a, const OxTaitBryan& b);

// Whether every component is a number, neither infinite nor NaN.
bool OxIsFinite(const OxVector64& v);
bool OxIsFinite(const OxKinematicState& state);
// Whether a receiver can take a state: it is finite, and so is the place its
// algorithm carries it to over the horizon (an hour: longer than any
// exercise dead-reckons an entity that says nothing).
bool OxDeadReckonsFinitely(OxDeadReckonTypes algorithm, const OxKinematicState& fields, double horizon = 3600.0);

#endif
