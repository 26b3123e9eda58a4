// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxAttributeUpdatePdu.h>

#include "gfxTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {



// One entry per record layout: the fixed length, the byte offsets of object id, type, group and
// text length, and factories for a new record and for one built over received bytes. The two
// values sit at 48 and 56 in both layouts, so they have no offset fields.
struct Layout {
    const char* name;
    std::size_t length, objectAt, typeAt, groupAt, textLengthAt;
    std::unique_ptr<OxGfxAttributeUpdatePduBase> (*make)();
    std::unique_ptr<OxGfxAttributeUpdatePduBase> (*receive)(const Bytes&);
};
// The current layout is 72 bytes, with the group at 64 and the text length at 68. Version 0 is 76
// bytes, with object and type moved down to 32 and 36 and the group at 44, so its text starts at
// 76.
const Layout layouts[] = {
    {"current", 72, 40, 44, 64, 68,
     [] { return std::unique_ptr<OxGfxAttributeUpdatePduBase>(new OxGfxAttributeUpdatePdu); },
     [](const Bytes& b) {
         return std::unique_ptr<OxGfxAttributeUpdatePduBase>(new OxGfxAttributeUpdatePdu(received(b), nullptr, nullptr));
     }},
    {"version 0", 76, 32, 36, 44, 64,
     [] { return std::unique_ptr<OxGfxAttributeUpdatePduBase>(new OxGfxAttributeUpdatePduV0); },
     [](const Bytes& b) {
         return std::unique_ptr<OxGfxAttributeUpdatePduBase>(
             new OxGfxAttributeUpdatePduV0(received(b), nullptr, nullptr));
     }},
};

// Expected image of a fresh record: the common header for the given length with command 2580. The
// marker is added only for the 72-byte current layout, because version 0 has none.
Bytes newImage(const Layout& layout) {
    Bytes bytes = newRecordImage(int(layout.length), 2580);
    if (layout.length == 72) putMarker(bytes);
    return bytes;
}

TEST(GfxAttributeUpdatePdu, NewRecords) {
    for (const Layout& layout : layouts) {
        auto pdu = layout.make();
        EXPECT_EQ(hex(bytesOf(*pdu)), hex(newImage(layout))) << layout.name;
        // The current layout reports parameter version 1 and version 0 reports 0.
        EXPECT_EQ(pdu->paramVersion(), layout.length == 72 ? 1 : 0);
    }
}

TEST(GfxAttributeUpdatePdu, AHolderKeepsTheRecord) {
    // 80 bytes is more than the 72-byte fixed part, so this storage can hold the record.
    unsigned char storage[80];
    OxBufferPlaceHolder holder(storage, sizeof storage);
    OxGfxAttributeUpdatePdu pdu(&holder);
    // The record works in the caller's storage, not a buffer of its own, yet still takes the
    // current length and command 2580.
    EXPECT_EQ(pdu.packet(), storage);
    EXPECT_EQ(pdu.length(), 72);
    EXPECT_EQ(pdu.viewerCommand(), 2580);
}

// The values sit at the same offsets in both layouts; the group does not.
TEST(GfxAttributeUpdatePdu, FieldsByLayout) {
    for (const Layout& layout : layouts) {
        auto pdu = layout.make();
        pdu->setObjectId(OxNetU32(3));
        // OxGfxAttributeValueSet is stored as 2581 at the type offset, as the expected image below
        // shows.
        pdu->setType(OxNetU32(OxGfxAttributeValueSet));
        pdu->setValueX(2.5);
        pdu->setValueY(-3);
        pdu->setGroupId(OxNetU32(0x01020304));
        Bytes expected = newImage(layout);
        putU32(expected, layout.objectAt, 3);
        putU32(expected, layout.typeAt, 2581);
        // The values are doubles at 48 and 56 in either layout, which is why these offsets are
        // fixed rather than taken from the layout.
        putF64(expected, 48, 2.5);
        putF64(expected, 56, -3);
        putU32(expected, layout.groupAt, 0x01020304);
        EXPECT_EQ(hex(bytesOf(*pdu)), hex(expected)) << layout.name;
        EXPECT_EQ(pdu->valueX(), 2.5);
        EXPECT_EQ(pdu->valueY(), -3.0);
        EXPECT_EQ(uint32_t(pdu->groupId()), 0x01020304u);
    }
}

