// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXTRIANGLEOBJ_H
#define LOOKOUTCONTROL_GFXTRIANGLEOBJ_H

#include <lookoutcontrol/draw/gfxColor.h>
#include <lookoutcontrol/draw/gfxObject.h>
#include <lookoutcontrol/draw/gfxVector2D.h>
#include <lookoutcontrol/draw/records/gfxTrianglePdu.h>

#include <ts/vector.h>

#include <cstdint>

// A triangle on the screen (type 2551): three vertices in screen fractions
// around a screen position (0 to 1 on each axis, (0.5, 0.5) the centre),
// a scale, a rotation in radians (sent in degrees), colour, fill, pattern
// and flashing. The vertices travel doubled, the scale as it is; the record
// is never given a 3D offset.
class OxGfxTriangle2DObject : public OxGfxObject {
public:
    OxGfxTriangle2DObject(unsigned int id, const OxGfxVector2D& vertex1, const OxGfxVector2D& vertex2,
                          const OxGfxVector2D& vertex3, const OxGfxVector2D& offset, const OxGfxVector2D& scale,
                          double rotation, OxGfxColor color, bool fill, unsigned int pattern, bool flashing);
    OxGfxTriangle2DObject(const OxGfxTriangle2DObject& other) = default;
    OxGfxTriangle2DObject& operator=(const OxGfxTriangle2DObject& other) = default;
    ~OxGfxTriangle2DObject() override;

    OxLookoutDrawControlPdu* pdu() override;
    void updatePdu() override;

    virtual OxGfxVector2D vertex1() const;
    virtual OxGfxVector2D& vertex1();
    virtual void setVertex1(const OxGfxVector2D& vertex);
    virtual OxGfxVector2D vertex2() const;
    virtual OxGfxVector2D& vertex2();
    virtual void setVertex2(const OxGfxVector2D& vertex);
    virtual OxGfxVector2D vertex3() const;
    virtual OxGfxVector2D& vertex3();
    virtual void setVertex3(const OxGfxVector2D& vertex);
    // The triangle's screen position.
    virtual OxGfxVector2D offset() const;
    virtual OxGfxVector2D& offset();
    virtual void setOffset(const OxGfxVector2D& offset);
    virtual OxGfxVector2D scale() const;
    virtual OxGfxVector2D& scale();
    virtual void setScale(const OxGfxVector2D& scale);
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
    virtual void setPduVertices();
    virtual void setPduScale();
    virtual void setPduColor();
    virtual void setPduFlashing();
    virtual void setPduFill();
    virtual void setPduRotation();
    virtual void setPduPattern();

private:
    OxGfxVector2D myVertex1;
    OxGfxVector2D myVertex2;
    OxGfxVector2D myVertex3;
    OxGfxVector2D myOffset;
    OxGfxVector2D myScale;
    OxGfxColor myColor;
    uint32_t myPattern;
    bool myFill;
    double myRotation;
    bool myFlashing;
    OxGfxTrianglePdu myRecord;
};

// A triangle in the scene (type 2552) given by three points, with colour
// and flashing; the record's other fields keep their defaults.
class OxGfxTriangle3DObject : public OxGfxObject {
public:
    OxGfxTriangle3DObject(unsigned int id, const OxVector64& vertex1, const OxVector64& vertex2,
                          const OxVector64& vertex3, OxGfxColor color, bool flashing);
    OxGfxTriangle3DObject(const OxGfxTriangle3DObject& other) = default;
    OxGfxTriangle3DObject& operator=(const OxGfxTriangle3DObject& other) = default;
    ~OxGfxTriangle3DObject() override;

    OxLookoutDrawControlPdu* pdu() override;
    void updatePdu() override;

    virtual OxVector64 vertex1() const;
    virtual OxVector64& vertex1();
    virtual void setVertex1(const OxVector64& vertex);
    virtual OxVector64 vertex2() const;
    virtual OxVector64& vertex2();
    virtual void setVertex2(const OxVector64& vertex);
    virtual OxVector64 vertex3() const;
    virtual OxVector64& vertex3();
    virtual void setVertex3(const OxVector64& vertex);
    virtual OxGfxColor color() const;
    virtual OxGfxColor& color();
    virtual void setColor(const OxGfxColor& color);
    virtual bool flashing() const;
    virtual void setFlashing(bool flashing);

    // The steps of updatePdu, one property each.
    virtual void setPduPoints();
    virtual void setPduFlashing();
    virtual void setPduColor();

private:
    OxVector64 myVertex1;
    OxVector64 myVertex2;
    OxVector64 myVertex3;
    OxGfxColor myColor;
    bool myFlashing;
    OxGfxTrianglePdu myRecord;
};

#endif
