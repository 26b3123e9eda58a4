// SPDX-License-Identifier: MIT
#include <ts/entityIdentifier.h>
#include <ts/list.h>
#include <ts/numeric.h>
#include <ts/string.h>
#include <ts/wideText.h>
#include <ts/vector.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Fields may be parted by ':', '.' or spaces. A 0x prefix marks hex and a leading 0 marks octal,
// so 010 is 8. Missing fields are 0, and null text gives 0:0:0. Each field keeps its low 16 bits:
// 70000 − 65536 = 4464, and −1 becomes 65535. Text such as "08", or spaces around ':', leaves the
// later fields shifted, as the expected values fix.
TEST(EntityIdentifier, ParsesTextLikeTheToolkit) {
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"1:2:3", "1:2:3"},       {"1.2.3", "1:2:3"},       {"1 2 3", "1:2:3"},
        {"0x10:010:9", "16:8:9"}, {"5", "5:0:0"},           {"", "0:0:0"},
        {"1::2:3", "1:0:2"},      {"70000:1:1", "4464:1:1"}, {"-1:0:0", "65535:0:0"},
        {"08:1:2", "0:0:1"},      {"  7 : 8 : 9", "7:0:8"}, {"0x:5:6", "0:0:5"},
        {"010", "8:0:0"},         {nullptr, "0:0:0"},
    };
    for (const Case& c : cases) {
        OxEntityIdentifier id(c.text);
        EXPECT_STREQ(id.string(), c.expected) << (c.text ? c.text : "null");
    }
}

// string() answers a buffer held in the object itself. After setEntityNum the same pointer holds
// the new text, so a caller that keeps the pointer sees it change.
TEST(EntityIdentifier, TextCacheIsPerObject) {
    OxEntityIdentifier a(1, 2, 3), b(4, 5, 6);
    const char* textA = a.string();
    const char* textB = b.string();
    EXPECT_STREQ(textA, "1:2:3");
    EXPECT_STREQ(textB, "4:5:6");
    a.setEntityNum(9);
    EXPECT_EQ(a.string(), textA);  // same storage, overwritten
    EXPECT_STREQ(textA, "1:2:9");
}

// init keeps the low 16 bits of each part: 0x12345 gives 0x2345, and −1 gives 0xFFFF.
TEST(EntityIdentifier, SettersKeepTheLowSixteenBits) {
    OxEntityIdentifier id;
    id.init(0x12345, -1, 7);
    EXPECT_EQ(id.site(), 0x2345);
    EXPECT_EQ(id.host(), 0xFFFF);
    EXPECT_EQ(id.entityNum(), 7);
    EXPECT_STREQ(OxEntityIdentifier::nullId().string(), "0:0:0");
    OxEntityIdentifier copy(id);
    EXPECT_EQ(copy, id);
    EXPECT_EQ(copy.simulationAddress().siteId(), 0x2345);
}

TEST(ValueTypes, VectorAndOrientationTexts) {
    EXPECT_EQ(OxVector64(1, -2.5, 0).string(), OxString("{1.000000, -2.500000, 0.000000}"));
    EXPECT_EQ(OxTaitBryan(0.5, 0, -1).string(), OxString("{0.500000, 0.000000, -1.000000}"));
    // Large components are written whole.
    OxString huge = OxVector64(-1.7e308, 0, 0).string();
    // Components are written with six decimals, so −1.7e308 comes out whole in over 300 characters
    // and still ends with its closing brace.
    EXPECT_GT(huge.length(), 300);
    EXPECT_EQ(huge.c_str()[huge.length() - 1], '}');
    OxVector64 v(1, 2, 3);
    // Components are reached by OxVectorZ or by plain index, and the index gives a writable
    // component.
    EXPECT_EQ(v[OxVectorZ], 3);
    v[1] = 7;
    EXPECT_EQ(v.y(), 7);
}

