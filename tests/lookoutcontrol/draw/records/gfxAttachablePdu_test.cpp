// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxAttachablePdu.h>

#include "attachableRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Attachable = OxGfxAttachablePdu;

// Offsets of the attachment part, written out here as the independent
// check of the record's table.
struct Layout {
    // Version is 1 for the current layout and 0 for the old one. The other fields are byte offsets
    // in the record image, and length is its total size.
    int version;
    std::size_t flags, type, relative0, relative1, color, entity0, entity1, object0, object1, position0, position1,
        offset, length;
};
// In the current layout each entity id takes 6 bytes and each object id 4, with a 4-byte gap after
// object 1. The two positions and the offset take 24 bytes each, so the image ends at 128 + 24 =
// 152.
const Layout current{1, 38, 48, 50, 51, 52, 56, 62, 68, 72, 80, 104, 128, 152};
// Version 0 has one relative-location byte, 42, for both ends and no gap after the object ids. Its
// positions therefore start at 68 and the image is 140 bytes, 12 fewer.
const Layout version0{0, 40, 41, 42, 42, 44, 48, 54, 60, 64, 68, 92, 116, 140};
const Layout layouts[] = {current, version0};

// Every setter gets a distinct value, and the expected image is the layout's blank image with just
// those bytes filled. A field at the wrong offset or in the wrong byte order therefore shows up in
// the hex comparison.
TEST(GfxAttachablePdu, EveryFieldAtItsOffsetInBothByteOrders) {
    for (const Layout& layout : layouts)
        for (bool network : {true, false}) {
            ByteOrderScope order(network ? 1 : 0);
            AttachableRecord record(layout.version);
            record.setObjectId(OxNetU32(0x01020304));
            record.setType(OxNetU32(2522));
            // Each attachTo overload sets the attachment type and its own ends, so these three
            // calls fill complementary ends. The first fills entity 0 and object 1, the second
            // object 0 and entity 1, and the third both positions. setAttachmentType then writes
            // the type byte last.
            record.attachTo(OxEntityIdentifier(1, 2, 3), OxNetU32(0x0A0B0C0D));
            record.attachTo(OxNetU32(0x11121314), OxEntityIdentifier(4, 5, 6));
            record.attachTo(OxVector64(1.5, -2, 0.25), OxVector64(3, 4, 5));
            record.setAttachmentType(Attachable::OxVcObjectAttachedToEntityObject);
            record.setRelativeLocation(30, 0);
            record.setRelativeLocation(70, 1);
            const unsigned char rgba[4] = {10, 20, 30, 40};
            record.setColor(rgba);
            record.setOffset(OxVector64(-1, 0.5, 8));
            record.setFlashing(true);

            Bytes expected = attachableImage(layout.version, network);
            // The object id and type sit at 40 and 44 in the current layout and at 32 and 36 in
            // version 0.
            putU32(expected, layout.version == 1 ? 40 : 32, 0x01020304, network);
            putU32(expected, layout.version == 1 ? 44 : 36, 2522, network);
            // setFlashing sets bit 0x04 of the flags byte. The type byte holds 8 from the last
            // setAttachmentType call.
            expected[layout.flags] = 0x04;
            expected[layout.type] = 8;
            expected[layout.relative0] = 30;
            expected[layout.relative1] = 70;  // version 0: the one byte, last written
            expected[layout.color] = 10, expected[layout.color + 1] = 20;
            expected[layout.color + 2] = 30, expected[layout.color + 3] = 40;
            putEntity(expected, layout.entity0, 1, 2, 3, network);
            putEntity(expected, layout.entity1, 4, 5, 6, network);
            putU32(expected, layout.object0, 0x11121314, network);
            putU32(expected, layout.object1, 0x0A0B0C0D, network);
            putVector64(expected, layout.position0, 1.5, -2, 0.25, network);
            putVector64(expected, layout.position1, 3, 4, 5, network);
            putVector64(expected, layout.offset, -1, 0.5, 8, network);
            ASSERT_EQ(expected.size(), layout.length);
            EXPECT_EQ(hex(bytesOf(record)), hex(expected)) << layout.version << network;

            EXPECT_EQ(record.attachmentType(), Attachable::OxVcObjectAttachedToEntityObject);
            EXPECT_EQ(record.attachEntityId(0), OxEntityIdentifier(1, 2, 3));
            EXPECT_EQ(record.attachEntityId(1), OxEntityIdentifier(4, 5, 6));
            EXPECT_EQ(uint32_t(record.attachObjectId(0)), 0x11121314u);
            EXPECT_EQ(uint32_t(record.attachObjectId(1)), 0x0A0B0C0Du);
            EXPECT_EQ(record.position(0), OxVector64(1.5, -2, 0.25));
            EXPECT_EQ(record.position(1), OxVector64(3, 4, 5));
            EXPECT_EQ(record.offset(), OxVector64(-1, 0.5, 8));
            // Version 0 reads end 0's relative location from the shared byte, which holds 70 from
            // the later write.
            EXPECT_EQ(record.relativeLocation(0), layout.version == 1 ? 30 : 70);
            EXPECT_EQ(record.relativeLocation(1), 70);
            // color() points at the four colour bytes inside the record.
            EXPECT_EQ(slice(Bytes(record.color(), record.color() + 4), 0, 4), (Bytes{10, 20, 30, 40}));
            EXPECT_TRUE(record.flashing());
        }
}

