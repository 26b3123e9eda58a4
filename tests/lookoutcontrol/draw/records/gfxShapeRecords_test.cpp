// SPDX-License-Identifier: MIT
// The shape fields that the shape, triangle and area records share, in
// both layouts and both byte orders: one typed suite over the six classes.

#include <lookoutcontrol/draw/records/gfxAreaPdu.h>
#include <lookoutcontrol/draw/records/gfxPolyObjectPdu.h>
#include <lookoutcontrol/draw/records/gfxTrianglePdu.h>

#include "gfxTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Where each class keeps what the suite checks, written out as the
// independent check of the records' tables.
template <class Pdu> struct Shape;
// Version-1 layouts keep the flags byte at 38 and the pattern, scale and rotation at 152, 156 and
// 168. Each version-0 layout keeps these fields 12 bytes earlier, at 140, 144 and 156, with its
// flags at 40.
template <> struct Shape<OxGfxPolyObjectPdu> {
    static constexpr int version = 1, length = 180, family = 2540, flags = 38, pattern = 152, scale = 156,
                         rotation = 168, relative0 = 50, relative1 = 51, newRelative = 100;
    // Only the current poly object starts its pattern non-zero and its bytes 50 and 51 at 100.
    static constexpr uint32_t newPattern = 0x00FFFFFF;
};
// In version 0 both relative offsets are 42, so newImage writes that one byte twice.
template <> struct Shape<OxGfxPolyObjectPduV0> {
    static constexpr int version = 0, length = 176, family = 2540, flags = 40, pattern = 140, scale = 144,
                         rotation = 156, relative0 = 42, relative1 = 42, newRelative = 50;
    static constexpr uint32_t newPattern = 0;
};
template <> struct Shape<OxGfxTrianglePdu> {
    static constexpr int version = 1, length = 256, family = 2550, flags = 38, pattern = 152, scale = 156,
                         rotation = 168, relative0 = 50, relative1 = 51, newRelative = 50;
    static constexpr uint32_t newPattern = 0;
};
template <> struct Shape<OxGfxTrianglePduV0> {
    static constexpr int version = 0, length = 248, family = 2550, flags = 40, pattern = 140, scale = 144,
                         rotation = 156, relative0 = 42, relative1 = 42, newRelative = 50;
    static constexpr uint32_t newPattern = 0;
};
template <> struct Shape<OxGfxAreaPdu> {
    static constexpr int version = 1, length = 1080, family = 2553, flags = 38, pattern = 152, scale = 156,
                         rotation = 168, relative0 = 50, relative1 = 51, newRelative = 50;
    static constexpr uint32_t newPattern = 0;
};
template <> struct Shape<OxGfxAreaPduV0> {
    static constexpr int version = 0, length = 560, family = 2553, flags = 40, pattern = 140, scale = 144,
                         rotation = 156, relative0 = 42, relative1 = 42, newRelative = 50;
    static constexpr uint32_t newPattern = 0;
};

// The bytes of a new record of the class built without a holder.
template <class Pdu>
Bytes newImage(bool network = true) {
    using S = Shape<Pdu>;
    // Starts from the bare layout image for the length, family and version, then adds the starting
    // values that a record built without a holder writes.
    Bytes bytes = newLayoutImage(S::length, S::family, S::version, network);
    bytes[S::relative0] = S::newRelative;
    bytes[S::relative1] = S::newRelative;
    putU32(bytes, S::pattern, S::newPattern, network);
    return bytes;
}

// Fixes the length field first, then builds the record from the bytes, passing null for its two
// other arguments.
template <class Pdu>
std::unique_ptr<Pdu> receive(Bytes bytes, bool network = true) {
    fixLength(bytes, network);
    return std::make_unique<Pdu>(received(bytes), nullptr, nullptr);
}

// Counts the whitespace-separated words of a text form.
int fieldCount(const std::string& text) {
    std::istringstream words(text);
    int count = 0;
    for (std::string word; words >> word;) ++count;
    return count;
}