TEST(GfxAttributeUpdatePdu, HostOrderWhenTheSwitchIsOff) {
    // With the byte-order switch at 0 for this scope, fields are stored in host order. The
    // expected bytes assume a little-endian host, so the low byte of group id 9 comes first.
    ByteOrderScope hostOrder(0);
    OxGfxAttributeUpdatePdu pdu;
    pdu.setValueX(2.5);
    pdu.setGroupId(OxNetU32(9));
    Bytes bytes = bytesOf(pdu);
    EXPECT_EQ(slice(bytes, 48, 8), (Bytes{0, 0, 0, 0, 0, 0, 0x04, 0x40}));
    EXPECT_EQ(slice(bytes, 64, 4), (Bytes{0x09, 0, 0, 0}));
    // Reading back still gives 2.5, so the getter uses the same byte order as the setter.
    EXPECT_EQ(pdu.valueX(), 2.5);
}

TEST(GfxAttributeUpdatePdu, TextIsTrailingText) {
    for (const Layout& layout : layouts) {
        auto pdu = layout.make();
        pdu->setText("ok");
        // Text "ok" grows the record by 2: its length goes into the text length field and its
        // bytes follow the fixed part, with no terminator counted.
        Bytes expected = newRecordImage(int(layout.length) + 2, 2580);
        if (layout.length == 72) putMarker(expected);
        putU32(expected, layout.textLengthAt, 2);
        expected[layout.length] = 'o';
        expected[layout.length + 1] = 'k';
        EXPECT_EQ(hex(bytesOf(*pdu)), hex(expected)) << layout.name;
        EXPECT_EQ(pdu->text(), OxString("ok"));
        // Emptying the text shrinks the record back to its fixed length.
        pdu->setText("");
        EXPECT_EQ(pdu->length(), int(layout.length)) << layout.name;
        EXPECT_EQ(pdu->text(), OxString(""));
    }
}

// string() writes the object id and type, then the fields that type uses: both values with six
// decimals for 2581, nothing more for 2582, and the text for 2583. The group id never appears.
TEST(GfxAttributeUpdatePdu, TextFormByType) {
    struct Case { int type; const char* text; };
    const Case cases[] = {
        {2581, "3 2581 1.500000 2.000000"},
        {2582, "3 2582"},
        {2583, "3 2583 icon"},
    };
    for (const Layout& layout : layouts)
        for (const Case& c : cases) {
            auto pdu = layout.make();
            pdu->setObjectId(OxNetU32(3));
            pdu->setType(OxNetU32(uint32_t(c.type)));
            pdu->setValueX(1.5);
            pdu->setValueY(2);
            pdu->setText("icon");
            pdu->setGroupId(OxNetU32(77));
            EXPECT_STREQ(pdu->string(), c.text) << layout.name;
        }
}

// Another type writes nothing: the text buffer keeps what it held.
TEST(GfxAttributeUpdatePdu, TextFormOfAnotherTypeKeepsTheBuffer) {
    OxGfxAttributeUpdatePdu pdu;
    // A new record's text buffer starts out empty.
    EXPECT_STREQ(pdu.string(), "");
    pdu.setObjectId(OxNetU32(3));
    pdu.setType(OxNetU32(OxGfxAttributeValueReset));
    EXPECT_STREQ(pdu.string(), "3 2582");
    // OxGfxAttributeGroup is not one of the three formatted types, so the earlier "3 2582" stays
    // in the buffer.
    pdu.setType(OxNetU32(OxGfxAttributeGroup));
    EXPECT_STREQ(pdu.string(), "3 2582");
}

