// SPDX-License-Identifier: MIT
#ifndef TSHLAUTIL_RPRRECORDS_H
#define TSHLAUTIL_RPRRECORDS_H

// RPR FOM 2.0 records of the entity, weapon and emitter classes, each with
// its HLA encoding (OxRprEncoder) and a decoder that checks every length
// (false: the bytes do not hold the record, the value is unchanged).
// Offsets are from the start of the record's value.

#include <tsHLAutil/rprCoder.h>

#include <ts/vector.h>

#include <cstdint>
#include <string>
#include <vector>

// EntityIdentifierStruct: SiteID u16 @0, ApplicationID u16 @2, EntityNumber u16 @4.
struct OxRprEntityIdentifier {
    uint16_t site = 0, application = 0, entity = 0;
    void encode(OxRprEncoder& out) const;
    bool decode(OxRprDecoder& in);
};

// EntityTypeStruct: EntityKind u8 @0, Domain u8 @1, CountryCode u16 @2,
// Category u8 @4, Subcategory u8 @5, Specific u8 @6, Extra u8 @7.
struct OxRprEntityType {
    uint8_t kind = 0, domain = 0;
    uint16_t country = 0;
    uint8_t category = 0, subcategory = 0, specific = 0, extra = 0;
    void encode(OxRprEncoder& out) const;
    bool decode(OxRprDecoder& in);
};

// SpatialVariantStruct: DeadReckoningAlgorithm u8 @0, then the algorithm's
// record on an 8-byte boundary @8: WorldLocation 3 x f64 @8, IsFrozen u8 @32,
// Orientation 3 x f32 @36 (psi, theta, phi); then as the algorithm has them,
// VelocityVector 3 x f32 @48, AccelerationVector 3 x f32, AngularVelocity
// 3 x f32. Static (1): none of the three; FPW/FPB (2, 6): velocity;
// RPW/RPB (3, 7): velocity, angular velocity; RVW/RVB (4, 8): all three;
// FVW/FVB (5, 9): velocity, acceleration. Other (0) and unknown algorithms
// have no record after the algorithm.
struct OxRprSpatial {
    enum Parts { LocationOnly = 0, Velocity = 1, Acceleration = 2, AngularVelocity = 4 };
    uint8_t algorithm = 0;
    OxVector64 location;
    bool frozen = false;
    float orientation[3] = {0, 0, 0};
    float velocity[3] = {0, 0, 0};
    float acceleration[3] = {0, 0, 0};
    float angularVelocity[3] = {0, 0, 0};

    // Whether the algorithm has a record, and which of the optional parts.
    static bool hasRecord(uint8_t algorithm) { return algorithm >= 1 && algorithm <= 9; }
    static int partsOf(uint8_t algorithm);
    void encode(OxRprEncoder& out) const;
    bool decode(OxRprDecoder& in);
};

// MarkingStruct: MarkingEncodingType u8 @0 (1: ASCII), MarkingData 11 bytes
// @1, the text cut to 11 characters and filled up with zero bytes.
struct OxRprMarking {
    static constexpr std::size_t textLength = 11;
    uint8_t encoding = 1;
    std::string text;
    void encode(OxRprEncoder& out) const;
    bool decode(OxRprDecoder& in);
};

// EventIdentifierStruct: EventCount u16 @0, IssuingObjectIdentifier
// (RTIobjectId) @2.
struct OxRprEventIdentifier {
    uint16_t count = 0;
    std::string issuer;
    void encode(OxRprEncoder& out) const;
    bool decode(OxRprDecoder& in);
};

// RelativePositionStruct: BodyXDistance, BodyYDistance, BodyZDistance f32
// @0, @4, @8.
struct OxRprRelativePosition {
    float x = 0, y = 0, z = 0;
    void encode(OxRprEncoder& out) const;
    bool decode(OxRprDecoder& in);
};

// ArticulatedParameterStruct of an articulated part: ArticulatedParameterChange
// u8 @0, PartAttachedTo u16 @2, ArticulatedParameterType u32 @4 (0:
// articulated part), Class u32 @8, TypeMetric u32 @12, Value f32 @16; 20
// bytes. An array of them (ArticulatedParameterStructLengthlessArray) is
// the records one after the other, each on a 4-byte boundary.
struct OxRprArticulatedPart {
    static constexpr uint32_t articulatedPartType = 0;
    uint8_t change = 0;
    uint16_t attachedTo = 0;
    uint32_t partClass = 0, typeMetric = 0;
    float value = 0;
    void encode(OxRprEncoder& out) const;
    bool decode(OxRprDecoder& in);

    static OxRprBytes encodeArray(const std::vector<OxRprArticulatedPart>& parts);
    // Records of other parameter types (attached parts) are skipped.
    static bool decodeArray(const OxRprBytes& bytes, std::vector<OxRprArticulatedPart>& parts);
};

// The value of one record or basic value alone, as an attribute or parameter
// carries it.
template <typename Record>
OxRprBytes OxRprEncode(const Record& record) {
    OxRprEncoder out;
    record.encode(out);
    return out.take();
}

// Decodes an attribute or parameter value that must hold the record and
// nothing after it.
template <typename Record>
bool OxRprDecode(const OxRprBytes& bytes, Record& record) {
    OxRprDecoder in(bytes);
    Record read;
    if (!read.decode(in) || !in.atEnd()) return false;
    record = read;
    return true;
}

#endif
