// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXLAYERPDU_H
#define LOOKOUTCONTROL_GFXLAYERPDU_H

#include <lookoutcontrol/draw/gfxDrawControlPdu.h>

// Creates or renames a named draw layer (family and type 2590). The name
// is the record's trailing text: the record ends right after it.
class OxGfxLayerPduBase : public OxLookoutDrawControlPdu {
public:
    static constexpr OxGfxFieldOffset RecordLength{52, 56};  // without the name
    static constexpr OxGfxFieldOffset NameLengthOffset{48, 44};  // u32, bytes
    static constexpr OxGfxFieldOffset NameOffset{52, 56};

    OxGfxLayerPduBase(const OxGfxLayerPduBase& other) = default;
    OxGfxLayerPduBase& operator=(const OxGfxLayerPduBase& other) = default;
    ~OxGfxLayerPduBase() override = default;

    // A name that would take the record past the largest PDU is refused
    // with an OxException.
    virtual void setName(OxString name);
    virtual OxString name() const;

    void printData() const override;
    // "object name"
    const char* string() const override;
    // Takes the object identifier and the first word of the name.
    void setFromString(const char* text) override;

protected:
    OxGfxLayerPduBase(int version, OxBufferPlaceHolder* holder);
    OxGfxLayerPduBase(int, OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxLookoutDrawControlPdu(bytes, holder, factory, OxGfxLayer) {}
};

// A layer record in the current layout; its type stays 0 until it is set.
class OxGfxLayerPdu : public OxGfxLayoutPdu<OxGfxLayerPduBase, OxCURRENT_DRAW_CONTROL_VERSION> {
public:
    using OxGfxLayoutPdu::OxGfxLayoutPdu;
};

// A layer record in the version-0 layout.
class OxGfxLayerPduV0 : public OxGfxLayoutPdu<OxGfxLayerPduBase, 0> {
public:
    using OxGfxLayoutPdu::OxGfxLayoutPdu;
};

#endif
