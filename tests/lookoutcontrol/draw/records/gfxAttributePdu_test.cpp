// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxAttributePdu.h>

#include "attributeImages.h"
#include "gfxTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Each row describes one layout: the image length without a name, the byte offset of each field,
// and factories that build a new or a received record of that layout behind the shared base class.
struct Layout {
    const char* name;
    std::size_t length, flagsAt, objectAt, typeAt, minAt, maxAt, groupAt, nameLengthAt;
    std::unique_ptr<OxGfxAttributePduBase> (*make)();
    std::unique_ptr<OxGfxAttributePduBase> (*receive)(const Bytes&);
};
// In the current layout the range fills bytes 152 to 167, ahead of the group at 168 and the name
// length at 172, and the name follows from byte 176. Version 0 puts the name length at 140 and the
// group at 144 ahead of the range at 148, and its name follows from byte 172.
const Layout layouts[] = {
    {"current", 176, 38, 40, 44, 152, 160, 168, 172,
     [] { return std::unique_ptr<OxGfxAttributePduBase>(new OxGfxAttributePdu); },
     [](const Bytes& b) {
         return std::unique_ptr<OxGfxAttributePduBase>(new OxGfxAttributePdu(received(b), nullptr, nullptr));
     }},
    {"version 0", 172, 40, 32, 36, 148, 156, 144, 140,
     [] { return std::unique_ptr<OxGfxAttributePduBase>(new OxGfxAttributePduV0); },
     [](const Bytes& b) {
         return std::unique_ptr<OxGfxAttributePduBase>(new OxGfxAttributePduV0(received(b), nullptr, nullptr));
     }},
};

// The two layouts differ in length, so 176 identifies the current one.
bool isCurrent(const Layout& layout) { return layout.length == 176; }

// Builds the baseline image of a new record with room for extra name bytes. Only the current
// layout carries the marker.
Bytes newImage(const Layout& layout, std::size_t extra = 0) {
    Bytes bytes = newRecordImage(int(layout.length + extra), 2570);
    if (isCurrent(layout)) putMarker(bytes);
    return bytes;
}

// The text form ends with these six values.
std::string tail(const std::string& text, int words) {
    // Walks back one blank per word from the end and returns what follows. If the blanks run out,
    // the whole text comes back.
    std::size_t at = text.size();
    for (int i = 0; i < words && at != std::string::npos; ++i) at = text.rfind(' ', at - 1);
    return at == std::string::npos ? text : text.substr(at + 1);
}

// A new record of either layout must equal the baseline image, report its own parameter version
// and have no range.
TEST(GfxAttributePdu, NewRecords) {
    for (const Layout& layout : layouts) {
        auto pdu = layout.make();
        EXPECT_EQ(hex(bytesOf(*pdu)), hex(newImage(layout))) << layout.name;
        EXPECT_EQ(pdu->paramVersion(), isCurrent(layout) ? 1 : 0);
        EXPECT_FALSE(pdu->hasRange());
    }
    // A record built on a caller's holder uses that storage as its packet; 200 bytes leave room
    // for the 176-byte image.
    unsigned char storage[200];
    OxBufferPlaceHolder holder(storage, sizeof storage);
    OxGfxAttributePdu inHolder(&holder);
    EXPECT_EQ(inHolder.packet(), storage);
    EXPECT_EQ(inHolder.length(), 176);
}

// The name is appended right after the fixed layout with no terminator, and its length goes in the
// 4-byte name-length field, so "speed" adds 5 bytes. OxGfxAttributeGraphicSingleValue is written
// as 2575.
TEST(GfxAttributePdu, FieldsByLayout) {
    for (const Layout& layout : layouts) {
        auto pdu = layout.make();
        pdu->setObjectId(OxNetU32(2));
        pdu->setType(OxNetU32(OxGfxAttributeGraphicSingleValue));
        pdu->setAttributeGroupId(OxNetU32(20));
        pdu->setName("speed");
        Bytes expected = newImage(layout, 5);
        putU32(expected, layout.objectAt, 2);
        putU32(expected, layout.typeAt, 2575);
        putU32(expected, layout.groupAt, 20);
        putU32(expected, layout.nameLengthAt, 5);
        std::memcpy(expected.data() + layout.length, "speed", 5);
        EXPECT_EQ(hex(bytesOf(*pdu)), hex(expected)) << layout.name;
        EXPECT_EQ(pdu->length(), int(layout.length) + 5);
        EXPECT_EQ(pdu->name(), OxString("speed"));
        EXPECT_EQ(uint32_t(pdu->attributeGroupId()), 20u);

        // An empty name shrinks the record back to the fixed layout and zeroes the name length.
        pdu->setName("");
        EXPECT_EQ(pdu->length(), int(layout.length)) << layout.name;
        EXPECT_EQ(slice(bytesOf(*pdu), layout.nameLengthAt, 4), (Bytes{0, 0, 0, 0}));
    }
}

