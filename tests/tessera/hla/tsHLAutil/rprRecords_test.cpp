// SPDX-License-Identifier: MIT
// RPR FOM 2.0 records in their HLA encodings, checked byte by byte.

#include <tsHLAutil/rprRecords.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {
OxRprBytes bytesOf(std::initializer_list<int> values) {
    OxRprBytes out;
    for (int v : values) out.push_back(static_cast<unsigned char>(v));
    return out;
}

// Copies count bytes starting at at. There is no bounds check, so callers stay within the buffer.
OxRprBytes slice(const OxRprBytes& bytes, std::size_t at, std::size_t count) {
    return OxRprBytes(bytes.begin() + at, bytes.begin() + at + count);
}

// These are the big-endian IEEE encodings the spatial, position and part checks compare against.
const OxRprBytes oneAsF64 = bytesOf({0x3f, 0xf0, 0, 0, 0, 0, 0, 0});
const OxRprBytes twoAsF64 = bytesOf({0x40, 0x00, 0, 0, 0, 0, 0, 0});
const OxRprBytes minusOneAsF64 = bytesOf({0xbf, 0xf0, 0, 0, 0, 0, 0, 0});
const OxRprBytes oneAsF32 = bytesOf({0x3f, 0x80, 0, 0});
const OxRprBytes halfAsF32 = bytesOf({0x3f, 0x00, 0, 0});
const OxRprBytes twoAsF32 = bytesOf({0x40, 0x00, 0, 0});
const OxRprBytes zeroAsF32 = bytesOf({0, 0, 0, 0});
}

// Each element is aligned to a multiple of its own size. 0xaa sits at 0, the u16 after one pad
// byte at 2, 0xbb at 4, the u32 after three pad bytes at 8, 0xcc at 12, and the f64 after three
// pad bytes at 16, for 24 bytes in all.
TEST(RprCoder, ElementsSitOnTheirBoundaryWithZeroPadding) {
    OxRprEncoder out;
    out.octet(0xaa);
    out.u16(0x0102);
    out.octet(0xbb);
    out.u32(0x03040506);
    out.octet(0xcc);
    out.f64(1.0);
    EXPECT_EQ(out.bytes(), bytesOf({0xaa, 0, 0x01, 0x02, 0xbb, 0, 0, 0, 0x03, 0x04, 0x05, 0x06, 0xcc, 0, 0, 0, 0x3f,
                                    0xf0, 0, 0, 0, 0, 0, 0}));
}

// Every identifier gets a zero terminator, and the empty string writes only that zero. The text
// "C\0D" is written only up to its inner zero, so 'D' never appears.
TEST(RprCoder, ObjectIdentifierEndsWithZeroByteAndStopsAtAnInnerOne) {
    OxRprEncoder out;
    out.objectId("AB");
    out.objectId("");
    out.objectId(std::string("C\0D", 3));
    EXPECT_EQ(out.bytes(), bytesOf({'A', 'B', 0, 0, 'C', 0}));
    OxRprDecoder in(out.bytes());
    EXPECT_EQ(in.objectId(), "AB");
    EXPECT_EQ(in.objectId(), "");
    EXPECT_EQ(in.objectId(), "C");
    EXPECT_TRUE(in.atEnd());
}

// Once a read fails, the decoder stays failed and returns zeros or empty text from then on.
TEST(RprCoder, ReadsPastTheEndFailAndStayFailed) {
    const OxRprBytes bytes = bytesOf({0x01, 0, 0x02});
    OxRprDecoder in(bytes);
    EXPECT_EQ(in.octet(), 1);
    // The octet leaves the position at 1. A u32 must start at 4, and only 3 bytes exist, so the
    // read fails before it takes any data.
    EXPECT_EQ(in.u32(), 0u);  // padding to 4 would already leave the bytes
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(in.octet(), 0);  // a byte is there, but the decoder has failed

    const OxRprBytes unterminated = bytesOf({'H', 'L', 'A'});
    OxRprDecoder id(unterminated);
    // Without a zero byte, the identifier has no end, so the read fails and gives an empty string.
    EXPECT_EQ(id.objectId(), "");
    EXPECT_FALSE(id.ok());

    // With no bytes at all, reads give empty results and leave the decoder failed.
    OxRprDecoder empty(nullptr, 0);
    EXPECT_EQ(empty.objectId(), "");
    EXPECT_EQ(empty.fixedText(0), "");
    EXPECT_FALSE(empty.ok());
}

