// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXATTRIBUTEPDU_H
#define LOOKOUTCONTROL_GFXATTRIBUTEPDU_H

#include <lookoutcontrol/draw/records/gfxAttachablePdu.h>

#include <ts/string.h>

// Defines part of an attribute panel (family 2570): a group template
// (type 2571), a shown group (2572) or one attribute template of a group
// template (2573 to 2577). Behind the attachment part come a value range,
// the attribute group identifier and the name, the record's trailing text.
class OxGfxAttributePduBase : public OxGfxAttachablePdu {
public:
    static constexpr OxGfxFieldOffset RecordLength{176, 172};  // without the name
    static constexpr OxGfxField<OxNetFloat64> RangeMin{152, 148};
    static constexpr OxGfxField<OxNetFloat64> RangeMax{160, 156};
    static constexpr OxGfxField<OxNetU32> AttributeGroupId{168, 144};
    static constexpr OxGfxField<OxNetU32> NameLength{172, 140};  // bytes
    static constexpr OxGfxFieldOffset NameOffset{176, 172};  // version 0: 164-171 unused before it

    OxGfxAttributePduBase(const OxGfxAttributePduBase& other) = default;
    OxGfxAttributePduBase& operator=(const OxGfxAttributePduBase& other) = default;
    ~OxGfxAttributePduBase() override = default;

    // A name that would take the record past the largest PDU is refused
    // with an OxException.
    virtual void setName(OxString name);
    virtual OxString name() const;
    virtual OxNetU32 attributeGroupId() const;
    virtual void setAttributeGroupId(OxNetU32 id);
    virtual bool hasRange() const;
    virtual double rangeMin() const;
    virtual double rangeMax() const;
    // Writes both ends and sets the range flag.
    virtual void setRange(double min, double max);

    void printData() const override;
    // The attachment part's text, then "group nameFlag name rangeFlag min
    // max"; an empty name is written as nameFlag 0 and the word 0.
    const char* string() const override;
    // The attachment part's parser, then the six values after its fields;
    // those the text does not supply count as 0 (a name flag of 0 keeps
    // the name, a range flag of 0 the range).
    void setFromString(const char* text) override;

protected:
    OxGfxAttributePduBase(int version, OxBufferPlaceHolder* holder);
    OxGfxAttributePduBase(int, OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxGfxAttachablePdu(bytes, holder, factory, OxGfxAttribute) {}
};

// An attribute record in the current layout; its type stays 0 until the
// owner sets it.
class OxGfxAttributePdu : public OxGfxLayoutPdu<OxGfxAttributePduBase, OxCURRENT_DRAW_CONTROL_VERSION> {
public:
    using OxGfxLayoutPdu::OxGfxLayoutPdu;
};

// An attribute record in the version-0 layout.
class OxGfxAttributePduV0 : public OxGfxLayoutPdu<OxGfxAttributePduBase, 0> {
public:
    using OxGfxLayoutPdu::OxGfxLayoutPdu;
};

#endif