// An empty fixture, so each typed test below runs once for each of the six record classes.
template <class Pdu>
class ShapeRecord : public ::testing::Test {};
using ShapeRecords = ::testing::Types<OxGfxPolyObjectPdu, OxGfxPolyObjectPduV0, OxGfxTrianglePdu,
                                      OxGfxTrianglePduV0, OxGfxAreaPdu, OxGfxAreaPduV0>;
TYPED_TEST_SUITE(ShapeRecord, ShapeRecords);

// A default-built record matches newImage in both byte orders and reads the starting pattern, no
// fill, and zero scale and rotation.
TYPED_TEST(ShapeRecord, NewRecordInBothByteOrders) {
    using S = Shape<TypeParam>;
    for (bool network : {true, false}) {
        ByteOrderScope order(network ? 1 : 0);
        TypeParam pdu;
        EXPECT_EQ(hex(bytesOf(pdu)), hex(newImage<TypeParam>(network))) << network;
        EXPECT_EQ(pdu.paramVersion(), S::version);
        EXPECT_EQ(uint32_t(pdu.pattern()), S::newPattern);
        EXPECT_FALSE(pdu.fill());
        EXPECT_EQ(pdu.scale(), OxVector64(0, 0, 0));
        EXPECT_EQ(pdu.rotation(), OxTaitBryan(0, 0, 0));
    }
}

// Built on a placeholder, the record uses the caller's storage as its bytes and gets only the
// layout image, without the relative bytes or pattern that newImage adds.
TYPED_TEST(ShapeRecord, AHolderGetsNoDefaults) {
    using S = Shape<TypeParam>;
    std::vector<unsigned char> storage(S::length);
    OxBufferPlaceHolder holder(storage.data(), int(storage.size()));
    TypeParam pdu(&holder);
    EXPECT_EQ(pdu.packet(), storage.data());
    EXPECT_EQ(hex(bytesOf(pdu)), hex(newLayoutImage(S::length, S::family, S::version)));
}

TYPED_TEST(ShapeRecord, ShapeFieldsAtTheirOffsetsInBothByteOrders) {
    using S = Shape<TypeParam>;
    for (bool network : {true, false}) {
        ByteOrderScope order(network ? 1 : 0);
        TypeParam pdu;
        pdu.setFill(true);
        pdu.setPattern(OxNetU32(0x01020304));
        pdu.setScale(OxVector64(1.5, -2, 0.25));
        pdu.setRotation(OxTaitBryan(0.5, -1, 2));
        Bytes expected = newImage<TypeParam>(network);
        // Fill is bit 0x40 of the flags byte; scale and rotation are each stored as three 32-bit
        // floats.
        expected[S::flags] = 0x40;
        putU32(expected, S::pattern, 0x01020304, network);
        putVector32(expected, S::scale, 1.5f, -2.0f, 0.25f, network);
        putVector32(expected, S::rotation, 0.5f, -1.0f, 2.0f, network);
        EXPECT_EQ(hex(bytesOf(pdu)), hex(expected)) << network;
        EXPECT_TRUE(pdu.fill());
        EXPECT_EQ(uint32_t(pdu.pattern()), 0x01020304u);
        EXPECT_EQ(pdu.scale(), OxVector64(1.5, -2, 0.25));
        EXPECT_EQ(pdu.rotation(), OxTaitBryan(0.5, -1, 2));
    }
}

// The flashing bit 0x04 shares the flags byte with fill, so 0x44 drops back to 0x04 and flashing
// still reads true.
TYPED_TEST(ShapeRecord, FillKeepsTheOtherFlags) {
    using S = Shape<TypeParam>;
    TypeParam pdu;
    pdu.setFlashing(true);
    pdu.setFill(true);
    EXPECT_EQ(bytesOf(pdu)[S::flags], 0x44);
    pdu.setFill(false);
    EXPECT_EQ(bytesOf(pdu)[S::flags], 0x04);
    EXPECT_TRUE(pdu.flashing());
}

