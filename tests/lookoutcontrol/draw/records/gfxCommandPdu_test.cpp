// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxCommandPdu.h>

#include "gfxTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Where the fields of each layout sit.
struct Layout {
    // Per layout: the record length, the offsets of object id, type and layer id, and a factory
    // that takes an optional place holder.
    const char* name;
    std::size_t length, objectAt, typeAt, layerAt;
    std::unique_ptr<OxGfxCommandPduBase> (*make)(OxBufferPlaceHolder*);
};
// Current records are 52 bytes, with marker and version ahead of the object id at 40. Version 0
// records are 56 bytes, with the object at 32, the type at 36 and the layer at 44.
const Layout layouts[] = {
    {"current", 52, 40, 44, 48,
     [](OxBufferPlaceHolder* h) { return std::unique_ptr<OxGfxCommandPduBase>(new OxGfxCommandPdu(h)); }},
    {"version 0", 56, 32, 36, 44,
     [](OxBufferPlaceHolder* h) { return std::unique_ptr<OxGfxCommandPduBase>(new OxGfxCommandPduV0(h)); }},
};

TEST(GfxCommandPdu, NewCurrentRecord) {
    OxGfxCommandPdu pdu;
    Bytes expected = newRecordImage(52, 2510);
    putMarker(expected);
    // A fresh record's type defaults to 2489. It sits at 44 in the current layout and at 36 in
    // version 0.
    putU32(expected, 44, 2489);
    EXPECT_EQ(hex(bytesOf(pdu)), hex(expected));
    EXPECT_EQ(pdu.paramVersion(), 1);
}

TEST(GfxCommandPdu, NewVersionZeroRecord) {
    OxGfxCommandPduV0 pdu;
    Bytes expected = newRecordImage(56, 2510);
    putU32(expected, 36, 2489);
    EXPECT_EQ(hex(bytesOf(pdu)), hex(expected));
    EXPECT_EQ(pdu.paramVersion(), 0);
}

// Built over a holder, a record reads type 0 instead of the 2489 a fresh record gets. It still
// reports command 2510 and its layout's length.
TEST(GfxCommandPdu, AHolderGetsNoDefaultType) {
    for (const Layout& layout : layouts) {
        // 64 bytes covers the larger layout, version 0 at 56 bytes.
        unsigned char storage[64];
        OxBufferPlaceHolder holder(storage, sizeof storage);
        auto pdu = layout.make(&holder);
        EXPECT_EQ(pdu->packet(), storage) << layout.name;
        EXPECT_EQ(uint32_t(pdu->type()), 0u) << layout.name;
        EXPECT_EQ(pdu->viewerCommand(), 2510) << layout.name;
        EXPECT_EQ(pdu->length(), int(layout.length)) << layout.name;
    }
}

TEST(GfxCommandPdu, FieldsByLayout) {
    for (const Layout& layout : layouts) {
        auto pdu = layout.make(nullptr);
        // The fresh image is taken first so that its default fields carry over, and only the three
        // written offsets may differ.
        Bytes before = bytesOf(*pdu);
        pdu->setObjectId(OxNetU32(5));
        pdu->setType(OxNetU32(OxGfxCommandAddToLayer));
        pdu->setLayerId(OxNetU32(0x01020304));
        Bytes expected = before;
        putU32(expected, layout.objectAt, 5);
        putU32(expected, layout.typeAt, 2514);
        putU32(expected, layout.layerAt, 0x01020304);
        EXPECT_EQ(hex(bytesOf(*pdu)), hex(expected)) << layout.name;
        EXPECT_EQ(uint32_t(pdu->objectId()), 5u);
        EXPECT_EQ(uint32_t(pdu->type()), 2514u);
        EXPECT_EQ(uint32_t(pdu->layerId()), 0x01020304u);
    }
}

TEST(GfxCommandPdu, HostOrderWhenTheSwitchIsOff) {
    // With the switch off, the marker at 32, the 16-bit version 1 at 36, the default type 2489 at
    // 44 and layer 9 at 48 are all in host order. The bytes assume a little-endian host.
    ByteOrderScope hostOrder(0);
    OxGfxCommandPdu pdu;
    pdu.setLayerId(OxNetU32(9));
    Bytes bytes = bytesOf(pdu);
    EXPECT_EQ(slice(bytes, 32, 4), (Bytes{0x0D, 0xF0, 0x0D, 0x60}));
    EXPECT_EQ(slice(bytes, 36, 2), (Bytes{0x01, 0x00}));
    EXPECT_EQ(slice(bytes, 44, 4), (Bytes{0xB9, 0x09, 0x00, 0x00}));
    EXPECT_EQ(slice(bytes, 48, 4), (Bytes{0x09, 0x00, 0x00, 0x00}));
    EXPECT_EQ(pdu.paramVersion(), 1);
}

