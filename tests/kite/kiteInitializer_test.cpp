// SPDX-License-Identifier: MIT
#include "kiteInitializer.h"

#include <lattice/geodesy.h>
#include <ts/notify.h>

#include "caseNames.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <stdlib.h>
#include <unistd.h>

namespace {

// Runs in a scratch folder of its own, so that no kite.xml lies around.
class ScratchFolder {
public:
    // mkdtemp fills in the XXXXXX of the local array and returns a pointer into it, so the name is
    // copied into myPath before the array goes out of scope; changing into the folder makes the
    // initializer's default kite.xml and every relative name given to write land there.
    ScratchFolder() {
        char pattern[] = "/tmp/kiteInitXXXXXX";
        myPath = mkdtemp(pattern);
        myOld = getcwd(nullptr, 0);
        if (chdir(myPath.c_str()) != 0) ADD_FAILURE() << "no scratch folder";
    }
    // Goes back to the saved folder before removing the scratch one, so the removal never takes
    // away the current working directory; getcwd with a null buffer allocated myOld, hence the
    // free.
    ~ScratchFolder() {
        if (chdir(myOld) != 0) ADD_FAILURE() << "cannot go back";
        free(myOld);
        (void)!system(("rm -rf " + myPath).c_str());
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // any initializer is built.
    void write(const std::string& name, const std::string& text) { std::ofstream(name) << text; }
private:
    std::string myPath;
    char* myOld;
};

// The values a case reads back from the initializer; position is north, east, down, so a kite 1230
// m up has z -1230.
struct Settings {
    OxVector64 position;
    double speed, latitude, longitude, deltaTime, flightTime;
    bool autoRoll;
    std::string name;
};

// files are written into the scratch folder, args follow the program name, beforeParsing runs
// between construction and parseCmdLine as a value the program itself sets, expected edits the
// defaults, and an empty warning means no warning may be printed at all.
struct PrecedenceCase {
    const char* title;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> args;
    std::function<void(OxKiteInitializer&)> beforeParsing;
    std::function<void(Settings&)> expected;  // changes from the defaults
    const char* warning;
};

Settings defaults() {
    return {OxVector64(0, 0, -1230), 40.0, 35.69976, -121.326577, 0.05, 3.0, true, "ZoT-Kite"};
}

// The result points into one static string, so each call overwrites the one before; every case
// copies it into its std::string pair at once, in order, before the next call.
const char* xml(const std::string& body) {
    static std::string text;
    text = "<?xml version=\"1.0\"?>\n<ApplicationSettings>" + body + "</ApplicationSettings>\n";
    return text.c_str();
}

class KitePrecedence : public ::testing::TestWithParam<PrecedenceCase> {};

// Builds an argv from the case, parses it in a fresh scratch folder, then compares each setting
// with the defaults as the case edits them.
TEST_P(KitePrecedence, SettingsComeFromTheirSourcesInOrder) {
    const PrecedenceCase& c = GetParam();
    ScratchFolder folder;
    for (const auto& f : c.files) folder.write(f.first, f.second);
    // words must outlive init, because argv holds pointers into its strings; &w[0] gives the
    // writable char* a C argv expects.
    std::vector<std::string> words = c.args;
    words.insert(words.begin(), "kiteDIS");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    // The trailing null ends the list as a C argv does; the count passed below leaves it out.
    argv.push_back(nullptr);

    // Collects what the initializer prints, so the warnings can be checked below.
    OutputCapture out;
    OxKiteInitializer init(int(words.size()), argv.data(), "Tessera Kite 1");
    // Runs after construction and before parsing, the only point at which a program-set value can
    // take its place in the order of sources.
    if (c.beforeParsing) c.beforeParsing(init);
    init.parseCmdLine();

    Settings want = defaults();
    if (c.expected) c.expected(want);
    EXPECT_EQ(init.initialPosition(), want.position) << init.initialPosition().string().c_str();
    EXPECT_EQ(init.initialSpeed(), want.speed);
    // Latitude and longitude can come back through a geocentric round trip, hence a tolerance
    // instead of exact equality.
    EXPECT_NEAR(init.refLatitude(), want.latitude, 1e-9);
    EXPECT_NEAR(init.refLongitude(), want.longitude, 1e-9);
    EXPECT_EQ(init.deltaTime(), want.deltaTime);
    EXPECT_EQ(init.munitionFlightTime(), want.flightTime);
    EXPECT_EQ(init.autoRoll(), want.autoRoll);
    EXPECT_EQ(init.kiteName(), OxString(want.name));
    // A non-empty warning must appear somewhere in the captured text; an empty one demands that
    // nothing was warned.
    if (*c.warning) EXPECT_NE(out.warn.find(c.warning), std::string::npos) << out.warn;
    else EXPECT_EQ(out.warn, "");
}

// Converts degrees to radians at height 0, e.g. 40 degrees becomes 0.6981 rad, and returns the
// earth-centred point.
OxVector64 geocentric(double latDeg, double lonDeg) {
    OxVector64 w;
    OxGeodeticCoord(latDeg * M_PI / 180, lonDeg * M_PI / 180, 0.0).getGeocentric(w);
    return w;
}

// %.17g prints enough digits for each double to read back exactly, so the -W case recovers
// latitude 40 and longitude 50 within 1e-9.
std::string worldText(double latDeg, double lonDeg) {
    OxVector64 w = geocentric(latDeg, lonDeg);
    char text[128];
    std::snprintf(text, sizeof text, "%.17g,%.17g,%.17g", w[0], w[1], w[2]);
    return text;
}

const std::string lisp = "kite.lisp";

// Case names come from their index; a case whose expected is null keeps every default, as with an
// -O that is no number, or a topoOrigin and worldPos given only in a file, which leave the
// reference point alone.
INSTANTIATE_TEST_SUITE_P(
    Table, KitePrecedence,
    ::testing::Values(
        PrecedenceCase{"defaults", {}, {}, nullptr, nullptr, ""},
        PrecedenceCase{"file over default, its down-axis position as it stands",
                       {{"kite.xml", xml("<initialSpeed>55</initialSpeed><initialPosition>1,2,3</initialPosition>")}},
                       {}, nullptr, [](Settings& s) { s.speed = 55; s.position = OxVector64(1, 2, 3); }, ""},
        PrecedenceCase{"command line over file",
                       {{"kite.xml", xml("<initialSpeed>55</initialSpeed>")}}, {"--initialSpeed", "60"}, nullptr,
                       [](Settings& s) { s.speed = 60; }, ""},
        PrecedenceCase{"file over the program's value",
                       {{"kite.xml", xml("<kiteName>Other</kiteName>")}}, {},
                       [](OxKiteInitializer& i) { i.setKiteName("ZoT-Kite 77"); },
                       [](Settings& s) { s.name = "Other"; }, ""},
        PrecedenceCase{"program's value over default", {}, {},
                       [](OxKiteInitializer& i) { i.setKiteName("ZoT-Kite 77"); },
                       [](Settings& s) { s.name = "ZoT-Kite 77"; }, ""},
        PrecedenceCase{"command-line altitude points up", {}, {"-L", "1,2,500"}, nullptr,
                       [](Settings& s) { s.position = OxVector64(1, 2, -500); }, ""},
        PrecedenceCase{"topographic origin, both numbers", {}, {"-O", "10.5,20.25"}, nullptr,
                       [](Settings& s) { s.latitude = 10.5; s.longitude = 20.25; }, ""},
        PrecedenceCase{"topographic origin, latitude only", {}, {"--topoOrigin", "10.5"}, nullptr,
                       [](Settings& s) { s.latitude = 10.5; }, ""},
        PrecedenceCase{"topographic origin that is no number", {}, {"-O", "abc"}, nullptr, nullptr, ""},
        PrecedenceCase{"topographic origin beyond the pole", {}, {"-O", "95,10"}, nullptr, nullptr,
                       "Setting topoOrigin: '95,10'"},
        PrecedenceCase{"topographic origin not finite", {}, {"-O", "nan,10"}, nullptr, nullptr,
                       "Setting topoOrigin"},
        PrecedenceCase{"world position wins over the topographic origin", {},
                       {"-O", "10.5,20.25", "-W", worldText(40, 50)}, nullptr,
                       [](Settings& s) { s.latitude = 40; s.longitude = 50; }, ""},
        PrecedenceCase{"world position at the earth's centre", {}, {"-W", "0,0,0"}, nullptr, nullptr,
                       "Setting worldPos"},
        PrecedenceCase{"origin and world position in the file do not move the reference point",
                       {{"kite.xml", xml("<topoOrigin>1,2</topoOrigin><worldPos>" + worldText(40, 50) +
                                         "</worldPos>")}},
                       {}, nullptr, nullptr, ""},
        PrecedenceCase{"file-only values the loop cannot use keep their defaults",
                       {{"kite.xml", xml("<deltaTime>0</deltaTime><munitionFlightTime>nan</munitionFlightTime>")}},
                       {}, nullptr, nullptr, "Setting deltaTime: file value 0 refused"},
        PrecedenceCase{"the README's example",
                       {{"kite.xml", "<?xml version=\"1.0\"?>\n<ApplicationSettings>\n"
                                     "  <initialSpeed>55</initialSpeed>\n"
                                     "  <initialPosition>0,2000,-1500</initialPosition>\n"
                                     "  <kiteName>Blue</kiteName>\n"
                                     "  <deltaTime>0.02</deltaTime>\n"
                                     "</ApplicationSettings>\n"}},
                       {}, nullptr,
                       [](Settings& s) {
                           // Only the four settings of the example file differ from the defaults;
                           // the rest keep theirs.
                           s.speed = 55;
                           s.position = OxVector64(0, 2000, -1500);
                           s.name = "Blue";
                           s.deltaTime = 0.02;
                       },
                       ""},
        PrecedenceCase{"LISP file without a start position resets it",
                       {{lisp, "(setq initialSpeed 33)\n(setq autoRoll 0)"}}, {"--lispFile", lisp},
                       [](OxKiteInitializer& i) { i.setInitialPosition(OxVector64(5, 5, 5)); },
                       [](Settings& s) { s.speed = 33; s.autoRoll = false; }, ""},
        PrecedenceCase{"LISP start position and file-only settings",
                       {{lisp, "(setq initialPos[2] -700) (setq deltaTime 0.1) (setq deltaTime -1)"}}, {"-l", lisp},
                       nullptr, [](Settings& s) { s.position = OxVector64(0, 0, -700); s.deltaTime = 0.1; },
                       "Setting deltaTime: file value -1 refused"},
        PrecedenceCase{"the first -l names the file", {{"a.xml", xml("<initialSpeed>1</initialSpeed>")},
                                                        {"b.xml", xml("<initialSpeed>2</initialSpeed>")}},
                       {"-l", "a.xml", "--initialHeading", "90"}, nullptr, [](Settings& s) { s.speed = 1; }, ""}),
    CaseIndexName());

// A configuration file that was named, or the default one that is there,
// and cannot be read ends the program as a command-line error does, saying
// what is wrong.
struct FileFailureCase {
    // Each case is written into a scratch folder and run with the program name put in front of
    // args.
    const char* title;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> args;
    // Matched as a regular expression, so the "does not parse" case can accept any message text
    // and byte offset.
    const char* said;  // a pattern of the standard error text
};

class KiteFileFailure : public ::testing::TestWithParam<FileFailureCase> {};

// EXPECT_EXIT runs the block in a child process, so the exit with status 1 ends only that child
// and the test goes on to check the status and the standard error text.
TEST_P(KiteFileFailure, EndsTheProgramWithStatusOne) {
    const FileFailureCase& c = GetParam();
    ScratchFolder folder;
    for (const auto& f : c.files) folder.write(f.first, f.second);
    std::vector<std::string> words = c.args;
    words.insert(words.begin(), "kiteDIS");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    EXPECT_EXIT(
        {
            OxNotifyLevel = 0;  // said whatever the level
            OxKiteInitializer init(int(words.size()), argv.data(), "Tessera Kite 1");
            init.parseCmdLine();
        },
        ::testing::ExitedWithCode(1), c.said);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KiteFileFailure,
    ::testing::Values(
        FileFailureCase{"named XML file that is missing", {}, {"-l", "missing.xml"},
                        "Setting lispFile: configuration file 'missing.xml' cannot be read\n"},
        FileFailureCase{"named LISP file that is missing", {}, {"--lispFile", "missing.lisp"},
                        "Setting lispFile: configuration file 'missing.lisp' cannot be read\n"},
        FileFailureCase{"named file that does not parse", {{"bad.xml", "<ApplicationSettings><initialSpeed>5"}},
                        {"-l", "bad.xml", "--initialSpeed", "7"},
                        "Setting lispFile: configuration file 'bad.xml' does not parse: .* at byte [0-9]+\n"},
        FileFailureCase{"default file that does not parse", {{"kite.xml", "<ApplicationSettings><initialSpeed>5"}},
                        {}, "Setting lispFile: configuration file 'kite.xml' does not parse"},
        FileFailureCase{"XML file of other settings", {{"other.xml", "<Other/>"}},
                        {"-l", "other.xml"},
                        "Setting lispFile: configuration file 'other.xml' has no single <ApplicationSettings>"}),
    CaseIndexName());

// With only the program name given and no kite.xml in the scratch folder, parsing adds the table's
// options and sets nothing from a file.
TEST(KiteInitializer, EveryOptionOfTheTableIsOnTheCommandLine) {
    char name[] = "kiteDIS";
    char* argv[] = {name, nullptr};
    ScratchFolder folder;
    OxKiteInitializer init(1, argv, "Tessera Kite 1");
    init.parseCmdLine();
    std::map<std::string, std::string> options;
    // Maps each long option name to its short flag, which is empty for an option that has only a
    // long name.
    for (OxCmdLine::Arg* a : init.commandLine()->getArgList()) options[a->getName()] = a->getFlag();
    std::map<std::string, std::string> expected = {
        {"initialPosition", "L"}, {"lispFile", "l"}, {"deadReckonAlgorithm", "D"}, {"initialTRadius", "r"},
        {"initialSpeed", ""}, {"entityTypeStr", "T"}, {"kiteMarkings", "M"}, {"kiteName", ""},
        {"destroyedToFinalDelay", "d"}, {"initialHeading", "H"}, {"topoOrigin", "O"}, {"worldPos", "W"}};
    // ASSERT stops at the first missing option, since indexing the map for it would insert an
    // empty flag and report a second, misleading mismatch.
    for (const auto& e : expected) {
        ASSERT_TRUE(options.count(e.first)) << e.first;
        EXPECT_EQ(options[e.first], e.second) << e.first;
    }
    // These settings are read only from a configuration file, so none of them may appear as a
    // command-line option.
    for (const char* fileOnly : {"deltaTime", "entNum", "autoRoll", "lethalDetonationRange", "refLatitude"})
        EXPECT_FALSE(options.count(fileOnly)) << fileOnly;
}

}  // namespace
