// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxCylinderObj.h>

#include <lookoutcontrol/draw/gfxWireConversions.h>

// A default-built angle set, given as the rotation of a cylinder built between two attachment
// points.
const OxTaitBryan OxGfxCylinderObject::zeros;

// One-ended form: the cylinder starts at attachment and its extent comes from length; myEnd is
// left default-built.
OxGfxCylinderObject::OxGfxCylinderObject(unsigned int id, const OxGfx3DAttachPoint& attachment, double length,
                                         const OxGfxVector2D& diameters, const OxVector64& enuOffset,
                                         const OxTaitBryan& rotation, OxGfxColor color, bool flashing)
    : OxGfxObject(id), myStart(attachment), myLength(length), myDiameters(diameters), myEnuOffset(enuOffset),
      myColor(color), myRotation(rotation), myFlashing(flashing) {
    buildRecord(id);
}

// Two-ended form: length starts at 0 and rotation at zeros, and the record gets both points from
// setPduAttach.
OxGfxCylinderObject::OxGfxCylinderObject(unsigned int id, const OxGfx3DAttachPoint& start,
                                         const OxGfx3DAttachPoint& end, const OxGfxVector2D& diameters,
                                         const OxVector64& enuOffset, OxGfxColor color, bool flashing)
    : OxGfxObject(id), myStart(start), myEnd(end), myLength(0.0), myDiameters(diameters), myEnuOffset(enuOffset),
      myColor(color), myRotation(zeros), myFlashing(flashing) {
    buildRecord(id);
}

// Shared by both constructors: id and type are written once, then every other field is written by
// updatePdu.
void OxGfxCylinderObject::buildRecord(unsigned int id) {
    myRecord.setObjectId(OxNetU32(id));
    myRecord.setType(OxNetU32(OxGfxCylinder));
    // Qualified, so this class's own version runs here even where a subclass overrides it.
    OxGfxCylinderObject::updatePdu();
}

OxGfxCylinderObject::~OxGfxCylinderObject() = default;

OxLookoutDrawControlPdu* OxGfxCylinderObject::pdu() { return &myRecord; }

// Setters change only the fields, so after any change this must run before the record shows it.
void OxGfxCylinderObject::updatePdu() {
    setPduAttach();
    setPduScale();
    setPduOffset();
    setPduColor();
    setPduFlashing();
    setPduRotation();
}

// attachment() and startAttachment() both read and write myStart, so they are the same point.
OxGfx3DAttachPoint OxGfxCylinderObject::attachment() const { return myStart; }
// The non-const reference lets a caller edit the point in place; as with the setters, the record
// changes only on updatePdu.
OxGfx3DAttachPoint& OxGfxCylinderObject::attachment() { return myStart; }
void OxGfxCylinderObject::setAttachment(const OxGfx3DAttachPoint& attachment) { myStart = attachment; }
OxGfx3DAttachPoint OxGfxCylinderObject::startAttachment() const { return myStart; }
OxGfx3DAttachPoint& OxGfxCylinderObject::startAttachment() { return myStart; }
void OxGfxCylinderObject::setStartAttachment(const OxGfx3DAttachPoint& attachment) { myStart = attachment; }
OxGfx3DAttachPoint OxGfxCylinderObject::endAttachment() const { return myEnd; }
OxGfx3DAttachPoint& OxGfxCylinderObject::endAttachment() { return myEnd; }
void OxGfxCylinderObject::setEndAttachment(const OxGfx3DAttachPoint& attachment) { myEnd = attachment; }
OxVector64 OxGfxCylinderObject::enuOffset() const { return myEnuOffset; }
OxVector64& OxGfxCylinderObject::enuOffset() { return myEnuOffset; }
void OxGfxCylinderObject::setEnuOffset(const OxVector64& offset) { myEnuOffset = offset; }
// The length is sent as the first scale component.
double OxGfxCylinderObject::length() const { return myLength; }
void OxGfxCylinderObject::setLength(double length) { myLength = length; }
OxGfxVector2D OxGfxCylinderObject::diameters() const { return myDiameters; }
OxGfxVector2D& OxGfxCylinderObject::diameters() { return myDiameters; }
void OxGfxCylinderObject::setDiameters(const OxGfxVector2D& diameters) { myDiameters = diameters; }
OxTaitBryan OxGfxCylinderObject::rotation() const { return myRotation; }
OxTaitBryan& OxGfxCylinderObject::rotation() { return myRotation; }
void OxGfxCylinderObject::setRotation(const OxTaitBryan& rotation) { myRotation = rotation; }
OxGfxColor OxGfxCylinderObject::color() const { return myColor; }
OxGfxColor& OxGfxCylinderObject::color() { return myColor; }
void OxGfxCylinderObject::setColor(const OxGfxColor& color) { myColor = color; }
bool OxGfxCylinderObject::flashing() const { return myFlashing; }
void OxGfxCylinderObject::setFlashing(bool flashing) { myFlashing = flashing; }

// An end of kind none makes the cylinder one-ended.
void OxGfxCylinderObject::setPduAttach() {
    // With an end of kind none only the start is attached; any other end makes both points go into
    // the record together.
    if (myEnd.attachmentType() == OxGfx3DAttachNone) myStart.attach(myRecord);
    else OxGfx3DAttachPoint::attach(myRecord, myStart, myEnd);
}
void OxGfxCylinderObject::setPduScale() {
    // Scale is (length, diameter x, diameter y): length 10 with diameters (2, 3) gives (10, 2, 3).
    myRecord.setScale(OxVector64(myLength, myDiameters.x(), myDiameters.y()));
}
void OxGfxCylinderObject::setPduOffset() { myRecord.setOffset(myEnuOffset); }
// The colour goes through OxGfxColorBytes before it is written.
void OxGfxCylinderObject::setPduColor() { myRecord.setColor(OxGfxColorBytes(myColor)); }
void OxGfxCylinderObject::setPduFlashing() { myRecord.setFlashing(myFlashing); }
// The angles are written as they are held, with no conversion.
void OxGfxCylinderObject::setPduRotation() { myRecord.setRotation(myRotation); }