// The layer id is printed only for 2514 and 2515; other types give object and type alone. Object
// ids print unsigned, so 4294967295 stays positive.
TEST(GfxCommandPdu, TextForm) {
    struct Case { uint32_t object; int type; uint32_t layer; const char* text; };
    const Case cases[] = {
        {5, 2514, 9, "5 2514 9"},
        {5, 2515, 9, "5 2515 9"},
        {5, 2511, 9, "5 2511"},
        // The attribute commands lose their group here.
        {3, 2516, 10, "3 2516"},
        {4294967295u, 2513, 0, "4294967295 2513"},
    };
    for (const Layout& layout : layouts)
        for (const Case& c : cases) {
            auto pdu = layout.make(nullptr);
            pdu->setObjectId(OxNetU32(c.object));
            pdu->setType(OxNetU32(uint32_t(c.type)));
            pdu->setLayerId(OxNetU32(c.layer));
            EXPECT_STREQ(pdu->string(), c.text) << layout.name;
        }
}

// The layer is parsed only after type 2514 or 2515. "5 2514" with no layer sets it to 0, while any
// other type leaves it at 77.
TEST(GfxCommandPdu, Parser) {
    struct Case { const char* text; uint32_t object; uint32_t type; uint32_t layer; };
    const Case cases[] = {
        {"5 2515 9", 5, 2515, 9},
        {"5 2514 9", 5, 2514, 9},
        {"5 2512 9", 5, 2512, 77},  // the layer identifier only with the layer commands
        {"5 2514", 5, 2514, 0},
        {"5", 5, 0, 77},
        {"", 0, 0, 77},
        {nullptr, 0, 0, 77},
        {"garbage", 0, 0, 77},
    };
    for (const Layout& layout : layouts)
        for (const Case& c : cases) {
            auto pdu = layout.make(nullptr);
            pdu->setObjectId(OxNetU32(88));
            pdu->setLayerId(OxNetU32(77));
            // A nonzero viewer id gives the first 32 bytes a distinct image, so the check below
            // shows that parsing never writes the header.
            pdu->setViewerId(OxEntityIdentifier(1, 2, 3));
            Bytes header = slice(bytesOf(*pdu), 0, 32);
            pdu->setFromString(c.text);
            const char* what = c.text ? c.text : "null";
            EXPECT_EQ(uint32_t(pdu->objectId()), c.object) << layout.name << ": " << what;
            EXPECT_EQ(uint32_t(pdu->type()), c.type) << layout.name << ": " << what;
            EXPECT_EQ(uint32_t(pdu->layerId()), c.layer) << layout.name << ": " << what;
            EXPECT_EQ(slice(bytesOf(*pdu), 0, 32), header) << what;
        }
}

// The dump's fifth to seventh lines are ObjectId, Type and Param Version. The layer line follows
// only for 2514 and 2515, which gives 8 lines instead of 7.
TEST(GfxCommandPdu, DumpShowsTheLayerOnlyForLayerCommands) {
    struct Case { int type; bool layerLine; };
    const Case cases[] = {{2514, true}, {2515, true}, {2511, false}, {2516, false}, {2489, false}};
    for (const Case& c : cases) {
        OxGfxCommandPdu pdu;
        pdu.setObjectId(OxNetU32(3));
        pdu.setType(OxNetU32(uint32_t(c.type)));
        pdu.setLayerId(OxNetU32(10));
        OutputCapture capture;
        pdu.printData();
        ASSERT_EQ(capture.dumps.size(), c.layerLine ? 8u : 7u) << c.type;
        EXPECT_EQ(capture.dumps[4].label, "ObjectId");
        EXPECT_EQ(capture.dumps[4].value, "3");
        EXPECT_EQ(capture.dumps[5].label, "Type");
        EXPECT_EQ(capture.dumps[6].label, "Param Version");
        EXPECT_EQ(capture.dumps[6].value, "1");
        if (c.layerLine) {
            EXPECT_EQ(capture.dumps[7].label, "LayerId:");
            EXPECT_EQ(capture.dumps[7].value, "10");
        }
    }
}

// Version 0 has no version line, so the layer line moves up to index 6 and the total stays at 7.
TEST(GfxCommandPdu, VersionZeroDumpHasNoVersionLine) {
    OxGfxCommandPduV0 pdu;
    pdu.setType(OxNetU32(OxGfxCommandAddToLayer));
    pdu.setLayerId(OxNetU32(4));
    OutputCapture capture;
    pdu.printData();
    ASSERT_EQ(capture.dumps.size(), 7u);
    EXPECT_EQ(capture.dumps[5].label, "Type");
    EXPECT_EQ(capture.dumps[6].label, "LayerId:");
}

