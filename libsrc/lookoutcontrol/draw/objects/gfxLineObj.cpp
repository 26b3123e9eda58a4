// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxLineObj.h>

#include <lookoutcontrol/draw/gfxWireConversions.h>

#include <ts/exception.h>

// Writes only the id and type into the record; the segment values reach it only through
// setPduSegments or the per-segment setPdu calls. Every segment gets the same look and an equal
// share of the line: a count of 4 gives each a percentage of 0.25. A count of 0 or less leaves no
// segments, so the loop never runs.
OxGfxLineObject::OxGfxLineObject(unsigned int id, OxViewerCommand type, int count, const OxGfxColor& color,
                                 OxGfxLineSegment::OxGfxSegmentStyle style,
                                 OxGfxLineSegment::OxGfxSegmentArrowStyle arrowStyle, unsigned int thickness,
                                 unsigned int pattern, bool flashing)
    : OxGfxObject(id), myFlashing(flashing) {
    myRecord.setObjectId(OxNetU32(id));
    myRecord.setType(OxNetU32(type));
    setNumSegments(count);
    for (int i = 0; i < numSegments(); ++i) {
        setColor(color, i);
        setPattern(pattern, i);
        setThickness(thickness, i);
        setLineStyle(style, i);
        setArrowStyle(arrowStyle, i);
        setPercentage(1.0 / numSegments(), i);
    }
}

OxGfxLineObject::~OxGfxLineObject() = default;

OxLookoutDrawControlPdu* OxGfxLineObject::pdu() { return &myRecord; }

// Returns null for an index outside 0..numSegments()-1. Every per-segment getter and setter goes
// through this, so a bad index makes a setter do nothing and a getter return its default.
const OxGfxLineSegment* OxGfxLineObject::segmentAt(int segment) const {
    return segment >= 0 && segment < numSegments() ? &mySegments[std::size_t(segment)] : nullptr;
}

OxGfxLineSegment* OxGfxLineObject::segmentAt(int segment) {
    return segment >= 0 && segment < numSegments() ? &mySegments[std::size_t(segment)] : nullptr;
}

int OxGfxLineObject::numSegments() const { return int(mySegments.size()); }

// A negative count is clamped to zero. Existing segments keep their values, and added ones come
// from the OxGfxLineSegment default constructor. Shrinking invalidates pointers and references
// handed out earlier by segmentAt or color().
void OxGfxLineObject::setNumSegments(int count) { mySegments.resize(count > 0 ? std::size_t(count) : 0); }

OxGfxColor OxGfxLineObject::color(int segment) const {
    const OxGfxLineSegment* s = segmentAt(segment);
    return s ? s->color() : OxGfxColor();
}

// Unlike the const overload, this throws on a bad index, because it must return a reference rather
// than a default value.
OxGfxColor& OxGfxLineObject::color(int segment) {
    OxGfxLineSegment* s = segmentAt(segment);
    if (!s) OxThrowException("Invalid segment index");
    return s->color();
}

void OxGfxLineObject::setColor(const OxGfxColor& color, int segment) {
    if (OxGfxLineSegment* s = segmentAt(segment)) s->setColor(color);
}

OxGfxLineSegment::OxGfxSegmentStyle OxGfxLineObject::lineStyle(int segment) const {
    const OxGfxLineSegment* s = segmentAt(segment);
    return s ? s->style() : OxGfxLineSegment::OxGfxSegmentStraight;
}

void OxGfxLineObject::setLineStyle(OxGfxLineSegment::OxGfxSegmentStyle style, int segment) {
    if (OxGfxLineSegment* s = segmentAt(segment)) s->setStyle(style);
}

OxGfxLineSegment::OxGfxSegmentArrowStyle OxGfxLineObject::arrowStyle(int segment) const {
    const OxGfxLineSegment* s = segmentAt(segment);
    return s ? s->arrowStyle() : OxGfxLineSegment::OxGfxSegmentNoArrow;
}

void OxGfxLineObject::setArrowStyle(OxGfxLineSegment::OxGfxSegmentArrowStyle style, int segment) {
    if (OxGfxLineSegment* s = segmentAt(segment)) s->setArrowStyle(style);
}

unsigned int OxGfxLineObject::pattern(int segment) const {
    const OxGfxLineSegment* s = segmentAt(segment);
    return s ? s->pattern() : 0;
}

