// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXOBJECT_H
#define LOOKOUTCONTROL_GFXOBJECT_H

#include <lookoutcontrol/draw/gfxDrawControlPdu.h>

// A drawing as the application models it: its properties live in members
// of the concrete object, which owns the one record that creates or
// refreshes the drawing in a viewer. A setter changes only the members;
// updatePdu() copies them into the record.
class OxGfxObject {
public:
    explicit OxGfxObject(unsigned int id);
    OxGfxObject(const OxGfxObject& other) = default;
    OxGfxObject& operator=(const OxGfxObject& other) = default;
    virtual ~OxGfxObject();

    virtual unsigned int id() const;
    // The identifier goes into the record at once, unlike every other property.
    virtual void setId(unsigned int id);
    virtual OxLookoutDrawControlPdu* pdu() = 0;
    virtual void updatePdu() = 0;

private:
    unsigned int myId;
};

#endif