// Each overload writes its type and its ends' fields, and nothing else.
TEST(GfxAttachablePdu, AttachToWritesOnlyItsEnds) {
    // Each case names an overload, the type byte it must write and, for each end field, whether it
    // must change. A single screen point, a single position, an object alone and an entity alone
    // all fill end 0 only.
    const OxEntityIdentifier e(1, 2, 3), f(4, 5, 6);
    const OxVector64 v(1, 2, 3), w(4, 5, 6);
    const OxNetU32 o(7), p(8);
    // Screen points are two signed chars, here with both signs.
    const char screen0[2] = {50, -100}, screen1[2] = {-1, 127};
    struct Case {
        const char* name;
        std::function<void(Attachable&)> attach;
        int type;
        // Which fields change: entity0/1, object0/1, position0/1.
        bool e0, e1, o0, o1, p0, p1;
    };
    // Mixed pairs get codes 4 to 9, with the first argument in end 0 and the second in end 1.
    // Entity pairs get 10, object pairs 11, and both position pairs and screen pairs 1.
    const Case cases[] = {
        {"screen", [&](Attachable& r) { r.attachTo(screen0); }, 0, 0, 0, 0, 0, 1, 0},
        {"screen pair", [&](Attachable& r) { r.attachTo(screen0, screen1); }, 1, 0, 0, 0, 0, 1, 1},
        {"position", [&](Attachable& r) { r.attachTo(v); }, 0, 0, 0, 0, 0, 1, 0},
        {"object", [&](Attachable& r) { r.attachTo(o); }, 3, 0, 0, 1, 0, 0, 0},
        {"entity", [&](Attachable& r) { r.attachTo(e); }, 2, 1, 0, 0, 0, 0, 0},
        {"objects", [&](Attachable& r) { r.attachTo(o, p); }, 11, 0, 0, 1, 1, 0, 0},
        {"entities", [&](Attachable& r) { r.attachTo(e, f); }, 10, 1, 1, 0, 0, 0, 0},
        {"positions", [&](Attachable& r) { r.attachTo(v, w); }, 1, 0, 0, 0, 0, 1, 1},
        {"entity object", [&](Attachable& r) { r.attachTo(e, p); }, 8, 1, 0, 0, 1, 0, 0},
        {"object entity", [&](Attachable& r) { r.attachTo(o, f); }, 9, 0, 1, 1, 0, 0, 0},
        {"entity position", [&](Attachable& r) { r.attachTo(e, w); }, 4, 1, 0, 0, 0, 0, 1},
        {"position entity", [&](Attachable& r) { r.attachTo(v, f); }, 6, 0, 1, 0, 0, 1, 0},
        {"object position", [&](Attachable& r) { r.attachTo(o, w); }, 5, 0, 0, 1, 0, 0, 1},
        {"position object", [&](Attachable& r) { r.attachTo(v, p); }, 7, 0, 0, 0, 1, 1, 0},
    };
    for (const Layout& layout : layouts)
        for (const Case& c : cases) {
            AttachableRecord record(layout.version);
            // The type byte is preset to 200, a code no case writes, so each case's write of the
            // type is seen even when its code is 0.
            record.setAttachmentType(Attachable::OxVcObjectAttachment(200));
            const Bytes before = bytesOf(record);
            c.attach(record);
            Bytes after = bytesOf(record);
            EXPECT_EQ(after[layout.type], c.type) << c.name;
            // Once checked, the type byte is put back so that the remaining comparisons see only
            // the end fields.
            after[layout.type] = before[layout.type];
            auto changed = [&](std::size_t at, std::size_t count) {
                return slice(after, at, count) != slice(before, at, count);
            };
            EXPECT_EQ(changed(layout.entity0, 6), c.e0) << c.name;
            EXPECT_EQ(changed(layout.entity1, 6), c.e1) << c.name;
            EXPECT_EQ(changed(layout.object0, 4), c.o0) << c.name;
            EXPECT_EQ(changed(layout.object1, 4), c.o1) << c.name;
            EXPECT_EQ(changed(layout.position0, 24), c.p0) << c.name;
            EXPECT_EQ(changed(layout.position1, 24), c.p1) << c.name;
            // Nothing outside the ends' fields.
            for (std::size_t at : {layout.entity0, layout.entity1}) std::fill_n(after.begin() + long(at), 6, 0);
            for (std::size_t at : {layout.object0, layout.object1}) std::fill_n(after.begin() + long(at), 4, 0);
            for (std::size_t at : {layout.position0, layout.position1}) std::fill_n(after.begin() + long(at), 24, 0);
            EXPECT_EQ(hex(after), hex(before)) << c.name;
        }
}

