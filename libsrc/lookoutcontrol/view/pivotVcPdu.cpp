// SPDX-License-Identifier: MIT
#include <lookoutcontrol/view/pivotVcPdu.h>

#include <ts/netVectors.h>

#include <ts/dump.h>

#include <cstdio>

// Each scalar getter reads its field with 0 as the get default, and each setter writes its own
// field.
float OxPivotVCPdu::radius() const { return get(Radius, 0.0f); }
void OxPivotVCPdu::setRadius(float radius) { set(Radius, radius); }
float OxPivotVCPdu::bodyHeading() const { return get(BodyHeading, 0.0f); }
void OxPivotVCPdu::setBodyHeading(float heading) { set(BodyHeading, heading); }
float OxPivotVCPdu::pitch() const { return get(Pitch, 0.0f); }
void OxPivotVCPdu::setPitch(float pitch) { set(Pitch, pitch); }
float OxPivotVCPdu::headingOffset() const { return get(HeadingOffset, 0.0f); }
void OxPivotVCPdu::setHeadingOffset(float offset) { set(HeadingOffset, offset); }
float OxPivotVCPdu::pitchOffset() const { return get(PitchOffset, 0.0f); }
void OxPivotVCPdu::setPitchOffset(float offset) { set(PitchOffset, offset); }
float OxPivotVCPdu::roll() const { return get(Roll, 0.0f); }
void OxPivotVCPdu::setRoll(float roll) { set(Roll, roll); }

const OxVector64& OxPivotVCPdu::pivotPoint() const {
    // The point is kept in the message's myPivotPoint slot, and the reference returned is the one
    // keep gives back.
    return myPivotPoint.keep(get(PivotPoint, OxVector64()));
}

void OxPivotVCPdu::setPivotPoint(const OxVector64& point) { set(PivotPoint, point); }

void OxPivotVCPdu::printData() const {
    OxLookoutControlPdu::printData();
    // The pivot point is printed before the scalars, although string() puts it last.
    OxDumpString("Pivot point:", pivotPoint().string().c_str());
    OxDumpFloat("Radius:", radius());
    OxDumpFloat("BodyHeading:", bodyHeading());
    OxDumpFloat("pitch:", pitch());
    OxDumpFloat("HeadingOff:", headingOffset());
    OxDumpFloat("PitchOff:", pitchOffset());
    OxDumpFloat("Roll:", roll());
}

const char* OxPivotVCPdu::string() const {
    OxVector64 point = pivotPoint();
    // Gives nine numbers: radius, body heading, pitch, both offsets, roll, then the point's x, y
    // and z, the order setFromString scans. For example, radius 5 with point (1, 2, 3) and the
    // other fields at zero gives "5.000000 0.000000 0.000000 0.000000 0.000000 0.000000 1.000000
    // 2.000000 3.000000".
    return formatText("%f %f %f %f %f %f %f %f %f", radius(), bodyHeading(), pitch(), headingOffset(), pitchOffset(),
                      roll(), point.x(), point.y(), point.z());
}

// Every number, the point's components too, is read in single precision.
void OxPivotVCPdu::setFromString(const char* text) {
    float radius = 0, bodyHeading = 0, pitch = 0, headingOffset = 0, pitchOffset = 0, roll = 0;
    float x = 0, y = 0, z = 0;
    // Scanning stops at the first token that is not a number, and the fields from there on keep 0.
    // For example, "5 0.5" sets radius 5 and body heading 0.5, leaves every other field at 0 and
    // puts the point at the origin. A null text zeroes every field.
    std::sscanf(text ? text : "", "%f %f %f %f %f %f %f %f %f", &radius, &bodyHeading, &pitch, &headingOffset,
                &pitchOffset, &roll, &x, &y, &z);
    setPivotPoint(OxVector64(x, y, z));
    setRadius(radius);
    setBodyHeading(bodyHeading);
    setPitch(pitch);
    setHeadingOffset(headingOffset);
    setPitchOffset(pitchOffset);
    setRoll(roll);
}
