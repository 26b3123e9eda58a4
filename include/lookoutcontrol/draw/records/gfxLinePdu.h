// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXLINEPDU_H
#define LOOKOUTCONTROL_GFXLINEPDU_H

#include <lookoutcontrol/draw/records/gfxAttachablePdu.h>

// A line on the screen (type 2521) or in the world (2522) as a run of
// segments, each with its colour, stipple pattern, thickness, arrow style,
// appearance and share of the line. The current layout carries a list of
// 16-byte segment records; version 0 has a single line, which keeps one
// segment in fixed fields, and a segmented line with the same segment
// records. This class holds every accessor and builds the current layout;
// the two version-0 classes derive from it. In version 0 the type code
// tells the two apart: 2531 and 2532 are segmented, any other type single.
//
// A received segment count is never trusted beyond the bytes present:
// segment i exists when i is below the count and its 16 bytes lie inside
// the record. A missing segment reads 0 (a null colour) and is not written.
class OxGfxLinePdu : public OxGfxAttachablePdu {
public:
    enum OxGfxLineArrowStyle : unsigned char {
        OxGfxStyleNoArrow = 0,
        OxGfxStyleArrowEnd = 1,
        OxGfxStyleArrowStart = 2,
        OxGfxStyleArrowDouble = 3,
    };
    // The value is the bit it occupies in the segment (or drawFlags) byte.
    enum OxGfxLineAppearance : unsigned char {
        OxGfxLineAppearanceStraight = 0,
        OxGfxLineAppearanceLightning = 8,
    };
    // The three layouts of the family, for the layout classes.
    enum LineLayout { CurrentLine, SingleLineV0, SegmentedLineV0 };

    // Current layout and the segmented version-0 line.
    static constexpr OxGfxField<OxNetU32> SegmentCount{152, 140};
    static constexpr OxGfxField<uint8_t> CheckLos{156, OxGfxAbsent};   // 1 or 0
    static constexpr OxGfxField<uint8_t> Projected{157, OxGfxAbsent};  // 1 or 0
    static constexpr OxGfxFieldOffset FirstSegment{160, 152};
    static constexpr int SegmentLength = 16;
    // Within a segment record.
    static constexpr int SegmentColor = 0;       // OxNetRgba
    static constexpr int SegmentPattern = 4;     // OxNetU32
    static constexpr int SegmentThickness = 8;   // OxNetU32, set from one byte
    static constexpr int SegmentFlags = 12;      // byte: arrow style 0x03, appearance 0x08
    static constexpr int SegmentPercentage = 13; // byte, 0 to 100
    // The single version-0 line keeps its segment in fixed fields; its arrow
    // style and appearance are bits of drawFlags, its colour the attachment
    // part's and its percentage the relative-location byte.
    static constexpr OxGfxField<OxNetU32> SinglePattern{OxGfxAbsent, 140};
    static constexpr OxGfxField<OxNetU32> SingleThickness{OxGfxAbsent, 144};
    static constexpr OxGfxField<uint8_t> SinglePercentage{OxGfxAbsent, 42};
    // Lengths without segments.
    static constexpr int CurrentLength = 160;
    static constexpr int SingleLengthV0 = 156;
    static constexpr int SegmentedLengthV0 = 152;

    // A new current record of one segment (percentage 100), 176 bytes;
    // without a holder the relative locations of both ends are 50. The
    // type stays 0 until set.
    explicit OxGfxLinePdu(OxBufferPlaceHolder* holder = nullptr);
    // A record around received bytes; the command becomes 2520.
    OxGfxLinePdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxGfxLinePdu(CurrentLine, bytes, holder, factory) {}
    // Only the base parts, no bytes: the argument is not used. Every
    // accessor of such a record reads neutral values and writes nothing.
    explicit OxGfxLinePdu(double);
    OxGfxLinePdu(const OxGfxLinePdu& other) = default;
    OxGfxLinePdu& operator=(const OxGfxLinePdu& other) = default;
    ~OxGfxLinePdu() override = default;