// Screen bytes are signed percentages: 50 becomes 0.5 and -100 becomes -1.0, while z keeps the 7
// set by the earlier position. A single screen point writes type 0, OxVcObjectNoAttach.
TEST(GfxAttachablePdu, ScreenBytesAreSignedPercentagesAndKeepZ) {
    AttachableRecord record(1);
    record.attachTo(OxVector64(9, 9, 7));
    const char screen[2] = {50, -100};
    record.attachTo(screen);
    EXPECT_EQ(record.attachmentType(), Attachable::OxVcObjectNoAttach);
    EXPECT_EQ(record.position(0), OxVector64(0.5, -1.0, 7));
    // char(0x80) is -128, which gives -1.28, and 127 gives 1.27. The second point goes to end 1,
    // whose z was never set and stays 0.
    const char high[2] = {char(0x80), 127};
    record.attachTo(high, screen);
    EXPECT_EQ(record.position(0), OxVector64(-1.28, 1.27, 7));
    EXPECT_EQ(record.position(1), OxVector64(0.5, -1.0, 0));
}

// End numbers other than 0 and 1, including 1 << 30, are ignored by the setter. They read as 0,
// the null entity id, object 0 and the zero vector, and the image stays as it was.
TEST(GfxAttachablePdu, EndsOtherThanZeroAndOneAreNeutral) {
    for (const Layout& layout : layouts) {
        AttachableRecord record(layout.version);
        record.attachTo(OxEntityIdentifier(1, 2, 3), OxEntityIdentifier(4, 5, 6));
        const Bytes before = bytesOf(record);
        for (int end : {-1, 2, 5, 1 << 30}) {
            record.setRelativeLocation(99, end);
            EXPECT_EQ(record.relativeLocation(end), 0) << end;
            EXPECT_EQ(record.attachEntityId(end), OxEntityIdentifier::nullId()) << end;
            EXPECT_EQ(uint32_t(record.attachObjectId(end)), 0u) << end;
            EXPECT_EQ(record.position(end), OxVector64()) << end;
        }
        EXPECT_EQ(bytesOf(record), before);
    }
    // Version 0 keeps one relative location for the whole record.
    AttachableRecord old(0);
    old.setRelativeLocation(30, 1);
    EXPECT_EQ(bytesOf(old)[42], 30);
    EXPECT_EQ(old.relativeLocation(0), 30);
}

// The flags byte is preset to 0x40 through a record built from the edited image. Setting flashing
// gives 0x44 and clearing it returns 0x40, so only bit 0x04 is touched.
TEST(GfxAttachablePdu, FlashingKeepsTheOtherFlags) {
    for (const Layout& layout : layouts) {
        AttachableRecord record(layout.version);
        const unsigned char fill = 0x40;
        Bytes bytes = bytesOf(record);
        bytes[layout.flags] = fill;
        AttachableRecord filled(bytes);
        filled.setFlashing(true);
        EXPECT_EQ(bytesOf(filled)[layout.flags], 0x44);
        EXPECT_TRUE(filled.flashing());
        filled.setFlashing(false);
        EXPECT_EQ(bytesOf(filled)[layout.flags], 0x40);
        EXPECT_FALSE(filled.flashing());
    }
}