TEST(ValueTypes, NumericHelpers) {
    EXPECT_EQ(OxRad2Deg(3.141592653589793), 180.0);
    EXPECT_EQ(OxSquare<double>(-3), 9);
    // OxAbs keeps the sign bit of −0.0. OxMax of 0.0 and −0.0, which compare equal, gives the
    // −0.0.
    EXPECT_TRUE(std::signbit(OxAbs<double>(-0.0)));
    EXPECT_EQ(OxAbs<double>(-2), 2);
    EXPECT_TRUE(std::signbit(OxMax<double>(0.0, -0.0)));
    EXPECT_EQ(OxMax<double>(1, 2), 2);
}

TEST(WideText, WidensAndNarrowsCharacterByCharacter) {
    EXPECT_EQ(OxToWString("X"), std::wstring(L"X"));
    EXPECT_EQ(OxToWString(static_cast<const char*>(nullptr)), std::wstring());
    // Each byte is widened as unsigned, so 0xE9 stays 0xE9. Narrowing writes '?' for the escape
    // character and for U+263A.
    EXPECT_EQ(OxToWString(std::string("\xe9")), std::wstring(1, wchar_t(0xe9)));  // not sign-extended
    EXPECT_EQ(OxToNarrowString(L"rti1516e::ObjectInstanceHandle(5)"), "rti1516e::ObjectInstanceHandle(5)");
    EXPECT_EQ(OxToNarrowString(std::wstring(L"a\x1b[2Jb\x263a")), "a?[2Jb?");
}

// find answers the index of the first match or −1, and it matches case exactly. The empty text is
// found at 0, but nothing is found in an empty string.
TEST(String, FindsTextOrAnswersMinusOne) {
    OxString path("/x/ZOT-Pilgrim-9_evolved.xml");
    EXPECT_EQ(path.find("ZOT-"), 3);
    EXPECT_EQ(path.find(OxString("_evolved")), 16);
    EXPECT_EQ(path.find("zot-"), -1);  // case counts
    EXPECT_EQ(path.find(""), 0);
    EXPECT_EQ(OxString().find("a"), -1);
}

// A null pointer counts as empty, both in the constructor and in +=. Cutting more than the length
// leaves an empty string. A double is written with six decimals. The pointer-and-length
// constructor takes exactly that many characters, with no terminator needed.
TEST(String, BuildsAndEdits) {
    OxString s(nullptr);
    EXPECT_EQ(s.length(), 0);
    s = "abc";
    s += OxString("de");
    s += 'f';
    s += static_cast<const char*>(nullptr);
    EXPECT_STREQ(s.c_str(), "abcdef");
    s.snipFront(2);
    s.snipBack(1);
    EXPECT_STREQ(s.string(), "cde");
    s.snipBack(10);
    EXPECT_EQ(s.length(), 0);
    EXPECT_EQ(OxString(42), OxString("42"));
    EXPECT_EQ(OxString(0.5), OxString("0.500000"));
    EXPECT_GT(OxString(1e308).length(), 300);
    EXPECT_EQ(OxString("a") + "b" + OxString("c"), OxString("abc"));
    const char fixed[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(OxString(fixed, 4), OxString("abcd"));
    EXPECT_EQ(OxString(fixed, 2), OxString("ab"));
}

// The list keeps pointers to the caller's data: remove hands the pointer back, and insertAfter
// with nullptr puts the new item at the front.
TEST(List, KeepsOrderAndNeverOwnsData) {
    OxList list;
    int a = 1, b = 2, c = 3;
    list.add(&a);
    OxListItem* itemC = list.add(&c);
    list.insertAfter(list.first(), &b);
    std::string order;
    for (OxListItem* item = list.first(); item; item = item->next())
        order += std::to_string(*static_cast<int*>(item->data()));
    EXPECT_EQ(order, "123");
    EXPECT_EQ(list.remove(itemC), &c);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.find(&b), list.first()->next());
    EXPECT_EQ(list.find(&c), nullptr);
    list.insertAfter(nullptr, &c);
    EXPECT_EQ(list.first()->data(), &c);
}

}  // namespace
