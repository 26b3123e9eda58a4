// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxCommandPdu.h>
#include <lookoutcontrol/draw/records/gfxLayerPdu.h>

#include "gfxTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Opens the drawFlags helpers to the tests.
template <class Record>
class FlagProbe : public Record {
public:
    using Record::drawFlag;
    using Record::setDrawFlag;
};

// In the current layout setObjectId writes bytes 40-43 and leaves bytes 32-39 as they were; those
// bytes hold the marker and version that decide the layout. In version 0 the object identifier
// sits at bytes 32-35, right where the current layout keeps its marker.
TEST(GfxDrawControlPdu, ObjectIdentifierAndTypeByLayout) {
    OxGfxCommandPdu current;
    Bytes before = bytesOf(current);
    current.setObjectId(OxNetU32(7));
    Bytes after = bytesOf(current);
    EXPECT_EQ(slice(after, 40, 4), (Bytes{0, 0, 0, 7}));
    EXPECT_EQ(slice(after, 32, 8), slice(before, 32, 8));

    OxGfxCommandPduV0 old;
    old.setObjectId(OxNetU32(7));
    old.setType(OxNetU32(2512));
    // The type 2512 is 0x09D0 (9 × 256 + 208), so bytes 36-39 read 00 00 09 D0 after the
    // identifier 00 00 00 07.
    EXPECT_EQ(slice(bytesOf(old), 32, 8), (Bytes{0, 0, 0, 7, 0, 0, 0x09, 0xD0}));
    EXPECT_EQ(old.paramVersion(), 0);
}

// OxNetU32 keeps its value in network byte order in memory, and converting it to uint32_t gives
// back the host value.
TEST(GfxDrawControlPdu, ObjectIdentifierTravelsInWireOrder) {
    OxGfxCommandPdu pdu;
    pdu.setObjectId(OxNetU32(0x0A0B0C0D));
    OxNetU32 id = pdu.objectId();
    // The four raw bytes of the returned value must come out most significant first on any host.
    EXPECT_EQ(hex(Bytes(reinterpret_cast<const uint8_t*>(&id), reinterpret_cast<const uint8_t*>(&id) + 4)),
              "0a 0b 0c 0d");
    EXPECT_EQ(uint32_t(id), 0x0A0B0C0Du);
}

// On a version-0 record, setting version 0 again leaves every byte as it was.
TEST(GfxDrawControlPdu, SetParamVersion) {
    OxGfxCommandPduV0 old;
    old.setObjectId(OxNetU32(3));
    Bytes before = bytesOf(old);
    old.setParamVersion(0);
    EXPECT_EQ(bytesOf(old), before);

    // A version other than 1 writes the marker but keeps the version-0 offsets.
    OxGfxLayerPduV0 layer;
    // After version 7 is set, the object identifier still lands at bytes 32-35, the version-0
    // place.
    layer.setParamVersion(7);
    EXPECT_EQ(layer.paramVersion(), 7);
    layer.setObjectId(OxNetU32(5));
    EXPECT_EQ(slice(bytesOf(layer), 32, 4), (Bytes{0, 0, 0, 5}));
}

// setInternalText(text, offset) returns the number of characters written and sizes the record to
// offset plus that count. Here that is 156 + 3 = 159, then 156 + 2 = 158, then 156 for empty text.
// Growing the 52-byte layer record zero-fills bytes 52-155.
TEST(GfxDrawControlPdu, InternalTextSizesTheRecord) {
    OxGfxLayerPdu pdu;
    EXPECT_EQ(pdu.setInternalText("abc", 156), 3);
    EXPECT_EQ(pdu.length(), 159);
    EXPECT_EQ(pdu.pduLength(), 159u);
    EXPECT_EQ(slice(bytesOf(pdu), 52, 104), Bytes(104, 0));  // grown bytes are zero
    EXPECT_EQ(slice(bytesOf(pdu), 156, 3), (Bytes{'a', 'b', 'c'}));
    EXPECT_EQ(pdu.setInternalText("de", 156), 2);
    EXPECT_EQ(pdu.length(), 158);
    EXPECT_EQ(pdu.internalText(2, 156), OxString("de"));
    EXPECT_EQ(pdu.setInternalText("", 156), 0);
    EXPECT_EQ(pdu.length(), 156);
}

