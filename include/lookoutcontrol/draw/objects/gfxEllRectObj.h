// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXELLRECTOBJ_H
#define LOOKOUTCONTROL_GFXELLRECTOBJ_H

#include <lookoutcontrol/draw/gfxColor.h>
#include <lookoutcontrol/draw/gfxObject.h>
#include <lookoutcontrol/draw/gfxVector2D.h>
#include <lookoutcontrol/draw/records/gfxPolyObjectPdu.h>

#include <cstdint>

// A flat shape on the viewer's screen: its position in screen fractions
// (0 to 1 on each axis, (0.5, 0.5) the centre), its size, a rotation in
// radians (sent in degrees), colour, fill, pattern and flashing. The
// record carries the size doubled and is never given a 3D offset.
class OxGfxEllRectBase : public OxGfxObject {
public:
    OxGfxEllRectBase(unsigned int id, const OxGfxVector2D& position, const OxGfxVector2D& size, double rotation,
                     OxGfxColor color, bool fill, unsigned int pattern, bool flashing);
    OxGfxEllRectBase(const OxGfxEllRectBase& other) = default;
    OxGfxEllRectBase& operator=(const OxGfxEllRectBase& other) = default;
    ~OxGfxEllRectBase() override;

    OxLookoutDrawControlPdu* pdu() override;
    void updatePdu() override;

    virtual OxGfxVector2D position() const;
    virtual OxGfxVector2D& position();
    virtual void setPosition(const OxGfxVector2D& position);
    virtual OxGfxVector2D size() const;
    virtual OxGfxVector2D& size();
    virtual void setSize(const OxGfxVector2D& size);
    virtual double rotation() const;
    virtual void setRotation(double radians);
    virtual OxGfxColor color() const;
    virtual OxGfxColor& color();
    virtual void setColor(const OxGfxColor& color);
    virtual bool fill() const;
    virtual void setFill(bool fill);
    virtual unsigned int pattern() const;
    virtual void setPattern(unsigned int pattern);
    virtual bool flashing() const;
    virtual void setFlashing(bool flashing);

    // The steps of updatePdu, one property each.
    virtual void setPduAttach();
    virtual void setPduScale();
    virtual void setPduColor();
    virtual void setPduFlashing();
    virtual void setPduFill();
    virtual void setPduRotation();
    virtual void setPduPattern();

protected:
    OxGfxPolyObjectPdu& record() { return myRecord; }

private:
    OxGfxVector2D myPosition;
    OxGfxVector2D mySize;
    OxGfxColor myColor;
    uint32_t myPattern;
    bool myFill;
    double myRotation;
    bool myFlashing;
    OxGfxPolyObjectPdu myRecord;
};

// An ellipse on the screen (type 2541).
class OxGfxEllipseObject : public OxGfxEllRectBase {
public:
    OxGfxEllipseObject(unsigned int id, const OxGfxVector2D& position, const OxGfxVector2D& size, double rotation,
                       OxGfxColor color, bool fill, unsigned int pattern, bool flashing);
    OxGfxEllipseObject(const OxGfxEllipseObject& other) = default;
    OxGfxEllipseObject& operator=(const OxGfxEllipseObject& other) = default;
    ~OxGfxEllipseObject() override;
};

// A rectangle on the screen (type 2543).
class OxGfxRectangleObject : public OxGfxEllRectBase {
public:
    OxGfxRectangleObject(unsigned int id, const OxGfxVector2D& position, const OxGfxVector2D& size,
                         double rotation, OxGfxColor color, bool fill, unsigned int pattern, bool flashing);
    OxGfxRectangleObject(const OxGfxRectangleObject& other) = default;
    OxGfxRectangleObject& operator=(const OxGfxRectangleObject& other) = default;
    ~OxGfxRectangleObject() override;
};

#endif
