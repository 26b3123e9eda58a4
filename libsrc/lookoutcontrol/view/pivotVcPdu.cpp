#include <lookoutcontrol/view/pivotVcPdu.h>

#include <lookoutcontrol/wireFields.h>

#include <ts/dump.h>

#include <cstdio>

OxPivotVCPdu::OxPivotVCPdu(OxBufferPlaceHolder* holder) {
    initPdu(RecordLength, holder);
    setViewerCommand(OxViewerPivot);
}

OxPivotVCPdu::OxPivotVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory) {
    initPdu(bytes, holder, factory);
}

OxPivotVCPdu::~OxPivotVCPdu() = default;

float OxPivotVCPdu::radius() const { return fieldValue<OxNetFloat32>(RadiusOffset, 0.0f); }
void OxPivotVCPdu::setRadius(float radius) { setFieldValue<OxNetFloat32>(RadiusOffset, radius); }
float OxPivotVCPdu::bodyHeading() const { return fieldValue<OxNetFloat32>(BodyHeadingOffset, 0.0f); }
void OxPivotVCPdu::setBodyHeading(float heading) { setFieldValue<OxNetFloat32>(BodyHeadingOffset, heading); }
float OxPivotVCPdu::pitch() const { return fieldValue<OxNetFloat32>(PitchOffset, 0.0f); }
void OxPivotVCPdu::setPitch(float pitch) { setFieldValue<OxNetFloat32>(PitchOffset, pitch); }
float OxPivotVCPdu::headingOffset() const { return fieldValue<OxNetFloat32>(HeadingOffsetOffset, 0.0f); }
void OxPivotVCPdu::setHeadingOffset(float offset) { setFieldValue<OxNetFloat32>(HeadingOffsetOffset, offset); }
float OxPivotVCPdu::pitchOffset() const { return fieldValue<OxNetFloat32>(PitchOffsetOffset, 0.0f); }
void OxPivotVCPdu::setPitchOffset(float offset) { setFieldValue<OxNetFloat32>(PitchOffsetOffset, offset); }
float OxPivotVCPdu::roll() const { return fieldValue<OxNetFloat32>(RollOffset, 0.0f); }
void OxPivotVCPdu::setRoll(float roll) { setFieldValue<OxNetFloat32>(RollOffset, roll); }

const OxVector64& OxPivotVCPdu::pivotPoint() const {
    myPivotPoint = fieldValue<OxNetVector64>(PivotPointOffset, OxVector64());
    return myPivotPoint;
}

void OxPivotVCPdu::setPivotPoint(const OxVector64& point) { setFieldValue<OxNetVector64>(PivotPointOffset, point); }

void OxPivotVCPdu::printData() const {
    OxLookoutControlPdu::printData();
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
    return formatText("%f %f %f %f %f %f %f %f %f", radius(), bodyHeading(), pitch(), headingOffset(), pitchOffset(),
                      roll(), point.x(), point.y(), point.z());
}

// Every number, the point's components too, is read in single precision.
void OxPivotVCPdu::setFromString(const char* text) {
    float radius = 0, bodyHeading = 0, pitch = 0, headingOffset = 0, pitchOffset = 0, roll = 0;
    float x = 0, y = 0, z = 0;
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
