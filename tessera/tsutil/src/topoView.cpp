// SPDX-License-Identifier: MIT
#include <tsutil/topoView.h>

// The frame is built once from the given latitude and longitude, so every setter below converts
// through that same fixed origin before writing to the repository.
OxTopoView::OxTopoView(OxEntityStateRepository* state, double latitude, double longitude)
    : myState(state), myFrame(latitude, longitude) {}

void OxTopoView::setLocation(const OxVector64& local) { myState->setLocation(myFrame.toWorldLocation(local)); }
// Velocity and acceleration go through toWorldDirection, while the location alone goes through
// toWorldLocation.
void OxTopoView::setVelocity(const OxVector64& local) { myState->setVelocity(myFrame.toWorldDirection(local)); }
void OxTopoView::setAcceleration(const OxVector64& local) {
    myState->setAcceleration(myFrame.toWorldDirection(local));
}
void OxTopoView::setOrientation(double heading, double pitch, double roll) {
    myState->setOrientation(myFrame.toWorldOrientation(heading, pitch, roll));
}
// Rotational velocity is passed to the repository as given, in body axes, with no frame
// conversion, unlike every other setter here.
void OxTopoView::setRotationalVelocity(const OxVector64& body) { myState->setAngularVelocity(body); }
