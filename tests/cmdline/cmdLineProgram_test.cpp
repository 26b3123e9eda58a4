// SPDX-License-Identifier: MIT
// The front end as a program sees it: the probe runs as a child process and
// its standard output, standard error and exit status are checked exactly.

#include "childProcess.h"
#include "usageText.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The probe's four arguments in the order the library lists them: the required -c has no brackets
// and the repeatable -m is followed by "...".
const std::string theShortUsage = "   probe  [-q] [-m <path>] ... -c <int> [-n <name>] [--] [-v] [-h]\n";

// The full help: the short usage, one entry per argument with "(required)" before the description
// of -c, and the probe's message "Command-line probe".
const std::string theUsage = usageText(theShortUsage,
                                       "   -q,  --quiet\n"
                                       "     Report less.\n"
                                       "\n"
                                       "   -m <path>,  --module <path>  (accepted multiple times)\n"
                                       "     Module to report; may be repeated.\n"
                                       "\n"
                                       "   -c <int>,  --count <int>\n"
                                       "     (required)  How many to report.\n"
                                       "\n"
                                       "   -n <name>,  --name <name>\n"
                                       "     Name to report.\n"
                                       "\n",
                                       "Command-line probe");

// The prompt the probe prints on standard output when built with pauseBeforeExit.
const std::string thePrompt = "Press any key to continue\n";

// The standard-error text of a parse failure, e.g. "Argument: bogus" gives the first line "PARSE
// ERROR: Argument: bogus".
std::string failureReport(const std::string& argument, const std::string& error) {
    return failureText("PARSE ERROR: " + argument + "\n", error, theShortUsage, "probe");
}

// argv[0] defaults to "probe", the name the expected usage and version texts show; passing
// "./probe" checks that the name is printed as typed.
std::vector<std::string> probeArgv(const std::vector<std::string>& words, const std::string& name = "probe") {
    std::vector<std::string> argv{name};
    argv.insert(argv.end(), words.begin(), words.end());
    return argv;
}

// Runs the probe with standard input an open pipe that nobody writes, so a
// run that waited for a key would show as a time-out.
ChildProcess::Result runProbe(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                              ChildProcess::Input input = ChildProcess::Input::Pipe) {
    // started is only an EXPECT, so a failed start still reaches finish and the case reports its
    // comparisons too.
    ChildProcess child(CMDLINE_PROBE_PATH, argv, env, input);
    EXPECT_TRUE(child.started());
    return child.finish();
}

// One child run: its arguments, extra environment entries, and the exact standard output, standard
// error and exit status it must produce.
struct ProgramCase {
    const char* label;
    std::vector<std::string> argv;
    std::vector<std::string> env;
    std::string out;
    std::string err;
    int status;
};

// gtest prints a failing case by its label instead of dumping its fields.
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.label; }

class ProbeRun : public testing::TestWithParam<ProgramCase> {};

TEST_P(ProbeRun, PrintsExactlyAndExitsWithItsStatus) {
    const ProgramCase& c = GetParam();
    ChildProcess::Result result = runProbe(c.argv, c.env);
    // A run that timed out or ended by a signal has no status worth comparing, so the case stops
    // here.
    ASSERT_FALSE(result.timedOut);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.status, c.status);
}

// Running at level 0 shows that help, version and failure texts do not depend on the notify level.
const std::string theLevelZero = "PROBE_NOTIFY_LEVEL=0";

// Help and version print on standard output and exit with 0; "-h" before a "-c" lacking its value
// still gives the help, and the last case shows the level from the environment is the one in force
// when atexit runs.
INSTANTIATE_TEST_SUITE_P(
    HelpAndVersion, ProbeRun,
    testing::Values(
        ProgramCase{"short help", probeArgv({"-h"}), {}, theUsage, "", 0},
        ProgramCase{"long help at level 0", probeArgv({"--help"}), {theLevelZero}, theUsage, "", 0},
        ProgramCase{"help before a missing value", probeArgv({"-h", "-c"}), {}, theUsage, "", 0},
        ProgramCase{"short version, name as typed", probeArgv({"-v"}, "./probe"), {},
                    "\n./probe  version: 1.2.3\n\n", "", 0},
        ProgramCase{"long version at level 0", probeArgv({"--version"}), {theLevelZero},
                    "\nprobe  version: 1.2.3\n\n", "", 0},
        ProgramCase{"level restored before exit", probeArgv({"-h"}), {theLevelZero, "PROBE_LEVEL_AT_EXIT=1"},
                    theUsage + "level at exit: 0\n", "", 0}));

