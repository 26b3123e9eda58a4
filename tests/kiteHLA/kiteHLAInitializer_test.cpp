// SPDX-License-Identifier: MIT
// The HLA builds' own settings of the simulator's initializer: the
// application and site numbers from their defaults, the program's value,
// the XML and LISP-like configuration files and the command line.
#include "kiteInitializer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Case {
    const char* title;
    const char* file;  // kite.xml, or a LISP-like file passed with -l
    std::vector<std::string> args;
    // Runs after the initializer is built and before the command line is parsed, to set a value in
    // the program.
    std::function<void(OxKiteInitializer&)> beforeParsing;
    int application, site;
};

class KiteHLASettings : public testing::TestWithParam<Case> {};

TEST_P(KiteHLASettings, ApplicationAndSiteNumbers) {
    const Case& c = GetParam();
    // Each case runs in a fresh temporary folder made its working directory, where kite.xml is
    // found without naming it on the command line.
    char folder[] = "/tmp/kiteHLAInitXXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    // getcwd with a null buffer allocates the path, which is freed after changing back.
    char* old = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(folder), 0);
    std::vector<std::string> words{"kiteHLA1516"};
    if (c.file) {
        // A file text that starts with '<' is written as kite.xml; any other text is written as
        // kite.lisp and passed with -l.
        bool xml = c.file[0] == '<';
        std::ofstream(xml ? "kite.xml" : "kite.lisp") << c.file;
        if (!xml) words.insert(words.end(), {"-l", "kite.lisp"});
    }
    words.insert(words.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    // The argv pointers point into the strings in words, which must stay unchanged while the
    // initializer uses them.
    for (std::string& w : words) argv.push_back(&w[0]);
    {
        OxKiteInitializer init(int(argv.size()), argv.data(), "Tessera Kite 1");
        EXPECT_EQ(init.fedFileName(), OxString(""));  // the program names its FED file
        if (c.beforeParsing) c.beforeParsing(init);
        init.parseCmdLine();
        EXPECT_EQ(init.applicationNumber(), c.application) << c.title;
        EXPECT_EQ(init.siteId(), c.site) << c.title;
    }
    EXPECT_EQ(chdir(old), 0);
    free(old);
    (void)!system((std::string("rm -rf ") + folder).c_str());
}

// The application and site numbers default to 2 and 1. A value set in the program gives way to the
// XML file, and a file gives way to the command line. A file value of 0 or 65535 is ignored,
// keeping 4242 and 1.
INSTANTIATE_TEST_SUITE_P(
    Table, KiteHLASettings,
    ::testing::Values(
        Case{"defaults", nullptr, {}, nullptr, 2, 1},
        Case{"the program's value over the default", nullptr, {}, [](OxKiteInitializer& i) { i.setApplicationNumber(4242); },
             4242, 1},
        Case{"XML file over the program's value",
             "<ApplicationSettings><appNumber>12</appNumber><siteId>3</siteId></ApplicationSettings>", {},
             [](OxKiteInitializer& i) { i.setApplicationNumber(4242); }, 12, 3},
        Case{"LISP-like file", "(setq appNumber 13)\n(setq siteId 5)", {}, nullptr, 13, 5},
        Case{"command line over the file", "<ApplicationSettings><appNumber>12</appNumber></ApplicationSettings>",
             {"-a", "77", "--siteId", "9"}, nullptr, 77, 9},
        Case{"a file value out of range keeps the earlier one",
             "<ApplicationSettings><appNumber>0</appNumber><siteId>65535</siteId></ApplicationSettings>", {},
             [](OxKiteInitializer& i) { i.setApplicationNumber(4242); }, 4242, 1}),
    [](const testing::TestParamInfo<Case>& info) {
        std::string name;
        // Test names allow only letters, digits and underscores, so each other character of the
        // title becomes '_'.
        for (const char* p = info.param.title; *p; ++p) name += std::isalnum((unsigned char)*p) ? *p : '_';
        return name;
    });

}  // namespace
