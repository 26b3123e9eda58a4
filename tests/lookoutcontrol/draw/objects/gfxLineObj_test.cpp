// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/gfxRemoteDrawer.h>
#include <lookoutcontrol/draw/objects/gfxLine2DObj.h>
#include <lookoutcontrol/draw/objects/gfxLine3DObj.h>

#include <ts/exception.h>

#include "gfxTestSupport.h"
#include "loopback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using Segment = OxGfxLineSegment;

// A 2D line with identifier 9 from (0.25, 0.5) to (0.75, 0.5): red, lightning style with an arrow
// at the end, thickness 2, pattern 0xF0F0A5A5, flashing. Only the segment count and the ends vary
// between tests.
OxGfxLine2DObject line2D(int segments, OxGfxVector2D start = {0.25, 0.5}, OxGfxVector2D end = {0.75, 0.5}) {
    return OxGfxLine2DObject(9, start, end, segments, OxGfxColor::OxGfxRed, Segment::OxGfxSegmentLightning,
                             Segment::OxGfxSegmentArrowEnd, 2, 0xF0F0A5A5, true);
}

// A 3D line with identifier 4, offset (1, 2, 3), blue, straight, no arrow, thickness 1 and pattern
// 0xFFFFFFFF. Its record shows no flashing and the line-of-sight byte set.
OxGfxLine3DObject line3D(OxGfx3DAttachPoint start, OxGfx3DAttachPoint end, int segments = 1) {
    return OxGfxLine3DObject(4, start, end, segments, OxVector64(1, 2, 3), OxGfxColor::OxGfxBlue,
                             Segment::OxGfxSegmentStraight, Segment::OxGfxSegmentNoArrow, 1, 0xFFFFFFFF, false, true,
                             false);
}

// The record of line2D(3), written out byte by byte.
Bytes threeSegmentImage() {
    // 208 bytes is the 160-byte line part plus three 16-byte segments (160 + 3 × 16).
    Bytes bytes = newRecordImage(208, 2520);
    putMarker(bytes);
    bytes[38] = 0x04;  // flashing
    putU32(bytes, 40, 9);
    putU32(bytes, 44, 2521);
    bytes[48] = 1;  // two screen positions
    // Both relative locations hold 50 for screen ends.
    bytes[50] = 50, bytes[51] = 50;
    // A screen coordinate v is written as (2v − 1) × 100 in a signed byte and read back divided by
    // 100. So 0.25 gives −0.5, 0.75 gives 0.5, and y 0.5 gives 0.
    putVector64(bytes, 80, -0.5, 0, 0);
    putVector64(bytes, 104, 0.5, 0, 0);
    // The segment count sits at 152.
    putU32(bytes, 152, 3);
    for (std::size_t i = 0; i < 3; ++i) {
        // Segment i starts at 160 + 16i: four colour bytes, then pattern, thickness, a style byte
        // and a percentage byte.
        const std::size_t at = 160 + 16 * i;
        bytes[at] = 255, bytes[at + 3] = 255;
        putU32(bytes, at + 4, 0xF0F0A5A5);
        putU32(bytes, at + 8, 2);
        bytes[at + 12] = 0x09;  // lightning, arrow at the end
        // 33 is each of the three segments' equal share, 100 / 3 truncated to whole percent.
        bytes[at + 13] = 33;
    }
    return bytes;
}

// The three segments share the line equally, 1/3 each, and each carries the line's colour.
TEST(GfxLine2DObject, RecordOfANewLine) {
    OxGfxLine2DObject line = line2D(3);
    EXPECT_EQ(hex(bytesOf(*line.pdu())), hex(threeSegmentImage()));
    EXPECT_DOUBLE_EQ(line.percentage(2), 1.0 / 3);
    EXPECT_EQ(line.color(1), OxGfxColor::OxGfxRed);
}

