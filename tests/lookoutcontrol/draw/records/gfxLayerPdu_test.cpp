// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxLayerPdu.h>

#include <ts/exception.h>

#include "gfxTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Per layout: the fixed length, the offsets of object id, type and name length, and factories for
// a new record and for one over received bytes.
struct Layout {
    const char* name;
    std::size_t length, objectAt, typeAt, nameLengthAt;
    std::unique_ptr<OxGfxLayerPduBase> (*make)();
    std::unique_ptr<OxGfxLayerPduBase> (*receive)(const Bytes&);
};
// The name follows the fixed part. In the current layout it starts at 52, after the length field
// at 48; in version 0 it starts at 56, after the field at 44.
const Layout layouts[] = {
    {"current", 52, 40, 44, 48, [] { return std::unique_ptr<OxGfxLayerPduBase>(new OxGfxLayerPdu); },
     [](const Bytes& b) {
         return std::unique_ptr<OxGfxLayerPduBase>(new OxGfxLayerPdu(received(b), nullptr, nullptr));
     }},
    {"version 0", 56, 32, 36, 44, [] { return std::unique_ptr<OxGfxLayerPduBase>(new OxGfxLayerPduV0); },
     [](const Bytes& b) {
         return std::unique_ptr<OxGfxLayerPduBase>(new OxGfxLayerPduV0(received(b), nullptr, nullptr));
     }},
};

TEST(GfxLayerPdu, NewRecords) {
    OxGfxLayerPdu current;
    // Both new records carry command 2590; only the current one has the marker.
    Bytes expected = newRecordImage(52, 2590);
    putMarker(expected);
    EXPECT_EQ(hex(bytesOf(current)), hex(expected));
    OxGfxLayerPduV0 old;
    EXPECT_EQ(hex(bytesOf(old)), hex(newRecordImage(56, 2590)));
}

TEST(GfxLayerPdu, NameIsTrailingText) {
    for (const Layout& layout : layouts) {
        auto pdu = layout.make();
        // OxGfxLayer is stored as 2590 at the type offset, as the expected image shows.
        pdu->setType(OxNetU32(OxGfxLayer));
        pdu->setObjectId(OxNetU32(4));
        pdu->setName("roads");
        // "roads" adds 5 bytes after the fixed part and writes 5 into the name length field.
        Bytes expected = newRecordImage(int(layout.length) + 5, 2590);
        if (layout.length == 52) putMarker(expected);
        putU32(expected, layout.objectAt, 4);
        putU32(expected, layout.typeAt, 2590);
        putU32(expected, layout.nameLengthAt, 5);
        std::memcpy(&expected[layout.length], "roads", 5);
        EXPECT_EQ(hex(bytesOf(*pdu)), hex(expected)) << layout.name;
        EXPECT_EQ(pdu->name(), OxString("roads"));
        // The text form is just the object id and the name, with no type.
        EXPECT_STREQ(pdu->string(), "4 roads");

        // Renaming to "x" resizes the record to the fixed length plus 1. Both length() and
        // pduLength() show the new size, and the length field shows 1.
        pdu->setName("x");
        EXPECT_EQ(pdu->length(), int(layout.length) + 1) << layout.name;
        EXPECT_EQ(pdu->pduLength(), layout.length + 1) << layout.name;
        EXPECT_EQ(slice(bytesOf(*pdu), layout.nameLengthAt, 4), (Bytes{0, 0, 0, 1}));
        pdu->setName("");
        EXPECT_EQ(pdu->length(), int(layout.length)) << layout.name;
        EXPECT_EQ(slice(bytesOf(*pdu), layout.nameLengthAt, 4), (Bytes{0, 0, 0, 0}));
        EXPECT_EQ(pdu->name(), OxString(""));
    }
}

// Only the first word after the object id becomes the name, so "3 main roads" names the layer
// "main". The record grows by exactly the name's length.
TEST(GfxLayerPdu, Parser) {
    struct Case { const char* text; uint32_t object; std::string name; };
    const Case cases[] = {
        {"3 main roads", 3, "main"},
        {"4 roads", 4, "roads"},
        {"7", 7, ""},
        {"", 0, ""},
        {nullptr, 0, ""},
    };
    for (const Layout& layout : layouts)
        for (const Case& c : cases) {
            auto pdu = layout.make();
            pdu->setName("old");
            pdu->setFromString(c.text);
            EXPECT_EQ(uint32_t(pdu->objectId()), c.object) << layout.name;
            EXPECT_EQ(pdu->name().stdString(), c.name) << layout.name;
            EXPECT_EQ(pdu->length(), int(layout.length + c.name.size())) << layout.name;
        }
}

// The 300-character word is cut to 255 by the parser.
TEST(GfxLayerPdu, ParserTakesAtMost255Characters) {
    OxGfxLayerPdu pdu;
    std::string text = "1 " + std::string(300, 'w');
    pdu.setFromString(text.c_str());
    EXPECT_EQ(pdu.name().stdString(), std::string(255, 'w'));
}

// The text form stops at 399 characters, while the stored name keeps all 1000.
TEST(GfxLayerPdu, TextFormOfALongNameIsCut) {
    OxGfxLayerPdu pdu;
    pdu.setName(OxString(std::string(1000, 'n')));
    EXPECT_EQ(std::strlen(pdu.string()), 399u);
    EXPECT_EQ(pdu.name().length(), 1000);
}

