// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxLinePdu.h>

#include <ts/dump.h>

#include <cstring>

namespace {

// The two low bits of a flags byte hold the arrow style.
constexpr uint8_t theArrowBits = 0x03;
// Bit 3 of the same byte holds the appearance. Masking keeps it apart from the arrow bits.
constexpr uint8_t theAppearanceBits = 0x08;
// Relative location given on both axes to a new current-layout line.
constexpr unsigned char theDefaultRelativeLocation = 50;
// Percentage of a segment that spans the whole line. It is also the relative location a new
// version-0 line gets.
constexpr unsigned char theWholeLine = 100;

// In version-0 records only these two types use the segmented layout, and every other version-0
// type is a single line.
bool isSegmentedV0Type(uint32_t type) { return type == OxGfx2DSegmentedLine || type == OxGfx3DSegmentedLine; }

// Each version-0 layout has its own record length, and anything else takes the current length.
int lengthOf(OxGfxLinePdu::LineLayout layout) {
    switch (layout) {
    case OxGfxLinePdu::SingleLineV0: return OxGfxLinePdu::SingleLengthV0;
    case OxGfxLinePdu::SegmentedLineV0: return OxGfxLinePdu::SegmentedLengthV0;
    default: return OxGfxLinePdu::CurrentLength;
    }
}

}  // namespace

OxGfxLinePdu::OxGfxLinePdu(OxBufferPlaceHolder* holder) : OxGfxLinePdu(CurrentLine, holder) {}

// Runs no initNewRecord and sets no field.
OxGfxLinePdu::OxGfxLinePdu(double) {}

// The same length is passed twice as the OxGfxFieldOffset. Only CurrentLine gets the current
// version, other layouts get version 0, and familyOf picks the family.
OxGfxLinePdu::OxGfxLinePdu(LineLayout layout, OxBufferPlaceHolder* holder) {
    const int length = lengthOf(layout);
    initNewRecord(OxGfxFieldOffset{length, length}, layout == CurrentLine ? OxCURRENT_DRAW_CONTROL_VERSION : 0,
                  familyOf(layout), holder);
    // Version-0 layouts stop here, so no segment count or segment percentage is written.
    if (layout != CurrentLine) {
        if (!holder) setRelativeLocation(theWholeLine, 0);  // byte 42: also the single line's percentage
        return;
    }
    if (!holder) {
        setRelativeLocation(theDefaultRelativeLocation, 0);
        setRelativeLocation(theDefaultRelativeLocation, 1);
    }
    // Runs with or without a holder: the record is resized to exactly one segment, and that
    // segment's percentage is set to 100.
    setNumSegments(1);
    setPercentage(0, theWholeLine);
}

// A current-version record is never a single line, whatever its type.
bool OxGfxLinePdu::isSingleLine() const {
    return paramVersion() != OxCURRENT_DRAW_CONTROL_VERSION && !isSegmentedV0Type(uint32_t(type()));
}

// A single line has no count field and reads 0 here.
uint32_t OxGfxLinePdu::countField() const { return isSingleLine() ? 0 : get(SegmentCount, uint32_t(0)); }

// Each caller treats OxGfxAbsent as "no such segment". A single line always gets it, and other
// segments are bounded by the stored count in elementOffset.
int OxGfxLinePdu::segmentAt(unsigned int segment) const {
    return isSingleLine() ? OxGfxAbsent : elementOffset(FirstSegment, SegmentLength, segment, countField());
}

// Read-modify-write that keeps the bits outside mask. Example: byte 0x0B, mask 0x03, bits 0x01
// gives (0x0B & ~0x03) | 0x01 = 0x09.
void OxGfxLinePdu::setSegmentBits(unsigned int segment, int at, uint8_t mask, uint8_t bits) {
    const int start = segmentAt(segment);
    if (start == OxGfxAbsent) return;
    // wireField yields null when the byte is outside the record, and then nothing is written.
    if (uint8_t* byte = wireField<uint8_t>(start + at)) *byte = uint8_t((*byte & ~mask) | (bits & mask));
}

uint8_t OxGfxLinePdu::segmentBits(unsigned int segment, int at, uint8_t mask) const {
    const int start = segmentAt(segment);
    return start == OxGfxAbsent ? 0 : uint8_t(fieldValue<uint8_t>(start + at, uint8_t(0)) & mask);
}

// A single line keeps its arrow and appearance bits in the header's DrawFlags byte. They are
// masked the same way as segment flags.
void OxGfxLinePdu::setSingleLineFlagBits(uint8_t mask, uint8_t bits) {
    if (uint8_t* flags = wire(OxDrawControlHeader::DrawFlags)) *flags = uint8_t((*flags & ~mask) | (bits & mask));
}

