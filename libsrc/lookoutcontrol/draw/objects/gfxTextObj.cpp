// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxTextObj.h>

#include <lookoutcontrol/draw/gfxWireConversions.h>

// Shared by the 2D and 3D text objects. It caches colour, flashing and text and writes only the id
// and type to the record. The derived constructors push the rest through their updatePdu.
OxGfxTextObject::OxGfxTextObject(unsigned int id, OxViewerCommand type, const OxString& text,
                                 const OxGfxColor& color, bool flashing)
    : OxGfxObject(id), myColor(color), myFlashing(flashing), myText(text) {
    myRecord.setObjectId(OxNetU32(id));
    myRecord.setType(OxNetU32(type));
}

OxGfxTextObject::~OxGfxTextObject() = default;

// The record is a member, so the pointer stays valid only as long as this object.
OxLookoutDrawControlPdu* OxGfxTextObject::pdu() { return &myRecord; }

OxString OxGfxTextObject::text() const { return myText; }
// Edits through this reference skip the record until setPduText is called.
OxString& OxGfxTextObject::text() { return myText; }
void OxGfxTextObject::setText(const OxString& text) { myText = text; }
OxGfxColor OxGfxTextObject::color() const { return myColor; }
OxGfxColor& OxGfxTextObject::color() { return myColor; }
void OxGfxTextObject::setColor(const OxGfxColor& color) { myColor = color; }
bool OxGfxTextObject::flashing() const { return myFlashing; }
// Changes only the cached flag; setPduFlashing copies it to the record.
void OxGfxTextObject::setFlashing(bool flashing) { myFlashing = flashing; }

// The colour goes through OxGfxColorBytes before it is stored.
void OxGfxTextObject::setPduColor() { myRecord.setColor(OxGfxColorBytes(myColor)); }
void OxGfxTextObject::setPduFlashing() { myRecord.setFlashing(myFlashing); }
// Copies the cached text into the record; changes made through text() are seen only here.
void OxGfxTextObject::setPduText() { myRecord.setText(myText); }
