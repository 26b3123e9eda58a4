// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxEllipsoidCuboidObj.h>

#include <lookoutcontrol/draw/gfxWireConversions.h>

const OxTaitBryan OxGfxEllipsoidCuboidBase::zeros;

// Shared base for the ellipsoid and cuboid: both keep their size in one dimensions vector, and the
// subclass constructor sets the record's type.
OxGfxEllipsoidCuboidBase::OxGfxEllipsoidCuboidBase(unsigned int id, const OxGfx3DAttachPoint& attachment,
                                                   const OxVector64& dimensions, const OxVector64& enuOffset,
                                                   const OxTaitBryan& rotation, OxGfxColor color, bool flashing)
    : OxGfxObject(id), myAttachment(attachment), myDimensions(dimensions), myEnuOffset(enuOffset), myColor(color),
      myRotation(rotation), myFlashing(flashing) {
    myRecord.setObjectId(OxNetU32(id));
    // Qualified, so this base's version runs here even where a subclass overrides it.
    OxGfxEllipsoidCuboidBase::updatePdu();
}

OxGfxEllipsoidCuboidBase::~OxGfxEllipsoidCuboidBase() = default;

OxLookoutDrawControlPdu* OxGfxEllipsoidCuboidBase::pdu() { return &myRecord; }

// Setters change only the fields, so this must run after any change before the record shows it.
void OxGfxEllipsoidCuboidBase::updatePdu() {
    setPduAttach();
    setPduScale();
    setPduOffset();
    setPduColor();
    setPduFlashing();
    setPduRotation();
}

OxGfx3DAttachPoint OxGfxEllipsoidCuboidBase::attachment() const { return myAttachment; }
OxGfx3DAttachPoint& OxGfxEllipsoidCuboidBase::attachment() { return myAttachment; }
void OxGfxEllipsoidCuboidBase::setAttachment(const OxGfx3DAttachPoint& attachment) { myAttachment = attachment; }
OxVector64 OxGfxEllipsoidCuboidBase::enuOffset() const { return myEnuOffset; }
OxVector64& OxGfxEllipsoidCuboidBase::enuOffset() { return myEnuOffset; }
void OxGfxEllipsoidCuboidBase::setEnuOffset(const OxVector64& offset) { myEnuOffset = offset; }
OxTaitBryan OxGfxEllipsoidCuboidBase::rotation() const { return myRotation; }
OxTaitBryan& OxGfxEllipsoidCuboidBase::rotation() { return myRotation; }
void OxGfxEllipsoidCuboidBase::setRotation(const OxTaitBryan& rotation) { myRotation = rotation; }
OxGfxColor OxGfxEllipsoidCuboidBase::color() const { return myColor; }
OxGfxColor& OxGfxEllipsoidCuboidBase::color() { return myColor; }
void OxGfxEllipsoidCuboidBase::setColor(const OxGfxColor& color) { myColor = color; }
bool OxGfxEllipsoidCuboidBase::flashing() const { return myFlashing; }
void OxGfxEllipsoidCuboidBase::setFlashing(bool flashing) { myFlashing = flashing; }

// A single attachment point: these shapes are never attached at two ends.
void OxGfxEllipsoidCuboidBase::setPduAttach() { myAttachment.attach(myRecord); }
// The dimensions go through OxGfxDoubled before they become the scale.
void OxGfxEllipsoidCuboidBase::setPduScale() { myRecord.setScale(OxGfxDoubled(myDimensions)); }
void OxGfxEllipsoidCuboidBase::setPduOffset() { myRecord.setOffset(myEnuOffset); }
void OxGfxEllipsoidCuboidBase::setPduColor() { myRecord.setColor(OxGfxColorBytes(myColor)); }
void OxGfxEllipsoidCuboidBase::setPduFlashing() { myRecord.setFlashing(myFlashing); }
void OxGfxEllipsoidCuboidBase::setPduRotation() { myRecord.setRotation(myRotation); }

OxGfxEllipsoidObject::OxGfxEllipsoidObject(unsigned int id, const OxGfx3DAttachPoint& attachment,
                                           const OxVector64& diameters, const OxVector64& enuOffset,
                                           const OxTaitBryan& rotation, OxGfxColor color, bool flashing)
    : OxGfxEllipsoidCuboidBase(id, attachment, diameters, enuOffset, rotation, color, flashing) {
    // The type is set after the base constructor has filled the rest of the record.
    record().setType(OxNetU32(OxGfxSphere));
}

OxGfxEllipsoidObject::~OxGfxEllipsoidObject() = default;

// The diameters are the base's dimensions vector itself, not a separate field.
OxVector64 OxGfxEllipsoidObject::diameters() const { return dimensions(); }
OxVector64& OxGfxEllipsoidObject::diameters() { return dimensions(); }
// This writes into the dimensions through the reference, so it takes effect in the record only on
// updatePdu.
void OxGfxEllipsoidObject::setDiameters(const OxVector64& diameters) { dimensions() = diameters; }

// Length, width and height become the x, y and z of the dimensions: 4, 2 and 1 give (4, 2, 1).
OxGfxCuboidObject::OxGfxCuboidObject(unsigned int id, const OxGfx3DAttachPoint& attachment, double length,
                                     double width, double height, const OxVector64& enuOffset,
                                     const OxTaitBryan& rotation, OxGfxColor color, bool flashing)
    : OxGfxEllipsoidCuboidBase(id, attachment, OxVector64(length, width, height), enuOffset, rotation, color,
                               flashing) {
    record().setType(OxNetU32(OxGfxCube));
}

OxGfxCuboidObject::~OxGfxCuboidObject() = default;

double OxGfxCuboidObject::length() const { return dimensions().x(); }
// Index 0 is x, the same component length() reads.
void OxGfxCuboidObject::setLength(double length) { dimensions()[0] = length; }
double OxGfxCuboidObject::width() const { return dimensions().y(); }
void OxGfxCuboidObject::setWidth(double width) { dimensions()[1] = width; }
double OxGfxCuboidObject::height() const { return dimensions().z(); }
void OxGfxCuboidObject::setHeight(double height) { dimensions()[2] = height; }
