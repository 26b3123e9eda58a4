// SPDX-License-Identifier: MIT
// The text form shared by the records that end with marking texts: the
// writer's choice of separator and its cut, and the reader's identifiers,
// numbers and marking candidates.

#include <lookoutcontrol/view/markingText.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

TEST(MarkingTextField, KeepsAtMostSixtyFourCharactersNulPadded) {
    // A marking field is Width bytes, filled first with 0xAA so the test can see which bytes the
    // assignment writes.
    unsigned char bytes[OxNetMarkingText::Width];
    std::memset(bytes, 0xAA, sizeof bytes);
    OxNetMarkingText& field = *reinterpret_cast<OxNetMarkingText*>(bytes);
    field = OxString("Red");
    EXPECT_EQ(bytes[2], 'd');
    // Every byte after the text is set to NUL, not just the one after the last character.
    for (int i = 3; i < OxNetMarkingText::Width; ++i) EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(OxString(field), OxString("Red"));

    std::string seventy(70, 'x');
    seventy[63] = 'y';
    // The 70-character text is cut to 64, leaving no room for a terminator.
    field = OxString(seventy);
    EXPECT_EQ(bytes[63], 'y');
    // Reading back gives exactly 64 characters, so the reader does not depend on a NUL inside the
    // field.
    EXPECT_EQ(OxString(field).stdString(), seventy.substr(0, 64));
}

TEST(MarkingTextWriter, JoinsByBlanksUnlessATextHoldsOne) {
    char buffer[400];
    // Values are joined by blanks, and numbers use six decimals.
    EXPECT_STREQ(OxWriteMarkingTextForm(buffer, sizeof buffer, {"1:2:3", 1.5, -0.25, "Lead"}),
                 "1:2:3 1.500000 -0.250000 Lead");
    // A blank inside any text switches every separator to a comma, so the text can be split again.
    EXPECT_STREQ(OxWriteMarkingTextForm(buffer, sizeof buffer, {"1:2:3", 1.5, "Lead 1"}), "1:2:3,1.500000,Lead 1");
    EXPECT_STREQ(OxWriteMarkingTextForm(buffer, sizeof buffer, {"1:2:3", 1.5, ""}), "1:2:3 1.500000 ");
    // Empty texts still get their separators; two empty markings leave two trailing blanks.
    EXPECT_STREQ(OxWriteMarkingTextForm(buffer, sizeof buffer, {"0:0:0", 0.0, "", ""}), "0:0:0 0.000000  ");
}

TEST(MarkingTextWriter, CutsAtTheBufferAndWritesNothingPastIt) {
    char buffer[20];
    std::memset(buffer, 'X', sizeof buffer);
    // The size includes the terminator: a size of 10 gives 9 characters, cut in the middle of a
    // number.
    EXPECT_STREQ(OxWriteMarkingTextForm(buffer, 10, {"1:2:3", 1.5, "Lead"}), "1:2:3 1.5");
    // Bytes from the given size on keep their fill, so the cut never writes past the stated size.
    for (int i = 10; i < 20; ++i) EXPECT_EQ(buffer[i], 'X') << i;

    std::memset(buffer, 'X', sizeof buffer);
    // With size 7, six characters fit, ending on the separator.
    EXPECT_STREQ(OxWriteMarkingTextForm(buffer, 7, {"1:2:3", 1.5}), "1:2:3 ");
    EXPECT_EQ(buffer[7], 'X');
}

// identifiers and markings are the counts passed to the reader; the rest are the expected results.
struct ReadCase {
    const char* text;
    int identifiers;
    int markings;
    const char* firstId;
    const char* secondId;
    double numbers[3];
    const char* firstMarking;
    const char* secondMarking;
};

