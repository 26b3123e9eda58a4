// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/gfxDrawControlPdu.h>
#include <lookoutcontrol/draw/gfxTypes.h>

#include "gfxTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Each code goes to typeString and must come back as exactly the listed name. Codes that fall
// between named codes or outside the first and last codes print "UnknownEnum", as do 0 and -1.
TEST(GfxTypes, PrintedNamesDropThePrefix) {
    struct Case { int code; const char* name; };
    const Case cases[] = {
        {2489, "GfxUndefined"}, {2510, "GfxCommand"}, {2511, "GfxCommandRemove"},
        {2515, "GfxCommandRemoveFromLayer"}, {2520, "GfxLine"}, {2532, "Gfx3DSegmentedLine"},
        {2545, "GfxCylinder"}, {2553, "GfxArea"}, {2555, "Gfx3DArea"}, {2562, "Gfx3DText"},
        {2571, "GfxAttributeGroupTemplate"}, {2577, "GfxAttributeBitmap"}, {2580, "GfxAttributeUpdate"},
        {2583, "GfxAttributeValueSetText"}, {2590, "GfxLayer"},
        // Named only, or not named at all.
        {2500, "UnknownEnum"}, {2516, "UnknownEnum"}, {2519, "UnknownEnum"}, {2554, "UnknownEnum"},
        {2488, "UnknownEnum"}, {2591, "UnknownEnum"}, {0, "UnknownEnum"}, {-1, "UnknownEnum"},
    };
    // The code is streamed into the failure message so a mismatch names the code that failed.
    for (const Case& c : cases) EXPECT_STREQ(OxLookoutDrawControlPdu::typeString(c.code), c.name) << c.code;
}

TEST(GfxTypes, EveryNamedCodePrintsItsOwnName) {
    // Every code from the first to the last that has a printed name is
    // printed as "Gfx..." and no two codes share one.
    std::set<std::string> seen;
    // Tries every integer from OxGfxUndefined to OxGfxLayer inclusive, so any code added inside
    // that span is covered without editing this test.
    for (int code = OxGfxUndefined; code <= OxGfxLayer; ++code) {
        std::string name = OxLookoutDrawControlPdu::typeString(code);
        if (name == "UnknownEnum") continue;
        // rfind starting at position 0 can only match at the front, so this tests the prefix
        // without scanning the whole name.
        EXPECT_EQ(name.rfind("Gfx", 0), 0u) << code;
        // insert reports false in .second when the name is already in the set, which is how two
        // codes sharing one name are caught.
        EXPECT_TRUE(seen.insert(name).second) << name;
    }
    // Pins the number of distinct printed names in the span, so adding or dropping a name fails
    // here.
    EXPECT_EQ(seen.size(), 40u);
}

// Each case writes a 32-bit value at byte 32 and a 16-bit value at byte 36, then claims a size.
// With the marker and size 38 the version at bytes 36-37 just fits and is read. At size 37 its
// second byte is outside, so the result is 0. Without the marker the record reads as version 0
// whatever byte 36 holds.
TEST(GfxTypes, LayoutVersionOfABuffer) {
    struct Case { const char* what; int size; uint32_t at32; uint16_t at36; int version; };
    const Case cases[] = {
        {"marker, version 1", 48, 0x600DF00D, 1, 1},
        {"marker, version 0", 48, 0x600DF00D, 0, 0},
        {"marker, version 7", 48, 0x600DF00D, 7, 7},
        {"object identifier 7", 48, 7, 1, 0},
        {"exactly marker and version", 38, 0x600DF00D, 1, 1},
        {"one byte short of the version", 37, 0x600DF00D, 1, 0},
        {"no room for the marker", 32, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The buffer is always 48 bytes so every read stays in memory; only the claimed size
        // changes.
        Bytes bytes(48, 0);
        putU32(bytes, 32, c.at32);
        putU16(bytes, 36, c.at36);
        EXPECT_EQ(OxDrawControlParamVersion(bytes.data(), c.size), c.version) << c.what;
        // The static reads as far as the PDU's own length field says.
        putU16(bytes, 8, uint16_t(c.size));
        EXPECT_EQ(OxLookoutControlPdu::drawControlParamVersion(
                      reinterpret_cast<const OxNetViewControlPdu*>(bytes.data())),
                  c.version)
            << c.what;
    }
    // A null buffer yields version 0 from both forms instead of being read.
    EXPECT_EQ(OxDrawControlParamVersion(nullptr, 48), 0);
    EXPECT_EQ(OxLookoutControlPdu::drawControlParamVersion(nullptr), 0);
}

TEST(GfxTypes, VersionZeroRecordWithTheMarkerAsObjectIdentifier) {
    // Bytes 36-37 then hold the high half of the type code, 0 for every code.
    Bytes bytes(56, 0);
    putU32(bytes, 32, 0x600DF00D);
    putU32(bytes, 36, 2511);
    // The reader therefore sees the marker followed by version 0 and reports 0, the same answer a
    // genuine version-0 record gives.
    EXPECT_EQ(OxDrawControlParamVersion(bytes.data(), int(bytes.size())), 0);
}

TEST(GfxTypes, MarkerFollowsTheByteOrderSwitch) {
    // Switches the byte-order setting for this scope only. The marker is written byte by byte in
    // the order that setting reads, and the version's low byte goes first.
    ByteOrderScope hostOrder(0);
    Bytes bytes(40, 0);
    const Bytes marker = {0x0D, 0xF0, 0x0D, 0x60};
    std::copy(marker.begin(), marker.end(), bytes.begin() + 32);
    bytes[36] = 1;
    EXPECT_EQ(OxDrawControlParamVersion(bytes.data(), int(bytes.size())), 1);
}

TEST(GfxTypes, OffsetsByLayout) {
    // Version 1 moves ObjectId and Type 8 bytes later (32 to 40, 36 to 44) and DrawFlags 2 bytes
    // earlier (40 to 38).
    EXPECT_EQ(OxDrawControlHeader::ObjectId.in(1), 40);
    EXPECT_EQ(OxDrawControlHeader::ObjectId.in(0), 32);
    EXPECT_EQ(OxDrawControlHeader::Type.in(1), 44);
    EXPECT_EQ(OxDrawControlHeader::Type.in(0), 36);
    EXPECT_EQ(OxDrawControlHeader::DrawFlags.in(1), 38);
    EXPECT_EQ(OxDrawControlHeader::DrawFlags.in(0), 40);
    // Only version 1 is the current layout.
    EXPECT_EQ(OxDrawControlHeader::ObjectId.in(7), 32);
}

}  // namespace