// The largest record is 65535 bytes, so a name may take 65535 minus the fixed length: 65483 in the
// current layout and 65479 in version 0.
TEST(GfxLayerPdu, NameUpToTheLargestPdu) {
    for (const Layout& layout : layouts) {
        auto pdu = layout.make();
        const int room = 65535 - int(layout.length);
        pdu->setName(OxString(std::string(std::size_t(room), 'a')));
        EXPECT_EQ(pdu->length(), 65535) << layout.name;
        EXPECT_EQ(pdu->pduLength(), 65535u) << layout.name;
        EXPECT_EQ(pdu->name().length(), room);
        pdu->setName("b");
        Bytes before = bytesOf(*pdu);
        // One more character throws from setInternalText. The record's bytes must stay as they
        // were with the one-letter name "b".
        try {
            pdu->setName(OxString(std::string(std::size_t(room + 1), 'c')));
            ADD_FAILURE() << "a name past the largest PDU was taken";
        } catch (const OxException& refused) {
            EXPECT_STREQ(refused.what(), "OxException: Text too long for a draw-control record");
            EXPECT_STREQ(refused.function(),
                         "virtual int OxLookoutDrawControlPdu::setInternalText(OxString, long unsigned int)");
            EXPECT_STREQ(refused.file(), "gfxDrawControlPdu.cpp");
            EXPECT_GT(refused.line(), 0);
        }
        EXPECT_EQ(bytesOf(*pdu), before) << layout.name;
    }
}

TEST(GfxLayerPdu, ReceivedRecordTakesTheFamilyCode) {
    for (const Layout& layout : layouts) {
        auto sent = layout.make();
        sent->setObjectId(OxNetU32(2));
        sent->setName("grid");
        Bytes bytes = bytesOf(*sent);
        putU16(bytes, 26, 11);
        auto pdu = layout.receive(bytes);
        EXPECT_EQ(pdu->viewerCommand(), 2590) << layout.name;
        EXPECT_EQ(pdu->name(), OxString("grid")) << layout.name;
    }
}

// The length field of a received record is not trusted.
TEST(GfxLayerPdu, ReceivedNameLengthIsCutToTheRecord) {
    // Each case writes a declared name length over a record holding up to 4 name bytes. The name
    // read is the smaller of the declared length and the bytes held, so 2 gives "gr", while 5,
    // 0x7FFFFFFF and 0xFFFFFFFF all give "grid".
    struct Case { const char* what; uint32_t declared; std::size_t extra; std::string name; };
    const Case cases[] = {
        {"as declared", 4, 4, "grid"},
        {"shorter than held", 2, 4, "gr"},
        {"one past the end", 5, 4, "grid"},
        {"far past the end", 0x7FFFFFFF, 4, "grid"},
        {"negative as an int", 0xFFFFFFFF, 4, "grid"},
        {"nothing held", 9, 0, ""},
    };
    for (const Layout& layout : layouts)
        for (const Case& c : cases) {
            auto sent = layout.make();
            sent->setName(OxString(std::string("grid").substr(0, c.extra)));
            Bytes bytes = bytesOf(*sent);
            putU32(bytes, layout.nameLengthAt, c.declared);
            auto pdu = layout.receive(bytes);
            EXPECT_EQ(pdu->name().stdString(), c.name) << layout.name << ": " << c.what;
            OutputCapture capture;
            pdu->printData();
            // The last dump line shows the same cut name.
            EXPECT_EQ(capture.dumps.back().label, "Name:");
            EXPECT_EQ(capture.dumps.back().value, c.name) << c.what;
        }
}

// The record keeps all 5 bytes (52 + 5 = 57), but name() stops at the NUL and returns "ab".
TEST(GfxLayerPdu, NameEndsAtANul) {
    OxGfxLayerPdu pdu;
    pdu.setName(OxString(std::string("ab\0cd", 5)));
    EXPECT_EQ(pdu.length(), 57);
    EXPECT_EQ(pdu.name().stdString(), "ab");
}

TEST(GfxLayerPdu, ShortReceivedRecordIsSafe) {
    // Too short for the name's place: no name, and renaming changes nothing.
    struct Case { const Layout& layout; std::size_t size; };
    // Every size falls short of where the name starts, 52 or 56. Some also fall short of the whole
    // length field, so reading finds no name and renaming finds no room.
    const Case cases[] = {{layouts[0], 50}, {layouts[0], 40}, {layouts[1], 50}, {layouts[1], 46}, {layouts[1], 40}};
    for (const Case& c : cases) {
        auto sent = c.layout.make();
        sent->setName("park");
        Bytes bytes = slice(bytesOf(*sent), 0, c.size);
        fixLength(bytes);
        auto pdu = c.layout.receive(bytes);
        EXPECT_EQ(pdu->name(), OxString("")) << c.layout.name << " " << c.size;
        Bytes image = bytesOf(*pdu);
        pdu->setName("lake");
        EXPECT_EQ(bytesOf(*pdu), image) << c.layout.name << " " << c.size;
        // Parser, dump and text form also run on the short record; their results are not checked.
        pdu->setFromString("3 lake");
        OutputCapture capture;
        pdu->printData();
        pdu->string();
    }
}

// A copy owns its own bytes. Renaming it to "bcd" leaves the source at 53 (52 + 1), and assignment
// then brings the source to 55 (52 + 3).
TEST(GfxLayerPdu, CopiesAreDeep) {
    OxGfxLayerPdu pdu;
    pdu.setName("a");
    OxGfxLayerPdu copy(pdu);
    copy.setName("bcd");
    EXPECT_EQ(pdu.name(), OxString("a"));
    EXPECT_EQ(pdu.length(), 53);
    pdu = copy;
    EXPECT_EQ(pdu.name(), OxString("bcd"));
    EXPECT_EQ(pdu.length(), 55);
}

}  // namespace
