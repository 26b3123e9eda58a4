// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxTriangleObj.h>

#include <lookoutcontrol/draw/gfxWireConversions.h>

#include <ts/numeric.h>

// Caches every value, writes the id and type, then pushes the rest. The qualified updatePdu call
// names this class's version directly. myOffset is the screen attachment point set by
// setPduAttach; it is separate from the record offset zeroed below.
OxGfxTriangle2DObject::OxGfxTriangle2DObject(unsigned int id, const OxGfxVector2D& vertex1,
                                             const OxGfxVector2D& vertex2, const OxGfxVector2D& vertex3,
                                             const OxGfxVector2D& offset, const OxGfxVector2D& scale,
                                             double rotation, OxGfxColor color, bool fill, unsigned int pattern,
                                             bool flashing)
    : OxGfxObject(id), myVertex1(vertex1), myVertex2(vertex2), myVertex3(vertex3), myOffset(offset),
      myScale(scale), myColor(color), myPattern(pattern), myFill(fill), myRotation(rotation),
      myFlashing(flashing) {
    myRecord.setObjectId(OxNetU32(id));
    myRecord.setType(OxNetU32(OxGfx2DTriangle));
    OxGfxTriangle2DObject::updatePdu();
    // A screen triangle has no place in the scene.
    myRecord.setOffset(OxVector64(0, 0, 0));
}

OxGfxTriangle2DObject::~OxGfxTriangle2DObject() = default;

OxLookoutDrawControlPdu* OxGfxTriangle2DObject::pdu() { return &myRecord; }

// The order covers every cached field except the record offset. Call this after any setter or edit
// through a reference, since the setters touch only the cached values.
void OxGfxTriangle2DObject::updatePdu() {
    setPduAttach();
    setPduVertices();
    setPduScale();
    setPduColor();
    setPduFlashing();
    setPduPattern();
    setPduRotation();
    setPduFill();
}

OxGfxVector2D OxGfxTriangle2DObject::vertex1() const { return myVertex1; }
// An edit through this reference stays local until setPduVertices or updatePdu runs.
OxGfxVector2D& OxGfxTriangle2DObject::vertex1() { return myVertex1; }
void OxGfxTriangle2DObject::setVertex1(const OxGfxVector2D& vertex) { myVertex1 = vertex; }
OxGfxVector2D OxGfxTriangle2DObject::vertex2() const { return myVertex2; }
OxGfxVector2D& OxGfxTriangle2DObject::vertex2() { return myVertex2; }
void OxGfxTriangle2DObject::setVertex2(const OxGfxVector2D& vertex) { myVertex2 = vertex; }
OxGfxVector2D OxGfxTriangle2DObject::vertex3() const { return myVertex3; }
OxGfxVector2D& OxGfxTriangle2DObject::vertex3() { return myVertex3; }
void OxGfxTriangle2DObject::setVertex3(const OxGfxVector2D& vertex) { myVertex3 = vertex; }
OxGfxVector2D OxGfxTriangle2DObject::offset() const { return myOffset; }
// This offset becomes the screen attachment point when pushed, not the record's offset field.
OxGfxVector2D& OxGfxTriangle2DObject::offset() { return myOffset; }
void OxGfxTriangle2DObject::setOffset(const OxGfxVector2D& offset) { myOffset = offset; }
OxGfxVector2D OxGfxTriangle2DObject::scale() const { return myScale; }
OxGfxVector2D& OxGfxTriangle2DObject::scale() { return myScale; }
void OxGfxTriangle2DObject::setScale(const OxGfxVector2D& scale) { myScale = scale; }
double OxGfxTriangle2DObject::rotation() const { return myRotation; }
// The rotation is kept in radians; setPduRotation converts it to degrees.
void OxGfxTriangle2DObject::setRotation(double radians) { myRotation = radians; }
OxGfxColor OxGfxTriangle2DObject::color() const { return myColor; }
OxGfxColor& OxGfxTriangle2DObject::color() { return myColor; }
void OxGfxTriangle2DObject::setColor(const OxGfxColor& color) { myColor = color; }
bool OxGfxTriangle2DObject::fill() const { return myFill; }
// Like every setter here, this changes only the cached value.
void OxGfxTriangle2DObject::setFill(bool fill) { myFill = fill; }
unsigned int OxGfxTriangle2DObject::pattern() const { return myPattern; }
void OxGfxTriangle2DObject::setPattern(unsigned int pattern) { myPattern = pattern; }
bool OxGfxTriangle2DObject::flashing() const { return myFlashing; }
void OxGfxTriangle2DObject::setFlashing(bool flashing) { myFlashing = flashing; }

