// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxLinePdu.h>

#include "gfxTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Line = OxGfxLinePdu;

// Fixes the length field of the given bytes in the chosen byte order, then builds the record from
// them with the received-bytes constructor, passing null for its two other arguments.
template <class Pdu>
std::unique_ptr<Pdu> receiveAs(Bytes bytes, bool network = true) {
    fixLength(bytes, network);
    return std::make_unique<Pdu>(received(bytes), nullptr, nullptr);
}

// Each default-built record is compared byte for byte with a hand-built image, once per byte
// order. The current line is 176 bytes: its 160-byte fixed part is followed by one 16-byte segment
// record.
TEST(GfxLinePdu, NewRecords) {
    for (bool network : {true, false}) {
        // The expected images below are written with the same network flag that this scope is
        // given, so each layout is checked in both orders.
        ByteOrderScope order(network ? 1 : 0);
        Line current;
        Bytes expected = newRecordImage(176, 2520);
        fixLength(expected, network);
        putU16(expected, 26, 2520, network);
        // Only the current layout carries the marker at 32 and layout version 1 at 36; neither
        // version-0 image below has them.
        putU32(expected, 32, 0x600DF00D, network);
        putU16(expected, 36, 1, network);
        // The current layout starts bytes 50 and 51 at 50, where both version-0 images start the
        // single byte 42 at 100.
        expected[50] = 50;
        expected[51] = 50;
        // The 32-bit segment count sits at 152; a new current line holds one segment.
        putU32(expected, 152, 1, network);
        expected[173] = 100;  // segment 0's percentage
        EXPECT_EQ(hex(bytesOf(current)), hex(expected)) << network;

        // A single version-0 line has no segment records: its 156 bytes hold everything, and it
        // keeps family 2520.
        OxGfxLinePduV0 single;
        expected = newRecordImage(156, 2520);
        fixLength(expected, network);
        putU16(expected, 26, 2520, network);
        expected[42] = 100;
        EXPECT_EQ(hex(bytesOf(single)), hex(expected)) << network;

        // A new segmented version-0 line ends at 152, where its segment records would begin, and
        // carries family 2530.
        OxGfxSegmentedLinePduV0 segmented;
        expected = newRecordImage(152, 2530);
        fixLength(expected, network);
        putU16(expected, 26, 2530, network);
        expected[42] = 100;
        EXPECT_EQ(hex(bytesOf(segmented)), hex(expected)) << network;
    }
}

