// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxText3DObj.h>

// Same flow as the 2D text, but it keeps a 3D attachment and an offset, both of which updatePdu
// also pushes.
OxGfxText3DObject::OxGfxText3DObject(unsigned int id, const OxString& text, const OxGfx3DAttachPoint& attachment,
                                     const OxVector64& enuOffset, OxGfxColor color, bool flashing)
    : OxGfxTextObject(id, OxGfx3DText, text, color, flashing), myAttachment(attachment), myOffset(enuOffset) {
    updatePdu();
}

OxGfxText3DObject::~OxGfxText3DObject() = default;

// Unlike the 2D text, this re-sends the offset every time. A change made through attachment() or
// enuOffset() needs this call to reach the record.
void OxGfxText3DObject::updatePdu() {
    setPduText();
    setPduAttach();
    setPduOffset();
    setPduColor();
    setPduFlashing();
}

OxGfx3DAttachPoint OxGfxText3DObject::attachment() const { return myAttachment; }
// This returns a reference to the cached attachment, not to the record. Edits through it stay
// local until setPduAttach or updatePdu.
OxGfx3DAttachPoint& OxGfxText3DObject::attachment() { return myAttachment; }
void OxGfxText3DObject::setAttachment(const OxGfx3DAttachPoint& attachment) { myAttachment = attachment; }
OxVector64 OxGfxText3DObject::enuOffset() const { return myOffset; }
OxVector64& OxGfxText3DObject::enuOffset() { return myOffset; }
void OxGfxText3DObject::setEnuOffset(const OxVector64& offset) { myOffset = offset; }

// The attachment point writes itself into the record, choosing the attachment type and fields.
void OxGfxText3DObject::setPduAttach() { myAttachment.attach(myRecord); }
// The offset is passed through unchanged.
void OxGfxText3DObject::setPduOffset() { myRecord.setOffset(myOffset); }
