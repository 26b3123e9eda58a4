// SPDX-License-Identifier: MIT
#include <tsutil/entityStateRepository.h>

#include <cstring>

// The buffer is zeroed first, so the bytes after a short text are all zero. A null text gives an
// empty marking. The revision grows even when the text is unchanged.
void OxEntityStateRepository::setMarkingText(const char* text) {
    std::memset(myMarking, 0, sizeof myMarking);
    if (text) std::strncpy(myMarking, text, MarkingLength);
    ++myRevision;
}

// The acceleration handed out depends on the dead-reckoning algorithm, worked from the stored
// acceleration, velocity and rotation.
OxKinematicState OxEntityStateRepository::kinematicState() const {
    return {myLocation, myVelocity,
            OxAccelerationField(myAlgorithm, myVelocity, myAcceleration, myOrientation, myAngularVelocity),
            myOrientation, myAngularVelocity};
}

// Converts the algorithm's acceleration back to world terms. The revision is not bumped, so the
// update rule does not count a motion change as Changed.
void OxEntityStateRepository::setKinematicState(const OxKinematicState& fields) {
    myLocation = fields.location;
    myVelocity = fields.velocity;
    myAcceleration = OxWorldAcceleration(myAlgorithm, fields);
    myOrientation = fields.orientation;
    myAngularVelocity = fields.angularVelocity;
}