// The range flag shares drawFlags with flashing.
TEST(GfxAttributePdu, RangeSetsItsFlagAndKeepsTheOthers) {
    // Flashing is bit 0x04 and the range bit is 0x01, giving 0x05. The bounds are big-endian IEEE
    // doubles: 0.0 is all zero bytes and 100.0 starts 0x40 0x59. Clearing flashing leaves the
    // range bit set.
    for (const Layout& layout : layouts) {
        auto pdu = layout.make();
        pdu->setFlashing(true);
        pdu->setRange(0, 100);
        Bytes bytes = bytesOf(*pdu);
        EXPECT_EQ(bytes[layout.flagsAt], 0x05) << layout.name;
        EXPECT_EQ(slice(bytes, layout.minAt, 8), (Bytes{0, 0, 0, 0, 0, 0, 0, 0})) << layout.name;
        EXPECT_EQ(slice(bytes, layout.maxAt, 8), (Bytes{0x40, 0x59, 0, 0, 0, 0, 0, 0})) << layout.name;
        EXPECT_TRUE(pdu->hasRange());
        EXPECT_TRUE(pdu->flashing());
        EXPECT_EQ(pdu->rangeMin(), 0.0);
        EXPECT_EQ(pdu->rangeMax(), 100.0);
        pdu->setFlashing(false);
        EXPECT_EQ(bytesOf(*pdu)[layout.flagsAt], 0x01) << layout.name;
    }
}

// In host order the expected image writes every multi-byte field with the false flag: the length
// at 8, the command at 26, the marker at 32 and the version at 36, then the range, group and name
// length. The two name bytes bring the length to 178.
TEST(GfxAttributePdu, HostOrderWhenTheSwitchIsOff) {
    ByteOrderScope hostOrder(0);
    OxGfxAttributePdu pdu;
    pdu.setRange(-3, 2.5);
    pdu.setAttributeGroupId(OxNetU32(20));
    pdu.setName("ok");
    Bytes expected = newRecordImage(178, 2570);
    putU16(expected, 8, 178, false);
    putU16(expected, 26, 2570, false);
    putU32(expected, 32, 0x600DF00D, false);
    putU16(expected, 36, 1, false);
    expected[38] = 0x01;
    putF64(expected, 152, -3, false);
    putF64(expected, 160, 2.5, false);
    putU32(expected, 168, 20, false);
    putU32(expected, 172, 2, false);
    expected[176] = 'o';
    expected[177] = 'k';
    EXPECT_EQ(hex(bytesOf(pdu)), hex(expected));
    EXPECT_EQ(pdu.rangeMin(), -3.0);
    EXPECT_EQ(uint32_t(pdu.attributeGroupId()), 20u);
    EXPECT_EQ(pdu.name(), OxString("ok"));
}

TEST(GfxAttributePdu, TextFormEndsWithGroupNameAndRange) {
    // After the attachment part come the group, then 1 or 0 for whether there is a name, then the
    // name or a 0 in its place. The range flag and the two bounds follow, and without a range the
    // bounds print as zeros.
    struct Case { const char* name; bool range; const char* tail; };
    const Case cases[] = {
        {"speed", true, "12 1 speed 1 0.000000 100.000000"},
        {"", true, "12 0 0 1 0.000000 100.000000"},
        {"speed", false, "12 1 speed 0 0.000000 0.000000"},
    };
    for (const Layout& layout : layouts)
        for (const Case& c : cases) {
            auto pdu = layout.make();
            pdu->setObjectId(OxNetU32(3));
            pdu->setType(OxNetU32(OxGfxAttributeGroup));
            pdu->setAttributeGroupId(OxNetU32(12));
            pdu->setName(c.name);
            if (c.range) pdu->setRange(0, 100);
            const std::string text = pdu->string();
            EXPECT_EQ(tail(text, 6), c.tail) << layout.name;
            EXPECT_EQ(text.rfind("3 2572 ", 0), 0u) << text;  // the attachment part's text comes first
        }
}