// The text form lists the object id, type and attachment type, then the two positions' six
// coordinates, the two entity ids and the two object ids. It ends with end 0's relative location,
// the four colour bytes and the flashing flag. The order is the same in both layouts, and the
// offset is not among them.
TEST(GfxAttachablePdu, TextFormRoundTrip) {
    for (const Layout& layout : layouts) {
        AttachableRecord record(layout.version);
        record.setObjectId(OxNetU32(12));
        record.setType(OxNetU32(2522));
        record.attachTo(OxVector64(1, 2, 3), OxVector64(4, 5, 6));
        record.setRelativeLocation(25, 0);
        const unsigned char rgba[4] = {1, 2, 255, 128};
        record.setColor(rgba);
        record.setFlashing(true);
        const std::string text = record.string();
        EXPECT_EQ(text,
                  "12 2522 1 1.000000 2.000000 3.000000 4.000000 5.000000 6.000000 0:0:0 0:0:0 0 0 25 1 2 255 128 1");

        // Parsing that text into a fresh record of the same layout reproduces the image byte for
        // byte, since every value here is exact in single precision and the offset was left zero.
        AttachableRecord parsed(layout.version);
        parsed.setFromString(text.c_str());
        EXPECT_EQ(bytesOf(parsed), bytesOf(record)) << layout.version;
    }
}

// The attachment type word, 6, is stored as read, even though the text also fills entity, object
// and position fields. The final 0 leaves flashing off.
TEST(GfxAttachablePdu, ParserLeavesTheParsedTypeStanding) {
    AttachableRecord record(1);
    record.setFromString("3 2521 6 0.5 0.25 0 1 1 0 7:8:9 1:2:3 44 55 10 9 8 7 6 0");
    EXPECT_EQ(record.attachmentType(), Attachable::OxVcObjectAttachedToNoAttachEntity);
    EXPECT_EQ(uint32_t(record.objectId()), 3u);
    EXPECT_EQ(uint32_t(record.type()), 2521u);
    EXPECT_EQ(record.position(0), OxVector64(0.5, 0.25, 0));
    EXPECT_EQ(record.attachEntityId(0), OxEntityIdentifier(7, 8, 9));
    EXPECT_EQ(record.attachEntityId(1), OxEntityIdentifier(1, 2, 3));
    EXPECT_EQ(uint32_t(record.attachObjectId(0)), 44u);
    EXPECT_EQ(uint32_t(record.attachObjectId(1)), 55u);
    EXPECT_EQ(record.relativeLocation(0), 10);
    EXPECT_EQ(Bytes(record.color(), record.color() + 4), (Bytes{9, 8, 7, 6}));
    EXPECT_FALSE(record.flashing());
    // Coordinates are read in single precision.
    record.setFromString("3 2521 0 0.1 0 0 0 0 0 a b 0 0 0 0 0 0 0 0");
    // Only the first position's x is checked, and it comes before the non-numeric id words a and
    // b.
    EXPECT_EQ(record.position(0).x(), double(0.1f));
}

// Empty text, one word, a null pointer and 500-digit words in number and id places all leave the
// record at 152 bytes with a text form under 400 characters.
TEST(GfxAttachablePdu, ParserOfShortOrHostileText) {
    const std::string longWord(500, '7');
    const std::string hostile = "1 2 3 " + longWord + " 0 0 0 0 0 " + longWord + " " + longWord;
    for (const char* text : {"", "5", static_cast<const char*>(nullptr), hostile.c_str()}) {
        AttachableRecord record(1);
        record.setFromString(text);
        EXPECT_EQ(record.length(), 152);
        std::string form = record.string();
        EXPECT_LT(form.size(), 400u);
    }
    // Parsing empty text sets every field in the text form to zero, the relative location
    // included.
    AttachableRecord empty(1);
    empty.setFromString("");
    EXPECT_EQ(empty.string(), std::string("0 0 0 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 "
                                          "0:0:0 0:0:0 0 0 0 0 0 0 0 0"));
}

// Each 1e300 printed with six decimals takes over 300 characters, so the six coordinates would run
// far past the limit. The text form is cut to exactly 399 characters.
TEST(GfxAttachablePdu, TextFormOfHugeCoordinatesStaysInTheBuffer) {
    AttachableRecord record(1);
    record.attachTo(OxVector64(1e300, -1e300, 1e300), OxVector64(1e300, 1e300, 1e300));
    record.setOffset(OxVector64(1e300, 1e300, 1e300));
    const std::string text = record.string();
    EXPECT_EQ(text.size(), 399u);
}