// Failures write only to standard error and exit with 1; a missing required argument names none,
// so its first line ends in a single blank, while "level at exit: 0" goes to standard output.
INSTANTIATE_TEST_SUITE_P(
    ParseFailures, ProbeRun,
    testing::Values(
        ProgramCase{"unknown word", probeArgv({"-c", "1", "bogus"}), {}, "",
                    failureReport("Argument: bogus", "Couldn't find match for argument"), 1},
        ProgramCase{"missing required argument", probeArgv({}), {}, "",
                    failureReport(" ", "Required argument missing: count"), 1},
        ProgramCase{"bad value at level 0", probeArgv({"-c", "abc"}), {theLevelZero}, "",
                    failureReport("Argument: -c (--count)", "Couldn't read argument value from string 'abc'"), 1},
        ProgramCase{"repeated switch", probeArgv({"-c", "1", "-q", "-q"}), {}, "",
                    failureReport("Argument: -q (--quiet)", "Argument already set!"), 1},
        ProgramCase{"level restored before exit", probeArgv({"bogus"}), {theLevelZero, "PROBE_LEVEL_AT_EXIT=1"},
                    "level at exit: 0\n", failureReport("Argument: bogus", "Couldn't find match for argument"),
                    1}));

// Words after "--" or "--ignore_rest" are not parsed, even "-c 9", so count stays 1, quiet stays 0
// in the first case and name keeps its default "ZoT-Kite".
INSTANTIATE_TEST_SUITE_P(
    Parsed, ProbeRun,
    testing::Values(
        ProgramCase{"values keep their blanks", probeArgv({"-c", "2", "-n", "My Kite", "-m", "a", "--module", "b c"}),
                    {}, "name=[My Kite] count=2 quiet=0 modules=[a][b c]\n", "", 0},
        ProgramCase{"words after --", probeArgv({"-c", "1", "--", "stray", "-q", "-c", "9"}), {},
                    "name=[ZoT-Kite] count=1 quiet=0 modules=\n", "", 0},
        ProgramCase{"words after --ignore_rest", probeArgv({"-q", "-c", "1", "--ignore_rest", "more", "words"}), {},
                    "name=[ZoT-Kite] count=1 quiet=1 modules=\n", "", 0}));

// Without exitOnFailure the caller gets the error with the argument id
// "undefined", whatever argument the parser named, and nothing is printed.
INSTANTIATE_TEST_SUITE_P(
    Rethrown, ProbeRun,
    testing::Values(
        ProgramCase{"unknown word", probeArgv({"bogus"}), {"PROBE_NO_EXIT=1"},
                    "CmdLineParseException: undefined -- Couldn't find match for argument\n", "", 2},
        ProgramCase{"bad value", probeArgv({"-c", "abc"}), {"PROBE_NO_EXIT=1"},
                    "CmdLineParseException: undefined -- Couldn't read argument value from string 'abc'\n", "", 2},
        ProgramCase{"missing required argument", probeArgv({"-q"}), {"PROBE_NO_EXIT=1"},
                    "CmdLineParseException: undefined -- Required argument missing: count\n", "", 2}));

// The test waits for the prompt, lets time pass with no input, then sends one key and expects a
// normal exit.
TEST(PauseBeforeExit, WaitsForAKeyThatArrivesLater) {
    ChildProcess child(CMDLINE_PROBE_PATH, probeArgv({"-h"}), {"PROBE_PAUSE=1"});
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.waitForOutput(thePrompt));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // several polls find nothing
    // The probe must still be waiting after several empty polls; one that gave up on an empty poll
    // would already have exited.
    EXPECT_TRUE(child.running());
    child.writeInput("k");
    ChildProcess::Result result = child.finish();
    ASSERT_TRUE(result.exited);
    // The prompt follows the complete usage on standard output.
    EXPECT_EQ(result.out, theUsage + thePrompt);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

// After a parse failure the prompt still goes to standard output while the report stays on
// standard error; a newline serves as the key.
TEST(PauseBeforeExit, ParseFailurePromptsOnStandardOutput) {
    ChildProcess child(CMDLINE_PROBE_PATH, probeArgv({"bogus"}), {"PROBE_PAUSE=1", theLevelZero});
    ASSERT_TRUE(child.waitForOutput(thePrompt));
    EXPECT_TRUE(child.running());
    child.writeInput("\n");
    ChildProcess::Result result = child.finish();
    EXPECT_EQ(result.out, thePrompt);
    EXPECT_EQ(result.err, failureReport("Argument: bogus", "Couldn't find match for argument"));
    EXPECT_EQ(result.status, 1);
}

// No key can come from an input that has ended or is closed; the wait ends
// instead of lasting for ever.
TEST(PauseBeforeExit, EndedOrClosedInputCountsAsTheKey) {
    // DevNull gives end of input at once and Closed leaves no standard input; in both the pause
    // must end, which the time-out check confirms.
    for (ChildProcess::Input input : {ChildProcess::Input::DevNull, ChildProcess::Input::Closed}) {
        ChildProcess::Result result = runProbe(probeArgv({"-v"}), {"PROBE_PAUSE=1"}, input);
        ASSERT_FALSE(result.timedOut);
        EXPECT_EQ(result.out, "\nprobe  version: 1.2.3\n\n" + thePrompt);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
    }
}

}  // namespace
