// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxDrawLayerObj.h>

OxGfxDrawLayerObject::OxGfxDrawLayerObject(unsigned int id, const OxString& name)
    : OxGfxObject(id), myName(name) {
    myRecord.setType(OxNetU32(OxGfxLayer));
    myRecord.setObjectId(OxNetU32(id));
    // The name is written here because updatePdu rewrites only it; type and id above are set once.
    updatePdu();
}

OxGfxDrawLayerObject::~OxGfxDrawLayerObject() = default;

OxLookoutDrawControlPdu* OxGfxDrawLayerObject::pdu() { return &myRecord; }

// Only the name is rewritten.
void OxGfxDrawLayerObject::updatePdu() { myRecord.setName(myName); }

OxString OxGfxDrawLayerObject::layerName() const { return myName; }
