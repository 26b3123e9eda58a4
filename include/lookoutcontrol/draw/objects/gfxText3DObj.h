// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXTEXT3DOBJ_H
#define LOOKOUTCONTROL_GFXTEXT3DOBJ_H

#include <lookoutcontrol/draw/gfx3DAttachPoint.h>
#include <lookoutcontrol/draw/objects/gfxTextObj.h>

// Text in the scene (type 2562) at a 3D attach point, moved by an offset
// (east, north, up).
class OxGfxText3DObject : public OxGfxTextObject {
public:
    OxGfxText3DObject(unsigned int id, const OxString& text, const OxGfx3DAttachPoint& attachment,
                      const OxVector64& enuOffset, OxGfxColor color, bool flashing);
    OxGfxText3DObject(const OxGfxText3DObject& other) = default;
    OxGfxText3DObject& operator=(const OxGfxText3DObject& other) = default;
    ~OxGfxText3DObject() override;

    // Text, attachment, offset, colour, flashing.
    void updatePdu() override;

    virtual OxGfx3DAttachPoint attachment() const;
    virtual OxGfx3DAttachPoint& attachment();
    virtual void setAttachment(const OxGfx3DAttachPoint& attachment);
    virtual OxVector64 enuOffset() const;
    virtual OxVector64& enuOffset();
    virtual void setEnuOffset(const OxVector64& offset);

    // The attach point by its rule for one point.
    virtual void setPduAttach();
    virtual void setPduOffset();

private:
    OxGfx3DAttachPoint myAttachment;
    OxVector64 myOffset;
};

#endif
