// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXCOMMANDPDU_H
#define LOOKOUTCONTROL_GFXCOMMANDPDU_H

#include <lookoutcontrol/draw/gfxDrawControlPdu.h>

// Tells a viewer what to do with a drawing it has (family 2510): remove,
// hide or show it, add it to a layer or take it out of one, or show or hide
// an attribute of a panel (the attribute as object, its group or group
// template as layer). The fields are placed by the record's layout.
class OxGfxCommandPduBase : public OxLookoutDrawControlPdu {
public:
    static constexpr OxGfxFieldOffset RecordLength{52, 56};
    static constexpr OxGfxFieldOffset LayerIdOffset{48, 44};  // u32

    ~OxGfxCommandPduBase() override = default;

    virtual OxNetU32 layerId() const;
    virtual void setLayerId(OxNetU32 id);

    void printData() const override;
    // "object type", with " layer" for the two layer commands.
    const char* string() const override;
    void setFromString(const char* text) override;

protected:
    // A new record of the layout; type OxGfxUndefined without a holder.
    OxGfxCommandPduBase(int version, OxBufferPlaceHolder* holder);
    OxGfxCommandPduBase(int, OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxLookoutDrawControlPdu(bytes, holder, factory, OxGfxCommand) {}

private:
    bool carriesLayer() const;
};

// A command record in the current layout.
class OxGfxCommandPdu : public OxGfxLayoutPdu<OxGfxCommandPduBase, OxCURRENT_DRAW_CONTROL_VERSION> {
public:
    using OxGfxLayoutPdu::OxGfxLayoutPdu;
};

// A command record in the version-0 layout.
class OxGfxCommandPduV0 : public OxGfxLayoutPdu<OxGfxCommandPduBase, 0> {
public:
    using OxGfxLayoutPdu::OxGfxLayoutPdu;
};

#endif