// Single lines and records lacking a count field are left unchanged. Otherwise the record is
// resized to hold exactly count blocks, so 3 gives offsetOf(FirstSegment) + 3 * SegmentLength, and
// then the count is stored.
void OxGfxLinePdu::setNumSegments(unsigned char count) {
    if (isSingleLine() || !wire(SegmentCount)) return;
    changeSize(offsetOf(FirstSegment) + SegmentLength * int(count));
    set(SegmentCount, uint32_t(count));
}

// A single line reports one segment, and a stored count is cut to 8 bits.
unsigned char OxGfxLinePdu::numSegments() const { return isSingleLine() ? 1 : uint8_t(countField()); }

// Without an index, a single line writes its header flags and a segmented line writes segment 0.
void OxGfxLinePdu::setArrowStyle(OxGfxLineArrowStyle style) {
    if (isSingleLine()) setSingleLineFlagBits(theArrowBits, style);
    else setArrowStyle(0, style);
}

void OxGfxLinePdu::setArrowStyle(unsigned int segment, OxGfxLineArrowStyle style) {
    setSegmentBits(segment, SegmentFlags, theArrowBits, style);
}

// An absent segment reads as 0 bits.
OxGfxLinePdu::OxGfxLineArrowStyle OxGfxLinePdu::arrowStyle(unsigned int segment) const {
    if (isSingleLine())
        return OxGfxLineArrowStyle(get(OxDrawControlHeader::DrawFlags, uint8_t(0)) & theArrowBits);
    return OxGfxLineArrowStyle(segmentBits(segment, SegmentFlags, theArrowBits));
}

void OxGfxLinePdu::setAppearance(OxGfxLineAppearance appearance) {
    if (isSingleLine()) setSingleLineFlagBits(theAppearanceBits, appearance);
    else setAppearance(0, appearance);
}

void OxGfxLinePdu::setAppearance(unsigned int segment, OxGfxLineAppearance appearance) {
    setSegmentBits(segment, SegmentFlags, theAppearanceBits, appearance);
}

OxGfxLinePdu::OxGfxLineAppearance OxGfxLinePdu::appearance(unsigned int segment) const {
    if (isSingleLine())
        return OxGfxLineAppearance(get(OxDrawControlHeader::DrawFlags, uint8_t(0)) & theAppearanceBits);
    return OxGfxLineAppearance(segmentBits(segment, SegmentFlags, theAppearanceBits));
}

// Both forms keep thickness in a 32-bit field, and reading it back cuts it to 8 bits. An absent
// segment reads 0.
void OxGfxLinePdu::setThickness(unsigned char thickness) {
    if (isSingleLine()) set(SingleThickness, uint32_t(thickness));
    else setThickness(0, thickness);
}

void OxGfxLinePdu::setThickness(unsigned int segment, unsigned char thickness) {
    const int start = segmentAt(segment);
    if (start != OxGfxAbsent) setFieldValue<OxNetU32>(start + SegmentThickness, uint32_t(thickness));
}

unsigned char OxGfxLinePdu::thickness(unsigned int segment) const {
    if (isSingleLine()) return uint8_t(get(SingleThickness, uint32_t(0)));
    const int start = segmentAt(segment);
    return start == OxGfxAbsent ? 0 : uint8_t(fieldValue<OxNetU32>(start + SegmentThickness, uint32_t(0)));
}

void OxGfxLinePdu::setPattern(OxNetU32 pattern) {
    if (isSingleLine()) set(SinglePattern, pattern);
    else setPattern(0, pattern);
}

void OxGfxLinePdu::setPattern(unsigned int segment, OxNetU32 pattern) {
    const int start = segmentAt(segment);
    if (start != OxGfxAbsent) setFieldValue<OxNetU32>(start + SegmentPattern, pattern);
}

OxNetU32 OxGfxLinePdu::pattern(unsigned int segment) const {
    if (isSingleLine()) return get(SinglePattern, OxNetU32());
    const int start = segmentAt(segment);
    return start == OxGfxAbsent ? OxNetU32() : fieldValue<OxNetU32>(start + SegmentPattern, OxNetU32());
}

// A missing segment or a null rgba is ignored, and exactly four bytes are copied. A single line
// never reaches the copy because segmentAt is absent for it.
void OxGfxLinePdu::setColor(unsigned int segment, const unsigned char* rgba) {
    const int start = segmentAt(segment);
    if (start == OxGfxAbsent || !rgba) return;
    if (OxNetRgba* field = wireField<OxNetRgba>(start + SegmentColor)) std::memcpy(field->bytes, rgba, 4);
}