// Setters change only the object, so the record stays the three-segment image until updatePdu.
// Raising the count to 4 keeps the existing segments' values (percentage 1/3) and gives the new
// segment defaults: white, thickness 1, pattern all ones, percentage 1.0.
TEST(GfxLine2DObject, ChangesReachTheRecordAtUpdate) {
    OxGfxLine2DObject line = line2D(3);
    line.setNumSegments(4);
    line.setFlashing(false);
    line.setStartPosition(OxGfxVector2D(0.123, 1.2));
    EXPECT_EQ(hex(bytesOf(*line.pdu())), hex(threeSegmentImage()));
    EXPECT_DOUBLE_EQ(line.percentage(0), 1.0 / 3);
    EXPECT_EQ(line.color(3), OxGfxColor::OxGfxWhite);
    EXPECT_EQ(line.thickness(3), 1u);
    EXPECT_EQ(line.pattern(3), 0xFFFFFFFFu);
    EXPECT_EQ(line.percentage(3), 1.0);
    line.updatePdu();
    Bytes expected = threeSegmentImage();
    // One more 16-byte segment: 208 + 16 = 224 bytes.
    expected.resize(224);
    fixLength(expected);
    expected[38] = 0;
    // For the start (0.123, 1.2), x is 2 × 0.123 − 1 = −0.754, which gives −75 and reads back as
    // −0.75. y is 2 × 1.2 − 1 = 1.4, which gives 140; that wraps in a signed byte to −116, which
    // reads as −1.16.
    putVector64(expected, 80, -0.75, -1.16, 0);
    putU32(expected, 152, 4);
    expected[208] = 255, expected[209] = 255, expected[210] = 255, expected[211] = 255;
    putU32(expected, 212, 0xFFFFFFFF);
    putU32(expected, 216, 1);
    // The new segment's percentage 1.0 is written as 100.
    expected[221] = 100;
    EXPECT_EQ(hex(bytesOf(*line.pdu())), hex(expected));
}

