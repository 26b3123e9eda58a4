// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxText2DObj.h>

#include <lookoutcontrol/draw/gfxWireConversions.h>

// The base stores the id, type, text, colour and flashing. updatePdu then pushes them along with
// the screen position. The record offset is zeroed afterwards and only here, since updatePdu never
// touches it.
OxGfxText2DObject::OxGfxText2DObject(unsigned int id, const OxString& text, const OxGfxVector2D& position,
                                     OxGfxColor color, bool flashing)
    : OxGfxTextObject(id, OxGfx2DText, text, color, flashing), myPosition(position) {
    updatePdu();
    myRecord.setOffset(OxVector64(0.0, 0.0, 0.0));
}

OxGfxText2DObject::~OxGfxText2DObject() = default;

// The setters change only the cached fields; nothing reaches the record until this runs. The
// offset is not part of this sequence.
void OxGfxText2DObject::updatePdu() {
    setPduText();
    setPduAttach();
    setPduColor();
    setPduFlashing();
}

OxGfxVector2D OxGfxText2DObject::position() const { return myPosition; }
// An edit through this reference reaches the record only on the next updatePdu or setPduAttach.
OxGfxVector2D& OxGfxText2DObject::position() { return myPosition; }
void OxGfxText2DObject::setPosition(const OxGfxVector2D& position) { myPosition = position; }

// The position goes to the record through OxGfxScreenPoint.
void OxGfxText2DObject::setPduAttach() { myRecord.attachTo(OxGfxScreenPoint(myPosition)); }
