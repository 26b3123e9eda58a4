// SPDX-License-Identifier: MIT
#ifndef TSUTIL_TOPOVIEW_H
#define TSUTIL_TOPOVIEW_H

#include <tsutil/entityStateRepository.h>

#include <lattice/geodesy.h>

// An entity's state seen in the topographic frame of a reference point
// (x north, y east, z down): each local value set is written at once, in
// world terms, into the entity's state.
class OxTopoView {
public:
    OxTopoView(OxEntityStateRepository* state, double latitude, double longitude);

    void setLocation(const OxVector64& local);
    void setVelocity(const OxVector64& local);
    void setAcceleration(const OxVector64& local);
    // Heading, pitch and roll (radians) against north-east-down.
    void setOrientation(double heading, double pitch, double roll);
    // Body rates (rad/s): the same in both frames.
    void setRotationalVelocity(const OxVector64& body);

    const OxTopoFrame& frame() const { return myFrame; }

private:
    OxEntityStateRepository* myState;
    OxTopoFrame myFrame;
};

#endif