void OxGfxLineObject::setPattern(unsigned int pattern, int segment) {
    if (OxGfxLineSegment* s = segmentAt(segment)) s->setPattern(pattern);
}

unsigned int OxGfxLineObject::thickness(int segment) const {
    const OxGfxLineSegment* s = segmentAt(segment);
    return s ? s->thickness() : 0;
}

void OxGfxLineObject::setThickness(unsigned int thickness, int segment) {
    if (OxGfxLineSegment* s = segmentAt(segment)) s->setThickness(thickness);
}

// A bad index gives 0.0, not the 1.0 that a default-constructed segment holds.
double OxGfxLineObject::percentage(int segment) const {
    const OxGfxLineSegment* s = segmentAt(segment);
    return s ? s->percentage() : 0.0;
}

void OxGfxLineObject::setPercentage(double percentage, int segment) {
    if (OxGfxLineSegment* s = segmentAt(segment)) s->setPercentage(percentage);
}

bool OxGfxLineObject::flashing() const { return myFlashing; }

// Changes only the cached flag; the record follows only after setPduFlashing.
void OxGfxLineObject::setFlashing(bool flashing) { myFlashing = flashing; }

void OxGfxLineObject::setPduFlashing() { myRecord.setFlashing(myFlashing); }

// Only the low 8 bits of the count reach the record: 300 segments are sent as 44, and 256 as 0.
void OxGfxLineObject::setPduNumSegments() { myRecord.setNumSegments(uint8_t(unsigned(numSegments()) & 0xFFu)); }

void OxGfxLineObject::setPduColor(int segment) {
    if (const OxGfxLineSegment* s = segmentAt(segment)) myRecord.setColor(unsigned(segment), OxGfxColorBytes(s->color()));
}

// Only the lightning style maps to the lightning appearance; every other style is sent as
// straight.
void OxGfxLineObject::setPduLineStyle(int segment) {
    if (const OxGfxLineSegment* s = segmentAt(segment))
        myRecord.setAppearance(unsigned(segment), s->style() == OxGfxLineSegment::OxGfxSegmentLightning
                                                      ? OxGfxLinePdu::OxGfxLineAppearanceLightning
                                                      : OxGfxLinePdu::OxGfxLineAppearanceStraight);
}

// A null segment writes nothing. Any arrow style not listed below, including no arrow, is sent as
// no arrow.
void OxGfxLineObject::setPduArrowStyle(int segment) {
    const OxGfxLineSegment* s = segmentAt(segment);
    if (!s) return;
    OxGfxLinePdu::OxGfxLineArrowStyle style = OxGfxLinePdu::OxGfxStyleNoArrow;
    switch (s->arrowStyle()) {
    case OxGfxLineSegment::OxGfxSegmentArrowEnd: style = OxGfxLinePdu::OxGfxStyleArrowEnd; break;
    case OxGfxLineSegment::OxGfxSegmentArrowStart: style = OxGfxLinePdu::OxGfxStyleArrowStart; break;
    case OxGfxLineSegment::OxGfxSegmentArrowDouble: style = OxGfxLinePdu::OxGfxStyleArrowDouble; break;
    default: break;
    }
    myRecord.setArrowStyle(unsigned(segment), style);
}

void OxGfxLineObject::setPduPattern(int segment) {
    if (const OxGfxLineSegment* s = segmentAt(segment)) myRecord.setPattern(unsigned(segment), OxNetU32(s->pattern()));
}

// Keeps only the low byte of the thickness: 300 is sent as 44.
void OxGfxLineObject::setPduThickness(int segment) {
    if (const OxGfxLineSegment* s = segmentAt(segment))
        myRecord.setThickness(unsigned(segment), uint8_t(s->thickness() & 0xFFu));
}

// Scales the fraction to a percent before the wire conversion: 0.25 becomes 25.0.
void OxGfxLineObject::setPduPercentage(int segment) {
    if (const OxGfxLineSegment* s = segmentAt(segment))
        myRecord.setPercentage(unsigned(segment), OxGfxWireByte(100.0 * s->percentage()));
}

// Writes the count first, then every field of each segment in index order. Call it after changing
// segments so the record matches the object.
void OxGfxLineObject::setPduSegments() {
    setPduNumSegments();
    for (int i = 0; i < numSegments(); ++i) {
        setPduColor(i);
        setPduPattern(i);
        setPduThickness(i);
        setPduLineStyle(i);
        setPduArrowStyle(i);
        setPduPercentage(i);
    }
}