// Parsing a text form sets the group and the range; the name only when the
// text carries one.
TEST(GfxAttributePdu, ParserReadsTheValuesAfterTheAttachment) {
    // The source's empty name prints as a 0 flag with a 0 placeholder, so the parsed record keeps
    // its earlier name "old".
    for (const Layout& layout : layouts)
        for (const char* name : {"speed", ""}) {
            auto source = layout.make();
            source->setObjectId(OxNetU32(3));
            source->setType(OxNetU32(OxGfxAttributeGroup));
            source->setAttributeGroupId(OxNetU32(12));
            source->setName(name);
            source->setRange(0, 100);
            auto pdu = layout.make();
            pdu->setName("old");
            pdu->setFromString(source->string());
            EXPECT_EQ(uint32_t(pdu->objectId()), 3u) << layout.name;
            EXPECT_EQ(uint32_t(pdu->type()), 2572u) << layout.name;
            EXPECT_EQ(uint32_t(pdu->attributeGroupId()), 12u) << layout.name;
            EXPECT_TRUE(pdu->hasRange());
            EXPECT_EQ(pdu->rangeMax(), 100.0);
            EXPECT_EQ(pdu->name(), OxString(*name ? name : "old")) << layout.name;
        }
}

// A text shorter than the attachment part plus six values leaves the group at 0, the name
// unchanged and no range. Only the full text in the fifth case reaches those values.
TEST(GfxAttributePdu, ParserOfShortTexts) {
    struct Case { const char* text; uint32_t group; std::string name; bool range; };
    const Case cases[] = {
        {"3 2572", 0, "old", false},          // stops before the appended values: none is read
        {"1 2 3 4 5", 0, "old", false},
        {"a b c d e f", 0, "old", false},     // five blanks
        {" 12 1 x 1 0 5", 0, "old", false},   // six blanks, but the attachment's fields take them
        {"1 2 3 0 0 0 0 0 0 0:0:0 0:0:0 0 0 50 1 2 3 4 0 12 1 x 1 0 5", 12, "x", true},
        {"", 0, "old", false},
        {nullptr, 0, "old", false},
    };
    for (const Case& c : cases) {
        OxGfxAttributePdu pdu;
        pdu.setName("old");
        pdu.setFromString(c.text);
        const char* what = c.text ? c.text : "null";
        EXPECT_EQ(uint32_t(pdu.attributeGroupId()), c.group) << what;
        EXPECT_EQ(pdu.name().stdString(), c.name) << what;
        EXPECT_EQ(pdu.hasRange(), c.range) << what;
    }
}

// The 300-character name word is kept to 255 characters.
TEST(GfxAttributePdu, ParserTakesAtMost255Characters) {
    OxGfxAttributePdu pdu;
    const std::string attachment = "9 2572 0 0 0 0 0 0 0 0:0:0 0:0:0 0 0 50 1 2 3 4 0";
    const std::string text = attachment + " 12 1 " + std::string(300, 'n') + " 0 0 0";
    pdu.setFromString(text.c_str());
    EXPECT_EQ(pdu.name().stdString(), std::string(255, 'n'));
}

// A 1000-character name and bounds of -1e300 and 1e300 would print far past the limit, so the text
// form is cut to 399 characters.
TEST(GfxAttributePdu, TextFormIsCutToTheBuffer) {
    OxGfxAttributePdu pdu;
    pdu.setName(OxString(std::string(1000, 'n')));
    pdu.setRange(-1e300, 1e300);
    EXPECT_EQ(std::strlen(pdu.string()), 399u);
}

// With a range, the dump ends with the group, a Range line, indented Min and Max lines, and the
// name. Without one, only the group and name close it.
TEST(GfxAttributePdu, DumpShowsTheRangeOnlyWhenSet) {
    for (bool range : {false, true}) {
        OxGfxAttributePdu pdu;
        pdu.setFlashing(true);
        pdu.setAttributeGroupId(OxNetU32(12));
        pdu.setName("speed");
        if (range) pdu.setRange(0, 100);
        OutputCapture capture;
        pdu.printData();
        ASSERT_GE(capture.dumps.size(), 5u);
        std::vector<std::string> labels;
        for (std::size_t i = capture.dumps.size() - (range ? 5 : 2); i < capture.dumps.size(); ++i)
            labels.push_back(capture.dumps[i].label);
        const std::vector<std::string> expected =
            range ? std::vector<std::string>{"Attribute group:", "Range:", " Min:", " Max:", "Name:"}
                  : std::vector<std::string>{"Attribute group:", "Name:"};
        EXPECT_EQ(labels, expected);
        EXPECT_EQ(capture.dumps.back().value, "speed");
        EXPECT_EQ(capture.dumps[capture.dumps.size() - (range ? 5 : 2)].value, "12");
    }
}

