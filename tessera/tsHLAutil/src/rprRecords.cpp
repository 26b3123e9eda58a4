// SPDX-License-Identifier: MIT
#include <tsHLAutil/rprRecords.h>

namespace {
// Each float is aligned to 4, so once aligned the three take 12 bytes in a row.
void encode3(OxRprEncoder& out, const float (&values)[3]) {
    for (float v : values) out.f32(v);
}
void decode3(OxRprDecoder& in, float (&values)[3]) {
    for (float& v : values) v = in.f32();
}
}

void OxRprEntityIdentifier::encode(OxRprEncoder& out) const {
    out.u16(site);
    out.u16(application);
    out.u16(entity);
}

// Reads into a temporary and copies it only while the decoder is still ok, so a short buffer
// leaves this identifier unchanged; the other decode methods keep the same rule.
bool OxRprEntityIdentifier::decode(OxRprDecoder& in) {
    OxRprEntityIdentifier read;
    read.site = in.u16();
    read.application = in.u16();
    read.entity = in.u16();
    if (in.ok()) *this = read;
    return in.ok();
}

// Country is written as a u16 and so is aligned to 2: a padding byte appears when it would start
// at an odd offset.
void OxRprEntityType::encode(OxRprEncoder& out) const {
    out.octet(kind);
    out.octet(domain);
    out.u16(country);
    out.octet(category);
    out.octet(subcategory);
    out.octet(specific);
    out.octet(extra);
}

bool OxRprEntityType::decode(OxRprDecoder& in) {
    OxRprEntityType read;
    read.kind = in.octet();
    read.domain = in.octet();
    read.country = in.u16();
    read.category = in.octet();
    read.subcategory = in.octet();
    read.specific = in.octet();
    read.extra = in.octet();
    if (in.ok()) *this = read;
    return in.ok();
}

// Algorithms 2..5 and 6..9 pair up with the same extra fields; for example 4 and 8 both carry
// velocity, acceleration and angular velocity, and anything outside 2..9 carries none.
int OxRprSpatial::partsOf(uint8_t algorithm) {
    switch (algorithm) {
    case 2: case 6: return Velocity;
    case 3: case 7: return Velocity | AngularVelocity;
    case 4: case 8: return Velocity | Acceleration | AngularVelocity;
    case 5: case 9: return Velocity | Acceleration;
    default: return LocationOnly;
    }
}

// The location doubles are aligned to 8, so after the algorithm octet at offset 0 seven padding
// bytes follow; the optional vectors come in velocity, acceleration, angular velocity order, as
// decode expects.
void OxRprSpatial::encode(OxRprEncoder& out) const {
    out.octet(algorithm);
    if (!hasRecord(algorithm)) return;
    out.f64(location.x());
    out.f64(location.y());
    out.f64(location.z());
    out.octet(frozen ? 1 : 0);
    encode3(out, orientation);
    int parts = partsOf(algorithm);
    if (parts & Velocity) encode3(out, velocity);
    if (parts & Acceleration) encode3(out, acceleration);
    if (parts & AngularVelocity) encode3(out, angularVelocity);
}

bool OxRprSpatial::decode(OxRprDecoder& in) {
    OxRprSpatial read;
    read.algorithm = in.octet();
    // An algorithm without a record leaves every field but algorithm at the defaults of a fresh
    // record.
    if (in.ok() && hasRecord(read.algorithm)) {
        double x = in.f64(), y = in.f64(), z = in.f64();
        read.location = OxVector64(x, y, z);
        read.frozen = in.octet() != 0;
        decode3(in, read.orientation);
        int parts = partsOf(read.algorithm);
        if (parts & Velocity) decode3(in, read.velocity);
        if (parts & Acceleration) decode3(in, read.acceleration);
        if (parts & AngularVelocity) decode3(in, read.angularVelocity);
    }
    if (in.ok()) *this = read;
    return in.ok();
}

void OxRprMarking::encode(OxRprEncoder& out) const {
    out.octet(encoding);
    out.fixedText(text, textLength);
}

bool OxRprMarking::decode(OxRprDecoder& in) {
    OxRprMarking read;
    read.encoding = in.octet();
    read.text = in.fixedText(textLength);
    if (in.ok()) *this = read;
    return in.ok();
}

void OxRprEventIdentifier::encode(OxRprEncoder& out) const {
    // The issuer follows the count as a zero-terminated string with no alignment.
    out.u16(count);
    out.objectId(issuer);
}

bool OxRprEventIdentifier::decode(OxRprDecoder& in) {
    OxRprEventIdentifier read;
    read.count = in.u16();
    read.issuer = in.objectId();
    if (in.ok()) *this = read;
    return in.ok();
}

void OxRprRelativePosition::encode(OxRprEncoder& out) const {
    out.f32(x);
    out.f32(y);
    out.f32(z);
}

bool OxRprRelativePosition::decode(OxRprDecoder& in) {
    float rx = in.f32(), ry = in.f32(), rz = in.f32();
    // The fields are set only after all three floats are read, so a failed read leaves this
    // position unchanged.
    if (!in.ok()) return false;
    x = rx;
    y = ry;
    z = rz;
    return true;
}

void OxRprArticulatedPart::encode(OxRprEncoder& out) const {
    out.octet(change);
    out.u16(attachedTo);
    out.u32(articulatedPartType);
    out.u32(partClass);
    out.u32(typeMetric);
    out.f32(value);
}

// A matching layout is 20 bytes: octet, one padding byte, u16, three u32 and a float. A record
// whose type differs from this object's articulatedPartType returns false while the decoder stays
// ok.
bool OxRprArticulatedPart::decode(OxRprDecoder& in) {
    OxRprArticulatedPart read;
    read.change = in.octet();
    read.attachedTo = in.u16();
    uint32_t type = in.u32();
    read.partClass = in.u32();
    read.typeMetric = in.u32();
    read.value = in.f32();
    if (!in.ok() || type != articulatedPartType) return false;
    *this = read;
    return true;
}

OxRprBytes OxRprArticulatedPart::encodeArray(const std::vector<OxRprArticulatedPart>& parts) {
    OxRprEncoder out;
    for (const OxRprArticulatedPart& part : parts) {
        // With 20-byte records each already starts at a multiple of 4, so this alignment adds
        // nothing.
        out.align(4);
        part.encode(out);
    }
    return out.take();
}

bool OxRprArticulatedPart::decodeArray(const OxRprBytes& bytes, std::vector<OxRprArticulatedPart>& parts) {
    // Every record of the array is 20 bytes: an articulated part, or an
    // attached part (Station u32, StoreType 8 bytes) in the same room.
    static constexpr std::size_t recordSize = 20;
    if (bytes.size() % recordSize != 0) return false;
    std::vector<OxRprArticulatedPart> read;
    for (std::size_t at = 0; at < bytes.size(); at += recordSize) {
        // Each record gets its own decoder, so alignment counts from the record's start.
        OxRprDecoder in(bytes.data() + at, recordSize);
        OxRprArticulatedPart part;
        // A record whose type differs from a default part's articulatedPartType is skipped.
        if (part.decode(in)) read.push_back(part);
        else if (!in.ok()) return false;
    }
    // parts is replaced only after every record has passed; empty bytes leave it empty and return
    // true.
    parts = read;
    return true;
}
