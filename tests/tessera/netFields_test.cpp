// SPDX-License-Identifier: MIT
#include <ts/entityIdentifier.h>
#include <ts/netFields.h>
#include <ts/netVectors.h>
#include <ts/vector.h>

#include "testSupport.h"

#include <gtest/gtest.h>

#include <ts/numeric.h>

#include <cmath>
#include <limits>
#include <cstring>

namespace {

// Copies the field's raw object bytes (sizeof bytes from its address), so a test checks what lies
// in memory rather than what the conversion operator returns.
template <typename Field>
Bytes imageOf(const Field& field) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&field);
    return Bytes(bytes, bytes + sizeof field);
}

// With setting 1, each field stores its value most significant byte first. For example, 0x0102
// becomes 01 02, and -2 as 32-bit two's complement becomes FF FF FF FE. Floats and doubles are
// stored as their IEEE 754 bit patterns in the same order.
TEST(NetFields, NetworkOrderImages) {
    ByteOrderScope network(1);
    EXPECT_EQ(imageOf(OxNetU16(0x0102)), (Bytes{0x01, 0x02}));
    EXPECT_EQ(imageOf(OxNetU32(0x01020304u)), (Bytes{0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ(imageOf(OxNetInt32(-2)), (Bytes{0xFF, 0xFF, 0xFF, 0xFE}));
    EXPECT_EQ(imageOf(OxNetFloat32(1.0f)), (Bytes{0x3F, 0x80, 0x00, 0x00}));
    EXPECT_EQ(imageOf(OxNetFloat64(1.0)), (Bytes{0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(imageOf(OxNetFloat64(-2.5)), (Bytes{0xC0, 0x04, 0, 0, 0, 0, 0, 0}));
}

// With setting 0, the image must equal the host's own bytes for the same value, whatever the
// host's endianness, so the expected bytes come from local variables instead of being written out.
TEST(NetFields, HostOrderImagesWhenTheSwitchIsOff) {
    ByteOrderScope host(0);
    uint16_t u16 = 0x0102;
    uint32_t u32 = 0x01020304u;
    double d = 1.0;
    float f = 1.0f;
    auto raw = [](const void* p, std::size_t n) {
        return Bytes(static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    };
    EXPECT_EQ(imageOf(OxNetU16(u16)), raw(&u16, 2));
    EXPECT_EQ(imageOf(OxNetU32(u32)), raw(&u32, 4));
    EXPECT_EQ(imageOf(OxNetFloat32(f)), raw(&f, 4));
    EXPECT_EQ(imageOf(OxNetFloat64(d)), raw(&d, 8));
}

// Under each setting, reading back through the conversion operator must return exactly the value
// written. This covers a high-bit unsigned value, a negative integer, a huge double and values
// like -0.1 that are inexact in binary, so no bit may be lost between write and read.
TEST(NetFields, ReadsMirrorWritesInBothSettings) {
    for (int ordering : {1, 0}) {
        ByteOrderScope scope(ordering);
        EXPECT_EQ(uint16_t(OxNetU16(0xBEEF)), 0xBEEF);
        EXPECT_EQ(uint32_t(OxNetU32(0x80000001u)), 0x80000001u);
        EXPECT_EQ(int32_t(OxNetInt32(-123456)), -123456);
        EXPECT_EQ(float(OxNetFloat32(-0.1f)), -0.1f);
        EXPECT_EQ(double(OxNetFloat64(1e300)), 1e300);
        EXPECT_EQ(double(OxNetFloat64(-0.1)), -0.1);
    }
}

// Source is written under setting 1 and then copied and assigned under both settings. The image
// stays 01 02 03 04 each time, so copying moves the stored bytes as they are and never converts
// them again.
TEST(NetFields, CopyingNeverConverts) {
    OxNetU32 source;
    {
        ByteOrderScope network(1);
        source = 0x01020304u;
    }
    for (int ordering : {0, 1}) {
        ByteOrderScope scope(ordering);
        OxNetU32 copy(source);
        OxNetU32 assigned;
        assigned = source;
        EXPECT_EQ(imageOf(copy), (Bytes{1, 2, 3, 4}));
        EXPECT_EQ(imageOf(assigned), (Bytes{1, 2, 3, 4}));
    }
    // Self-assignment through a reference must leave the bytes untouched as well.
    OxNetU32& self = source;
    source = self;
    EXPECT_EQ(imageOf(source), (Bytes{1, 2, 3, 4}));
}

// Offset 3 is not aligned for a double, yet the write must land byte by byte, first bytes 3F F0,
// and the read must return 1.0.
TEST(NetFields, FieldsWorkAtUnalignedOffsets) {
    unsigned char buffer[16] = {};
    auto* field = reinterpret_cast<OxNetFloat64*>(buffer + 3);
    *field = 1.0;
    EXPECT_EQ(buffer[3], 0x3F);
    EXPECT_EQ(buffer[4], 0xF0);
    EXPECT_EQ(double(*field), 1.0);
}

// The identifier takes six bytes, three 16-bit parts each most significant first: 1 gives 00 01,
// 0x0203 gives 02 03, and 0xFFFF gives FF FF.
TEST(NetFields, EntityIdentifierAndEulerAngles) {
    OxNetEntityIdentifier wire;
    wire = OxEntityIdentifier(1, 0x0203, 0xFFFF);
    EXPECT_EQ(imageOf(wire), (Bytes{0x00, 0x01, 0x02, 0x03, 0xFF, 0xFF}));
    EXPECT_EQ(OxEntityIdentifier(wire), OxEntityIdentifier(1, 0x0203, 0xFFFF));

    OxNetEulerAngles angles;
    OxTaitBryan given(1.0, 0.1, -2.0);
    // The assignment yields the given double angles unchanged, not the narrowed values that are
    // stored.
    OxTaitBryan returned = (angles = given);
    EXPECT_EQ(returned, given);
    // The angles are stored single precision, with psi in the first four bytes, so theta reads
    // back as double(0.1f) rather than 0.1.
    EXPECT_EQ(slice(imageOf(angles), 0, 4), (Bytes{0x3F, 0x80, 0, 0}));
    OxTaitBryan read = angles;
    EXPECT_EQ(read.theta(), double(0.1f));
    EXPECT_EQ(read.phi(), -2.0);

    // Beyond the float range: the IEEE round-to-nearest result.
    angles = OxTaitBryan(1e300, -1e300, 3.4028235e38);
    // Narrowing follows round-to-nearest: 1e300 becomes +infinity, -1e300 becomes -infinity, and
    // 3.4028235e38 becomes the largest float.
    read = angles;
    EXPECT_TRUE(std::isinf(read.psi()) && read.psi() > 0);
    EXPECT_TRUE(std::isinf(read.theta()) && read.theta() < 0);
    EXPECT_EQ(read.phi(), double(std::numeric_limits<float>::max()));
    // Both sides of the float limit are checked: -3.4028235e38 narrows to minus the largest float,
    // while the slightly larger 3.4028235677973366e38 narrows to infinity.
    EXPECT_EQ(OxNarrowToFloat(-3.4028235e38), -std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isinf(OxNarrowToFloat(3.4028235677973366e38)));
    EXPECT_EQ(OxNarrowToFloat(0.1), 0.1f);
}

// Element 2 starts at byte 8, so elements are packed four bytes apart with no padding. The
// untouched element 1 is expected to be zero bytes.
TEST(NetFields, WireVectorElementsAreFourBytesApart) {
    OxNet32Vector v;
    v[0] = 1.0f;
    v[2] = -1.0f;
    Bytes image = imageOf(v);
    EXPECT_EQ(slice(image, 0, 4), (Bytes{0x3F, 0x80, 0, 0}));
    EXPECT_EQ(slice(image, 4, 4), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(slice(image, 8, 4), (Bytes{0xBF, 0x80, 0, 0}));
}

// The double vector at offset 1 fills bytes 1 to 24 and the float vector at offset 25 fills bytes
// 25 to 36. The zero bytes at 0 and 37 show that neither write spills past its field.
TEST(NetFields, VectorImagesAtUnalignedOffsets) {
    ByteOrderScope network(1);
    unsigned char buffer[40] = {};
    *reinterpret_cast<OxNetVector64*>(buffer + 1) = OxVector64(1.0, -2.5, 0.0);
    *reinterpret_cast<OxNetVector32*>(buffer + 25) = OxVector64(1.0, 0.1, -1.0);
    Bytes image(buffer, buffer + sizeof buffer);
    EXPECT_EQ(slice(image, 1, 8), (Bytes{0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slice(image, 9, 8), (Bytes{0xC0, 0x04, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slice(image, 25, 4), (Bytes{0x3F, 0x80, 0, 0}));
    EXPECT_EQ(slice(image, 33, 4), (Bytes{0xBF, 0x80, 0, 0}));
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[37], 0);
    EXPECT_EQ(OxVector64(*reinterpret_cast<const OxNetVector64*>(buffer + 1)), OxVector64(1.0, -2.5, 0.0));
    // Writing the float vector from an OxVector64 narrows y, so 0.1 reads back as double(0.1f).
    EXPECT_EQ(OxVector64(*reinterpret_cast<const OxNetVector32*>(buffer + 25)), OxVector64(1.0, double(0.1f), -1.0));
}

// Vectors narrow out-of-range components exactly as the Euler angles do.
TEST(NetFields, SinglePrecisionVectorNarrowsBeyondTheFloatRangeToInfinity) {
    OxNetVector32 wire;
    wire = OxVector64(1e300, -1e300, 3.4028235e38);
    OxVector64 read = wire;
    EXPECT_TRUE(std::isinf(read.x()) && read.x() > 0);
    EXPECT_TRUE(std::isinf(read.y()) && read.y() < 0);
    EXPECT_EQ(read.z(), double(std::numeric_limits<float>::max()));
}

}  // namespace
