// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXLINEOBJ_H
#define LOOKOUTCONTROL_GFXLINEOBJ_H

#include <lookoutcontrol/draw/gfxObject.h>
#include <lookoutcontrol/draw/objects/gfxLineSegment.h>
#include <lookoutcontrol/draw/records/gfxLinePdu.h>

#include <vector>

// What the 2D and 3D line objects share: the segments, the flashing flag,
// the line record they own (current layout) and the copy steps of those
// into it. At most 255 segments travel: the record's count is one byte.
//
// A segment index outside 0 to numSegments() - 1 reads neutral values (a
// default colour, 0), is ignored by the setters and copy steps, and makes
// the modifiable colour(int) throw an OxException "Invalid segment index".
class OxGfxLineObject : public OxGfxObject {
public:
    OxGfxLineObject(const OxGfxLineObject& other) = default;
    OxGfxLineObject& operator=(const OxGfxLineObject& other) = default;
    ~OxGfxLineObject() override;

    OxLookoutDrawControlPdu* pdu() override;

    virtual int numSegments() const;
    // Keeps the first segments, adds default ones; no rescaling. A negative
    // count counts as 0.
    virtual void setNumSegments(int count);
    virtual OxGfxColor color(int segment) const;
    virtual OxGfxColor& color(int segment);
    virtual void setColor(const OxGfxColor& color, int segment);
    virtual OxGfxLineSegment::OxGfxSegmentStyle lineStyle(int segment) const;
    virtual void setLineStyle(OxGfxLineSegment::OxGfxSegmentStyle style, int segment);
    virtual OxGfxLineSegment::OxGfxSegmentArrowStyle arrowStyle(int segment) const;
    virtual void setArrowStyle(OxGfxLineSegment::OxGfxSegmentArrowStyle style, int segment);
    virtual unsigned int pattern(int segment) const;
    virtual void setPattern(unsigned int pattern, int segment);
    virtual unsigned int thickness(int segment) const;
    virtual void setThickness(unsigned int thickness, int segment);
    virtual double percentage(int segment) const;
    virtual void setPercentage(double percentage, int segment);
    virtual bool flashing() const;
    virtual void setFlashing(bool flashing);

    virtual void setPduFlashing();
    // The low eight bits of the segment count.
    virtual void setPduNumSegments();
    virtual void setPduColor(int segment);
    // Lightning (8) for style 1, straight (0) for any other.
    virtual void setPduLineStyle(int segment);
    // Arrow styles 1 to 3 as they are, any other as no arrow.
    virtual void setPduArrowStyle(int segment);
    virtual void setPduPattern(int segment);
    virtual void setPduThickness(int segment);
    // 100 times the share, truncated toward zero, low eight bits.
    virtual void setPduPercentage(int segment);

protected:
    // Builds the record with the identifier and type, then count segments
    // of the given values, each an equal share of the line. The concrete
    // class runs updatePdu.
    OxGfxLineObject(unsigned int id, OxViewerCommand type, int count, const OxGfxColor& color,
                    OxGfxLineSegment::OxGfxSegmentStyle style, OxGfxLineSegment::OxGfxSegmentArrowStyle arrowStyle,
                    unsigned int thickness, unsigned int pattern, bool flashing);

    // setPduNumSegments, then per segment colour, pattern, thickness, style,
    // arrow style and percentage.
    void setPduSegments();

    OxGfxLinePdu myRecord;

private:
    const OxGfxLineSegment* segmentAt(int segment) const;
    OxGfxLineSegment* segmentAt(int segment);

    bool myFlashing;
    std::vector<OxGfxLineSegment> mySegments;
};

#endif
