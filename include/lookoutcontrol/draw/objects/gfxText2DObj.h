// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXTEXT2DOBJ_H
#define LOOKOUTCONTROL_GFXTEXT2DOBJ_H

#include <lookoutcontrol/draw/gfxVector2D.h>
#include <lookoutcontrol/draw/objects/gfxTextObj.h>

// Text at a screen position (type 2561), 0 to 1 on each axis with
// (0.5, 0.5) the centre.
class OxGfxText2DObject : public OxGfxTextObject {
public:
    OxGfxText2DObject(unsigned int id, const OxString& text, const OxGfxVector2D& position, OxGfxColor color,
                      bool flashing);
    OxGfxText2DObject(const OxGfxText2DObject& other) = default;
    OxGfxText2DObject& operator=(const OxGfxText2DObject& other) = default;
    ~OxGfxText2DObject() override;

    // Text, attachment, colour, flashing.
    void updatePdu() override;

    virtual OxGfxVector2D position() const;
    virtual OxGfxVector2D& position();
    virtual void setPosition(const OxGfxVector2D& position);

    // The position as screen bytes (attachment type 0).
    virtual void setPduAttach();

private:
    OxGfxVector2D myPosition;
};

#endif