// After the text is set at 52, the record ends at 57. internalText stops at that end: a count of
// 50 gives "hello", 2 at 55 gives "lo", and an offset of 57 or beyond, or a count of zero or less,
// gives empty text.
TEST(GfxDrawControlPdu, InternalTextReadsOnlyTheRecord) {
    OxGfxLayerPdu pdu;
    pdu.setInternalText("hello", 52);
    struct Case { int count; unsigned long offset; const char* text; };
    const Case cases[] = {
        {5, 52, "hello"}, {3, 52, "hel"}, {0, 52, ""}, {-1, 52, ""},
        {50, 52, "hello"}, {2, 55, "lo"}, {9, 57, ""}, {9, 1000000, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pdu.internalText(c.count, c.offset), OxString(c.text)) << c.count << "@" << c.offset;
}

// Each flag is read-modified-written in one byte: byte 38 in the current layout, byte 40 in
// version 0. From the values here, Fill is 0x40, Flashing is 0x04 and Appearance is 0x08.
// ArrowStyle adds 0x03 to 0x48 to give 0x4B, and clearing it takes 0x03 off again.
TEST(GfxDrawControlPdu, DrawFlagsAreReadModifyWrite) {
    FlagProbe<OxGfxLayerPdu> current;
    FlagProbe<OxGfxLayerPduV0> old;
    auto check = [](auto& pdu, std::size_t at) {
        Bytes before = bytesOf(pdu);
        pdu.setDrawFlag(OxGfxFlagFill, true);
        EXPECT_EQ(bytesOf(pdu)[at], 0x40);
        pdu.setDrawFlag(OxGfxFlagFlashing, true);
        EXPECT_EQ(bytesOf(pdu)[at], 0x44);
        EXPECT_TRUE(pdu.drawFlag(OxGfxFlagFill));
        pdu.setDrawFlag(OxGfxFlagFlashing, false);
        EXPECT_EQ(bytesOf(pdu)[at], 0x40);
        EXPECT_FALSE(pdu.drawFlag(OxGfxFlagFlashing));
        pdu.setDrawFlag(OxGfxFlagArrowStyle, true);
        pdu.setDrawFlag(OxGfxFlagAppearance, true);
        EXPECT_EQ(bytesOf(pdu)[at], 0x4B);
        pdu.setDrawFlag(OxGfxFlagArrowStyle, false);
        EXPECT_EQ(bytesOf(pdu)[at], 0x48);
        // The flag byte is put back before the whole image is compared, so the check looks only at
        // the other bytes.
        Bytes after = bytesOf(pdu);
        after[at] = before[at];
        EXPECT_EQ(after, before);  // no other byte changed
    };
    check(current, 38);
    check(old, 40);
}

// The dump list is in field order: entries 2-6 are Command, IgnoreFlags, ObjectId, Type and Param
// Version. 4000000000 is above the signed 32-bit maximum, so its exact text shows the identifier
// is printed unsigned. The type is printed by name first, with its number 2590 after it.
TEST(GfxDrawControlPdu, Dump) {
    OxGfxLayerPdu current;
    current.setObjectId(OxNetU32(4000000000u));
    current.setType(OxNetU32(OxGfxLayer));
    OutputCapture capture;
    current.printData();
    ASSERT_GE(capture.dumps.size(), 7u);
    EXPECT_EQ(capture.dumps[2].label, "Command");
    EXPECT_EQ(capture.dumps[3].label, "IgnoreFlags");
    EXPECT_EQ(capture.dumps[4].label, "ObjectId");
    EXPECT_EQ(capture.dumps[4].value, "4000000000");
    EXPECT_EQ(capture.dumps[5].label, "Type");
    EXPECT_EQ(capture.dumps[5].value.find("GfxLayer"), 0u) << capture.dumps[5].value;
    EXPECT_NE(capture.dumps[5].value.find("2590"), std::string::npos) << capture.dumps[5].value;
    EXPECT_EQ(capture.dumps[6].label, "Param Version");
    EXPECT_EQ(capture.dumps[6].value, "1");

    OxGfxLayerPduV0 old;
    capture.dumps.clear();
    old.printData();
    // A version-0 record has no version field, so its dump never has a Param Version entry.
    for (const OxDumpRecord& line : capture.dumps) EXPECT_NE(line.label, "Param Version");
}

}  // namespace
