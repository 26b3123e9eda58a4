// SPDX-License-Identifier: MIT
#include <ts/dump.h>
#include <ts/enumString.h>
#include <ts/exception.h>
#include <ts/notify.h>

#include "testSupport.h"

#include <gtest/gtest.h>

namespace {

// Saves OxNotifyLevel and restores it on destruction, so each case can set its own level without
// carrying it into later cases or tests.
class NotifyLevelScope {
public:
    explicit NotifyLevelScope(int level) : mySaved(OxNotifyLevel) { OxNotifyLevel = level; }
    ~NotifyLevelScope() { OxNotifyLevel = mySaved; }
private:
    int mySaved;
};

TEST(Notify, LevelsFilterWhenWritten) {
    struct Case { int level; bool info; bool warn; };
    // Level 0 shows nothing, level 1 shows warnings only, and levels 2 and above also show info.
    // Each case captures what was actually written at that level.
    const Case cases[] = {{0, false, false}, {1, false, true}, {2, true, true}, {4, true, true}};
    for (const Case& c : cases) {
        NotifyLevelScope level(c.level);
        OutputCapture capture;
        OxInfo->printf("i%d", 1);
        OxWarn->printf("w%s", "2");
        EXPECT_EQ(capture.info, c.info ? "i1" : "") << c.level;
        EXPECT_EQ(capture.warn, c.warn ? "w2" : "") << c.level;
    }
    // Once every scope has ended, the level must be back to the 2 that was in force before.
    EXPECT_EQ(OxNotifyLevel, 2);
}

// A 5000-character text formatted through printf must arrive whole. write() passes its argument as
// plain text, so "%s" is appended literally.
TEST(Notify, LongTextsAreWrittenWhole) {
    OutputCapture capture;
    std::string longText(5000, 'x');
    OxInfo->printf("%s!", longText.c_str());
    OxInfo->write("%s");
    EXPECT_EQ(capture.info, longText + "!%s");
}

// Each dump call adds one captured record and one line. Label and value are never used as format
// strings, so "%s%n" shows literally, and a null label shows as empty.
TEST(Dump, OneLinePerCallTextsNeverFormats) {
    OutputCapture capture;
    OxDumpString("Label:", "%s%n");
    OxDumpString(nullptr, nullptr);
    OxDumpEnum("Command", "OxViewerOrbit", 5);
    OxDumpInteger("Id", 4294967295LL);
    OxDumpBoolean("Flag", true, 0);
    const unsigned char bytes[] = {0x00, 0x02, 0xAB};
    OxDumpHexBytes("Bytes", bytes, 3);
    OxDumpHexWord("Word", 0x600DF00D);
    OxDumpFloat("F", 0.5);
    ASSERT_EQ(capture.dumps.size(), 8u);
    EXPECT_EQ(capture.dumps[0].value, "%s%n");
    EXPECT_EQ(capture.dumps[1].label, "");
    // The integer is printed in full, the bytes as lower-case hex pairs separated by spaces, and
    // the word as 0x followed by eight lower-case digits.
    EXPECT_EQ(capture.dumps[3].value, "4294967295");
    EXPECT_EQ(capture.dumps[5].value, "00 02 ab");
    EXPECT_EQ(capture.dumps[6].value, "0x600df00d");
    int lines = 0;
    for (char c : capture.info) lines += c == '\n';
    EXPECT_EQ(lines, 8);
    EXPECT_NE(capture.info.find("%s%n"), std::string::npos);
}

// A received text cannot forge a line or reach the terminal through a dump.
TEST(Dump, ControlCharactersAndNonAsciiAreEscaped) {
    // Control bytes, DEL and bytes above 0x7F are shown as a backslash, x and two lower-case hex
    // digits. A backslash is doubled, so "\x41" in the text stays distinct from an escape made by
    // the dump.
    struct Case { const char* text; const char* shown; };
    const Case cases[] = {
        {"roads", "roads"},
        {"a\x1b[2J\nViewerId                 6:6:6", "a\\x1b[2J\\x0aViewerId                 6:6:6"},
        {"tab\there\r", "tab\\x09here\\x0d"},
        {"caf\xc3\xa9 \x7f", "caf\\xc3\\xa9 \\x7f"},
        {"back\\slash \\x41", "back\\\\slash \\\\x41"},  // an escape in the text stays told apart
    };
    for (const Case& c : cases) {
        OutputCapture capture;
        OxDumpString("Name:", c.text);
        ASSERT_EQ(capture.dumps.size(), 1u);
        EXPECT_EQ(capture.dumps[0].value, c.shown) << c.text;
        // The label is padded to 25 characters ("Name:" plus 20 spaces) before the value, and one
        // newline ends the line.
        EXPECT_EQ(capture.info, "Name:                    " + std::string(c.shown) + "\n");
    }
}

// A listed value gives its name. Any other value, including a lookup in a null table with no
// entries, gives "UnknownEnum", so the result is never null.
TEST(EnumText, IsTotal) {
    const OxEnumName names[] = {{0, "Zero"}, {7, "Seven"}};
    EXPECT_STREQ(OxEnumText(names, 7), "Seven");
    EXPECT_STREQ(OxEnumText(names, 3), "UnknownEnum");
    EXPECT_STREQ(OxEnumText(nullptr, 0, 3), "UnknownEnum");
}

// OxThrowException records the file (reduced to its base name), the line and the enclosing
// function, and what() is prefixed with "OxException: ".
TEST(Exception, CarriesWhereItWasThrown) {
    try {
        OxThrowException("bad thing");
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "OxException: bad thing");
        const auto& ox = dynamic_cast<const OxException&>(e);
        EXPECT_STREQ(ox.file(), "output_test.cpp");
        EXPECT_GT(ox.line(), 0);
        EXPECT_NE(std::string(ox.function()).find("TestBody"), std::string::npos);
        EXPECT_EQ(ox.cause(), nullptr);
    }
    OxException cause("inner", "f()", "/a/b/c.cpp", 3, nullptr);
    OxException outer("outer", "g()", "d.cpp", 4, &cause);
    // The copy must still reach a cause that reports the inner file as base name "c.cpp" and the
    // inner message.
    OxException copy(outer);
    ASSERT_NE(copy.cause(), nullptr);
    EXPECT_STREQ(copy.cause()->file(), "c.cpp");
    EXPECT_STREQ(copy.cause()->what(), "OxException: inner");
}

}  // namespace
