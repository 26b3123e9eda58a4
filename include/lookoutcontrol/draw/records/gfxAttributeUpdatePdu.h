// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXATTRIBUTEUPDATEPDU_H
#define LOOKOUTCONTROL_GFXATTRIBUTEUPDATEPDU_H

#include <lookoutcontrol/draw/gfxDrawControlPdu.h>

#include <ts/string.h>

// One value of one attribute of one shown attribute group (family 2580):
// a number or a point (type 2581), a reset (2582) or a bitmap text (2583).
// The object identifier is the attribute's, the group identifier the
// group's. The text is the record's trailing text.
class OxGfxAttributeUpdatePduBase : public OxLookoutDrawControlPdu {
public:
    static constexpr OxGfxFieldOffset RecordLength{72, 76};  // without the text
    static constexpr OxGfxField<OxNetFloat64> ValueX{48, 48};
    static constexpr OxGfxField<OxNetFloat64> ValueY{56, 56};
    static constexpr OxGfxField<OxNetU32> GroupId{64, 44};
    static constexpr OxGfxField<OxNetU32> TextLength{68, 64};  // bytes
    static constexpr OxGfxFieldOffset TextOffset{72, 76};

    OxGfxAttributeUpdatePduBase(const OxGfxAttributeUpdatePduBase& other) = default;
    OxGfxAttributeUpdatePduBase& operator=(const OxGfxAttributeUpdatePduBase& other) = default;
    ~OxGfxAttributeUpdatePduBase() override = default;

    // A text that would take the record past the largest PDU is refused
    // with an OxException.
    virtual void setText(OxString text);
    virtual OxString text() const;
    virtual OxNetU32 groupId() const;
    virtual void setGroupId(OxNetU32 id);
    virtual double valueX() const;
    virtual double valueY() const;
    virtual void setValueX(double x);
    virtual void setValueY(double y);

    void printData() const override;
    // By type: 2581 "object type x y", 2582 "object type", 2583 "object
    // type text"; any other type leaves the text buffer as it was. The
    // group identifier is not part of it.
    const char* string() const override;
    // Takes the object identifier and type, then the values or the first
    // word of the text that the type carries; the group stays.
    void setFromString(const char* text) override;

protected:
    OxGfxAttributeUpdatePduBase(int version, OxBufferPlaceHolder* holder);
    OxGfxAttributeUpdatePduBase(int, OxReceivedPdu bytes, OxBufferPlaceHolder* holder,
                                OxPduFactory* factory)
        : OxLookoutDrawControlPdu(bytes, holder, factory, OxGfxAttributeUpdate) {}
};

// An attribute-update record in the current layout.
class OxGfxAttributeUpdatePdu
    : public OxGfxLayoutPdu<OxGfxAttributeUpdatePduBase, OxCURRENT_DRAW_CONTROL_VERSION> {
public:
    using OxGfxLayoutPdu::OxGfxLayoutPdu;
};

// An attribute-update record in the version-0 layout.
class OxGfxAttributeUpdatePduV0 : public OxGfxLayoutPdu<OxGfxAttributeUpdatePduBase, 0> {
public:
    using OxGfxLayoutPdu::OxGfxLayoutPdu;
};

#endif