// OxGfxCommandRemoveFromLayer is 2515. The 16-bit field at 26 is overwritten with 2599, yet the
// received record still reports 2510, and object, layer and text form come from the bytes.
TEST(GfxCommandPdu, ReceivedRecordTakesTheFamilyCode) {
    for (const Layout& layout : layouts) {
        auto sent = layout.make(nullptr);
        sent->setObjectId(OxNetU32(6));
        sent->setType(OxNetU32(OxGfxCommandRemoveFromLayer));
        sent->setLayerId(OxNetU32(2));
        Bytes bytes = bytesOf(*sent);
        putU16(bytes, 26, 2599);
        std::unique_ptr<OxGfxCommandPduBase> pdu;
        // The table has no receive factory, so the class is chosen by record length here.
        if (layout.length == 52) pdu.reset(new OxGfxCommandPdu(received(bytes), nullptr, nullptr));
        else pdu.reset(new OxGfxCommandPduV0(received(bytes), nullptr, nullptr));
        EXPECT_EQ(pdu->viewerCommand(), 2510) << layout.name;
        EXPECT_EQ(uint32_t(pdu->objectId()), 6u) << layout.name;
        EXPECT_EQ(uint32_t(pdu->layerId()), 2u) << layout.name;
        EXPECT_STREQ(pdu->string(), "6 2515 2") << layout.name;
    }
}

TEST(GfxCommandPdu, ReceivedLayoutComesFromTheBytes) {
    // A version-0 image in the current-layout class still reads as version 0.
    OxGfxCommandPduV0 old;
    old.setObjectId(OxNetU32(12));
    Bytes bytes = bytesOf(old);
    OxGfxCommandPdu pdu(received(bytes), nullptr, nullptr);
    // The current class reads version 0 from the image, so it takes the object id from 32 rather
    // than 40.
    EXPECT_EQ(pdu.paramVersion(), 0);
    EXPECT_EQ(uint32_t(pdu.objectId()), 12u);
}

// Received records shorter than their layout read neutral values outside
// their bytes and ignore writes there.
TEST(GfxCommandPdu, ShortReceivedRecordIsSafe) {
    struct Case { std::size_t size; uint32_t object; uint32_t type; int version; };
    // Each case cuts a full 52-byte current record with object 7, type 2514 and layer 9 down to
    // the given size.
    const Case cases[] = {
        {48, 7, 2514, 1},        // current, without the layer identifier
        {44, 7, 0, 1},           // current, without type and layer
        {38, 0, 0, 1},           // marker and version only
        {36, 0x600DF00D, 0, 0},  // too short for the version: version 0, whose object id is at 32
        {30, 0, 0, 0},           // not even the marker
        {12, 0, 0, 0},           // the DIS header alone
    };
    OxGfxCommandPdu full;
    full.setObjectId(OxNetU32(7));
    full.setType(OxNetU32(OxGfxCommandAddToLayer));
    full.setLayerId(OxNetU32(9));
    for (const Case& c : cases) {
        Bytes bytes = slice(bytesOf(full), 0, c.size);
        fixLength(bytes);
        OxGfxCommandPdu pdu(received(bytes), nullptr, nullptr);
        ASSERT_EQ(pdu.length(), int(c.size));
        EXPECT_EQ(pdu.paramVersion(), c.version) << c.size;
        EXPECT_EQ(uint32_t(pdu.objectId()), c.object) << c.size;
        EXPECT_EQ(uint32_t(pdu.type()), c.type) << c.size;
        // The layer lies past the end in every case (48 in the current layout, 44 in version 0),
        // so it always reads 0.
        EXPECT_EQ(uint32_t(pdu.layerId()), 0u) << c.size;
        Bytes image = bytesOf(pdu);
        pdu.setLayerId(OxNetU32(1));
        // A type write is tried only where the type reads 0, that is, where the type lies past the
        // end, so the image must stay the same.
        if (c.type == 0) pdu.setType(OxNetU32(1));
        EXPECT_EQ(bytesOf(pdu), image) << c.size;
        // Dump, text form and parser run on each short record; their results are not checked.
        OutputCapture capture;
        pdu.printData();
        pdu.string();
        pdu.setFromString("1 2514 2");
    }
}

// A copy owns its own buffer. Changing the copy leaves the source's object id at 1, and after
// assignment the two records still hold different buffers.
TEST(GfxCommandPdu, CopiesAreDeep) {
    OxGfxCommandPdu pdu;
    pdu.setObjectId(OxNetU32(1));
    OxGfxCommandPdu copy(pdu);
    copy.setObjectId(OxNetU32(2));
    EXPECT_EQ(uint32_t(pdu.objectId()), 1u);
    pdu = copy;
    EXPECT_EQ(uint32_t(pdu.objectId()), 2u);
    EXPECT_NE(pdu.packet(), copy.packet());
}

}  // namespace
