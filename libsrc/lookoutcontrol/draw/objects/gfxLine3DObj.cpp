// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxLine3DObj.h>

// The base is built with the 3-D line kind; the offset and the line-of-sight and projection flags
// are kept here.
OxGfxLine3DObject::OxGfxLine3DObject(unsigned int id, const OxGfx3DAttachPoint& start, OxGfx3DAttachPoint& end,
                                     int numSegments, const OxVector64& enuOffset, OxGfxColor color,
                                     OxGfxLineSegment::OxGfxSegmentStyle style,
                                     OxGfxLineSegment::OxGfxSegmentArrowStyle arrowStyle, unsigned int thickness,
                                     unsigned int pattern, bool flashing, bool checkLos, bool projected)
    : OxGfxLineObject(id, OxGfx3DLine, numSegments, color, style, arrowStyle, thickness, pattern, flashing),
      myStart(start), myEnd(end), myOffset(enuOffset), myCheckLos(checkLos), myProjected(projected) {
    // Filled at once, so the record is complete before any setter is called.
    updatePdu();
}

OxGfxLine3DObject::~OxGfxLine3DObject() = default;

// Unlike the 2-D line, this also writes the offset and both flags; setters change only the fields,
// so this must run after any change.
void OxGfxLine3DObject::updatePdu() {
    setPduAttach();
    setPduOffset();
    setPduFlashing();
    setPduCheckLos();
    setPduProjected();
    setPduSegments();
}

OxGfx3DAttachPoint OxGfxLine3DObject::startAttachment() const { return myStart; }
OxGfx3DAttachPoint& OxGfxLine3DObject::startAttachment() { return myStart; }
void OxGfxLine3DObject::setStartAttachment(const OxGfx3DAttachPoint& point) { myStart = point; }
OxGfx3DAttachPoint OxGfxLine3DObject::endAttachment() const { return myEnd; }
OxGfx3DAttachPoint& OxGfxLine3DObject::endAttachment() { return myEnd; }
void OxGfxLine3DObject::setEndAttachment(const OxGfx3DAttachPoint& point) { myEnd = point; }
OxVector64 OxGfxLine3DObject::enuOffset() const { return myOffset; }
OxVector64& OxGfxLine3DObject::enuOffset() { return myOffset; }
void OxGfxLine3DObject::setEnuOffset(const OxVector64& offset) { myOffset = offset; }
bool OxGfxLine3DObject::checkLos() const { return myCheckLos; }
void OxGfxLine3DObject::setCheckLos(bool check) { myCheckLos = check; }
bool OxGfxLine3DObject::projected() const { return myProjected; }
void OxGfxLine3DObject::setProjected(bool projected) { myProjected = projected; }

// Both points are always attached: unlike the cylinder, no end is checked for kind none.
void OxGfxLine3DObject::setPduAttach() { OxGfx3DAttachPoint::attach(myRecord, myStart, myEnd); }
void OxGfxLine3DObject::setPduOffset() { myRecord.setOffset(myOffset); }
// The flag is copied into the record as it is.
void OxGfxLine3DObject::setPduCheckLos() { myRecord.setCheckLos(myCheckLos); }
// The flag is copied into the record as it is.
void OxGfxLine3DObject::setPduProjected() { myRecord.setProjected(myProjected); }
