// SPDX-License-Identifier: MIT
// The texts of usage, version and parse errors, written in this process
// through the notification streams.

#include <OxCmdLine.h>

#include "testSupport.h"
#include "usageText.h"

#include <gtest/gtest.h>

namespace {

// Builds a command line "Probe" with version "4.5" and one optional value argument, and keeps
// OxNotifyLevel so a test that changes it leaves the next test the level it found.
class OutputText : public testing::Test {
protected:
    OutputText() { cmd.add(name); }
    ~OutputText() override { OxNotifyLevel = mySavedLevel; }

    OxCmdLine::CmdLine cmd{"Probe", ' ', "4.5"};
    OxCmdLine::ValueArg<OxString> name{"n", "name", "Name to report.", false, "", "name"};

private:
    // Initialized when the fixture is constructed, before any test body changes the level.
    int mySavedLevel = OxNotifyLevel;
};

// Before parsing, the program name is the message.
const std::string theShortUsage = "   Probe  [-n <name>] [--] [-v] [-h]\n";

// Usage goes to the info stream only: the short usage line, then the -n entry, laid out by
// usageText with "Probe" as the message.
TEST_F(OutputText, UsageOnInfoWithTheLibraryLayouts) {
    OutputCapture capture;
    cmd.getOutput()->usage(cmd);
    EXPECT_EQ(capture.info, usageText(theShortUsage,
                                      "   -n <name>,  --name <name>\n"
                                      "     Name to report.\n"
                                      "\n",
                                      "Probe"));
    EXPECT_EQ(capture.warn, "");
}

TEST_F(OutputText, VersionOnInfo) {
    OutputCapture capture;
    cmd.getOutput()->version(cmd);
    EXPECT_EQ(capture.info, "\nProbe  version: 4.5\n\n");
    EXPECT_EQ(capture.warn, "");
}

// An error naming an argument puts "Argument: -n (--name)" in the first line; one without an id
// leaves only blanks after "PARSE ERROR:".
TEST_F(OutputText, FailureOnWarnNamesTheArgumentOrNone) {
    struct Case {
        OxCmdLine::ArgException error;
        std::string firstLine;
    };
    for (const Case& c : {Case{OxCmdLine::CmdLineParseException("Argument already set!", "-n (--name)"),
                               "PARSE ERROR: Argument: -n (--name)\n"},
                          Case{OxCmdLine::CmdLineParseException("Too many arguments!"), "PARSE ERROR:  \n"}}) {
        OutputCapture capture;
        // failure takes a non-const reference, so each case copies its error first.
        OxCmdLine::ArgException error = c.error;
        cmd.getOutput()->failure(cmd, error);
        EXPECT_EQ(capture.warn, failureText(c.firstLine, error.error(), theShortUsage, "Probe"));
        EXPECT_EQ(capture.info, "");
    }
}

// Each writer shows its text at any level and leaves the level as it was.
TEST_F(OutputText, ShownAtEveryLevelAndLevelRestored) {
    OxCmdLine::CmdLineParseException error("Too many arguments!");
    // At each of levels 0, 1, 2 and 4 the level is checked after every writer, and all three texts
    // must still appear.
    for (int level : {0, 1, 2, 4}) {
        OxNotifyLevel = level;
        OutputCapture capture;
        cmd.getOutput()->usage(cmd);
        EXPECT_EQ(OxNotifyLevel, level);
        cmd.getOutput()->version(cmd);
        EXPECT_EQ(OxNotifyLevel, level);
        cmd.getOutput()->failure(cmd, error);
        EXPECT_EQ(OxNotifyLevel, level);
        EXPECT_NE(capture.info.find("USAGE: "), std::string::npos) << "level " << level;
        EXPECT_NE(capture.info.find("  version: 4.5"), std::string::npos) << "level " << level;
        EXPECT_NE(capture.warn.find("PARSE ERROR: "), std::string::npos) << "level " << level;
    }
}

}  // namespace
