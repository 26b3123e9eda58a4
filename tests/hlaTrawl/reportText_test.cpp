// SPDX-License-Identifier: MIT
// The fixed texts around every report block.

#include "reportText.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A header line always sits between two rows of these 60 asterisks, so every expected text is
// built around this shared value.
const std::string theStars = std::string(60, '*') + "\n";

struct HeaderCase {
    double seconds;
    const char* shown;
};

class BlockHeader : public testing::TestWithParam<HeaderCase> {};

TEST_P(BlockHeader, ShowsTheSecondsInTheDefaultFormat) {
    std::ostringstream out;
    OxWriteBlockHeader(out, "", "Update", GetParam().seconds);
    // The seconds go through the stream's default formatting with six significant digits, so
    // 3.14159265 prints as 3.14159 and 1234567.0 switches to 1.23457e+06. The number runs straight
    // into "secs" with no space between them.
    EXPECT_EQ(out.str(), theStars + "*************** Update at " + GetParam().shown + "secs ***************\n" + theStars);
}

INSTANTIATE_TEST_SUITE_P(Seconds, BlockHeader,
                         testing::Values(HeaderCase{12, "12"}, HeaderCase{3.14159265, "3.14159"},
                                         HeaderCase{1234567.0, "1.23457e+06"}, HeaderCase{0.000125, "0.000125"},
                                         HeaderCase{0, "0"}));

TEST(BlockHeaderText, StartsWithTheClearScreenText) {
    std::ostringstream out;
    // The clear-screen text comes before the first row of stars. The test also fixes its length at
    // seven characters, so any change to that constant shows up here.
    OxWriteBlockHeader(out, theClearScreenText, "Interaction", 2.5);
    EXPECT_EQ(out.str(), std::string("\x1b[H\x1b[2J") + theStars + "*************** Interaction at 2.5secs ***************\n" +
                             theStars);
    EXPECT_EQ(std::string(theClearScreenText).size(), 7u);
}

TEST(BoundLines, GoLowerXUpperXLowerYUpperY) {
    OxDdmRegionInfo info;
    info.lowerX = 2153861780u;
    info.upperX = 2153861790u;
    info.lowerY = 2147483643u;
    // This is the largest 64-bit unsigned value. The expected text shows each bound printed as a
    // full unsigned decimal, never truncated or turned negative.
    info.upperY = 18446744073709551615u;
    std::ostringstream out;
    OxWriteBoundLines(out, info, false);
    EXPECT_EQ(out.str(),
              " -- Lower X Bound: 2153861780\n"
              " -- Upper X Bound: 2153861790\n"
              " -- Lower Y Bound: 2147483643\n"
              " -- Upper Y Bound: 18446744073709551615\n");
}

// Counts the flushes that reach a stream's buffer.
class FlushCounter : public std::stringbuf {
public:
    int flushes = 0;
protected:
    // Flushing an ostream calls sync on its buffer. Returning 0 reports success, so the stream
    // stays good across both writes.
    int sync() override {
        ++flushes;
        return 0;
    }
};

TEST(BoundLines, FlushEachLineOnlyWhenAsked) {
    FlushCounter buffer;
    std::ostream out(&buffer);
    OxWriteBoundLines(out, OxDdmRegionInfo(), false);
    EXPECT_EQ(buffer.flushes, 0);
    OxWriteBoundLines(out, OxDdmRegionInfo(), true);
    // With flushing asked for, four flushes come from the four bound lines, one per line, and none
    // come with it off.
    EXPECT_EQ(buffer.flushes, 4);
}

TEST(FederateLine, OnlyForANamedFederate) {
    std::ostringstream out;
    OxWriteFederateLine(out, "");
    EXPECT_EQ(out.str(), "");
    OxWriteFederateLine(out, "kite 12");
    EXPECT_EQ(out.str(), "Updated by Federate: kite 12\n");
}

// changed answers true the first time an object is seen and again whenever a bound differs from
// what was last recorded for that object. Equal repeats answer false.
TEST(PrintedRegions, ReportsNewAndChangedBoundsOnly) {
    OxPrintedRegions<int> printed;
    OxDdmRegionInfo info;
    info.valid = true;
    info.lowerX = 1;
    info.upperX = 2;
    info.lowerY = 3;
    info.upperY = 4;
    EXPECT_TRUE(printed.changed(7, info));
    EXPECT_FALSE(printed.changed(7, info));
    EXPECT_FALSE(printed.changed(7, info));
    EXPECT_TRUE(printed.changed(8, info));  // another object
    info.upperY = 5;
    EXPECT_TRUE(printed.changed(7, info));
    EXPECT_FALSE(printed.changed(7, info));
    // The loop goes through the three bounds other than upperY, which was already checked. It
    // bumps each one alone by 10, so every bound field is shown to count toward a change.
    for (uint64_t OxDdmRegionInfo::*bound :
         {&OxDdmRegionInfo::lowerX, &OxDdmRegionInfo::upperX, &OxDdmRegionInfo::lowerY}) {
        info.*bound += 10;
        EXPECT_TRUE(printed.changed(7, info));
    }
}

}  // namespace
