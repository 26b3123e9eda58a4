// SPDX-License-Identifier: MIT
// Parsing inside this process: values, the rethrown error, the output that a
// caller installs, and what the command line refuses. (Help, version, the
// exit sequence and "--" are checked in a child process: they end the
// program or, for "--", last for the whole process.)

#include <OxCmdLine.h>

#include "testSupport.h"

#include <gtest/gtest.h>

namespace {

struct Escape {
    std::string what;
};

// An output that leaves the parse by throwing, so what reaches it can be
// checked without the program ending.
class EscapingOutput : public OxCmdLine::CmdLineOutput {
public:
    void usage(OxCmdLine::CmdLineInterface& cmd) override { throw Escape{"usage of " + cmd.getProgramName()}; }
    void version(OxCmdLine::CmdLineInterface& cmd) override { throw Escape{"version " + cmd.getVersion()}; }
    void failure(OxCmdLine::CmdLineInterface&, OxCmdLine::ArgException& e) override {
        throw Escape{"failure: " + std::string(e.what())};
    }
};

class Parsing : public testing::Test {
protected:
    Parsing() {
        cmd.add(name);
        cmd.add(count);
        cmd.add(modules);
        cmd.add(quiet);
        cmd.add(extra);
    }

    void parse(std::vector<const char*> words, bool exitOnFailure = false) {
        words.insert(words.begin(), "./probe");
        cmd.parse(int(words.size()), const_cast<char**>(words.data()), exitOnFailure);
    }

    // The error that parse(..., false) throws, and what was printed meanwhile.
    std::string rethrown(const std::vector<const char*>& words) {
        cmd.reset();
        OutputCapture capture;
        try {
            parse(words);
        } catch (OxCmdLine::CmdLineParseException& e) {
            EXPECT_EQ(e.argId(), " ");
            EXPECT_EQ(capture.info + capture.warn, "");
            return e.what();
        }
        return "no exception";
    }

    OxCmdLine::CmdLine cmd{"Probe", ' ', "4.5"};
    OxCmdLine::ValueArg<OxString> name{"n", "name", "Name.", false, "none", "name"};
    OxCmdLine::ValueArg<int> count{"c", "count", "Count.", true, 0, "int"};
    OxCmdLine::MultiArg<OxString> modules{"m", "module", "Module.", false, "path"};
    OxCmdLine::SwitchArg quiet{"q", "quiet", "Quiet.", false};
    OxCmdLine::SwitchArg extra{"x", "extra", "Extra.", false};
};

TEST_F(Parsing, ValuesKeepTheirBlanksAndTheProgramNameIsArgvZero) {
    parse({"-n", "My Kite", "-c", "3", "-m", " a ", "--module", "b c", "-qx"});
    EXPECT_EQ(name.getValue(), OxString("My Kite"));
    EXPECT_EQ(count.getValue(), 3);
    EXPECT_EQ(modules.getValue(), (std::vector<OxString>{" a ", "b c"}));
    EXPECT_TRUE(quiet.getValue());
    EXPECT_TRUE(extra.getValue());
    EXPECT_EQ(cmd.getProgramName(), "./probe");
}

TEST_F(Parsing, ErrorsAreRethrownWithoutTheArgumentAndNothingIsPrinted) {
    EXPECT_EQ(rethrown({"-c", "1", "bogus"}), "undefined -- Couldn't find match for argument");
    EXPECT_EQ(rethrown({"-c", "1.5"}), "undefined -- Couldn't read argument value from string '1.5'");
    EXPECT_EQ(rethrown({"-c", "1", "-x", "-qx"}), "undefined -- Argument already set!");
    EXPECT_EQ(rethrown({"-q"}), "undefined -- Required argument missing: count");
    EXPECT_EQ(rethrown({"-c"}), "undefined -- Missing a value for this argument!");
}

TEST_F(Parsing, AnEmptyArgumentListIsAnErrorNotACrash) {
    const char* const none[] = {nullptr};
    OutputCapture capture;
    EXPECT_THROW(cmd.parse(0, const_cast<char**>(none), false), OxCmdLine::CmdLineParseException);
    EXPECT_THROW(cmd.parse(0, nullptr, false), OxCmdLine::CmdLineParseException);
    EXPECT_EQ(cmd.getProgramName(), "Probe");
}

// The help and version actions and the failure report go through the output
// in place when they run, also one installed after the command line was built.
TEST_F(Parsing, ActionsAndFailuresUseTheInstalledOutput) {
    EscapingOutput output;
    cmd.setOutput(&output);
    struct Case {
        std::vector<const char*> words;
        std::string reached;
    };
    for (const Case& c : {Case{{"-h", "bogus"}, "usage of ./probe"}, Case{{"--version"}, "version 4.5"},
                          Case{{"-c", "1", "bogus"}, "failure: bogus -- Couldn't find match for argument"}}) {
        cmd.reset();
        try {
            parse(c.words, true);
            ADD_FAILURE() << "parse returned";
        } catch (const Escape& e) {
            EXPECT_EQ(e.what, c.reached);
        }
    }
}

TEST_F(Parsing, ExclusiveArgumentsSatisfyTheRequirementOnce) {
    OxCmdLine::ValueArg<int> left{"l", "left", "Left.", false, 0, "int"};
    OxCmdLine::ValueArg<int> right{"r", "right", "Right.", false, 0, "int"};
    cmd.xorAdd(left, right);
    parse({"-r", "2", "-c", "1"});
    EXPECT_TRUE(right.isSet());
    EXPECT_EQ(right.getValue(), 2);
    EXPECT_EQ(rethrown({"-c", "1", "-l", "1", "-r", "2"}), "undefined -- Mutually exclusive argument already set!");
}

TEST_F(Parsing, ASecondArgumentWithTheSameFlagOrNameIsRefused) {
    OxCmdLine::SwitchArg help{"e", "help", "Clashes with --help.", false};
    OxCmdLine::SwitchArg version{"v", "verbose", "Clashes with -v.", false};
    EXPECT_THROW(cmd.add(help), OxCmdLine::SpecificationException);
    EXPECT_THROW(cmd.add(version), OxCmdLine::SpecificationException);
    EXPECT_THROW(cmd.add(quiet), OxCmdLine::SpecificationException);
}

}  // namespace