// Values pass through float: 1.1 comes back as 1.100000023841858, ±1e39 lies beyond the float
// range and reads as ±infinity, NaN stays NaN, the float maximum is kept and 0.1 reads as
// float(0.1).
TYPED_TEST(ShapeRecord, ScaleAndRotationAreSinglePrecision) {
    TypeParam pdu;
    pdu.setScale(OxVector64(1.1, 1e39, -1e39));
    EXPECT_EQ(pdu.scale().x(), 1.100000023841858);
    EXPECT_EQ(pdu.scale().y(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(pdu.scale().z(), -std::numeric_limits<double>::infinity());
    pdu.setRotation(OxTaitBryan(std::nan(""), 3.4028235e38, 0.1));
    EXPECT_TRUE(std::isnan(pdu.rotation().psi()));
    EXPECT_EQ(pdu.rotation().theta(), double(std::numeric_limits<float>::max()));
    EXPECT_EQ(pdu.rotation().phi(), double(0.1f));
}

// Received with code 11 at 26, the record reports its class's family, and its bytes equal the sent
// ones, so the family code is written back at 26.
TYPED_TEST(ShapeRecord, ReceivedRecordTakesTheFamilyCode) {
    using S = Shape<TypeParam>;
    TypeParam sent;
    sent.setPattern(OxNetU32(9));
    Bytes bytes = bytesOf(sent);
    putU16(bytes, 26, 11);
    auto pdu = receive<TypeParam>(bytes);
    EXPECT_EQ(pdu->viewerCommand(), S::family);
    EXPECT_EQ(hex(bytesOf(*pdu)), hex(bytesOf(sent)));
}

// The base-class dump ends with Fill, Pattern, Scale and Rotation, and the scale value is the
// vector's own text form.
TYPED_TEST(ShapeRecord, DumpEndsWithTheShapeFields) {
    TypeParam pdu;
    pdu.setFill(true);
    pdu.setPattern(OxNetU32(0xABCD));
    pdu.setScale(OxVector64(1, 2, 3));
    OutputCapture capture;
    pdu.OxGfxPolyObjectPduBase::printData();
    ASSERT_GE(capture.dumps.size(), 4u);
    const std::size_t n = capture.dumps.size();
    EXPECT_EQ(capture.dumps[n - 4].label, "Fill");
    EXPECT_EQ(capture.dumps[n - 3].label, "Pattern");
    EXPECT_EQ(capture.dumps[n - 2].label, "Scale");
    EXPECT_EQ(capture.dumps[n - 2].value, OxVector64(1, 2, 3).string().stdString());
    EXPECT_EQ(capture.dumps[n - 1].label, "Rotation");
}

// The text form is the 19 attachment fields followed by pattern, fill, three scale and three
// rotation values, 27 words in all, and parsing it restores every shape field.
TYPED_TEST(ShapeRecord, TextFormCarriesTheShapeFields) {
    TypeParam pdu;
    pdu.setObjectId(OxNetU32(12));
    pdu.setFill(true);
    pdu.setPattern(OxNetU32(77));
    pdu.setScale(OxVector64(1.1, 2, 3));
    pdu.setRotation(OxTaitBryan(0.5, 0.25, 90));
    const std::string text = pdu.OxGfxPolyObjectPduBase::string();
    EXPECT_EQ(fieldCount(text), 27);
    // Angles print as they were set, 90 as 90.000000, with no change of units.
    EXPECT_NE(text.find(" 77 1 1.100000 2.000000 3.000000 0.500000 0.250000 90.000000"), std::string::npos) << text;

    TypeParam parsed;
    parsed.OxGfxPolyObjectPduBase::setFromString(text.c_str());
    EXPECT_EQ(uint32_t(parsed.objectId()), 12u);
    EXPECT_TRUE(parsed.fill());
    EXPECT_EQ(uint32_t(parsed.pattern()), 77u);
    EXPECT_EQ(parsed.scale(), pdu.scale());
    EXPECT_EQ(parsed.rotation(), pdu.rotation());
}

// The shape's fields that a text does not supply, all of them or those
// after the text's end, are 0.
TYPED_TEST(ShapeRecord, ParserOfAShortText) {
    TypeParam pdu;
    pdu.setPattern(OxNetU32(5));
    pdu.setScale(OxVector64(1, 1, 1));
    // These thirteen fields end before the colour part, so pattern and scale are reset to 0 rather
    // than kept.
    pdu.OxGfxPolyObjectPduBase::setFromString("1 2541 0 0 0 0 0 0 0 0:0:0 0:0:0 0 0");
    EXPECT_EQ(uint32_t(pdu.pattern()), 0u);
    EXPECT_EQ(pdu.scale(), OxVector64());
    // Pattern 9, fill 1 and scale x 2.5 are given; the scale's y and z and the rotation, missing
    // from the text, read 0.
    pdu.OxGfxPolyObjectPduBase::setFromString("1 2541 0 0 0 0 0 0 0 0:0:0 0:0:0 0 0 50 1 2 3 4 0 9 1 2.5");
    EXPECT_EQ(uint32_t(pdu.pattern()), 9u);
    EXPECT_TRUE(pdu.fill());
    EXPECT_EQ(pdu.scale(), OxVector64(2.5, 0, 0));
    // A null or empty text is accepted too.
    pdu.OxGfxPolyObjectPduBase::setFromString(nullptr);
    pdu.OxGfxPolyObjectPduBase::setFromString("");
}

// A layout version other than 1 behind the marker places the fields at
// the version-0 offsets.
TYPED_TEST(ShapeRecord, OtherVersionsUseTheVersion0Offsets) {
    TypeParam sent;
    Bytes bytes = bytesOf(sent);
    putU32(bytes, 32, 0x600DF00D);
    putU16(bytes, 36, 7);
    auto pdu = receive<TypeParam>(bytes);
    // The version reads 7 as sent, and pattern and fill land at 140 and 40 even in a version-1
    // class.
    EXPECT_EQ(pdu->paramVersion(), 7);
    pdu->setPattern(OxNetU32(0x0A0B0C0D));
    pdu->setFill(true);
    EXPECT_EQ(slice(bytesOf(*pdu), 140, 4), (Bytes{0x0A, 0x0B, 0x0C, 0x0D}));
    EXPECT_EQ(bytesOf(*pdu)[40], 0x40);
}

// Bytes cut short: fields that are not wholly present read neutral and are
// not written; the dump, text form and parser stay inside the bytes.
TYPED_TEST(ShapeRecord, ShortReceivedRecords) {
    using S = Shape<TypeParam>;
    TypeParam full;
    full.setPattern(OxNetU32(3));
    full.setScale(OxVector64(1, 2, 3));
    full.setRotation(OxTaitBryan(4, 5, 6));
    full.setFill(true);
    const Bytes sent = bytesOf(full);
    // The cuts fall inside the header, around the flags byte at 38 to 41, at and just past the
    // pattern, and one byte short of a whole scale or rotation.
    const std::size_t cuts[] = {12, 38, 40, 41, 100, std::size_t(S::pattern), std::size_t(S::pattern) + 4,
                                std::size_t(S::scale) + 11, std::size_t(S::rotation) + 11};
    for (std::size_t cut : cuts) {
        auto pdu = receive<TypeParam>(slice(sent, 0, cut));
        // A field reads its sent value only when all its bytes are present; no cut holds the whole
        // rotation, so it reads zero in every case.
        const bool hasPattern = cut >= std::size_t(S::pattern) + 4;
        const bool hasScale = cut >= std::size_t(S::scale) + 12;
        EXPECT_EQ(uint32_t(pdu->pattern()), hasPattern ? 3u : 0u) << cut;
        EXPECT_EQ(pdu->scale(), hasScale ? OxVector64(1, 2, 3) : OxVector64()) << cut;
        EXPECT_EQ(pdu->rotation(), OxTaitBryan()) << cut;
        const Bytes before = bytesOf(*pdu);
        pdu->setRotation(OxTaitBryan(1, 1, 1));
        // Writes are tried only on the fields that are cut, and none may change a byte.
        if (!hasPattern) pdu->setPattern(OxNetU32(8));
        if (!hasScale) pdu->setScale(OxVector64(8, 8, 8));
        EXPECT_EQ(hex(bytesOf(*pdu)), hex(before)) << cut;
        OutputCapture capture;
        pdu->printData();
        std::string text = pdu->string();
        pdu->setFromString(text.c_str());
        // The dump, text form and parser run on each cut record, and its length stays at the cut.
        EXPECT_EQ(pdu->length(), int(cut));
    }
}

}  // namespace
