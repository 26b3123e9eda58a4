// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXLINE3DOBJ_H
#define LOOKOUTCONTROL_GFXLINE3DOBJ_H

#include <lookoutcontrol/draw/gfx3DAttachPoint.h>
#include <lookoutcontrol/draw/objects/gfxLineObj.h>

// A line in the scene (type 2522) between two 3D attach points, moved by
// an offset (east, north, up).
class OxGfxLine3DObject : public OxGfxLineObject {
public:
    // The end attachment is only read.
    OxGfxLine3DObject(unsigned int id, const OxGfx3DAttachPoint& start, OxGfx3DAttachPoint& end, int numSegments,
                      const OxVector64& enuOffset, OxGfxColor color, OxGfxLineSegment::OxGfxSegmentStyle style,
                      OxGfxLineSegment::OxGfxSegmentArrowStyle arrowStyle, unsigned int thickness,
                      unsigned int pattern, bool flashing, bool checkLos, bool projected);
    OxGfxLine3DObject(const OxGfxLine3DObject& other) = default;
    OxGfxLine3DObject& operator=(const OxGfxLine3DObject& other) = default;
    ~OxGfxLine3DObject() override;

    // Attachment, offset, flashing, line of sight, projected, the segments.
    void updatePdu() override;

    virtual OxGfx3DAttachPoint startAttachment() const;
    virtual OxGfx3DAttachPoint& startAttachment();
    virtual void setStartAttachment(const OxGfx3DAttachPoint& point);
    virtual OxGfx3DAttachPoint endAttachment() const;
    virtual OxGfx3DAttachPoint& endAttachment();
    virtual void setEndAttachment(const OxGfx3DAttachPoint& point);
    virtual OxVector64 enuOffset() const;
    virtual OxVector64& enuOffset();
    virtual void setEnuOffset(const OxVector64& offset);
    virtual bool checkLos() const;
    virtual void setCheckLos(bool check);
    virtual bool projected() const;
    virtual void setProjected(bool projected);

    // The two points by the attach point's rule for a pair.
    virtual void setPduAttach();
    virtual void setPduOffset();
    virtual void setPduCheckLos();
    virtual void setPduProjected();

private:
    OxGfx3DAttachPoint myStart;
    OxGfx3DAttachPoint myEnd;
    OxVector64 myOffset;
    bool myCheckLos;
    bool myProjected;
};

#endif