// The segment records of the current layout (from 160) and of the segmented
// version-0 line (from 152), in both byte orders.
TEST(GfxLinePdu, SegmentRecords) {
    // count is the offset of the 32-bit segment count and first the offset of segment 0; each
    // segment record is 16 bytes.
    struct Case { const char* name; std::function<std::unique_ptr<Line>()> make; std::size_t count, first; };
    const Case cases[] = {
        {"current", [] { return std::make_unique<Line>(); }, 152, 160},
        {"segmented version 0",
         [] {
             // With type 0 this class reads as a single line (see
             // SegmentedVersion0LineIsTakenByItsType), so a segmented type is set first for the
             // segment methods to act on the records from 152.
             std::unique_ptr<Line> line = std::make_unique<OxGfxSegmentedLinePduV0>();
             line->setType(OxNetU32(2532));
             return line;
         },
         140, 152},
    };
    for (const Case& c : cases)
        for (bool network : {true, false}) {
            ByteOrderScope order(network ? 1 : 0);
            auto line = c.make();
            line->setNumSegments(3);
            const Bytes before = bytesOf(*line);
            // Three segments make the record first + 3 × 16 bytes: 208 for the current layout and
            // 200 for the segmented version-0 line.
            ASSERT_EQ(before.size(), c.first + 48) << c.name;
            const unsigned char rgba[4] = {1, 2, 3, 4};
            line->setColor(1, rgba);
            line->setPattern(1, OxNetU32(0xF0F0A5A5));
            line->setThickness(1, 7);
            line->setArrowStyle(1, Line::OxGfxStyleArrowStart);
            line->setAppearance(1, Line::OxGfxLineAppearanceLightning);
            line->setPercentage(1, 40);
            Bytes expected = before;
            // Segment 1 starts 16 bytes past segment 0. Inside a segment the colour takes bytes 0
            // to 3, the pattern 4 to 7, the thickness 8 to 11, the style bits 12 and the
            // percentage 13.
            const std::size_t at = c.first + 16;
            expected[at] = 1, expected[at + 1] = 2, expected[at + 2] = 3, expected[at + 3] = 4;
            putU32(expected, at + 4, 0xF0F0A5A5, network);
            putU32(expected, at + 8, 7, network);
            // 0x0A is the lightning appearance 0x08 plus arrow start 0x02 in the low bits, the
            // same split that StyleBitsAreReadModifyWrite checks.
            expected[at + 12] = 0x0A;
            expected[at + 13] = 40;
            EXPECT_EQ(hex(bytesOf(*line)), hex(expected)) << c.name << network;
            Bytes count(4);
            putU32(count, 0, 3, network);
            // The count that setNumSegments wrote is read back as a 32-bit value at the layout's
            // count offset, in this pass's byte order.
            EXPECT_EQ(slice(bytesOf(*line), c.count, 4), count) << c.name;

            EXPECT_EQ(line->numSegments(), 3);
            EXPECT_EQ(Bytes(line->color(1), line->color(1) + 4), (Bytes{1, 2, 3, 4}));
            EXPECT_EQ(uint32_t(line->pattern(1)), 0xF0F0A5A5u);
            EXPECT_EQ(line->thickness(1), 7);
            EXPECT_EQ(line->arrowStyle(1), Line::OxGfxStyleArrowStart);
            EXPECT_EQ(line->appearance(1), Line::OxGfxLineAppearanceLightning);
            EXPECT_EQ(line->percentage(1), 40);

            // Index 5 of 3: neutral reads, no writes.
            const Bytes now = bytesOf(*line);
            line->setPattern(5, OxNetU32(1));
            line->setColor(5, rgba);
            line->setThickness(5, 1);
            line->setPercentage(5, 1);
            line->setArrowStyle(5, Line::OxGfxStyleArrowEnd);
            line->setAppearance(5, Line::OxGfxLineAppearanceLightning);
            EXPECT_EQ(bytesOf(*line), now);
            EXPECT_EQ(line->thickness(5), 0);
            // An out-of-range colour reads as a null pointer, not as four zero bytes.
            EXPECT_EQ(line->color(5), nullptr);
            EXPECT_EQ(uint32_t(line->pattern(5)), 0u);
            EXPECT_EQ(line->percentage(5), 0);
        }
}

