// SPDX-License-Identifier: MIT
// Texts to and from an IEEE 1516 RTI: UTF-8 on our side, Unicode characters
// on the RTI's.

#include "rtiText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* what;
    std::string bytes;
    std::wstring characters;
};

const TextCase theRoundTrips[] = {
    {"ASCII with a backslash and a control byte", "TP\\Tgt\x01", L"TP\\Tgt\x01"},
    {"two-byte characters", "Fl\xc3\xbcgel", L"Fl\u00fcgel"},
    {"a three-byte character", "\xe2\x82\xac 5", L"\u20ac 5"},
    {"a four-byte character", "\xf0\x9f\x9b\xa9", std::wstring(1, wchar_t(0x1F6E9))},
    {"the empty text", "", L""},
};

class RtiTextRoundTrip : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtiTextRoundTrip, ReachesTheRtiAsItsCharactersAndComesBackAsItsBytes) {
    const TextCase& c = GetParam();
    EXPECT_EQ(OxRtiWide(c.bytes), c.characters);
    EXPECT_EQ(OxRtiNarrow(c.characters), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Texts, RtiTextRoundTrip, ::testing::ValuesIn(theRoundTrips));

// Bytes that are no UTF-8 are each taken as the character of their value,
// never dropped, and a truncated sequence at the end reads no further.
TEST(RtiText, BytesThatAreNoUtf8StandForTheirValues) {
    EXPECT_EQ(OxRtiWide("a\xe9z"), L"a\u00e9z");                // a Latin-1 byte
    EXPECT_EQ(OxRtiWide("\xc0\xaf"), L"\u00c0\u00af");          // an overlong '/'
    EXPECT_EQ(OxRtiWide("\xed\xa0\x80"), L"\u00ed\u00a0\u0080");  // a surrogate
    EXPECT_EQ(OxRtiWide(std::string("x\xe2\x82", 3)), L"x\u00e2\u0082");
}

// A wide character that is no Unicode character narrows to the replacement.
TEST(RtiText, NoCharacterNarrowsToTheReplacement) {
    EXPECT_EQ(OxRtiNarrow(std::wstring(1, wchar_t(0xD800))), "\xef\xbf\xbd");
    EXPECT_EQ(OxRtiNarrow(std::wstring(1, wchar_t(0x110000))), "\xef\xbf\xbd");
    EXPECT_EQ(OxRtiNarrow(std::wstring(1, wchar_t(-1))), "\xef\xbf\xbd");
}

}  // namespace