// The image is cut two bytes into the colour, so the colour and every field after it lie outside
// the record.
TEST(GfxAttachablePdu, ShortReceivedRecordReadsNeutralAndWritesNothing) {
    for (const Layout& layout : layouts) {
        AttachableRecord full(layout.version);
        full.attachTo(OxEntityIdentifier(1, 2, 3), OxVector64(4, 5, 6));
        const unsigned char rgba[4] = {1, 2, 3, 4};
        full.setColor(rgba);
        // Cut inside the colour: everything from there on is missing.
        Bytes bytes = slice(bytesOf(full), 0, layout.color + 2);
        AttachableRecord cut(bytes);
        EXPECT_EQ(Bytes(cut.color(), cut.color() + 4), (Bytes{0, 0, 0, 0}));
        EXPECT_EQ(cut.attachEntityId(0), OxEntityIdentifier::nullId());
        EXPECT_EQ(cut.position(1), OxVector64());
        EXPECT_EQ(cut.offset(), OxVector64());
        cut.setColor(rgba);
        cut.attachTo(OxEntityIdentifier(9, 9, 9), OxVector64(9, 9, 9));
        cut.setOffset(OxVector64(1, 1, 1));
        // Writes past the cut neither grow the record nor change the bytes it holds.
        EXPECT_EQ(cut.length(), int(layout.color) + 2);
        Bytes after = bytesOf(cut);
        // attachTo(entity, position) writes type 4, the entity-position code, because the type
        // byte lies before the cut.
        EXPECT_EQ(after[layout.type], 4);  // the type byte is held and written
        after[layout.type] = bytes[layout.type];
        EXPECT_EQ(hex(slice(after, 12, after.size() - 12)), hex(slice(bytes, 12, bytes.size() - 12)));
        OutputCapture quiet;
        cut.printData();
        // The dump and the text form must still complete on the short record, and the text stays
        // under 400 characters.
        EXPECT_LT(std::string(cut.string()).size(), 400u);
    }
}

// Names are the enumerator's without its Ox prefix. Code 12, one past the highest code in the
// attach table, and code 255 both give UnknownEnum.
TEST(GfxAttachablePdu, AttachmentNames) {
    EXPECT_STREQ(Attachable::typeString(Attachable::OxVcObjectNoAttach), "VcObjectNoAttach");
    EXPECT_STREQ(Attachable::typeString(Attachable::OxVcObjectAttachedToEntityNoAttach),
                 "VcObjectAttachedToEntityNoAttach");
    EXPECT_STREQ(Attachable::typeString(Attachable::OxVcObjectAttachedToObjectObject),
                 "VcObjectAttachedToObjectObject");
    EXPECT_STREQ(Attachable::typeString(Attachable::OxVcObjectAttachment(12)), "UnknownEnum");
    EXPECT_STREQ(Attachable::typeString(Attachable::OxVcObjectAttachment(255)), "UnknownEnum");
}

// The dump numbers ends from 1, so the entity given to attachTo appears as AttachEntityId1 and the
// object as AttachObjectId2. Only end 0's relative location is listed, and the colour is split
// into four indented components.
TEST(GfxAttachablePdu, DumpLines) {
    AttachableRecord record(1);
    record.attachTo(OxEntityIdentifier(1, 2, 3), OxNetU32(9));
    record.setRelativeLocation(40, 0);
    const unsigned char rgba[4] = {1, 2, 3, 4};
    record.setColor(rgba);
    OutputCapture capture;
    record.printData();
    std::vector<std::string> labels;
    for (const OxDumpRecord& line : capture.dumps) labels.push_back(line.label + "=" + line.value);
    const std::vector<std::string> tail(labels.end() - 15, labels.end());
    const std::vector<std::string> expected = {
        "Attachment type=VcObjectAttachedToEntityObject (8)",
        "pos1={0.000000, 0.000000, 0.000000}",
        "pos2={0.000000, 0.000000, 0.000000}",
        "AttachEntityId1=1:2:3",
        "AttachEntityId2=0:0:0",
        "AttachObjectId1=0",
        "AttachObjectId2=9",
        "RelativeLocation(percent)=40",
        "Offset={0.000000, 0.000000, 0.000000}",
        "Color=",
        " r=1",
        " g=2",
        " b=3",
        " a=4",
        "Flashing=false",
    };
    EXPECT_EQ(tail, expected);
}

}  // namespace
