// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/gfxObject.h>

OxGfxObject::OxGfxObject(unsigned int id) : myId(id) {}

OxGfxObject::~OxGfxObject() = default;

unsigned int OxGfxObject::id() const { return myId; }

// Keeps the record's ObjectId in step with the new identifier, but only when pdu() gives a record.
void OxGfxObject::setId(unsigned int id) {
    myId = id;
    if (OxLookoutDrawControlPdu* record = pdu()) record->setObjectId(OxNetU32(id));
}
