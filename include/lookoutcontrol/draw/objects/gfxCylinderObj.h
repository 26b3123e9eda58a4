// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXCYLINDEROBJ_H
#define LOOKOUTCONTROL_GFXCYLINDEROBJ_H

#include <lookoutcontrol/draw/gfx3DAttachPoint.h>
#include <lookoutcontrol/draw/gfxColor.h>
#include <lookoutcontrol/draw/gfxObject.h>
#include <lookoutcontrol/draw/gfxVector2D.h>
#include <lookoutcontrol/draw/records/gfxPolyObjectPdu.h>

#include <ts/vector.h>

// A cylinder in the scene (type 2545): at one attach point with a length
// and a rotation, or between a start and an end point. Its length and two
// diameters are sent as they are, not doubled. An end point of kind
// OxGfx3DAttachNone makes it one-ended.
class OxGfxCylinderObject : public OxGfxObject {
public:
    static const OxTaitBryan zeros;

    // One-ended: the end attachment is a default point.
    OxGfxCylinderObject(unsigned int id, const OxGfx3DAttachPoint& attachment, double length,
                        const OxGfxVector2D& diameters, const OxVector64& enuOffset, const OxTaitBryan& rotation,
                        OxGfxColor color, bool flashing);
    // Between two points: length 0 and rotation zeros.
    OxGfxCylinderObject(unsigned int id, const OxGfx3DAttachPoint& start, const OxGfx3DAttachPoint& end,
                        const OxGfxVector2D& diameters, const OxVector64& enuOffset, OxGfxColor color,
                        bool flashing);
    OxGfxCylinderObject(const OxGfxCylinderObject& other) = default;
    OxGfxCylinderObject& operator=(const OxGfxCylinderObject& other) = default;
    ~OxGfxCylinderObject() override;

    OxLookoutDrawControlPdu* pdu() override;
    void updatePdu() override;

    // attachment and startAttachment name the same point.
    virtual OxGfx3DAttachPoint attachment() const;
    virtual OxGfx3DAttachPoint& attachment();
    virtual void setAttachment(const OxGfx3DAttachPoint& attachment);
    virtual OxGfx3DAttachPoint startAttachment() const;
    virtual OxGfx3DAttachPoint& startAttachment();
    virtual void setStartAttachment(const OxGfx3DAttachPoint& attachment);
    virtual OxGfx3DAttachPoint endAttachment() const;
    virtual OxGfx3DAttachPoint& endAttachment();
    virtual void setEndAttachment(const OxGfx3DAttachPoint& attachment);
    virtual OxVector64 enuOffset() const;
    virtual OxVector64& enuOffset();
    virtual void setEnuOffset(const OxVector64& offset);
    virtual double length() const;
    virtual void setLength(double length);
    virtual OxGfxVector2D diameters() const;
    virtual OxGfxVector2D& diameters();
    virtual void setDiameters(const OxGfxVector2D& diameters);
    virtual OxTaitBryan rotation() const;
    virtual OxTaitBryan& rotation();
    virtual void setRotation(const OxTaitBryan& rotation);
    virtual OxGfxColor color() const;
    virtual OxGfxColor& color();
    virtual void setColor(const OxGfxColor& color);
    virtual bool flashing() const;
    virtual void setFlashing(bool flashing);

    // The steps of updatePdu, one property each.
    virtual void setPduAttach();
    virtual void setPduScale();
    virtual void setPduOffset();
    virtual void setPduColor();
    virtual void setPduFlashing();
    virtual void setPduRotation();

private:
    void buildRecord(unsigned int id);

    OxGfx3DAttachPoint myStart;
    OxGfx3DAttachPoint myEnd;
    double myLength;
    OxGfxVector2D myDiameters;
    OxVector64 myEnuOffset;
    OxGfxColor myColor;
    OxTaitBryan myRotation;
    bool myFlashing;
    OxGfxPolyObjectPdu myRecord;
};

#endif