    void printData() const override;
    // Current: segment 0; segmented version 0: nothing; single: the
    // attachment part's colour.
    void setColor(const unsigned char* rgba) override;
    // Current: segment 0's colour (the attachment part's when there is no
    // segment); version 0: the attachment part's colour.
    const unsigned char* color() const override;

    // Resizes the record to hold count segments (zeroed when new); nothing
    // on a single version-0 line.
    virtual void setNumSegments(unsigned char count);
    // The low eight bits of the count field; 1 for a single version-0 line.
    virtual unsigned char numSegments() const;
    // The unindexed setters write segment 0 (the fixed fields of a single
    // version-0 line); the indexed ones segment i, and nothing on a single
    // version-0 line, whose getters ignore the index.
    virtual void setArrowStyle(OxGfxLineArrowStyle style);
    virtual void setArrowStyle(unsigned int segment, OxGfxLineArrowStyle style);
    virtual OxGfxLineArrowStyle arrowStyle(unsigned int segment) const;
    virtual void setAppearance(OxGfxLineAppearance appearance);
    virtual void setAppearance(unsigned int segment, OxGfxLineAppearance appearance);
    virtual OxGfxLineAppearance appearance(unsigned int segment) const;
    virtual void setThickness(unsigned char thickness);
    virtual void setThickness(unsigned int segment, unsigned char thickness);
    virtual unsigned char thickness(unsigned int segment) const;
    virtual void setPattern(OxNetU32 pattern);
    virtual void setPattern(unsigned int segment, OxNetU32 pattern);
    virtual OxNetU32 pattern(unsigned int segment) const;
    virtual void setColor(unsigned int segment, const unsigned char* rgba);
    // Null for a missing segment.
    virtual const unsigned char* color(unsigned int segment) const;
    virtual void setPercentage(unsigned int segment, unsigned char percentage);
    virtual unsigned char percentage(unsigned int segment) const;
    // Current layout only: version 0 writes nothing and reads false.
    virtual void setCheckLos(bool check);
    virtual bool checkLos() const;
    virtual void setProjected(bool projected);
    virtual bool projected() const;

    // "GfxStyleNoArrow" ... or "UnknownEnum".
    virtual const char* typeString(OxGfxLineArrowStyle style) const;
    virtual const char* typeString(OxGfxLineAppearance appearance) const;

protected:
    OxGfxLinePdu(LineLayout layout, OxBufferPlaceHolder* holder);
    OxGfxLinePdu(LineLayout layout, OxReceivedPdu bytes, OxBufferPlaceHolder* holder,
                 OxPduFactory* factory)
        : OxGfxAttachablePdu(bytes, holder, factory, familyOf(layout)) {}
    // The family code that a layout's records carry.
    static constexpr OxViewerCommand familyOf(LineLayout layout) {
        return layout == SegmentedLineV0 ? OxGfxSegmentedLine : OxGfxLine;
    }

private:
    bool isSingleLine() const;
    uint32_t countField() const;
    // Where segment i starts, or OxGfxAbsent when it is missing.
    int segmentAt(unsigned int segment) const;
    // The segment byte at within segment i (or the single line's byte at
    // field), changed by read-modify-write under mask.
    void setSegmentBits(unsigned int segment, int at, uint8_t mask, uint8_t bits);
    uint8_t segmentBits(unsigned int segment, int at, uint8_t mask) const;
    void setSingleLineFlagBits(uint8_t mask, uint8_t bits);
};

// A single line in the version-0 layout, 156 bytes; without a holder its
// percentage (byte 42) is 100.
class OxGfxLinePduV0 : public OxGfxLayoutPdu<OxGfxLinePdu, OxGfxLinePdu::SingleLineV0> {
public:
    using OxGfxLayoutPdu::OxGfxLayoutPdu;
};

// A segmented line in the version-0 layout (family 2530), 152 bytes and no
// segments; without a holder byte 42 is 100. It reads as a single line
// until its type is set to 2531 or 2532.
class OxGfxSegmentedLinePduV0 : public OxGfxLayoutPdu<OxGfxLinePdu, OxGfxLinePdu::SegmentedLineV0> {
public:
    using OxGfxLayoutPdu::OxGfxLayoutPdu;
};

#endif
