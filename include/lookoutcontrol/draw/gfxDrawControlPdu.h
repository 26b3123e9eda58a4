// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXDRAWCONTROLPDU_H
#define LOOKOUTCONTROL_GFXDRAWCONTROLPDU_H

#include <lookoutcontrol/draw/gfxTypes.h>
#include <lookoutcontrol/lookoutControlPdu.h>

#include <ts/string.h>

// Base of every draw-control record: the object identifier, the type code
// and the layout version, with the identifier and type placed by the
// layout of the record's own bytes on every access, and the text that some
// records carry at their very end (no terminator, its length in a u32
// field of the record's own).
class OxLookoutDrawControlPdu : public OxLookoutControlPdu {
public:
    OxLookoutDrawControlPdu() = default;
    OxLookoutDrawControlPdu(const OxLookoutDrawControlPdu& other) = default;
    OxLookoutDrawControlPdu& operator=(const OxLookoutDrawControlPdu& other) = default;
    ~OxLookoutDrawControlPdu() override = default;

    void printData() const override;

    // The wire fields as they stand (network order); build and read them
    // through OxNetU32's host conversions.
    virtual OxNetU32 objectId() const;
    virtual void setObjectId(OxNetU32 id);
    virtual void setType(OxNetU32 type);
    virtual OxNetU32 type() const;
    // 1 for the current layout, 0 for version 0 (and for a record too
    // short to hold the marker and version).
    virtual int paramVersion() const;
    // Resizes the record to end right after the text stored at offset and
    // returns the text's length. A text that would take the record past
    // the largest PDU is refused with an OxException.
    virtual int setInternalText(OxString text, unsigned long offset);
    // The text of count bytes at offset, ending early at a NUL; the part
    // that lies past the record's end is not read.
    virtual OxString internalText(int count, unsigned long offset) const;
    // Writes the marker and the version; 0 writes nothing. Meant for
    // constructors: it moves no field.
    virtual void setParamVersion(unsigned int version);

    static const char* typeString(int code);

protected:
    // A record around received bytes; its command becomes the family code.
    OxLookoutDrawControlPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory,
                            OxViewerCommand family)
        : OxLookoutControlPdu(bytes, holder, factory) {
        // A received record keeps as many bytes as the count says.
        if (bytes.count() >= CommandEnd)
            *reinterpret_cast<OxNetU16*>(packet() + ViewerCommandOffset) = uint16_t(family);
    }

    int offsetOf(const OxGfxFieldOffset& field) const { return field.in(paramVersion()); }

    // A typed field of the record's layout: its value, or the neutral value
    // when the record does not hold it (too short, or a field its layout
    // lacks); the setter then writes nothing.
    template <typename W, typename V>
    V get(const OxGfxField<W>& field, V neutral) const {
        return fieldValue<W>(offsetOf(field), neutral);
    }
    template <typename W, typename V>
    void set(const OxGfxField<W>& field, const V& value) {
        setFieldValue<W>(offsetOf(field), value);
    }
    // The field's bytes, or null when the record does not hold it.
    template <typename W>
    W* wire(const OxGfxField<W>& field) { return wireField<W>(offsetOf(field)); }
    template <typename W>
    const W* wire(const OxGfxField<W>& field) const { return wireField<W>(offsetOf(field)); }

    // Where element index of a run of count elements, stride bytes apart
    // from first, starts; OxGfxAbsent when index >= count or the element
    // does not lie wholly inside the record. A received count is so never
    // trusted beyond the bytes present.
    int elementOffset(const OxGfxFieldOffset& first, int stride, uint32_t index, uint32_t count) const;
    // How many of count such elements the record holds in full.
    uint32_t elementsHeld(const OxGfxFieldOffset& first, int stride, uint32_t count) const;

    // A new record of the layout's length in the holder (or its own
    // buffer), carrying the family code and, for version 1, the marker.
    void initNewRecord(const OxGfxFieldOffset& recordLength, int version, OxViewerCommand family,
                       OxBufferPlaceHolder* holder);

    bool drawFlag(uint8_t bits) const;
    // Sets or clears the given bits of drawFlags, keeping the others.
    void setDrawFlag(uint8_t bits, bool on);

    // A trailing text whose length field is given: a length that runs past
    // the record is cut to the bytes the record holds.
    OxString trailingText(const OxGfxFieldOffset& lengthField, const OxGfxFieldOffset& textField) const;
    // Stores a trailing text and its length; does nothing on a record too
    // short for the fields in front of the text.
    void setTrailingText(const OxString& text, const OxGfxFieldOffset& lengthField,
                         const OxGfxFieldOffset& textField);

    // Host values of the identifier and type.
    uint32_t hostObjectId() const { return objectId(); }
    int hostType() const { return int(uint32_t(type())); }
};

// The current-layout or version-0 class of a record family. Base holds
// every accessor and the family's two protected constructors:
//   Base(decltype(Layout) layout, OxBufferPlaceHolder* holder)  a new record
//   Base(decltype(Layout) layout, OxReceivedPdu bytes,
//        OxBufferPlaceHolder* holder, OxPduFactory* factory)     received bytes
// Layout is the layout version (OxCURRENT_DRAW_CONTROL_VERSION or 0) or a
// family's own tag. A record class is then one line:
//   class OxGfxTextPdu : public OxGfxLayoutPdu<OxGfxTextPduBase, OxCURRENT_DRAW_CONTROL_VERSION> {
//   public:
//       using OxGfxLayoutPdu::OxGfxLayoutPdu;
//   };
template <class Base, auto Layout>
class OxGfxLayoutPdu : public Base {
public:
    // A new record; the family's defaults are written only without a holder.
    explicit OxGfxLayoutPdu(OxBufferPlaceHolder* holder = nullptr) : Base(Layout, holder) {}
    // A record around received bytes; the command becomes the family code.
    OxGfxLayoutPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : Base(Layout, bytes, holder, factory) {}
};

#endif