TEST(RprRecords, EntityIdentifierAndType) {
    OxRprEntityIdentifier id;
    id.site = 1;
    id.application = 0x1234;
    id.entity = 3;
    // Each of site, application and entity is a big-endian u16, six bytes in all.
    EXPECT_EQ(OxRprEncode(id), bytesOf({0x00, 0x01, 0x12, 0x34, 0x00, 0x03}));

    OxRprEntityType type;  // 1:2:225:1:9:0:0
    type.kind = 1;
    type.domain = 2;
    type.country = 225;
    type.category = 1;
    type.subcategory = 9;
    const OxRprBytes typeBytes = OxRprEncode(type);
    EXPECT_EQ(typeBytes, bytesOf({0x01, 0x02, 0x00, 0xe1, 0x01, 0x09, 0x00, 0x00}));

    OxRprEntityType back;
    ASSERT_TRUE(OxRprDecode(typeBytes, back));
    EXPECT_EQ(back.country, 225);
    EXPECT_EQ(back.subcategory, 9);
    OxRprEntityIdentifier shortId;
    // Five bytes cannot hold three u16 values, so the decode fails. The site bytes 0 1 are not
    // copied out, and the field stays 0.
    EXPECT_FALSE(OxRprDecode(bytesOf({0, 1, 0, 2, 0}), shortId));
    EXPECT_EQ(shortId.site, 0);
}