// Each case changes segment 0 of a one-segment line and checks the record bytes at an offset after
// updatePdu. Style and arrow share byte 172: lightning is 0x08, double arrow 0x03, and the
// out-of-range values 5 and 7 write 0. Thickness 300 keeps only its low byte (44) in the 32-bit
// field. Percentages become whole percent (0.999 gives 99; 2.56 and NaN give 0). Colour channel
// 263 keeps 7, and the reference that color(0) returns reaches the record.
TEST(GfxLine2DObject, SegmentValuesOnTheWire) {
    struct Case { const char* name; void (*change)(OxGfxLine2DObject&); std::size_t at; Bytes wire; };
    const Case cases[] = {
        {"style 1", [](OxGfxLine2DObject& l) { l.setLineStyle(Segment::OxGfxSegmentLightning, 0); }, 172, {0x08}},
        {"style 5", [](OxGfxLine2DObject& l) { l.setLineStyle(Segment::OxGfxSegmentStyle(5), 0); }, 172, {0x00}},
        {"arrow 3", [](OxGfxLine2DObject& l) { l.setArrowStyle(Segment::OxGfxSegmentArrowDouble, 0); }, 172, {0x03}},
        {"arrow 7", [](OxGfxLine2DObject& l) { l.setArrowStyle(Segment::OxGfxSegmentArrowStyle(7), 0); }, 172,
         {0x00}},
        {"thickness 300", [](OxGfxLine2DObject& l) { l.setThickness(300, 0); }, 168, {0, 0, 0, 44}},
        {"percentage 2.56", [](OxGfxLine2DObject& l) { l.setPercentage(2.56, 0); }, 173, {0}},
        {"percentage 0.999", [](OxGfxLine2DObject& l) { l.setPercentage(0.999, 0); }, 173, {99}},
        {"percentage not a number", [](OxGfxLine2DObject& l) { l.setPercentage(std::nan(""), 0); }, 173, {0}},
        {"colour", [](OxGfxLine2DObject& l) { l.setColor(OxGfxColor(256 + 7, 8, 9, 10), 0); }, 160, {7, 8, 9, 10}},
        {"colour by reference", [](OxGfxLine2DObject& l) { l.color(0).setBlue(77); }, 162, {77}},
        {"pattern", [](OxGfxLine2DObject& l) { l.setPattern(0x01020304, 0); }, 164, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        OxGfxVector2D end = OxGfxVector2D::ones();  // the end is taken by modifiable reference
        OxGfxLine2DObject line(1, OxGfxVector2D(), end, 1, OxGfxColor(), Segment::OxGfxSegmentStraight,
                               Segment::OxGfxSegmentNoArrow, 1, 0, false);
        c.change(line);
        line.updatePdu();
        EXPECT_EQ(slice(bytesOf(*line.pdu()), c.at, c.wire.size()), c.wire) << c.name;
    }
}

// The record's count is one byte, so 256 writes 0 and 300 writes 44, and the record length follows
// that byte: 160 + 44 × 16 = 864. The object itself keeps 256 or 300, and a negative count becomes
// 0 in both.
TEST(GfxLine2DObject, SegmentCountsBeyondOneByte) {
    struct Case { int segments; uint8_t count; int length; };
    const Case cases[] = {{0, 0, 160}, {256, 0, 160}, {300, 44, 160 + 44 * 16}, {-5, 0, 160}};
    for (const Case& c : cases) {
        OxGfxLine2DObject line = line2D(c.segments);
        OxGfxLinePdu& record = *static_cast<OxGfxLinePdu*>(line.pdu());
        EXPECT_EQ(record.numSegments(), c.count) << c.segments;
        EXPECT_EQ(record.length(), c.length) << c.segments;
        EXPECT_EQ(line.numSegments(), c.segments < 0 ? 0 : c.segments);
    }
    OxGfxLine2DObject line = line2D(300);
    // With 300 segments each gets a third of a percent, which whole-percent storage writes as 0.
    EXPECT_EQ(static_cast<OxGfxLinePdu*>(line.pdu())->percentage(43), 0);  // 100/300 of the line
}

// Indexes −1, 2 (equal to the count) and 1000 are ignored by the setters and by setPduColor and
// setPduPercentage, and the value getters return defaults for them. Only the non-const
// color(index), which hands out a modifiable reference, throws OxException instead.
TEST(GfxLine2DObject, BadSegmentIndexes) {
    OxGfxLine2DObject line = line2D(2);
    const OxGfxLine2DObject& constant = line;
    for (int index : {-1, 2, 1000}) {
        line.setColor(OxGfxColor::OxGfxGreen, index);
        line.setPattern(1, index);
        line.setThickness(1, index);
        line.setPercentage(1, index);
        line.setLineStyle(Segment::OxGfxSegmentLightning, index);
        line.setArrowStyle(Segment::OxGfxSegmentArrowDouble, index);
        EXPECT_EQ(constant.color(index), OxGfxColor());
        EXPECT_EQ(line.pattern(index), 0u);
        EXPECT_EQ(line.thickness(index), 0u);
        EXPECT_EQ(line.percentage(index), 0.0);
        EXPECT_EQ(line.lineStyle(index), Segment::OxGfxSegmentStraight);
        EXPECT_EQ(line.arrowStyle(index), Segment::OxGfxSegmentNoArrow);
        line.setPduColor(index);
        line.setPduPercentage(index);
        try {
            line.color(index);
            ADD_FAILURE() << index;
        } catch (const OxException& e) {
            EXPECT_STREQ(e.what(), "OxException: Invalid segment index");
        }
    }
    EXPECT_EQ(line.numSegments(), 2);
    // A negative count is clamped to 0.
    line.setNumSegments(-3);
    EXPECT_EQ(line.numSegments(), 0);
}

// The copy has its own record: its flashing byte 38 and the original's identifier bytes 40 to 43
// change independently. setId reaches the record at once. After self-assignment the copy's record
// is unchanged, and assignment then copies the line's record byte for byte.
TEST(GfxLine2DObject, CopiesOwnTheirRecords) {
    OxGfxLine2DObject line = line2D(1);
    OxGfxLine2DObject copy(line);
    copy.setFlashing(false);
    copy.updatePdu();
    EXPECT_EQ(bytesOf(*line.pdu())[38], 0x04);
    EXPECT_EQ(bytesOf(*copy.pdu())[38], 0x00);
    line.setId(7);
    EXPECT_EQ(slice(bytesOf(*line.pdu()), 40, 4), (Bytes{0, 0, 0, 7}));
    EXPECT_EQ(slice(bytesOf(*copy.pdu()), 40, 4), (Bytes{0, 0, 0, 9}));
    assignToItself(copy);
    EXPECT_EQ(bytesOf(*copy.pdu())[38], 0x00);
    copy = line;
    EXPECT_EQ(bytesOf(*copy.pdu()), bytesOf(*line.pdu()));
}

// The start is entity (1, 2, 3) and the end is object 12 at 50 percent, giving attachment type 8.
// The entity goes at 56, the object identifier at 72 and the offset at 128, with both relative
// bytes at 50. The blue segment is written as 0, 0, 255, 255 from 160.
TEST(GfxLine3DObject, RecordOfANewLine) {
    OxGfxLine3DObject line = line3D(OxGfx3DAttachPoint(OxEntityIdentifier(1, 2, 3)), OxGfx3DAttachPoint(12, 50));
    Bytes expected = newRecordImage(176, 2520);
    putMarker(expected);
    putU32(expected, 40, 4);
    putU32(expected, 44, 2522);
    expected[48] = 8;  // entity to object
    expected[50] = 50, expected[51] = 50;
    putEntity(expected, 56, 1, 2, 3);
    putU32(expected, 72, 12);
    putVector64(expected, 128, 1, 2, 3);
    putU32(expected, 152, 1);
    expected[156] = 1;  // check line of sight
    expected[160] = 0, expected[162] = 255, expected[163] = 255;
    putU32(expected, 164, 0xFFFFFFFF);
    putU32(expected, 168, 1);
    expected[173] = 100;
    EXPECT_EQ(hex(bytesOf(*line.pdu())), hex(expected));
}

// Byte 48 holds the pair's attachment type. For lines an end attached nowhere is written as a
// location at the origin, so nowhere-to-nowhere gives 1 and entity-to-nowhere gives 4. An object
// end's percentage fills its relative byte, where 256.5 wraps to 0; the other ends keep 50. The
// origin pair leaves bytes 80 to 127 all zero.
TEST(GfxLine3DObject, Attachments) {
    struct Case { OxGfx3DAttachPoint start, end; int type; uint8_t relative0, relative1; };
    const Case cases[] = {
        {OxGfx3DAttachPoint(), OxGfx3DAttachPoint(), 1, 50, 50},
        {OxGfx3DAttachPoint(12, 30), OxGfx3DAttachPoint(OxVector64(1, 1, 1)), 5, 30, 50},
        {OxGfx3DAttachPoint(OxVector64(1, 1, 1)), OxGfx3DAttachPoint(5, 256.5), 7, 50, 0},
        {OxGfx3DAttachPoint(OxEntityIdentifier(1, 1, 1)), OxGfx3DAttachPoint(), 4, 50, 50},
    };
    for (const Case& c : cases) {
        OxGfxLine3DObject line = line3D(c.start, c.end);
        const Bytes bytes = bytesOf(*line.pdu());
        EXPECT_EQ(bytes[48], c.type);
        EXPECT_EQ(bytes[50], c.relative0) << c.type;
        EXPECT_EQ(bytes[51], c.relative1) << c.type;
    }
    OxGfxLine3DObject origin = line3D(OxGfx3DAttachPoint(), OxGfx3DAttachPoint());
    EXPECT_EQ(slice(bytesOf(*origin.pdu()), 80, 48), Bytes(48, 0));
}

// Flags, offset and the end attachment wait for updatePdu: before it, byte 38 is still 0. After
// it, flashing is 0x04, line of sight 0, projected 1, and type 6 is written for nowhere to entity.
TEST(GfxLine3DObject, FlagsAndOffsetFollowAtUpdate) {
    OxGfxLine3DObject line = line3D(OxGfx3DAttachPoint(), OxGfx3DAttachPoint());
    line.setFlashing(true);
    line.setCheckLos(false);
    line.setProjected(true);
    line.enuOffset() = OxVector64(0, 0, 10);
    line.endAttachment().setEntityId(OxEntityIdentifier(7, 7, 7));
    Bytes before = bytesOf(*line.pdu());
    EXPECT_EQ(before[38], 0);
    line.updatePdu();
    const Bytes after = bytesOf(*line.pdu());
    EXPECT_EQ(after[38], 0x04);
    EXPECT_EQ(after[156], 0);
    EXPECT_EQ(after[157], 1);
    EXPECT_EQ(after[48], 6);
    Bytes offset(24);
    putVector64(offset, 0, 0, 0, 10);
    EXPECT_EQ(slice(after, 128, 24), offset);
    EXPECT_TRUE(line.projected());
    EXPECT_EQ(line.endAttachment().attachmentType(), OxGfx3DAttachEntity);
}

// Lines drawn through the remote drawer reach another connection byte for byte.
TEST(GfxLineObjectLoopback, LinesReachAnotherConnection) {
    LoopbackExercise exercise;
    ASSERT_TRUE(exercise.good());
    LoopbackReceiver& receiver = exercise.receiver;
    Bytes flat = threeSegmentImage();
    putEntity(flat, 18, 3, 9, 0);  // the drawer's sender identifier
    Bytes spatial;
    {
        // The drawer sends each line as it is added, and the 3D record is captured right then.
        // remove hands each object back, and the test deletes it.
        OxLookoutRemoteDrawer drawer(&exercise.connection, OxEntityIdentifier(1, 1, 1), 1);
        auto* line = new OxGfxLine2DObject(line2D(3));
        drawer.add(line);
        auto* line3 = new OxGfxLine3DObject(line3D(OxGfx3DAttachPoint(12, 30), OxGfx3DAttachPoint(), 2));
        drawer.add(line3);
        spatial = bytesOf(*line3->pdu());
        delete drawer.remove(4);
        delete drawer.remove(9);
    }
    // Four records are awaited; only the first two, the added lines, are compared.
    ASSERT_TRUE(receiver.waitFor(4));
    EXPECT_EQ(hex(receiver.received[0]), hex(flat));
    EXPECT_EQ(hex(receiver.received[1]), hex(spatial));
    // The object start at 30 percent with a nowhere end gives type 5, the same as object to
    // location.
    EXPECT_EQ(receiver.received[1][48], 5);
    // The sender stamp at 18 is 3, 9, 0 as three 16-bit values.
    EXPECT_EQ(slice(receiver.received[1], 18, 6), (Bytes{0, 3, 0, 9, 0, 0}));
}

}  // namespace
