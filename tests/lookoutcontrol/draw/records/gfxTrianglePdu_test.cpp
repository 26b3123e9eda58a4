// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxTrianglePdu.h>

#include "gfxTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Layout {
    const char* name;
    int version;
    std::size_t length, firstPoint;
    std::unique_ptr<OxGfxTrianglePduBase> (*make)();
    std::unique_ptr<OxGfxTrianglePduBase> (*receive)(const Bytes&);
};
const Layout layouts[] = {
    {"current", 1, 256, 184, [] { return std::unique_ptr<OxGfxTrianglePduBase>(new OxGfxTrianglePdu); },
     [](const Bytes& b) {
         return std::unique_ptr<OxGfxTrianglePduBase>(new OxGfxTrianglePdu(received(b), nullptr, nullptr));
     }},
    {"version 0", 0, 248, 168, [] { return std::unique_ptr<OxGfxTrianglePduBase>(new OxGfxTrianglePduV0); },
     [](const Bytes& b) {
         return std::unique_ptr<OxGfxTrianglePduBase>(new OxGfxTrianglePduV0(received(b), nullptr, nullptr));
     }},
};

// Each point is written as three 8-byte coordinates, so the points sit at firstPoint, firstPoint +
// 24 and firstPoint + 48 (current layout: 184, 208, 232; version 0: 168, 192, 216), in whichever
// byte order the scope selects.
TEST(GfxTrianglePdu, PointsAtTheirOffsetsInBothByteOrders) {
    for (const Layout& layout : layouts)
        for (bool network : {true, false}) {
            // The scope sets the byte order for this pass only: 1 for network order, 0 for the
            // other.
            ByteOrderScope order(network ? 1 : 0);
            auto pdu = layout.make();
            // The expectation starts from the default record's bytes, so a setter that touched any
            // byte outside the three point slots would show as a difference in the hex comparison.
            Bytes expected = bytesOf(*pdu);
            pdu->setPoint(0, OxVector64(1, 2, 3));
            pdu->setPoint(1, OxVector64(4, 5, 6));
            pdu->setPoint(2, OxVector64(-7.5, 8, 0.125));
            putVector64(expected, layout.firstPoint, 1, 2, 3, network);
            putVector64(expected, layout.firstPoint + 24, 4, 5, 6, network);
            putVector64(expected, layout.firstPoint + 48, -7.5, 8, 0.125, network);
            EXPECT_EQ(hex(bytesOf(*pdu)), hex(expected)) << layout.name << network;
            EXPECT_EQ(pdu->point(2), OxVector64(-7.5, 8, 0.125));
        }
}