TEST(GfxAttributeUpdatePdu, Parser) {
    struct Case { const char* text; uint32_t object, type; double x, y; std::string text2; };
    // Every case starts from x and y of 9, text "old" and group 12, so the fields left unchanged
    // show what the parser skips for each type.
    const Case cases[] = {
        {"3 2581 1.5 2", 3, 2581, 1.5, 2, "old"},
        {"3 2581 1.5", 3, 2581, 1.5, 0, "old"},  // a number not given counts as 0
        {"3 2583 icon.bmp", 3, 2583, 9, 9, "icon.bmp"},
        {"3 2583", 3, 2583, 9, 9, ""},
        {"3 2582 1 2", 3, 2582, 9, 9, "old"},
        {"4", 4, 0, 9, 9, "old"},
        {"", 0, 0, 9, 9, "old"},
        {nullptr, 0, 0, 9, 9, "old"},
    };
    for (const Layout& layout : layouts)
        for (const Case& c : cases) {
            auto pdu = layout.make();
            pdu->setValueX(9);
            pdu->setValueY(9);
            pdu->setText("old");
            pdu->setGroupId(OxNetU32(12));
            // Parsing never touches the group id. Null or empty input sets object and type to 0
            // and leaves the rest alone.
            pdu->setFromString(c.text);
            const char* what = c.text ? c.text : "null";
            EXPECT_EQ(uint32_t(pdu->objectId()), c.object) << layout.name << ": " << what;
            EXPECT_EQ(uint32_t(pdu->type()), c.type) << layout.name << ": " << what;
            EXPECT_EQ(pdu->valueX(), c.x) << layout.name << ": " << what;
            EXPECT_EQ(pdu->valueY(), c.y) << layout.name << ": " << what;
            EXPECT_EQ(pdu->text().stdString(), c.text2) << layout.name << ": " << what;
            EXPECT_EQ(uint32_t(pdu->groupId()), 12u) << layout.name << ": " << what;
        }
}

// The 300-character text after "1 2583 " is cut to 255 by the parser.
TEST(GfxAttributeUpdatePdu, ParserTakesAtMost255Characters) {
    OxGfxAttributeUpdatePdu pdu;
    std::string text = "1 2583 " + std::string(300, 'w');
    pdu.setFromString(text.c_str());
    EXPECT_EQ(pdu.text().stdString(), std::string(255, 'w'));
}

// The dump opens with seven common lines, the seventh being "Param Version". The group line comes
// first after them, then the values for 2581 or the text for 2583.
TEST(GfxAttributeUpdatePdu, DumpByType) {
    struct Case { int type; std::vector<std::string> labels; };
    const Case cases[] = {
        {2581, {"GroupId:", "ValueX:", "ValueY:"}},
        {2583, {"GroupId:", "Text:"}},
        {2582, {"GroupId:"}},
    };
    for (const Case& c : cases) {
        OxGfxAttributeUpdatePdu pdu;
        pdu.setType(OxNetU32(uint32_t(c.type)));
        pdu.setGroupId(OxNetU32(12));
        pdu.setValueX(1.5);
        pdu.setText("icon");
        OutputCapture capture;
        pdu.printData();
        // For example, 2581 gives 7 + 3 = 10 dump lines.
        ASSERT_EQ(capture.dumps.size(), 7 + c.labels.size()) << c.type;
        EXPECT_EQ(capture.dumps[6].label, "Param Version");
        for (std::size_t i = 0; i < c.labels.size(); ++i)
            EXPECT_EQ(capture.dumps[7 + i].label, c.labels[i]) << c.type;
        EXPECT_EQ(capture.dumps[7].value, "12");
        if (c.type == 2583) {
            EXPECT_EQ(capture.dumps[8].value, "icon");
        }
    }
}

