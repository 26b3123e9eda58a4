// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXTEXTPDU_H
#define LOOKOUTCONTROL_GFXTEXTPDU_H

#include <lookoutcontrol/draw/records/gfxAttachablePdu.h>

// A text at a screen position (type 2561) or at a 3D attach point (2562):
// the attachment part, then the text as the record's trailing text (no
// terminator; the record ends right after it).
class OxGfxTextPduBase : public OxGfxAttachablePdu {
public:
    static constexpr OxGfxFieldOffset RecordLength{156, 152};  // without the text
    static constexpr OxGfxField<OxNetU32> TextLength{152, 140};  // bytes
    static constexpr OxGfxFieldOffset TextOffset{156, 152};

    OxGfxTextPduBase(const OxGfxTextPduBase& other) = default;
    OxGfxTextPduBase& operator=(const OxGfxTextPduBase& other) = default;
    ~OxGfxTextPduBase() override = default;

    // A text that would take the record past the largest PDU is refused
    // with an OxException.
    virtual void setText(OxString text);
    // A received length is cut to the bytes the record holds.
    virtual OxString text() const;

    void printData() const override;
    // The attachment part's text form, a blank, the text (cut to the text
    // buffer's 399 characters).
    const char* string() const override;
    // The attachment part's parser on the whole line; the text is the word
    // after the last blank (at most 255 characters), or empty when the line
    // stops before it.
    void setFromString(const char* text) override;

protected:
    // Without a holder, the relative locations are 50 (version 0: byte 42).
    OxGfxTextPduBase(int version, OxBufferPlaceHolder* holder);
    OxGfxTextPduBase(int, OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxGfxAttachablePdu(bytes, holder, factory, OxGfxText) {}
};

// A text record in the current layout; its type stays 0 until it is set.
class OxGfxTextPdu : public OxGfxLayoutPdu<OxGfxTextPduBase, OxCURRENT_DRAW_CONTROL_VERSION> {
public:
    using OxGfxLayoutPdu::OxGfxLayoutPdu;
};

// A text record in the version-0 layout.
class OxGfxTextPduV0 : public OxGfxLayoutPdu<OxGfxTextPduBase, 0> {
public:
    using OxGfxLayoutPdu::OxGfxLayoutPdu;
};

#endif