// Resizing keeps the bytes of existing segments: 160 + 3 × 16 = 208, and segment 0 keeps the
// thickness that the unindexed setter wrote before the resize.
TEST(GfxLinePdu, SegmentCountResizes) {
    Line line;
    line.setThickness(9);
    line.setNumSegments(3);
    EXPECT_EQ(line.length(), 208);
    EXPECT_EQ(line.pduLength(), 208u);
    EXPECT_EQ(line.thickness(0), 9);
    EXPECT_EQ(line.percentage(0), 100);
    EXPECT_EQ(line.percentage(2), 0);  // new segments are zero
    // Dropping to zero segments cuts the record back to its 160-byte fixed part and writes a zero
    // count at 152.
    line.setNumSegments(0);
    EXPECT_EQ(line.length(), 160);
    EXPECT_EQ(slice(bytesOf(line), 152, 4), (Bytes{0, 0, 0, 0}));
    // No segment: the unindexed setters write nothing, colour() stays inside.
    line.setThickness(4);
    line.setPattern(OxNetU32(5));
    const unsigned char rgba[4] = {9, 9, 9, 9};
    line.setColor(rgba);
    EXPECT_EQ(line.length(), 160);
    // With no segment, color() still points at four zero bytes inside the record, while color(0)
    // is null.
    EXPECT_EQ(Bytes(line.color(), line.color() + 4), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(line.color(0), nullptr);
    // The line's text form equals that of an OxGfxAttachablePdu built from it, so no segment field
    // appears in it.
    EXPECT_EQ(line.string(), std::string(OxGfxAttachablePdu(line).string()));
}

// Arrow style and appearance share segment 0's style byte at 160 + 12 = 172, and each setter
// changes only its own bits.
TEST(GfxLinePdu, StyleBitsAreReadModifyWrite) {
    Line line;
    // Double arrow 0x03 plus lightning 0x08 gives 0x0B; setting no arrow then clears only the low
    // bits, leaving 0x08.
    line.setArrowStyle(Line::OxGfxStyleArrowDouble);
    line.setAppearance(Line::OxGfxLineAppearanceLightning);
    EXPECT_EQ(bytesOf(line)[172], 0x0B);
    line.setArrowStyle(Line::OxGfxStyleNoArrow);
    EXPECT_EQ(bytesOf(line)[172], 0x08);
    // A value outside the field's bits does not reach the others.
    line.setArrowStyle(Line::OxGfxLineArrowStyle(0xFF));
    // 0xFF is cut to the arrow bits 0x03, so the byte becomes 0x08 | 0x03 = 0x0B.
    EXPECT_EQ(bytesOf(line)[172], 0x0B);
    line.setAppearance(Line::OxGfxLineAppearanceStraight);
    // Straight clears 0x08 and leaves the arrow bits 0x03.
    EXPECT_EQ(bytesOf(line)[172], 0x03);
}

// A single version-0 line has exactly one segment, kept in its fixed fields. The indexed setters,
// setNumSegments, setCheckLos and setProjected change no byte, and every index reads those fixed
// fields.
TEST(GfxLinePdu, SingleVersion0LineKeepsItsSegmentInFixedFields) {
    OxGfxLinePduV0 line;
    line.setFlashing(true);
    line.setThickness(4);
    // Each indexed call here leaves the value of the unindexed call in place: thickness 4, pattern
    // 0x12345678, double arrow, percentage 100 and colour 5, 6, 7, 8.
    line.setThickness(0, 9);
    line.setPattern(OxNetU32(0x12345678));
    line.setPattern(0, OxNetU32(1));
    line.setArrowStyle(Line::OxGfxStyleArrowDouble);
    line.setAppearance(Line::OxGfxLineAppearanceLightning);
    line.setArrowStyle(0, Line::OxGfxStyleNoArrow);
    line.setPercentage(0, 7);
    const unsigned char rgba[4] = {5, 6, 7, 8};
    line.setColor(rgba);
    line.setColor(0, rgba + 1);
    line.setNumSegments(4);
    line.setCheckLos(true);
    line.setProjected(true);
    Bytes expected = newRecordImage(156, 2520);
    expected[40] = 0x0F;  // arrow 3, flashing 0x04, lightning 0x08
    expected[42] = 100;
    expected[44] = 5, expected[45] = 6, expected[46] = 7, expected[47] = 8;
    // In this layout the pattern is at 140 and the thickness at 144.
    putU32(expected, 140, 0x12345678);
    putU32(expected, 144, 4);
    EXPECT_EQ(hex(bytesOf(line)), hex(expected));
    EXPECT_EQ(line.thickness(7), 4);
    EXPECT_EQ(uint32_t(line.pattern(3)), 0x12345678u);
    EXPECT_EQ(line.arrowStyle(9), Line::OxGfxStyleArrowDouble);
    EXPECT_EQ(line.appearance(9), Line::OxGfxLineAppearanceLightning);
    EXPECT_EQ(line.percentage(2), 100);
    EXPECT_EQ(line.color(6), line.color());
    EXPECT_EQ(Bytes(line.color(), line.color() + 4), (Bytes{5, 6, 7, 8}));
    // Four segments were asked for, yet the count stays 1.
    EXPECT_EQ(line.numSegments(), 1);
    EXPECT_FALSE(line.checkLos());
    EXPECT_FALSE(line.projected());
}

// The segmented version-0 class reads from its type whether it is a single line or a count at 140
// with 16-byte segment records from 152.
TEST(GfxLinePdu, SegmentedVersion0LineIsTakenByItsType) {
    OxGfxSegmentedLinePduV0 line;
    EXPECT_EQ(line.numSegments(), 1);  // type 0: read as a single line
    // Type 2531 turns on the segmented reading; the new record's count at 140 is 0.
    line.setType(OxNetU32(2531));
    EXPECT_EQ(line.numSegments(), 0);
    line.setNumSegments(2);
    // Two segments give 152 + 2 × 16 = 184 bytes.
    EXPECT_EQ(line.length(), 184);
    const unsigned char rgba[4] = {5, 6, 7, 8};
    line.setColor(rgba);  // does nothing here
    EXPECT_EQ(Bytes(line.color(0), line.color(0) + 4), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(Bytes(line.color(), line.color() + 4), (Bytes{0, 0, 0, 0}));  // the attachment colour
    // The unindexed thickness setter writes segment 0, whose 32-bit thickness spans 160 to 163;
    // the value 3 lands in its last byte.
    line.setThickness(3);
    EXPECT_EQ(bytesOf(line)[152 + 11], 3);
    // This layout has no line-of-sight flag, so the setter writes nothing and the getter reads
    // false.
    line.setCheckLos(true);
    EXPECT_FALSE(line.checkLos());
}

// The current layout keeps the line-of-sight and projected flags in one byte each, at 156 and 157;
// clearing one leaves the other set.
TEST(GfxLinePdu, CheckLineOfSightAndProjected) {
    Line line;
    line.setCheckLos(true);
    line.setProjected(true);
    EXPECT_EQ(bytesOf(line)[156], 1);
    EXPECT_EQ(bytesOf(line)[157], 1);
    EXPECT_TRUE(line.checkLos());
    line.setCheckLos(false);
    EXPECT_EQ(bytesOf(line)[156], 0);
    EXPECT_TRUE(line.projected());
}

TEST(GfxLinePdu, ReceivedCountsAreNotTrustedBeyondTheBytes) {
    // A current record claiming 0xFFFFFFFF segments and holding two and a half.
    Bytes bytes = newRecordImage(160 + 40, 2530);
    putMarker(bytes);
    // Segments 0 and 1 fill 160 to 191, and byte 192 begins a third segment that has only 8 bytes.
    putU32(bytes, 152, 0xFFFFFFFF);
    bytes[160 + 13] = 60;
    bytes[176 + 13] = 40;
    bytes[192] = 0xAA;  // a partial third segment
    auto line = receiveAs<Line>(bytes);
    // The image was built with family 2530, yet the received line reports 2520.
    EXPECT_EQ(int(line->viewerCommand()), 2520);
    // The claimed count reads 255, yet reads and writes reach only the two whole segments.
    EXPECT_EQ(line->numSegments(), 255);
    EXPECT_EQ(line->percentage(1), 40);
    EXPECT_EQ(line->color(2), nullptr);
    EXPECT_EQ(line->thickness(200), 0);
    const Bytes before = bytesOf(*line);
    const unsigned char rgba[4] = {1, 1, 1, 1};
    line->setColor(2, rgba);
    line->setPattern(2, OxNetU32(7));
    line->setPercentage(1000, 7);
    EXPECT_EQ(bytesOf(*line), before);
    OutputCapture capture;
    line->printData();
    int segments = 0;
    for (const OxDumpRecord& record : capture.dumps) segments += record.label == "Segment:";
    // The dump lists only the two whole segments.
    EXPECT_EQ(segments, 2);

    // A version-0 line of family 2520 whose type says segmented reads its
    // count where a single line keeps its pattern.
    Bytes old = newRecordImage(156, 2520);
    // In the version-0 layout the type is at 36; a segmented type makes the count be read from
    // 140.
    putU32(old, 36, 2531);
    putU32(old, 140, 0xFFFFFFFF);
    auto single = receiveAs<OxGfxLinePduV0>(old);
    // The 156-byte record has no room for segment 0, which would span 152 to 167, so color(0) is
    // null and the percentage write is dropped.
    EXPECT_EQ(single->numSegments(), 255);
    EXPECT_EQ(single->color(0), nullptr);
    single->setPercentage(0, 1);
    EXPECT_EQ(bytesOf(*single), old);
    capture.dumps.clear();
    single->printData();
    EXPECT_EQ(std::string(single->string()).size() < 400, true);

    // Records shorter than their fixed part read neutral and keep their size.
    for (std::size_t length : {40u, 100u, 154u}) {
        // Each cut ends before the 160-byte fixed part: the count and line-of-sight flag read
        // neutral, the setters leave the length unchanged, and the dump and text round trip run on
        // the cut bytes.
        Bytes cut = slice(bytesOf(Line()), 0, length);
        auto shortLine = receiveAs<Line>(cut);
        shortLine->setNumSegments(3);
        shortLine->setCheckLos(true);
        shortLine->setThickness(3);
        EXPECT_EQ(shortLine->length(), int(length));
        EXPECT_EQ(shortLine->numSegments(), 0);
        EXPECT_FALSE(shortLine->checkLos());
        shortLine->printData();
        shortLine->setFromString(shortLine->string());
    }
}

// A received version-0 record takes its class's family whatever code it came with: 2520 becomes
// 2530 for the segmented class and 2530 becomes 2520 for the single line.
TEST(GfxLinePdu, ReceivedVersion0Classes) {
    Bytes bytes = newRecordImage(152 + 16, 2520);
    putU32(bytes, 36, 2532);
    // A count of 1 at 140 together with type 2532 makes the segment at 152 readable; its thickness
    // 6 is at 152 + 8.
    putU32(bytes, 140, 1);
    putU32(bytes, 152 + 8, 6);
    auto segmented = receiveAs<OxGfxSegmentedLinePduV0>(bytes);
    EXPECT_EQ(int(segmented->viewerCommand()), 2530);
    EXPECT_EQ(segmented->thickness(0), 6);
    EXPECT_EQ(segmented->paramVersion(), 0);
    for (bool network : {true, false}) {
        ByteOrderScope order(network ? 1 : 0);
        Bytes single = newRecordImage(156, 2530);
        fixLength(single, network);
        // The single line's thickness is at 144.
        putU32(single, 144, 3, network);
        auto line = receiveAs<OxGfxLinePduV0>(single, network);
        EXPECT_EQ(line->thickness(0), 3);
        EXPECT_EQ(int(line->viewerCommand()), 2520);
        Bytes command(2);
        putU16(command, 0, 2520, network);
        // The family code is also written back to the 16-bit field at 26, in this pass's byte
        // order.
        EXPECT_EQ(slice(bytesOf(*line), 26, 2), command);
    }
}

// The constructor that builds only the base parts: a record without bytes,
// which reads neutral values and takes no write.
TEST(GfxLinePdu, RecordOfOnlyTheBaseParts) {
    Line line(0.0);
    EXPECT_EQ(line.length(), 0);
    line.setNumSegments(3);
    line.setThickness(4);
    line.setThickness(0, 4);
    line.setCheckLos(true);
    const unsigned char rgba[4] = {1, 2, 3, 4};
    line.setColor(rgba);
    line.setObjectId(OxNetU32(7));
    line.attachTo(OxEntityIdentifier(1, 2, 3));
    // The parser is ignored as well; every field below still reads zero.
    line.setFromString("7 2522 2 1 2 3 4 5 6 1:2:3 4:5:6 8 9 10 1 2 3 4 1");
    EXPECT_EQ(line.length(), 0);
    EXPECT_EQ(line.paramVersion(), 0);
    EXPECT_EQ(line.numSegments(), 1);  // taken for a single version-0 line
    EXPECT_EQ(line.thickness(0), 0);
    EXPECT_EQ(uint32_t(line.objectId()), 0u);
    EXPECT_FALSE(line.checkLos());
    EXPECT_EQ(Bytes(line.color(), line.color() + 4), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(line.string(), std::string("0 0 0 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 "
                                         "0:0:0 0:0:0 0 0 0 0 0 0 0 0"));
    OutputCapture quiet;
    line.printData();
}

// The text form holds only the attachment fields. The colour from setColor appears in it, and
// parsing puts it back into segment 0.
TEST(GfxLinePdu, TextFormIsTheAttachmentPart) {
    Line line;
    line.setObjectId(OxNetU32(3));
    line.setType(OxNetU32(2522));
    const unsigned char rgba[4] = {10, 20, 30, 40};
    line.setColor(rgba);
    const std::string text = line.string();
    EXPECT_EQ(text, "3 2522 0 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0:0:0 0:0:0 0 0 50 10 20 30 40 0");
    Line parsed;
    parsed.setFromString(text.c_str());
    EXPECT_EQ(Bytes(parsed.color(0), parsed.color(0) + 4), (Bytes{10, 20, 30, 40}));
    EXPECT_EQ(parsed.attachmentType(), OxGfxAttachablePdu::OxVcObjectNoAttach);
    EXPECT_EQ(uint32_t(parsed.type()), 2522u);
}

// After the "Segments:" record the dump gives each segment eleven records, starting with its
// 1-based "Segment:" number, so two segments make 1 + 2 × 11 = 23.
TEST(GfxLinePdu, DumpAndNames) {
    Line line;
    line.setNumSegments(2);
    line.setPattern(1, OxNetU32(0xFFFF0000));
    line.setArrowStyle(1, Line::OxGfxStyleArrowEnd);
    OutputCapture capture;
    line.printData();
    std::vector<std::string> lines;
    bool segments = false;
    for (const OxDumpRecord& record : capture.dumps) {
        segments = segments || record.label == "Segments:";
        if (segments) lines.push_back(record.label + record.value);
    }
    ASSERT_EQ(lines.size(), 1u + 2 * 11);
    EXPECT_EQ(lines[0], "Segments:2");
    EXPECT_EQ(lines[1], "Segment:1");
    EXPECT_EQ(lines[2], "Percentage:100");
    EXPECT_EQ(lines[12], "Segment:2");
    // The pattern prints in hexadecimal, and enum values print by name with their number in
    // parentheses.
    EXPECT_EQ(lines[15], "Pattern:0xffff0000");
    EXPECT_EQ(lines[16], "LineArrowStyle:GfxStyleArrowEnd (1)");
    EXPECT_EQ(lines[17], "LineAppearance:GfxLineAppearanceStraight (0)");
    EXPECT_EQ(lines[18], "Color:");
    EXPECT_EQ(lines[19], " r:0");
    EXPECT_STREQ(line.typeString(Line::OxGfxStyleArrowDouble), "GfxStyleArrowDouble");
    // typeString returns "UnknownEnum" for values that have no name, such as arrow style 4 and
    // appearance 1.
    EXPECT_STREQ(line.typeString(Line::OxGfxLineArrowStyle(4)), "UnknownEnum");
    EXPECT_STREQ(line.typeString(Line::OxGfxLineAppearanceLightning), "GfxLineAppearanceLightning");
    EXPECT_STREQ(line.typeString(Line::OxGfxLineAppearance(1)), "UnknownEnum");
}

}  // namespace
