// SPDX-License-Identifier: MIT
#ifndef TSDIS_DISRECORD_H
#define TSDIS_DISRECORD_H

// The shared shape of the DIS records (entity state, fire, detonation,
// emission): wire fields at fixed offsets, read and written only when they
// lie wholly inside the PDU's bytes.

#include <tsDIS/interaction.h>

#include <ts/entityIdentifier.h>
#include <ts/entityType.h>
#include <ts/netVectors.h>

// A field of wire type F at a fixed byte offset of a record.
template <typename F>
struct OxWireField {
    int offset;
    constexpr int end() const { return offset + int(sizeof(F)); }
};

struct OxNetU8 {
    OxNetU8& operator=(unsigned v) { myByte = (unsigned char)v; return *this; }
    operator unsigned() const { return myByte; }
    unsigned char myByte;
};

// Eight wire bytes: kind, domain, country (u16), category, subcategory, specific, extra.
struct OxNetEntityType {
    OxNetEntityType& operator=(const OxEntityType& t);
    operator OxEntityType() const;
    unsigned char kind, domain;
    OxNetU16 country;
    unsigned char category, subcategory, specific, extra;
};

// Six wire bytes read as an identifier.
struct OxNetIdentifier {
    OxNetIdentifier& operator=(const OxEntityIdentifier& id);
    operator OxEntityIdentifier() const { return OxEntityIdentifier(site, host, entity); }
    OxNetU16 site, host, entity;
};

static_assert(sizeof(OxNetU8) == 1 && sizeof(OxNetEntityType) == 8 && sizeof(OxNetIdentifier) == 6,
              "DIS wire field layout");

enum OxDisProtocolFamily : int {
    OxFamilyEntityInformation = 1, OxFamilyWarfare = 2, OxFamilyDistributedEmission = 6
};

class OxDisRecordPdu : public OxInteraction {
public:
    OxDisRecordPdu() = default;
    OxDisRecordPdu(const OxDisRecordPdu&) = default;
    OxDisRecordPdu& operator=(const OxDisRecordPdu&) = default;
    ~OxDisRecordPdu() override;

protected:
    // A new record of the kind and family: zero bytes, version 7.
    void initRecord(int length, int family, OxBufferPlaceHolder* holder);

    template <typename F, typename V>
    V get(OxWireField<F> field, V neutral) const {
        return fits(field.offset, int(sizeof(F))) ? V(*reinterpret_cast<const F*>(packet() + field.offset)) : neutral;
    }
    template <typename F, typename V>
    void set(OxWireField<F> field, const V& value) {
        if (fits(field.offset, int(sizeof(F)))) *reinterpret_cast<F*>(packet() + field.offset) = value;
    }
    // The same, at a record offset plus a further offset (repeated records).
    template <typename F, typename V>
    V getAt(int base, OxWireField<F> field, V neutral) const {
        return get(OxWireField<F>{base + field.offset}, neutral);
    }
    template <typename F, typename V>
    void setAt(int base, OxWireField<F> field, const V& value) {
        set(OxWireField<F>{base + field.offset}, value);
    }
    bool fits(int offset, int width) const { return offset >= 0 && width >= 0 && offset <= length() - width; }
};

// The protocol version our records are sent with.
constexpr int OxDisVersion7 = 7;

#endif
