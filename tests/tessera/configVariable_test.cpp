// SPDX-License-Identifier: MIT
#include <tsutil/applicationInitializerCore.h>

#include "caseNames.h"
#include "testSupport.h"

#include <gtest/gtest.h>

namespace {

// Short name for reaching the scope constants.
typedef OxBaseConfigVariable V;

// One declared name with its flag argument, and the name and short flag expected once the '&' is
// handled.
struct ManglingCase {
    const char* declared;
    const char* flagArgument;
    const char* name;
    const char* flag;
};

class ConfigVariableNames : public ::testing::TestWithParam<ManglingCase> {};

TEST_P(ConfigVariableNames, AmpersandChoosesTheShortOption) {
    OxVariableGroup group("ApplicationSettings");
    OxConfigVariable<int> v(group, GetParam().declared, 1, "d", V::OxScopeCommandLineAndConfig, false,
                            GetParam().flagArgument);
    EXPECT_EQ(v.name(), OxString(GetParam().name));
    EXPECT_EQ(v.flag(), OxString(GetParam().flag));
}

// The rows show the rule: the '&' is dropped and the letter after it becomes the flag, overriding
// the flag argument ("topo&Origin" with "X" gives "O"); without '&' the flag argument stands; a
// trailing '&' leaves no flag even with "Q"; only the first '&' is taken, so "a&b&c" gives "ab&c"
// and "b".
INSTANTIATE_TEST_SUITE_P(Table, ConfigVariableNames,
                         ::testing::Values(ManglingCase{"topo&Origin", "X", "topoOrigin", "O"},
                                           ManglingCase{"&lispFile", "", "lispFile", "l"},
                                           ManglingCase{"initialPosition", "L", "initialPosition", "L"},
                                           ManglingCase{"kiteName", "", "kiteName", ""},
                                           ManglingCase{"trailing&", "Q", "trailing", ""},
                                           ManglingCase{"a&b&c", "", "ab&c", "b"}),
    CaseIndexName());

// Parses words with a command line built from the group's settings.
void parseWith(OxVariableGroup& group, std::vector<std::string> words) {
    // Every variable offers its option to the same command line; those whose scope has none add
    // nothing.
    OxCmdLine::CmdLine cmd("test", ' ', "1", false);
    for (OxBaseConfigVariable* v : group.variables()) v->getCommandLineArg(cmd);
    // argv[0] is the program name, so the given words are all read as arguments.
    words.insert(words.begin(), "prog");
    std::vector<char*> argv;
    // argv points into the strings of words, which is taken by value and so lives until after the
    // parse.
    for (std::string& w : words) argv.push_back(&w[0]);
    cmd.parse(int(argv.size()), argv.data(), false);
    // Only variables that built an option take their value from it.
    for (OxBaseConfigVariable* v : group.variables())
        if (v->commandLineArg()) v->updateFromCommandLineArg();
}

TEST(ConfigVariable, OnlyCommandLineScopesMakeAnOptionAndItIsBuiltOnce) {
    OxVariableGroup group("G");
    OxConfigVariable<double> fileOnly(group, "fileOnly", 1.0, "d", V::OxScopeConfigOnly);
    OxConfigVariable<double> both(group, "both", 2.0, "d", V::OxScopeCommandLineAndConfig);
    OxCmdLine::CmdLine first("t", ' ', "1", false), second("t", ' ', "1", false);
    // A config-only variable builds no option, and a second call on another command line hands
    // back the option already built instead of a new one.
    fileOnly.getCommandLineArg(first);
    both.getCommandLineArg(first);
    OxCmdLine::Arg* built = both.commandLineArg();
    both.getCommandLineArg(second);
    EXPECT_EQ(fileOnly.commandLineArg(), nullptr);
    EXPECT_EQ(both.commandLineArg(), built);
}

TEST(ConfigVariable, CommandLineValueWinsAndAnAbsentOptionKeepsTheCurrentValue) {
    OxVariableGroup group("G");
    OxConfigVariable<double> speed(group, "speed", 40.0, "d", V::OxScopeCommandLineAndConfig);
    OxConfigVariable<OxVector64> at(group, "at", OxVector64(0, 0, -1230), "d", V::OxScopeCommandLineAndConfig);
    OxConfigVariable<OxString> name(group, "name", "ZoT", "d", V::OxScopeCommandLineAndConfig);
    // This value, not the declared default, is what an absent option must leave in place.
    at.setValue(OxVector64(1, 2, 3));  // set by the program before the command line is built
    // The name with a space is a single word of argv, so it arrives whole.
    parseWith(group, {"--speed", "55.5", "--name", "My Kite"});
    EXPECT_EQ(speed.value(), 55.5);
    EXPECT_TRUE(speed.setOnCommandLine());
    EXPECT_EQ(name.value(), OxString("My Kite"));
    EXPECT_EQ(at.value(), OxVector64(1, 2, 3));
    EXPECT_FALSE(at.setOnCommandLine());
}

TEST(ConfigVariable, BadCommandLineVectorIsAParseError) {
    OxVariableGroup group("G");
    OxConfigVariable<OxVector64> at(group, "at", OxVector64(0, 0, 0), "d", V::OxScopeCommandLineAndConfig);
    // Two components instead of three fail in the parser itself, before the update loop is
    // reached, so the value stays.
    EXPECT_THROW(parseWith(group, {"--at", "1,2"}), OxCmdLine::CmdLineParseException);
    EXPECT_EQ(at.value(), OxVector64(0, 0, 0));
}

// A value the check refuses is a parse error on the command line (a file's
// keeps the previous value and warns): the parser names the option and the
// reason, and the value stays.
TEST(ConfigVariable, RefusedCommandLineValueIsAParseError) {
    OxVariableGroup group("G");
    OxConfigVariable<double> dt(group, "deltaTime", 0.05, "d", V::OxScopeCommandLineAndConfig);
    // The check returns true for positive values; otherwise the comma expression stores the reason
    // and yields false.
    dt.setCheck([](const double& v, OxString& why) { return v > 0 || (why = "must be above 0", false); });
    OxCmdLine::CmdLine cmd("test", ' ', "1", false);
    dt.getCommandLineArg(cmd);
    std::vector<std::string> words = {"prog", "--deltaTime", "-1"};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    OutputCapture out;
    try {
        // Parsing directly rather than through parseWith, so the exception can be caught and its
        // text checked.
        cmd.parse(int(argv.size()), argv.data(), false);
        ADD_FAILURE() << "no parse error";
    } catch (const OxCmdLine::CmdLineParseException& e) {
        // The reason from the check is appended to the parser's own wording.
        EXPECT_EQ(e.error(), "Value '-1' does not meet constraint: must be above 0");
    }
    EXPECT_EQ(dt.value(), 0.05);
    EXPECT_FALSE(dt.setOnCommandLine());
    // On the command line the refusal is the exception only; nothing goes to OxWarn.
    EXPECT_EQ(out.warn, "");
    // A value it takes goes through, and the usage keeps the type text.
    parseWith(group, {"--deltaTime", "0.5"});
    EXPECT_EQ(dt.value(), 0.5);
    // The check does not replace the type name shown in the option's short usage.
    EXPECT_EQ(dt.commandLineArg()->shortID(), "[--deltaTime <double>]");
}

// What updateFromEnvironment does with one file text.
struct FileCase {
    const char* xml;
    double expected;
    const char* stdoutText;  // printed on standard output, or ""
    const char* warning;     // part of the OxWarn text, or ""
};

class ConfigVariableFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(ConfigVariableFiles, EntryDecides) {
    OxVariableGroup group("ApplicationSettings");
    OxConfigVariable<double> speed(group, "initialSpeed", 40.0, "d", V::OxScopeCommandLineAndConfig);
    // Negative speeds are refused, which the -3 row relies on.
    speed.setCheck([](const double& v, OxString& why) { return v >= 0 || (why = "negative", false); });
    OxEnvironment env;
    OxString reason;
    // The text is parsed before the capture starts, so only output from updateFromEnvironment is
    // compared.
    ASSERT_TRUE(OxEnvironment::fromText(GetParam().xml, env, reason)) << reason.c_str();
    OutputCapture out;
    // Some outcomes print on standard output rather than warn, so both streams are captured.
    testing::internal::CaptureStdout();
    speed.updateFromEnvironment(env);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(speed.value(), GetParam().expected);
    EXPECT_EQ(printed, GetParam().stdoutText);
    // A warning is matched by a part of it, so the rest of its wording may vary; an empty part
    // means no warning at all.
    if (*GetParam().warning) EXPECT_NE(out.warn.find(GetParam().warning), std::string::npos) << out.warn;
    else EXPECT_EQ(out.warn, "");
    // A file value never counts as set on the command line.
    EXPECT_FALSE(speed.setOnCommandLine());
}

// Rows traced: " 55 " with spaces reads 55; a missing entry or a different root element keeps 40
// silently; two entries print "not unique" and keep 40; a value given as an attribute prints
// "wrong type"; "fast" and "nan" are rejected with a warning; -3 parses but the check refuses it,
// and the warning names the value, the reason and the kept 40.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigVariableFiles,
    ::testing::Values(
        FileCase{"<ApplicationSettings><initialSpeed> 55 </initialSpeed></ApplicationSettings>", 55, "", ""},
        FileCase{"<ApplicationSettings><other>1</other></ApplicationSettings>", 40, "", ""},
        FileCase{"<ApplicationSettings><initialSpeed>1</initialSpeed><initialSpeed>2</initialSpeed>"
                 "</ApplicationSettings>",
                 40, "Unable to get from Environment, Object not unique\n", ""},
        FileCase{"<ApplicationSettings initialSpeed=\"9\"/>", 40, "Environment Object wrong type.\n", ""},
        FileCase{"<ApplicationSettings><initialSpeed>fast</initialSpeed></ApplicationSettings>", 40, "",
                 "Setting initialSpeed: file value 'fast' is not a valid double; keeping 40"},
        FileCase{"<ApplicationSettings><initialSpeed>nan</initialSpeed></ApplicationSettings>", 40, "",
                 "Setting initialSpeed"},
        FileCase{"<ApplicationSettings><initialSpeed>-3</initialSpeed></ApplicationSettings>", 40, "",
                 "Setting initialSpeed: file value -3 refused (negative); keeping 40"},
        FileCase{"<Other><initialSpeed>55</initialSpeed></Other>", 40, "", ""}),
    CaseIndexName());