TEST(RprRecords, SpatialOfTheRotatingVelocityAlgorithm) {
    OxRprSpatial spatial;
    spatial.algorithm = 4;  // DRM_RVW
    spatial.location = OxVector64(1.0, 2.0, -1.0);
    spatial.frozen = true;
    spatial.orientation[0] = 1.0f;
    spatial.velocity[1] = 0.5f;
    spatial.acceleration[2] = 2.0f;
    spatial.angularVelocity[0] = 0.5f;
    // 84 bytes: the algorithm padded to 8, three doubles to 32, frozen padded to 36, then
    // orientation, velocity, acceleration and angular velocity, each three floats.
    const OxRprBytes bytes = OxRprEncode(spatial);
    ASSERT_EQ(bytes.size(), 84u);
    EXPECT_EQ(slice(bytes, 0, 8), bytesOf({4, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slice(bytes, 8, 8), oneAsF64);
    EXPECT_EQ(slice(bytes, 16, 8), twoAsF64);
    EXPECT_EQ(slice(bytes, 24, 8), minusOneAsF64);
    // The frozen flag is one byte followed by three pad bytes, because orientation is a float
    // aligned to 4.
    EXPECT_EQ(slice(bytes, 32, 4), bytesOf({1, 0, 0, 0}));
    EXPECT_EQ(slice(bytes, 36, 4), oneAsF32);    // psi
    EXPECT_EQ(slice(bytes, 40, 12), OxRprBytes(12, 0));  // theta, phi, x velocity
    EXPECT_EQ(slice(bytes, 52, 4), halfAsF32);   // y velocity
    EXPECT_EQ(slice(bytes, 68, 4), twoAsF32);    // z acceleration
    EXPECT_EQ(slice(bytes, 72, 4), halfAsF32);   // x angular velocity
    EXPECT_EQ(slice(bytes, 80, 4), zeroAsF32);

    OxRprSpatial back;
    ASSERT_TRUE(OxRprDecode(bytes, back));
    EXPECT_EQ(back.location, spatial.location);
    EXPECT_TRUE(back.frozen);
    EXPECT_EQ(back.velocity[1], 0.5f);
    EXPECT_EQ(back.acceleration[2], 2.0f);
    EXPECT_EQ(back.angularVelocity[0], 0.5f);

    OxRprSpatial untouched;
    // One byte short of 84, the decode is refused and the target keeps its default algorithm 0.
    EXPECT_FALSE(OxRprDecode(slice(bytes, 0, 83), untouched));
    EXPECT_EQ(untouched.algorithm, 0);
}

TEST(RprRecords, SpatialCarriesWhatEachAlgorithmHas) {
    struct Case {
        int algorithm;
        std::size_t size;
        std::size_t velocityAt, accelerationAt, angularAt;  // 0: absent
    };
    // Algorithms 0 and 10 write only the algorithm byte. Algorithm 1 stops after orientation at
    // 48. The others add velocity at 48 and then, depending on the algorithm, acceleration or
    // angular velocity at 60, and 84 bytes when both are present.
    const Case cases[] = {
        {0, 1, 0, 0, 0},   {1, 48, 0, 0, 0},   {2, 60, 48, 0, 0}, {3, 72, 48, 0, 60}, {4, 84, 48, 60, 72},
        {5, 72, 48, 60, 0}, {6, 60, 48, 0, 0}, {7, 72, 48, 0, 60}, {8, 84, 48, 60, 72}, {9, 72, 48, 60, 0},
        {10, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.algorithm);
        OxRprSpatial spatial;
        spatial.algorithm = uint8_t(c.algorithm);
        spatial.location = OxVector64(1.0, 1.0, 1.0);
        spatial.velocity[0] = 1.0f;
        spatial.acceleration[0] = 0.5f;
        spatial.angularVelocity[0] = 2.0f;
        const OxRprBytes bytes = OxRprEncode(spatial);
        ASSERT_EQ(bytes.size(), c.size);
        EXPECT_EQ(bytes[0], c.algorithm);
        if (c.velocityAt) {
            EXPECT_EQ(slice(bytes, c.velocityAt, 4), oneAsF32);
        }
        if (c.accelerationAt) {
            EXPECT_EQ(slice(bytes, c.accelerationAt, 4), halfAsF32);
        }
        if (c.angularAt) {
            EXPECT_EQ(slice(bytes, c.angularAt, 4), twoAsF32);
        }
        OxRprSpatial back;
        ASSERT_TRUE(OxRprDecode(bytes, back));
        EXPECT_EQ(back.algorithm, c.algorithm);
        // A field the algorithm does not carry decodes as 0, whatever was set before encoding.
        EXPECT_EQ(back.velocity[0], c.velocityAt ? 1.0f : 0.0f);
        EXPECT_EQ(back.acceleration[0], c.accelerationAt ? 0.5f : 0.0f);
        EXPECT_EQ(back.angularVelocity[0], c.angularAt ? 2.0f : 0.0f);
    }
}

TEST(RprRecords, MarkingIsElevenBytesOfText) {
    OxRprMarking marking;
    marking.text = "ZOT-Tessera-Kite";
    // The text is cut to eleven characters after the leading byte of 1, so "ZOT-Tessera-Kite"
    // keeps only "ZOT-Tessera".
    EXPECT_EQ(OxRprEncode(marking), bytesOf({1, 'Z', 'O', 'T', '-', 'T', 'e', 's', 's', 'e', 'r', 'a'}));
    marking.text = "AB";
    const OxRprBytes shortBytes = OxRprEncode(marking);
    // Shorter text is padded with zeros to eleven bytes, and decoding stops at the first zero.
    EXPECT_EQ(shortBytes, bytesOf({1, 'A', 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    OxRprMarking back;
    ASSERT_TRUE(OxRprDecode(shortBytes, back));
    EXPECT_EQ(back.text, "AB");
    // Eleven characters without a zero byte: the text is all eleven.
    ASSERT_TRUE(OxRprDecode(bytesOf({1, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K'}), back));
    EXPECT_EQ(back.text, "ABCDEFGHIJK");
    // Two bytes are too few for the twelve-byte marking, so the decode fails.
    EXPECT_FALSE(OxRprDecode(bytesOf({1, 'A'}), back));
}

TEST(RprRecords, EventIdentifierAndRelativePosition) {
    OxRprEventIdentifier event;
    event.count = 7;
    event.issuer = "HLA_K";
    const OxRprBytes bytes = OxRprEncode(event);
    EXPECT_EQ(bytes, bytesOf({0x00, 0x07, 'H', 'L', 'A', '_', 'K', 0}));
    OxRprEventIdentifier back;
    ASSERT_TRUE(OxRprDecode(bytes, back));
    EXPECT_EQ(back.issuer, "HLA_K");
    // Dropping the last byte removes the issuer's terminator, so the decode fails.
    EXPECT_FALSE(OxRprDecode(slice(bytes, 0, 7), back));

    OxRprRelativePosition at;
    at.x = 1.0f;
    at.z = 0.5f;
    const OxRprBytes position = OxRprEncode(at);
    // Three floats, x, y and z. The unset y stays at bytes 4 to 7.
    ASSERT_EQ(position.size(), 12u);
    EXPECT_EQ(slice(position, 0, 4), oneAsF32);
    EXPECT_EQ(slice(position, 8, 4), halfAsF32);
}

TEST(RprRecords, ArticulatedPartsArray) {
    OxRprArticulatedPart turret;
    turret.change = 1;
    turret.partClass = 4096;
    turret.typeMetric = 11;
    turret.value = 0.5f;
    OxRprArticulatedPart gun = turret;
    gun.attachedTo = 1;
    gun.partClass = 4416;
    gun.typeMetric = 13;
    gun.value = 2.0f;
    // Each part is a 20-byte record, so two parts make 40 bytes.
    const OxRprBytes bytes = OxRprArticulatedPart::encodeArray({turret, gun});
    ASSERT_EQ(bytes.size(), 40u);
    EXPECT_EQ(slice(bytes, 0, 20), bytesOf({0x01, 0, 0x00, 0x00, 0, 0, 0, 0, 0x00, 0x00, 0x10, 0x00, 0, 0, 0, 11,
                                            0x3f, 0x00, 0, 0}));
    // The gun's record starts at 20: change 1, a pad byte, then attached-to 1.
    EXPECT_EQ(slice(bytes, 20, 4), bytesOf({0x01, 0, 0x00, 0x01}));
    // The class sits at offset 8 within the record: 4416 is 0x00001140.
    EXPECT_EQ(slice(bytes, 28, 4), bytesOf({0x00, 0x00, 0x11, 0x40}));

    // An attached part in the middle is passed over; a cut record is refused.
    OxRprBytes mixed = slice(bytes, 0, 20);
    // This 20-byte record has 1 in its u32 at offset 4, where the turret and gun records have 0.
    OxRprBytes attached = bytesOf({0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1, 2, 0, 225, 1, 1, 0, 0});
    mixed.insert(mixed.end(), attached.begin(), attached.end());
    mixed.insert(mixed.end(), bytes.begin() + 20, bytes.end());
    std::vector<OxRprArticulatedPart> parts;
    // 60 bytes hold three records, but only the two with 0 at offset 4 are returned, in their
    // order.
    ASSERT_TRUE(OxRprArticulatedPart::decodeArray(mixed, parts));
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].partClass, 4096u);
    EXPECT_EQ(parts[1].attachedTo, 1);
    EXPECT_EQ(parts[1].value, 2.0f);
    // A 39-byte input ends in a partial record, so the decode fails and leaves the vector with its
    // earlier two parts.
    EXPECT_FALSE(OxRprArticulatedPart::decodeArray(slice(bytes, 0, 39), parts));
    EXPECT_EQ(parts.size(), 2u);
    // An empty input is a valid empty array: the decode succeeds and clears the vector.
    EXPECT_TRUE(OxRprArticulatedPart::decodeArray({}, parts));
    EXPECT_TRUE(parts.empty());
}