// The command field at 26 is overwritten with 2599, yet the received record still reports 2570.
// The parameter version follows the layout the record was built as.
TEST(GfxAttributePdu, ReceivedRecordTakesTheFamilyCode) {
    for (const Layout& layout : layouts) {
        auto sent = layout.make();
        sent->setObjectId(OxNetU32(1));
        sent->setType(OxNetU32(OxGfxAttributeSingleValue));
        sent->setAttributeGroupId(OxNetU32(20));
        sent->setName("rpm");
        Bytes bytes = bytesOf(*sent);
        putU16(bytes, 26, 2599);
        auto pdu = layout.receive(bytes);
        EXPECT_EQ(pdu->viewerCommand(), 2570) << layout.name;
        EXPECT_EQ(pdu->paramVersion(), isCurrent(layout) ? 1 : 0);
        EXPECT_EQ(uint32_t(pdu->attributeGroupId()), 20u) << layout.name;
        EXPECT_EQ(pdu->name(), OxString("rpm")) << layout.name;
    }
}

// A received record shorter than its layout, or whose name length runs
// past its end, reads neutral values there and ignores writes.
TEST(GfxAttributePdu, ShortOrLyingReceivedRecordIsSafe) {
    // Each case keeps the first size bytes of a full record whose name-length field at 172 was set
    // to declared. The group and max fields give the values that must read back, and text gives
    // the expected name.
    struct Case { const char* name; std::size_t size; uint32_t declared; uint32_t group; double max; std::string text; };
    const Case cases[] = {
        {"name length past the end", 178, 0xFFFFFFFFu, 20, 100, "rp"},
        {"name length 2^31", 178, 0x80000000u, 20, 100, "rp"},
        {"no name bytes", 176, 3, 20, 100, ""},
        {"without the name length", 172, 3, 20, 100, ""},
        {"without the group", 168, 3, 0, 100, ""},
        {"without the range", 152, 3, 0, 0, ""},
        {"header only", 48, 3, 0, 0, ""},
    };
    OxGfxAttributePdu full;
    full.setAttributeGroupId(OxNetU32(20));
    full.setRange(0, 100);
    full.setName("rpm");
    // A declared length of 0xFFFFFFFF or 2^31 against two name bytes yields just those two bytes,
    // "rp". A cut at 172 drops the name-length field and the name reads empty; a cut at 168 also
    // drops the group, and one at 152 drops both bounds.
    for (const Case& c : cases) {
        Bytes bytes = bytesOf(full);
        putU32(bytes, 172, c.declared);
        bytes.resize(c.size);
        fixLength(bytes);
        OxGfxAttributePdu pdu(received(bytes), nullptr, nullptr);
        ASSERT_EQ(pdu.length(), int(c.size)) << c.name;
        EXPECT_EQ(uint32_t(pdu.attributeGroupId()), c.group) << c.name;
        EXPECT_EQ(pdu.rangeMax(), c.max) << c.name;
        EXPECT_EQ(pdu.name().stdString(), c.text) << c.name;
        OutputCapture capture;
        pdu.printData();
        pdu.string();
        // For cuts short of the name-length field, writes to fields beyond the cut must leave the
        // image unchanged, and setName must not grow the record.
        if (c.size < 176) {
            Bytes image = bytesOf(pdu);
            pdu.setName("longer name");
            if (c.size < 172) pdu.setAttributeGroupId(OxNetU32(1));
            if (c.size < 160) pdu.setRange(5, 6);
            Bytes after = bytesOf(pdu);
            if (c.size < 160) after[38] = image[38];  // the flag byte lies inside the record
            EXPECT_EQ(after, image) << c.name;
        }
        // Reparsing a full text into the short record must complete as well.
        pdu.setFromString(full.string());
    }
}

// Copy construction and assignment duplicate the packet. Renaming the copy leaves the original's
// name and its 177-byte length, and after assignment the two records still hold separate packets.
TEST(GfxAttributePdu, CopiesAreDeep) {
    OxGfxAttributePdu pdu;
    pdu.setName("a");
    OxGfxAttributePdu copy(pdu);
    copy.setName("bb");
    EXPECT_EQ(pdu.name(), OxString("a"));
    EXPECT_EQ(pdu.length(), 177);
    pdu = copy;
    EXPECT_EQ(pdu.name(), OxString("bb"));
    EXPECT_NE(pdu.packet(), copy.packet());
}

}  // namespace
