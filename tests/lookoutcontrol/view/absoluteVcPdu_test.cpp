// SPDX-License-Identifier: MIT
#include <lookoutcontrol/view/absoluteVcPdu.h>

#include "testSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A new record is 76 bytes long, and the length field at offset 8 holds 0x004C (76) in network
// order. Every byte from offset 12 to the end is zero, so the location, the orientation and the
// ignore flags all start neutral.
TEST(AbsoluteVCPdu, NewMessageIsTheHeaderAndZeroedRecord) {
    OxAbsoluteVCPdu pdu;
    Bytes bytes = bytesOf(pdu);
    ASSERT_EQ(bytes.size(), 76u);
    EXPECT_EQ(bytes[2], 202);
    EXPECT_EQ(slice(bytes, 8, 2), (Bytes{0x00, 0x4C}));
    EXPECT_EQ(slice(bytes, 26, 2), (Bytes{0x00, 0x00}));
    for (std::size_t i = 12; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
    EXPECT_EQ(pdu.ignoreFlags(), 0u);
}

// Location doubles sit at offsets 40, 48 and 56, and orientation floats at 64, 68 and 72, each
// big-endian in IEEE 754 form. For example, 1.0 as a double starts 3F F0, -2.0 starts C0 00, and
// 0.5 as a float is 3F 00 00 00. Bytes 36 to 39 stay zero, so the setters touch nothing before the
// location.
TEST(AbsoluteVCPdu, FieldsSitAtTheirOffsetsInNetworkOrder) {
    OxAbsoluteVCPdu pdu;
    pdu.setWorldLocation(OxVector64(1.0, -2.0, 0.5));
    pdu.setOrientation(OxTaitBryan(1.0, 0.5, -1.0));
    Bytes bytes = bytesOf(pdu);
    EXPECT_EQ(slice(bytes, 40, 8), (Bytes{0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slice(bytes, 48, 8), (Bytes{0xC0, 0x00, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slice(bytes, 56, 8), (Bytes{0x3F, 0xE0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slice(bytes, 64, 4), (Bytes{0x3F, 0x80, 0x00, 0x00}));
    EXPECT_EQ(slice(bytes, 68, 4), (Bytes{0x3F, 0x00, 0x00, 0x00}));
    EXPECT_EQ(slice(bytes, 72, 4), (Bytes{0xBF, 0x80, 0x00, 0x00}));
    EXPECT_EQ(slice(bytes, 36, 4), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(pdu.worldLocation(), OxVector64(1.0, -2.0, 0.5));
    EXPECT_EQ(pdu.orientation(), OxTaitBryan(1.0, 0.5, -1.0));
}

TEST(AbsoluteVCPdu, HostOrderWhenTheSwitchIsOff) {
    // Switches off the conversion to network order for this test only; the expected bytes below
    // assume a little-endian host, where the low byte comes first.
    ByteOrderScope hostOrder(0);
    OxAbsoluteVCPdu pdu;
    pdu.setWorldLocation(OxVector64(1.0, 0, 0));
    pdu.setOrientation(OxTaitBryan(1.0, 0, 0));
    Bytes bytes = bytesOf(pdu);
    EXPECT_EQ(slice(bytes, 8, 2), (Bytes{0x4C, 0x00}));
    EXPECT_EQ(slice(bytes, 40, 8), (Bytes{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    EXPECT_EQ(slice(bytes, 64, 4), (Bytes{0x00, 0x00, 0x80, 0x3F}));
    // The getter undoes whatever order the setter used, so the value comes back the same with the
    // switch either way.
    EXPECT_EQ(pdu.worldLocation().x(), 1.0);
}

TEST(AbsoluteVCPdu, OrientationIsSinglePrecision) {
    OxAbsoluteVCPdu pdu;
    pdu.setOrientation(OxTaitBryan(0.1, 0, 0));
    // The orientation is stored as a float, so 0.1 comes back as the nearest float, which differs
    // from the double 0.1.
    EXPECT_EQ(pdu.orientation().psi(), double(0.1f));
    EXPECT_NE(pdu.orientation().psi(), 0.1);
}

TEST(AbsoluteVCPdu, TextFormAndParser) {
    OxAbsoluteVCPdu pdu;
    pdu.setWorldLocation(OxVector64(1, 2, 3));
    pdu.setOrientation(OxTaitBryan(0, 0.5, 0));
    // The text holds six values with six decimals each, separated by single blanks, location
    // first.
    EXPECT_STREQ(pdu.string(), "1.000000 2.000000 3.000000 0.000000 0.500000 0.000000");

    struct Case { const char* text; OxVector64 location; OxTaitBryan orientation; };
    const Case cases[] = {
        {"4.5 -6 7 0.25 0.5 -0.75", OxVector64(4.5, -6, 7), OxTaitBryan(0.25, 0.5, -0.75)},
        {"1 2 3", OxVector64(1, 2, 3), OxTaitBryan()},
        {"", OxVector64(), OxTaitBryan()},
        {nullptr, OxVector64(), OxTaitBryan()},
        {"garbage", OxVector64(), OxTaitBryan()},
    };
    for (const Case& c : cases) {
        OxAbsoluteVCPdu parsed;
        // The target starts filled with 9s, so the expected values show that fields missing from
        // the text are reset to zero, not left alone; for example, "1 2 3" zeroes the orientation.
        parsed.setWorldLocation(OxVector64(9, 9, 9));
        parsed.setOrientation(OxTaitBryan(9, 9, 9));
        // The flags are preset so the last check shows the parser never writes them.
        parsed.setIgnoreFlags(0x38);
        parsed.setFromString(c.text);
        EXPECT_EQ(parsed.worldLocation(), c.location) << (c.text ? c.text : "null");
        EXPECT_EQ(parsed.orientation(), c.orientation) << (c.text ? c.text : "null");
        EXPECT_EQ(parsed.ignoreFlags(), 0x38u);
    }
}

TEST(AbsoluteVCPdu, TextOfHugeValuesStaysInsideTheBuffer) {
    OxAbsoluteVCPdu pdu;
    // In fixed notation -1.7e308 needs over 300 digits, so six such values could not fit in any
    // short buffer.
    pdu.setWorldLocation(OxVector64(-1.7e308, -1.7e308, -1.7e308));
    pdu.setOrientation(OxTaitBryan(-3e38, -3e38, -3e38));
    const char* text = pdu.string();
    // The text is cut at 399 characters instead of growing with the values.
    EXPECT_EQ(std::strlen(text), 399u);
}

TEST(AbsoluteVCPdu, ParseRoundTrip) {
    OxAbsoluteVCPdu pdu;
    // Each value survives six-decimal text, including the orientation after its trip through
    // float, so parsing and printing again gives the same text.
    pdu.setWorldLocation(OxVector64(1234.567891, -0.000001, 42));
    pdu.setOrientation(OxTaitBryan(0.1, -0.2, 0.3));
    std::string text = pdu.string();
    OxAbsoluteVCPdu parsed;
    parsed.setFromString(text.c_str());
    EXPECT_EQ(std::string(parsed.string()), text);
}

TEST(AbsoluteVCPdu, DumpLabels) {
    OxAbsoluteVCPdu pdu;
    pdu.setWorldLocation(OxVector64(1, -2.5, 0));
    OutputCapture capture;
    pdu.printData();
    // printData emits four dumps before the record's own two, which carry the location and the
    // orientation in braces.
    ASSERT_EQ(capture.dumps.size(), 6u);
    EXPECT_EQ(capture.dumps[4].label, "Location:");
    EXPECT_EQ(capture.dumps[4].value, "{1.000000, -2.500000, 0.000000}");
    EXPECT_EQ(capture.dumps[5].label, "Orientation:");
    EXPECT_EQ(capture.dumps[5].value, "{0.000000, 0.000000, 0.000000}");
}

// A received record shorter than the layout: reads outside it are neutral,
// writes outside it do nothing.
TEST(AbsoluteVCPdu, ShortReceivedRecordIsSafe) {
    OxAbsoluteVCPdu full;
    full.setWorldLocation(OxVector64(1, 2, 3));
    full.setOrientation(OxTaitBryan(1, 1, 1));
    Bytes bytes = bytesOf(full);
    // Cutting at 56 keeps x and y of the location but drops z and the whole orientation.
    bytes.resize(56);
    // Rewrites the length field as 56 in network order, so the record's own length matches its
    // bytes.
    bytes[8] = 0;
    bytes[9] = 56;
    OxAbsoluteVCPdu received(reinterpret_cast<const OxNetViewControlPdu*>(bytes.data()), nullptr, nullptr);
    ASSERT_EQ(received.length(), 56);
    // A field only partly inside the record reads as neutral, even though x and y are still
    // present.
    EXPECT_EQ(received.worldLocation(), OxVector64());
    EXPECT_EQ(received.orientation(), OxTaitBryan());
    received.setWorldLocation(OxVector64(5, 5, 5));
    received.setOrientation(OxTaitBryan(5, 5, 5));
    // Both setters target bytes past the end, so the received bytes are unchanged.
    EXPECT_EQ(bytesOf(received), bytes);
    OutputCapture capture;
    received.printData();
    EXPECT_STREQ(received.string(), "0.000000 0.000000 0.000000 0.000000 0.000000 0.000000");
}

}  // namespace
