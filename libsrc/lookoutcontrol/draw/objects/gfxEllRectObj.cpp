// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxEllRectObj.h>

#include <lookoutcontrol/draw/gfxWireConversions.h>

#include <ts/numeric.h>

// Shared base for the screen ellipse and rectangle; the record's type is left to the subclass
// constructor.
OxGfxEllRectBase::OxGfxEllRectBase(unsigned int id, const OxGfxVector2D& position, const OxGfxVector2D& size,
                                   double rotation, OxGfxColor color, bool fill, unsigned int pattern, bool flashing)
    : OxGfxObject(id), myPosition(position), mySize(size), myColor(color), myPattern(pattern), myFill(fill),
      myRotation(rotation), myFlashing(flashing) {
    myRecord.setObjectId(OxNetU32(id));
    // Qualified, so this base's version runs here even where a subclass overrides it.
    OxGfxEllRectBase::updatePdu();
    // A screen shape has no place in the scene.
    myRecord.setOffset(OxVector64(0, 0, 0));
}

OxGfxEllRectBase::~OxGfxEllRectBase() = default;

OxLookoutDrawControlPdu* OxGfxEllRectBase::pdu() { return &myRecord; }

// There is no offset step, so the zero offset set in the constructor stays through every later
// update.
void OxGfxEllRectBase::updatePdu() {
    setPduAttach();
    setPduScale();
    setPduColor();
    setPduFlashing();
    setPduPattern();
    setPduRotation();
    setPduFill();
}

OxGfxVector2D OxGfxEllRectBase::position() const { return myPosition; }
OxGfxVector2D& OxGfxEllRectBase::position() { return myPosition; }
void OxGfxEllRectBase::setPosition(const OxGfxVector2D& position) { myPosition = position; }
OxGfxVector2D OxGfxEllRectBase::size() const { return mySize; }
OxGfxVector2D& OxGfxEllRectBase::size() { return mySize; }
void OxGfxEllRectBase::setSize(const OxGfxVector2D& size) { mySize = size; }
double OxGfxEllRectBase::rotation() const { return myRotation; }
// The angle is held in radians and turned into degrees only in setPduRotation.
void OxGfxEllRectBase::setRotation(double radians) { myRotation = radians; }
OxGfxColor OxGfxEllRectBase::color() const { return myColor; }
OxGfxColor& OxGfxEllRectBase::color() { return myColor; }
void OxGfxEllRectBase::setColor(const OxGfxColor& color) { myColor = color; }
bool OxGfxEllRectBase::fill() const { return myFill; }
void OxGfxEllRectBase::setFill(bool fill) { myFill = fill; }
unsigned int OxGfxEllRectBase::pattern() const { return myPattern; }
void OxGfxEllRectBase::setPattern(unsigned int pattern) { myPattern = pattern; }
bool OxGfxEllRectBase::flashing() const { return myFlashing; }
void OxGfxEllRectBase::setFlashing(bool flashing) { myFlashing = flashing; }

// The position becomes a screen point, not a point in the scene.
void OxGfxEllRectBase::setPduAttach() { myRecord.attachTo(OxGfxScreenPoint(myPosition)); }
// The size goes through OxGfxDoubled before it becomes the scale.
void OxGfxEllRectBase::setPduScale() { myRecord.setScale(OxGfxDoubled(mySize)); }
void OxGfxEllRectBase::setPduColor() { myRecord.setColor(OxGfxColorBytes(myColor)); }
void OxGfxEllRectBase::setPduFlashing() { myRecord.setFlashing(myFlashing); }
void OxGfxEllRectBase::setPduFill() { myRecord.setFill(myFill); }
// Only the third angle is set, in degrees: a rotation of pi/2 gives (0, 0, 90).
void OxGfxEllRectBase::setPduRotation() { myRecord.setRotation(OxTaitBryan(0, 0, OxRad2Deg(myRotation))); }
// The pattern is wrapped in OxNetU32 before it is written.
void OxGfxEllRectBase::setPduPattern() { myRecord.setPattern(OxNetU32(myPattern)); }

OxGfxEllipseObject::OxGfxEllipseObject(unsigned int id, const OxGfxVector2D& position, const OxGfxVector2D& size,
                                       double rotation, OxGfxColor color, bool fill, unsigned int pattern,
                                       bool flashing)
    : OxGfxEllRectBase(id, position, size, rotation, color, fill, pattern, flashing) {
    // The type is set after the base constructor has filled the rest of the record.
    record().setType(OxNetU32(OxGfxCircle));
}

OxGfxEllipseObject::~OxGfxEllipseObject() = default;

OxGfxRectangleObject::OxGfxRectangleObject(unsigned int id, const OxGfxVector2D& position,
                                           const OxGfxVector2D& size, double rotation, OxGfxColor color, bool fill,
                                           unsigned int pattern, bool flashing)
    : OxGfxEllRectBase(id, position, size, rotation, color, fill, pattern, flashing) {
    // Same as the ellipse, with the square type instead.
    record().setType(OxNetU32(OxGfxSquare));
}

OxGfxRectangleObject::~OxGfxRectangleObject() = default;
