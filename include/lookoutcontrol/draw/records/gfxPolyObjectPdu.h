// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXPOLYOBJECTPDU_H
#define LOOKOUTCONTROL_GFXPOLYOBJECTPDU_H

#include <lookoutcontrol/draw/records/gfxAttachablePdu.h>

#include <ts/vector.h>

// Draws one closed shape (family 2540): a circle, sphere, square, cube or
// cylinder. Behind the attachment part come a fill flag (in drawFlags), a
// pattern carried unchanged, a scale and a rotation, both single precision.
// The triangle and area records are shapes too and keep these fields.
class OxGfxPolyObjectPduBase : public OxGfxAttachablePdu {
public:
    static constexpr OxGfxFieldOffset RecordLength{180, 176};
    static constexpr OxGfxField<OxNetU32> Pattern{152, 140};
    static constexpr OxGfxField<OxNetVector32> Scale{156, 144};        // x, y, z
    static constexpr OxGfxField<OxNetEulerAngles> Rotation{168, 156};  // psi, theta, phi

    ~OxGfxPolyObjectPduBase() override = default;

    // Changes only the wire bytes, hence const.
    virtual void setFill(bool fill) const;
    virtual bool fill() const;
    virtual void setPattern(OxNetU32 pattern);
    virtual OxNetU32 pattern() const;
    // Each component is narrowed to the nearest float.
    virtual void setScale(const OxVector64& scale);
    virtual OxVector64 scale() const;
    virtual void setRotation(const OxTaitBryan& rotation);
    virtual OxTaitBryan rotation() const;

    void printData() const override;
    // The attachment's text, then "pattern fill sx sy sz psi theta phi".
    const char* string() const override;
    // The attachment's parser, then the eight values after its 19 fields;
    // those the text does not supply count as 0.
    void setFromString(const char* text) override;

protected:
    // A new shape record of the layout; without a holder the relative
    // locations are 100 and the pattern 0x00FFFFFF (version 0: 50).
    OxGfxPolyObjectPduBase(int version, OxBufferPlaceHolder* holder);
    OxGfxPolyObjectPduBase(int, OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxGfxPolyObjectPduBase(OxGfxPolyObject, bytes, holder, factory) {}
    // For the records that extend the shape: their own length and family,
    // and no defaults.
    OxGfxPolyObjectPduBase(const OxGfxFieldOffset& recordLength, OxViewerCommand family, int version,
                           OxBufferPlaceHolder* holder);
    OxGfxPolyObjectPduBase(OxViewerCommand family, OxReceivedPdu bytes, OxBufferPlaceHolder* holder,
                           OxPduFactory* factory)
        : OxGfxAttachablePdu(bytes, holder, factory, family) {}

    // Blanks of the text form before a derived record's own fields.
    static constexpr int TextFields = OxGfxAttachablePdu::TextFields + 8;
};

// A shape record in the current layout.
class OxGfxPolyObjectPdu : public OxGfxLayoutPdu<OxGfxPolyObjectPduBase, OxCURRENT_DRAW_CONTROL_VERSION> {
public:
    using OxGfxLayoutPdu::OxGfxLayoutPdu;
};

// A shape record in the version-0 layout.
class OxGfxPolyObjectPduV0 : public OxGfxLayoutPdu<OxGfxPolyObjectPduBase, 0> {
public:
    using OxGfxLayoutPdu::OxGfxLayoutPdu;
};

#endif
