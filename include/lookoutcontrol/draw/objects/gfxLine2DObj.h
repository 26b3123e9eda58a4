// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXLINE2DOBJ_H
#define LOOKOUTCONTROL_GFXLINE2DOBJ_H

#include <lookoutcontrol/draw/gfxVector2D.h>
#include <lookoutcontrol/draw/objects/gfxLineObj.h>

// A line on the screen (type 2521) between two screen positions, 0 to 1 on
// each axis with (0.5, 0.5) the centre.
class OxGfxLine2DObject : public OxGfxLineObject {
public:
    // The end position is only read.
    OxGfxLine2DObject(unsigned int id, const OxGfxVector2D& startPosition, OxGfxVector2D& endPosition,
                      int numSegments, OxGfxColor color, OxGfxLineSegment::OxGfxSegmentStyle style,
                      OxGfxLineSegment::OxGfxSegmentArrowStyle arrowStyle, unsigned int thickness,
                      unsigned int pattern, bool flashing);
    OxGfxLine2DObject(const OxGfxLine2DObject& other) = default;
    OxGfxLine2DObject& operator=(const OxGfxLine2DObject& other) = default;
    ~OxGfxLine2DObject() override;

    // Attachment, flashing, then the segments.
    void updatePdu() override;

    virtual OxGfxVector2D startPosition() const;
    virtual OxGfxVector2D& startPosition();
    virtual void setStartPosition(const OxGfxVector2D& position);
    virtual OxGfxVector2D endPosition() const;
    virtual OxGfxVector2D& endPosition();
    virtual void setEndPosition(const OxGfxVector2D& position);

    // Both ends as screen bytes (attachment type 1).
    virtual void setPduAttach();

private:
    OxGfxVector2D myStart;
    OxGfxVector2D myEnd;
};

#endif