// After the 16-bit field at offset 26 is overwritten with 2599, viewerCommand() still reports
// 2580. Group, text and text form are all read from the bytes.
TEST(GfxAttributeUpdatePdu, ReceivedRecordTakesTheFamilyCode) {
    for (const Layout& layout : layouts) {
        auto sent = layout.make();
        sent->setObjectId(OxNetU32(4));
        sent->setType(OxNetU32(OxGfxAttributeValueSetText));
        sent->setGroupId(OxNetU32(8));
        sent->setText("warn.bmp");
        Bytes bytes = bytesOf(*sent);
        putU16(bytes, 26, 2599);
        auto pdu = layout.receive(bytes);
        EXPECT_EQ(pdu->viewerCommand(), 2580) << layout.name;
        EXPECT_EQ(uint32_t(pdu->groupId()), 8u) << layout.name;
        EXPECT_EQ(pdu->text(), OxString("warn.bmp")) << layout.name;
        EXPECT_STREQ(pdu->string(), "4 2583 warn.bmp") << layout.name;
    }
}

// A received record shorter than its layout, or whose text length runs
// past its end, reads neutral values there and ignores writes.
TEST(GfxAttributeUpdatePdu, ShortOrLyingReceivedRecordIsSafe) {
    // Each case sets a text length at 68 in a full 80-byte record (72 plus "warn.bmp") and then
    // cuts it to size. The expected values show which fields still fit.
    struct Case { const char* name; std::size_t size; uint32_t declaredText; double x; uint32_t group; std::string text; };
    const Case cases[] = {
        {"text length past the end", 75, 0xFFFFFFFFu, 2.5, 8, "war"},
        {"text length 2^31", 75, 0x80000000u, 2.5, 8, "war"},
        {"no text bytes", 72, 8, 2.5, 8, ""},
        {"without the text length", 68, 8, 2.5, 8, ""},
        {"without the group", 60, 8, 2.5, 0, ""},
        {"without the values", 50, 8, 0, 0, ""},
        {"header only", 32, 8, 0, 0, ""},
    };
    OxGfxAttributeUpdatePdu full;
    full.setType(OxNetU32(OxGfxAttributeValueSetText));
    full.setValueX(2.5);
    full.setGroupId(OxNetU32(8));
    full.setText("warn.bmp");
    for (const Case& c : cases) {
        Bytes bytes = bytesOf(full);
        putU32(bytes, 68, c.declaredText);
        bytes.resize(c.size);
        // The header's length is set to the cut size, which length() then reports.
        fixLength(bytes);
        OxGfxAttributeUpdatePdu pdu(received(bytes), nullptr, nullptr);
        ASSERT_EQ(pdu.length(), int(c.size)) << c.name;
        EXPECT_EQ(pdu.valueX(), c.x) << c.name;
        EXPECT_EQ(uint32_t(pdu.groupId()), c.group) << c.name;
        EXPECT_EQ(pdu.text().stdString(), c.text) << c.name;
        // Dump, text form and parser run on every short record; their results are not checked.
        OutputCapture capture;
        pdu.printData();
        pdu.string();
        Bytes image = bytesOf(pdu);
        // Writes to fields past the end must leave the bytes unchanged: the text below 72 bytes,
        // the group below 68 and x below 56.
        if (c.size < 72) {
            pdu.setText("longer text");
            if (c.size < 68) pdu.setGroupId(OxNetU32(1));
            if (c.size < 56) pdu.setValueX(1);
            EXPECT_EQ(bytesOf(pdu), image) << c.name;
        }
        pdu.setFromString("1 2583 x");
    }
}

// A copy owns its own buffer. Changing the copy's text leaves the source at 73 bytes (72 plus
// "a"), and after assignment the two records still point at different buffers.
TEST(GfxAttributeUpdatePdu, CopiesAreDeep) {
    OxGfxAttributeUpdatePdu pdu;
    pdu.setText("a");
    OxGfxAttributeUpdatePdu copy(pdu);
    copy.setText("bb");
    EXPECT_EQ(pdu.text(), OxString("a"));
    EXPECT_EQ(pdu.length(), 73);
    pdu = copy;
    EXPECT_EQ(pdu.text(), OxString("bb"));
    EXPECT_NE(pdu.packet(), copy.packet());
}

}  // namespace