TEST(ConfigVariable, WritesItselfBackAndTheFirstOfATypeDecidesTheSchema) {
    OxVariableGroup group("ApplicationSettings");
    // A required (last argument true) and an optional variable of the same int type, so that which
    // comes first decides the int schema entry.
    OxConfigVariable<int> required(group, "entNum", 7, "Entity Number", V::OxScopeConfigOnly, true);
    OxConfigVariable<int> optional(group, "other", 1, "", V::OxScopeConfigOnly, false);
    OxConfigVariable<double> dt(group, "deltaTime", 0.05, "Delta Time", V::OxScopeConfigOnly, false);
    OxEnvironment tree;
    // settings writes into tree under a new ApplicationSettings element, so tree's text shows what
    // each variable wrote.
    OxEnvironment settings(tree);
    settings.setRoot(tree.addObject("ApplicationSettings"));
    // Writing back puts the description before the element as a comment and the current value
    // inside it.
    required.getEnvironmentValue(settings);
    dt.getEnvironmentValue(settings);
    EXPECT_NE(tree.text().find("<!--Entity Number-->"), std::string::npos) << tree.text();
    EXPECT_NE(tree.text().find("<entNum>7</entNum>"), std::string::npos) << tree.text();
    EXPECT_NE(tree.text().find("<deltaTime>0.05</deltaTime>"), std::string::npos) << tree.text();

    OxEnvironment schema;
    std::set<OxString> types;
    // types records each type already put in the schema, so later variables of that type add
    // nothing: int comes from the required entNum without minOccurs though other is optional, and
    // double from the optional deltaTime with minOccurs 0.
    for (OxBaseConfigVariable* v : group.variables()) v->getEnvironmentSchemaType(schema, types);
    EXPECT_NE(schema.text().find("<simpleType name=\"int\" />"), std::string::npos) << schema.text();
    EXPECT_NE(schema.text().find("<simpleType name=\"double\" minOccurs=\"0\" />"), std::string::npos)
        << schema.text();
}

}  // namespace
