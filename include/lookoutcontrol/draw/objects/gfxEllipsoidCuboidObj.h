// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXELLIPSOIDCUBOIDOBJ_H
#define LOOKOUTCONTROL_GFXELLIPSOIDCUBOIDOBJ_H

#include <lookoutcontrol/draw/gfx3DAttachPoint.h>
#include <lookoutcontrol/draw/gfxColor.h>
#include <lookoutcontrol/draw/gfxObject.h>
#include <lookoutcontrol/draw/records/gfxPolyObjectPdu.h>

#include <ts/vector.h>

// A solid in the scene at one attach point: three dimensions (sent
// doubled), an offset in east-north-up metres, a rotation in radians (sent
// as it is), colour and flashing.
class OxGfxEllipsoidCuboidBase : public OxGfxObject {
public:
    // Shared by every ellipsoid and cuboid as a class constant; the value is fixed once for the
    // whole program.
    static const OxTaitBryan zeros;

    // The derived classes call this and pass their own measures as dimensions: the ellipsoid its
    // diameters, the cuboid its length, width and height.
    OxGfxEllipsoidCuboidBase(unsigned int id, const OxGfx3DAttachPoint& attachment, const OxVector64& dimensions,
                             const OxVector64& enuOffset, const OxTaitBryan& rotation, OxGfxColor color,
                             bool flashing);
    // The defaulted copy copies every member, including the record exactly as it was last filled.
    OxGfxEllipsoidCuboidBase(const OxGfxEllipsoidCuboidBase& other) = default;
    OxGfxEllipsoidCuboidBase& operator=(const OxGfxEllipsoidCuboidBase& other) = default;
    ~OxGfxEllipsoidCuboidBase() override;

    // Returns this object's own record.
    OxLookoutDrawControlPdu* pdu() override;
    void updatePdu() override;

    virtual OxGfx3DAttachPoint attachment() const;
    // A change made through this reference skips setAttachment, so the record sees it only when
    // updatePdu or setPduAttach runs next.
    virtual OxGfx3DAttachPoint& attachment();
    virtual void setAttachment(const OxGfx3DAttachPoint& attachment);
    virtual OxVector64 enuOffset() const;
    virtual OxVector64& enuOffset();
    virtual void setEnuOffset(const OxVector64& offset);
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
    // Worked example: a cuboid of length 2, width 1 and height 0.5 sends 4, 2 and 1 once doubled.
    virtual void setPduScale();
    virtual void setPduOffset();
    virtual void setPduColor();
    virtual void setPduFlashing();
    // A rotation of 0.5 radians is sent as 0.5.
    virtual void setPduRotation();

protected:
    // Lets the derived classes fill record fields that this base leaves alone.
    OxGfxPolyObjectPdu& record() { return myRecord; }
    // The ellipsoid's diameters, the cuboid's length, width and height.
    OxVector64& dimensions() { return myDimensions; }
    const OxVector64& dimensions() const { return myDimensions; }

private:
    // The point the solid hangs on.
    OxGfx3DAttachPoint myAttachment;
    OxVector64 myDimensions;
    OxVector64 myEnuOffset;
    OxGfxColor myColor;
    OxTaitBryan myRotation;
    bool myFlashing;
    // Filled only by the setPdu steps.
    OxGfxPolyObjectPdu myRecord;
};

// An ellipsoid (type 2542) of the given diameters.
class OxGfxEllipsoidObject : public OxGfxEllipsoidCuboidBase {
public:
    OxGfxEllipsoidObject(unsigned int id, const OxGfx3DAttachPoint& attachment, const OxVector64& diameters,
                         const OxVector64& enuOffset, const OxTaitBryan& rotation, OxGfxColor color, bool flashing);
    OxGfxEllipsoidObject(const OxGfxEllipsoidObject& other) = default;
    OxGfxEllipsoidObject& operator=(const OxGfxEllipsoidObject& other) = default;
    ~OxGfxEllipsoidObject() override;

    virtual OxVector64 diameters() const;
    // Edits through this reference change the dimensions that setPduScale sends.
    virtual OxVector64& diameters();
    virtual void setDiameters(const OxVector64& diameters);
};

// A cuboid (type 2544): length, width and height along x, y and z.
class OxGfxCuboidObject : public OxGfxEllipsoidCuboidBase {
public:
    // The three measures become the base's dimensions along x, y and z.
    OxGfxCuboidObject(unsigned int id, const OxGfx3DAttachPoint& attachment, double length, double width,
                      double height, const OxVector64& enuOffset, const OxTaitBryan& rotation, OxGfxColor color,
                      bool flashing);
    OxGfxCuboidObject(const OxGfxCuboidObject& other) = default;
    OxGfxCuboidObject& operator=(const OxGfxCuboidObject& other) = default;
    ~OxGfxCuboidObject() override;

    virtual double length() const;
    // Changes only the x dimension; width and height stay as they were.
    virtual void setLength(double length);
    virtual double width() const;
    virtual void setWidth(double width);
    virtual double height() const;
    virtual void setHeight(double height);
};

#endif
