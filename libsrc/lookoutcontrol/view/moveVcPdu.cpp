// SPDX-License-Identifier: MIT
#include <lookoutcontrol/view/moveVcPdu.h>

#include <ts/netVectors.h>

#include <ts/dump.h>

#include <cstdio>

OxVector64 OxMoveVCPdu::position() const { return get(Position, OxVector64()); }

// The angles are stored as a vector with psi in x, theta in y and phi in z. setOrientation writes
// them in the same order, so each call undoes the other.
OxTaitBryan OxMoveVCPdu::orientation() const {
    OxVector64 angles = get(Orientation, OxVector64());
    return OxTaitBryan(angles.x(), angles.y(), angles.z());
}

void OxMoveVCPdu::setPosition(const OxVector64& position) { set(Position, position); }

void OxMoveVCPdu::setOrientation(const OxTaitBryan& orientation) {
    set(Orientation, OxVector64(orientation.psi(), orientation.theta(), orientation.phi()));
}

// Maps 0 to 5 onto the six names. Any other value, negative ones too, gives null; for example 4
// gives FORWARDS and 6 gives null.
const char* OxMoveVCPdu::directionName(int direction) {
    static const char* const names[] = {"LEFT", "RIGHT", "UP", "DOWN", "FORWARDS", "BACKWARDS"};
    return direction >= 0 && direction < int(sizeof names / sizeof names[0]) ? names[direction] : nullptr;
}

// A direction without a name prints no line.
void OxMoveVCPdu::printData() const {
    OxLookoutControlPdu::printData();
    if (const char* name = directionName(turn())) OxDumpString("Turn Direction: ", name);
    if (const char* name = directionName(move())) OxDumpString("Move Direction: ", name);
    // The position is printed even when both direction lines were skipped.
    OxDumpString("Position:", position().string().c_str());
}

const char* OxMoveVCPdu::string() const {
    OxVector64 at = position();
    // Writes the same "%d %d %f %f %f" layout that setFromString scans. For example, turn 1 and
    // move 4 at (10, 20, 30) give "1 4 10.000000 20.000000 30.000000".
    return formatText("%d %d %f %f %f", int(turn()), int(move()), at.x(), at.y(), at.z());
}

// The position's components are read in single precision.
void OxMoveVCPdu::setFromString(const char* text) {
    int turn = 0, move = 0;
    float x = 0, y = 0, z = 0;
    // Scanning stops at the first token that is not a number, and every field from there on keeps
    // its 0. A null text reads as empty, which sets turn and move to 0 and the position to the
    // origin.
    std::sscanf(text ? text : "", "%d %d %f %f %f", &turn, &move, &x, &y, &z);
    setTurn(Direction(turn));
    setMove(Direction(move));
    setPosition(OxVector64(x, y, z));
}