// With no byte-order scope the default order is checked: version 0's point 1 is 168 + 24 = 192,
// with x at 192, y at 200 and z at 208.
TEST(GfxTrianglePdu, Version0PointOneAtByte192) {
    OxGfxTrianglePduV0 pdu;
    pdu.setPoint(1, OxVector64(1, 2, 3));
    const Bytes bytes = bytesOf(pdu);
    EXPECT_EQ(slice(bytes, 192, 8), (Bytes{0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slice(bytes, 200, 8), (Bytes{0x40, 0x00, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slice(bytes, 208, 8), (Bytes{0x40, 0x08, 0, 0, 0, 0, 0, 0}));
}

// The indices include both ends of the int range as well as -1 and 3. Each must leave the bytes as
// they were and read back as the zero vector.
TEST(GfxTrianglePdu, IndexOutsideThePointsChangesNothing) {
    for (const Layout& layout : layouts)
        for (int index : {-1, 3, INT_MIN, INT_MAX}) {
            auto pdu = layout.make();
            const Bytes before = bytesOf(*pdu);
            pdu->setPoint(index, OxVector64(1, 2, 3));
            EXPECT_EQ(bytesOf(*pdu), before) << layout.name << index;
            EXPECT_EQ(pdu->point(index), OxVector64()) << layout.name << index;
        }
}

// A received record cut inside point 2 has no point 2.
TEST(GfxTrianglePdu, ShortReceivedRecordHasOnlyThePointsItHolds) {
    // The cut keeps firstPoint + 71 bytes, one byte short of point 2's 24 (current layout: 184 +
    // 71 = 255). Point 1 is still whole, but point 2 must read as zero.
    for (const Layout& layout : layouts) {
        auto sent = layout.make();
        for (int i = 0; i < 3; ++i) sent->setPoint(i, OxVector64(i, i, i));
        Bytes bytes = slice(bytesOf(*sent), 0, layout.firstPoint + 48 + 23);
        fixLength(bytes);
        auto pdu = layout.receive(bytes);
        EXPECT_EQ(pdu->point(1), OxVector64(1, 1, 1)) << layout.name;
        EXPECT_EQ(pdu->point(2), OxVector64()) << layout.name;
        const Bytes before = bytesOf(*pdu);
        // A point the received bytes do not hold cannot be written either.
        pdu->setPoint(2, OxVector64(9, 9, 9));
        EXPECT_EQ(bytesOf(*pdu), before) << layout.name;
        // The dump still reaches point 2, printing a zero location for it.
        OutputCapture capture;
        pdu->printData();
        EXPECT_EQ(capture.dumps.back().label, "location:");
        EXPECT_EQ(capture.dumps.back().value, OxVector64().string().stdString());
    }
}

TEST(GfxTrianglePdu, DumpListsTheThreePoints) {
    OxGfxTrianglePdu pdu;
    pdu.setPoint(1, OxVector64(4, 5, 6));
    OutputCapture capture;
    pdu.printData();
    const std::string zero = OxVector64().string().stdString();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Point:", "1"}, {"location:", zero}, {"Point:", "2"}, {"location:", OxVector64(4, 5, 6).string().stdString()},
        {"Point:", "3"}, {"location:", zero},
    };
    // One more dump than the six expected is required so that first - 1, the dump before the
    // points, is a valid index.
    ASSERT_GE(capture.dumps.size(), expected.size() + 1);
    // The three points are the last six dumps: a "Point:" dump numbered from 1, followed by its
    // "location:".
    const std::size_t first = capture.dumps.size() - expected.size();
    EXPECT_EQ(capture.dumps[first - 1].label, "Rotation");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(capture.dumps[first + i].label, expected[i].first);
        EXPECT_EQ(capture.dumps[first + i].value, expected[i].second);
    }
}

TEST(GfxTrianglePdu, TextRoundTripInSinglePrecision) {
    for (const Layout& layout : layouts) {
        auto pdu = layout.make();
        pdu->setType(OxNetU32(OxGfx3DTriangle));
        pdu->setPoint(0, OxVector64(0.1, 0.2, 0.3));
        pdu->setPoint(2, OxVector64(-1, 2, 1e6));
        pdu->setPattern(OxNetU32(4));
        const std::string text = pdu->string();
        std::istringstream words(text);
        std::string word;
        // 36 words: 19 for the attachment and 8 for the shape, as the truncation tests count them,
        // then 9 point coordinates.
        int count = 0;
        while (words >> word) ++count;
        EXPECT_EQ(count, 36) << text;
        // Points are printed with six decimals. The untouched point 1 shows as three zeros between
        // points 0 and 2.
        EXPECT_NE(text.find(" 0.100000 0.200000 0.300000 0.000000 0.000000 0.000000 -1.000000 2.000000 "
                            "1000000.000000"),
                  std::string::npos)
            << text;

        auto parsed = layout.make();
        parsed->setFromString(text.c_str());
        EXPECT_EQ(uint32_t(parsed->type()), 2552u);
        EXPECT_EQ(uint32_t(parsed->pattern()), 4u);
        // The parser reads coordinates in single precision, so 0.1 comes back as 0.1f. The values
        // -1, 2 and 1e6 are exact in a float and compare equal to the doubles.
        EXPECT_EQ(parsed->point(0), OxVector64(0.1f, 0.2f, 0.3f)) << layout.name;
        EXPECT_EQ(parsed->point(1), OxVector64());
        EXPECT_EQ(parsed->point(2), OxVector64(-1, 2, 1e6));
    }
}

// A text without the points clears them instead of keeping point 0. An extra word supplies only
// point 0's x, leaving y and z at 0.
TEST(GfxTrianglePdu, ParserWithoutThePointsSetsThemTo0) {
    OxGfxTrianglePdu pdu;
    pdu.setPoint(0, OxVector64(1, 2, 3));
    OxGfxPolyObjectPdu shape;
    pdu.setFromString(shape.string());
    EXPECT_EQ(pdu.point(0), OxVector64());
    pdu.setFromString((std::string(shape.string()) + " 7").c_str());
    EXPECT_EQ(pdu.point(0), OxVector64(7, 0, 0));
}

}  // namespace