// The pointer points into the record itself, or is null for an absent segment. A single line
// returns the base color for any index.
const unsigned char* OxGfxLinePdu::color(unsigned int segment) const {
    if (isSingleLine()) return OxGfxAttachablePdu::color();
    const int start = segmentAt(segment);
    const OxNetRgba* field = start == OxGfxAbsent ? nullptr : wireField<OxNetRgba>(start + SegmentColor);
    return field ? field->bytes : nullptr;
}

// A version-0 segmented line matches neither branch, so its color is not written.
void OxGfxLinePdu::setColor(const unsigned char* rgba) {
    if (isSingleLine()) OxGfxAttachablePdu::setColor(rgba);
    else if (paramVersion() == OxCURRENT_DRAW_CONTROL_VERSION) setColor(0, rgba);
}

// Current-version records read segment 0 first and fall back to the base color when segment 0 is
// absent.
const unsigned char* OxGfxLinePdu::color() const {
    if (paramVersion() != OxCURRENT_DRAW_CONTROL_VERSION) return OxGfxAttachablePdu::color();
    const unsigned char* first = color(0);
    return first ? first : OxGfxAttachablePdu::color();
}

// There is no single-line branch. segmentAt is absent for one, so nothing is written, while
// percentage() reads SinglePercentage.
void OxGfxLinePdu::setPercentage(unsigned int segment, unsigned char percentage) {
    const int start = segmentAt(segment);
    if (start != OxGfxAbsent) setFieldValue<uint8_t>(start + SegmentPercentage, percentage);
}

unsigned char OxGfxLinePdu::percentage(unsigned int segment) const {
    if (isSingleLine()) return get(SinglePercentage, uint8_t(0));
    const int start = segmentAt(segment);
    return start == OxGfxAbsent ? 0 : fieldValue<uint8_t>(start + SegmentPercentage, uint8_t(0));
}

// Stored as a byte of 1 or 0, and any nonzero byte reads back as true.
void OxGfxLinePdu::setCheckLos(bool check) { set(CheckLos, uint8_t(check ? 1 : 0)); }

bool OxGfxLinePdu::checkLos() const { return get(CheckLos, uint8_t(0)) != 0; }

void OxGfxLinePdu::setProjected(bool projected) { set(Projected, uint8_t(projected ? 1 : 0)); }

bool OxGfxLinePdu::projected() const { return get(Projected, uint8_t(0)) != 0; }

// A value outside the enum maps to "UnknownEnum".
const char* OxGfxLinePdu::typeString(OxGfxLineArrowStyle style) const {
    switch (style) {
    case OxGfxStyleNoArrow: return "GfxStyleNoArrow";
    case OxGfxStyleArrowEnd: return "GfxStyleArrowEnd";
    case OxGfxStyleArrowStart: return "GfxStyleArrowStart";
    case OxGfxStyleArrowDouble: return "GfxStyleArrowDouble";
    }
    return "UnknownEnum";
}

const char* OxGfxLinePdu::typeString(OxGfxLineAppearance appearance) const {
    switch (appearance) {
    case OxGfxLineAppearanceStraight: return "GfxLineAppearanceStraight";
    case OxGfxLineAppearanceLightning: return "GfxLineAppearanceLightning";
    }
    return "UnknownEnum";
}

void OxGfxLinePdu::printData() const {
    OxGfxAttachablePdu::printData();
    // The count is read once and shown as the record states it.
    const unsigned char count = numSegments();
    OxDumpInteger("Segments:", count);
    // Only the segments the record holds, whatever its count says.
    const uint32_t held = isSingleLine() ? 1 : elementsHeld(FirstSegment, SegmentLength, count);
    for (uint32_t i = 0; i < held; ++i) {
        OxDumpInteger("Segment:", i + 1);
        OxDumpInteger("Percentage:", percentage(i));
        OxDumpInteger("Thickness:", thickness(i));
        OxDumpHexWord("Pattern:", uint32_t(pattern(i)));
        const OxGfxLineArrowStyle style = arrowStyle(i);
        OxDumpEnum("LineArrowStyle:", typeString(style), style);
        const OxGfxLineAppearance look = appearance(i);
        OxDumpEnum("LineAppearance:", typeString(look), look);
        const unsigned char* rgba = color(i);
        // noColor() stands in for an absent segment, so the four reads below never go through
        // null.
        if (!rgba) rgba = noColor();
        OxDumpString("Color:", "");
        OxDumpInteger(" r:", rgba[0]);
        OxDumpInteger(" g:", rgba[1]);
        OxDumpInteger(" b:", rgba[2]);
        OxDumpInteger(" a:", rgba[3]);
    }
}