// In "1:2:3 4 x 6 Lead", reading stops at the number that fails, and the numbers after it come
// back as zero.
const ReadCase readCases[] = {
    // Blank form: leading tokens, numbers after any white space.
    {"1:2:3 4 5 6 Lead", 1, 1, "1:2:3", "0:0:0", {4, 5, 6}, "Lead", ""},
    {"  1:2:3\t4   5 6 ", 1, 1, "1:2:3", "0:0:0", {4, 5, 6}, "", ""},
    {"1:2:3 4 5 6 7", 1, 1, "1:2:3", "0:0:0", {4, 5, 6}, "", ""},
    {"1:2:3 4 x 6 Lead", 1, 1, "1:2:3", "0:0:0", {4, 0, 0}, "Lead", ""},
    {"1:2:3 4:5:6 1 2 3 A1 T1", 2, 2, "1:2:3", "4:5:6", {1, 2, 3}, "A1", "T1"},
    {"1:2:3 4:5:6 1 2 3  T1", 2, 2, "1:2:3", "4:5:6", {1, 2, 3}, "", "T1"},
    {"1:2:3 4:5:6 1 2 3 T1", 2, 2, "1:2:3", "4:5:6", {1, 2, 3}, "", "T1"},
    // A text without a separator has no marking candidate; with one
    // separator only the last candidate exists.
    {"Lead", 1, 1, "0:0:0", "0:0:0", {0, 0, 0}, "", ""},
    {"1:2:3 T1", 2, 2, "1:2:3", "0:1:0", {0, 0, 0}, "", "T1"},
    {"7:8:9", 2, 2, "7:8:9", "0:0:0", {0, 0, 0}, "", ""},
    // Comma form: identifiers by position, numbers after exactly one comma.
    {"1:2:3,4,5,6,Lead 1", 1, 1, "1:2:3", "0:0:0", {4, 5, 6}, "Lead 1", ""},
    {"1:2:3, 4, 5,6,x", 1, 1, "1:2:3", "0:0:0", {4, 5, 6}, "x", ""},
    {"1:2:3,4 ,5,6,", 1, 1, "1:2:3", "0:0:0", {4, 0, 0}, "", ""},
    {"1:2:3,Lead", 1, 1, "1:2:3", "0:0:0", {0, 0, 0}, "Lead", ""},
    {"1:2:3,4:5:6,1,2,3,Red Leader,T 1", 2, 2, "1:2:3", "4:5:6", {1, 2, 3}, "Red Leader", "T 1"},
    {"1:2:3,4:5:6,1,2,3,,T1", 2, 2, "1:2:3", "4:5:6", {1, 2, 3}, "", "T1"},
    // Without its second comma a two-identifier text holds the second
    // identifier and nothing else.
    {"1:2:3,4:5:6", 2, 2, "1:2:3", "4:5:6", {0, 0, 0}, "", ""},
    {"1:2:3,4:5:6 1 2 3 A B", 2, 2, "1:2:3", "4:5:6", {0, 0, 0}, "", ""},
    // No text at all.
    {"", 1, 1, "0:0:0", "0:0:0", {0, 0, 0}, "", ""},
    {"   ", 2, 2, "0:0:0", "0:0:0", {0, 0, 0}, "", ""},
    {nullptr, 2, 2, "0:0:0", "0:0:0", {0, 0, 0}, "", ""},
};

TEST(MarkingTextReader, TakesIdentifiersNumbersAndCandidatesByPosition) {
    for (const ReadCase& c : readCases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        // The reader is told how many identifiers come before the numbers and how many marking
        // candidates follow them.
        OxMarkingTextReader reader(c.text, c.identifiers, c.markings);
        OxEntityIdentifier first = reader.identifier(0), second = reader.identifier(1);
        EXPECT_STREQ(first.string(), c.firstId);
        EXPECT_STREQ(second.string(), c.secondId);
        // Preset to 9, so each case shows that numbers not read are set to zero.
        double x = 9, y = 9, z = 9;
        reader.readNumbers(x, y, z);
        EXPECT_EQ(x, c.numbers[0]);
        EXPECT_EQ(y, c.numbers[1]);
        EXPECT_EQ(z, c.numbers[2]);
        EXPECT_STREQ(reader.marking(0).c_str(), c.firstMarking);
        EXPECT_STREQ(reader.marking(1).c_str(), c.secondMarking);
    }
}

TEST(MarkingTextReader, ReadsEachNumberAsItsTargetType) {
    OxMarkingTextReader reader("1:2:3 0.1 0.1", 1, 1);
    double wide = 0;
    float narrow = 0;
    // Each target gets the number converted for its own type, so the float holds 0.1f.
    reader.readNumbers(wide, narrow);
    EXPECT_EQ(wide, 0.1);
    EXPECT_EQ(narrow, 0.1f);
}

// Tokens are copied to storage sized from the text, however long they are.
TEST(MarkingTextReader, LongTokensStayInsideTheirStorage) {
    std::string longToken(5000, '7');
    std::string text = longToken + " 1 2 3 " + std::string(3000, 'M');
    OxMarkingTextReader reader(text.c_str(), 2, 2);
    // The marking is kept whole at 3000 characters; the reader does not cut it to the field width.
    EXPECT_EQ(reader.marking(1).length(), 3000);
    std::string commas = longToken + "," + longToken + "," + longToken;
    OxMarkingTextReader commaReader(commas.c_str(), 2, 2);
    double x = 9;
    commaReader.readNumbers(x);
    // The second long token is read as a number far beyond the range of double, so the result is
    // HUGE_VAL.
    EXPECT_EQ(x, HUGE_VAL);
}

TEST(MarkingTextReader, OutOfRangeIndexesAnswerNeutral) {
    OxMarkingTextReader reader("1:2:3 Lead", 1, 1);
    // Indexes past the count or below zero answer the null identifier; marking indexes out of
    // range answer an empty string.
    EXPECT_EQ(reader.identifier(2), OxEntityIdentifier::nullId());
    EXPECT_EQ(reader.identifier(-1), OxEntityIdentifier::nullId());
    EXPECT_EQ(reader.marking(5), OxString());
}

}  // namespace
