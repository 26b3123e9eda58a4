// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxLine2DObj.h>

#include <lookoutcontrol/draw/gfxWireConversions.h>

// The base is built with the 2-D line kind, and the two screen positions are kept here.
OxGfxLine2DObject::OxGfxLine2DObject(unsigned int id, const OxGfxVector2D& startPosition,
                                     OxGfxVector2D& endPosition, int numSegments, OxGfxColor color,
                                     OxGfxLineSegment::OxGfxSegmentStyle style,
                                     OxGfxLineSegment::OxGfxSegmentArrowStyle arrowStyle, unsigned int thickness,
                                     unsigned int pattern, bool flashing)
    : OxGfxLineObject(id, OxGfx2DLine, numSegments, color, style, arrowStyle, thickness, pattern, flashing),
      myStart(startPosition), myEnd(endPosition) {
    // The offset is set after updatePdu, and updatePdu has no offset step, so the offset stays
    // zero.
    updatePdu();
    myRecord.setOffset(OxVector64(0.0, 0.0, 0.0));
}

OxGfxLine2DObject::~OxGfxLine2DObject() = default;

// Setters change only the fields, so this must run after any change; there is no offset step here.
void OxGfxLine2DObject::updatePdu() {
    setPduAttach();
    setPduFlashing();
    setPduSegments();
}

OxGfxVector2D OxGfxLine2DObject::startPosition() const { return myStart; }
OxGfxVector2D& OxGfxLine2DObject::startPosition() { return myStart; }
void OxGfxLine2DObject::setStartPosition(const OxGfxVector2D& position) { myStart = position; }
OxGfxVector2D OxGfxLine2DObject::endPosition() const { return myEnd; }
OxGfxVector2D& OxGfxLine2DObject::endPosition() { return myEnd; }
void OxGfxLine2DObject::setEndPosition(const OxGfxVector2D& position) { myEnd = position; }

// Both ends become screen points, so the line is placed on the screen, not in the scene.
void OxGfxLine2DObject::setPduAttach() { myRecord.attachTo(OxGfxScreenPoint(myStart), OxGfxScreenPoint(myEnd)); }