// Sends the 2D offset as the screen attachment point through OxGfxScreenPoint.
void OxGfxTriangle2DObject::setPduAttach() { myRecord.attachTo(OxGfxScreenPoint(myOffset)); }
// Each vertex goes through OxGfxDoubled before it lands in point slots 0 to 2.
void OxGfxTriangle2DObject::setPduVertices() {
    myRecord.setPoint(0, OxGfxDoubled(myVertex1));
    myRecord.setPoint(1, OxGfxDoubled(myVertex2));
    myRecord.setPoint(2, OxGfxDoubled(myVertex3));
}
// The 2D scale is widened with vector3D before it is stored.
void OxGfxTriangle2DObject::setPduScale() { myRecord.setScale(myScale.vector3D()); }
void OxGfxTriangle2DObject::setPduColor() { myRecord.setColor(OxGfxColorBytes(myColor)); }
void OxGfxTriangle2DObject::setPduFlashing() { myRecord.setFlashing(myFlashing); }
void OxGfxTriangle2DObject::setPduFill() { myRecord.setFill(myFill); }
// Only the third angle is set, in degrees; for example π/2 radians is sent as 90 with the other
// two angles 0.
void OxGfxTriangle2DObject::setPduRotation() { myRecord.setRotation(OxTaitBryan(0, 0, OxRad2Deg(myRotation))); }
void OxGfxTriangle2DObject::setPduPattern() { myRecord.setPattern(OxNetU32(myPattern)); }

// The world-space triangle carries only three vertices, colour and flashing. It has no offset,
// scale, rotation, fill, pattern or attachment.
OxGfxTriangle3DObject::OxGfxTriangle3DObject(unsigned int id, const OxVector64& vertex1, const OxVector64& vertex2,
                                             const OxVector64& vertex3, OxGfxColor color, bool flashing)
    : OxGfxObject(id), myVertex1(vertex1), myVertex2(vertex2), myVertex3(vertex3), myColor(color),
      myFlashing(flashing) {
    myRecord.setObjectId(OxNetU32(id));
    myRecord.setType(OxNetU32(OxGfx3DTriangle));
    // The qualified call runs this class's updatePdu directly.
    OxGfxTriangle3DObject::updatePdu();
}

OxGfxTriangle3DObject::~OxGfxTriangle3DObject() = default;

OxLookoutDrawControlPdu* OxGfxTriangle3DObject::pdu() { return &myRecord; }

// Pushes the vertices, colour and flashing. Call it after any setter or reference edit, since
// those change only the cached values.
void OxGfxTriangle3DObject::updatePdu() {
    setPduPoints();
    setPduColor();
    setPduFlashing();
}

OxVector64 OxGfxTriangle3DObject::vertex1() const { return myVertex1; }
OxVector64& OxGfxTriangle3DObject::vertex1() { return myVertex1; }
void OxGfxTriangle3DObject::setVertex1(const OxVector64& vertex) { myVertex1 = vertex; }
OxVector64 OxGfxTriangle3DObject::vertex2() const { return myVertex2; }
OxVector64& OxGfxTriangle3DObject::vertex2() { return myVertex2; }
void OxGfxTriangle3DObject::setVertex2(const OxVector64& vertex) { myVertex2 = vertex; }
OxVector64 OxGfxTriangle3DObject::vertex3() const { return myVertex3; }
OxVector64& OxGfxTriangle3DObject::vertex3() { return myVertex3; }
void OxGfxTriangle3DObject::setVertex3(const OxVector64& vertex) { myVertex3 = vertex; }
OxGfxColor OxGfxTriangle3DObject::color() const { return myColor; }
OxGfxColor& OxGfxTriangle3DObject::color() { return myColor; }
void OxGfxTriangle3DObject::setColor(const OxGfxColor& color) { myColor = color; }
bool OxGfxTriangle3DObject::flashing() const { return myFlashing; }
void OxGfxTriangle3DObject::setFlashing(bool flashing) { myFlashing = flashing; }

// Unlike the 2D triangle, the vertices are stored exactly as given, with no conversion.
void OxGfxTriangle3DObject::setPduPoints() {
    myRecord.setPoint(0, myVertex1);
    myRecord.setPoint(1, myVertex2);
    myRecord.setPoint(2, myVertex3);
}
void OxGfxTriangle3DObject::setPduFlashing() { myRecord.setFlashing(myFlashing); }
void OxGfxTriangle3DObject::setPduColor() { myRecord.setColor(OxGfxColorBytes(myColor)); }
