// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXTEXTOBJ_H
#define LOOKOUTCONTROL_GFXTEXTOBJ_H

#include <lookoutcontrol/draw/gfxColor.h>
#include <lookoutcontrol/draw/gfxObject.h>
#include <lookoutcontrol/draw/records/gfxTextPdu.h>

#include <ts/string.h>

// What the 2D and 3D text objects share: the text, its colour and flashing
// flag, the text record they own (current layout) and the copy steps of
// those into it.
class OxGfxTextObject : public OxGfxObject {
public:
    OxGfxTextObject(const OxGfxTextObject& other) = default;
    OxGfxTextObject& operator=(const OxGfxTextObject& other) = default;
    ~OxGfxTextObject() override;

    OxLookoutDrawControlPdu* pdu() override;

    virtual OxString text() const;
    virtual OxString& text();
    virtual void setText(const OxString& text);
    virtual OxGfxColor color() const;
    virtual OxGfxColor& color();
    virtual void setColor(const OxGfxColor& color);
    virtual bool flashing() const;
    virtual void setFlashing(bool flashing);

    // The four channels' low eight bits.
    virtual void setPduColor();
    virtual void setPduFlashing();
    virtual void setPduText();

protected:
    // Builds the record with the identifier and type; the concrete class
    // runs updatePdu.
    OxGfxTextObject(unsigned int id, OxViewerCommand type, const OxString& text, const OxGfxColor& color,
                    bool flashing);

    OxGfxTextPdu myRecord;

private:
    OxGfxColor myColor;
    bool myFlashing;
    OxString myText;
};

#endif
