// SPDX-License-Identifier: MIT
// hlaTrawl as a program: run as a child process on an RTI node of the
// test's own, beside a scripted federate, with its standard output, error
// and exit status checked.

#include "childProcess.h"
#include "rtiNode.h"

#include <lookoutcontrol/controller/lookoutRemoteController.h>
#include <lookoutcontrol/customRemoteControlSender.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <thread>

namespace {

using namespace std::chrono_literals;

const std::string theStars = std::string(60, '*') + "\n";

std::string header(const char* word) { return theStars + "*************** " + word + " at Tsecs ***************\n" + theStars; }

// The seconds of every block header become "T".
std::string withoutTimes(const std::string& text) {
    static const std::regex seconds(" at [0-9.e+-]+secs \\*");
    return std::regex_replace(text, seconds, " at Tsecs *");
}

// A scripted federate (see trawlFederate.cpp) that publishes Marking.
class ScriptedFederate {
public:
    ScriptedFederate(const TestRtiNode& node, const std::string& federation, const std::string& name)
        : myChild(TRAWL_FEDERATE_PATH, {"trawlFederate", federation, name, "Marking"}, {node.envEntry()}) {}

    // Runs one command and waits for its answer.
    void run(const std::string& command) {
        myChild.writeInput(command + "\n");
        ++myCommands;
        std::string answers;
        for (int i = 0; i < myCommands; ++i) answers += "ok\n";
        ASSERT_TRUE(myChild.waitForOutput(answers)) << command << " -> " << myChild.finish().out;
    }
    ChildProcess& child() { return myChild; }

private:
    ChildProcess myChild;
    int myCommands = 0;
};

class Trawl : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(myNode.answers()); }

    // Starts hlaTrawl and waits until its loop answers a key: by then it
    // has joined and subscribed.
    void start(std::vector<std::string> words, ChildProcess::Input input = ChildProcess::Input::Pipe) {
        std::vector<std::string> argv{"hlaTrawl", "-x", theFederation};
        argv.insert(argv.end(), words.begin(), words.end());
        myTrawl.reset(new ChildProcess(HLATRAWL_PATH, argv, {myNode.envEntry()}, input));
        ASSERT_TRUE(myTrawl->started());
        if (input != ChildProcess::Input::Pipe) return;
        myTrawl->writeInput("x\n");
        ASSERT_TRUE(myTrawl->waitForOutput("Unrecognized command key <x>\n")) << myTrawl->finish().err;
        // Give the node the time to tell other federates of the subscriptions.
        std::this_thread::sleep_for(300ms);
        myKeyLines = "Unrecognized command key <x>\n";
    }

    ScriptedFederate& federate() {
        if (!myFederate) myFederate.reset(new ScriptedFederate(myNode, theFederation, "scripted"));
        return *myFederate;
    }

    // Quits through the keyboard and returns what the monitor wrote.
    ChildProcess::Result quit() {
        myTrawl->writeInput("q\n");
        ChildProcess::Result result = myTrawl->finish();
        result.out = withoutTimes(result.out);
        return result;
    }

    static constexpr const char* theFederation = "TrawlTest";
    TestRtiNode myNode;
    std::unique_ptr<ChildProcess> myTrawl;
    std::unique_ptr<ScriptedFederate> myFederate;
    std::string myKeyLines;
};

// One object updated twice, one interaction, the object deleted: the
// blocks each print mode writes for them.
struct ModeCase {
    const char* label;
    std::vector<std::string> options;
    std::string update;       // one update block
    std::string interaction;  // the interaction block
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.label; }

const std::string theFormatted =
    "Class: HLAobjectRoot.BaseEntity.PhysicalEntity.Platform.Aircraft\n"
    "Name: a1\n"
    "  Marking: {MarkingEncodingType=ASCII (1), MarkingData=\"ABC\"}\n";
const std::string theFire = "Interaction: HLAinteractionRoot.WeaponFire\n"
                            "Sent by Federate: scripted\n"
                            "  FireMissionIndex: 2\n";
const std::string theFederateLine = "Updated by Federate: scripted\n";
const std::string theClear = "\x1b[H\x1b[2J";
const std::string theNoRegion = "Object: rti1516e::ObjectInstanceHandle(OBJ)\nName: a1\n" + theFederateLine +
                                "DDM Info: \n -- No DDM Region information set.\n";

class TrawlModes : public Trawl, public testing::WithParamInterface<ModeCase> {};

TEST_P(TrawlModes, PrintEachBlockExactly) {
    const ModeCase& c = GetParam();
    start(c.options);
    // A reader of the pipe sees each block as soon as it is printed: the
    // end of a block arrives before the next one is even sent.
    auto blockEnd = [](const std::string& block) { return block.substr(block.size() - 12); };
    federate().run("object Aircraft a1");
    federate().run("update a1 Marking=014142430000000000000000");
    ASSERT_TRUE(myTrawl->waitForOutput(blockEnd(c.update))) << myTrawl->finish().out;
    federate().run("update a1 Marking=014142430000000000000000");
    federate().run("interaction WeaponFire FireMissionIndex=00000002");
    ASSERT_TRUE(myTrawl->waitForOutput(blockEnd(c.interaction))) << myTrawl->finish().out;
    federate().run("delete a1");
    federate().run("wait 0.5");
    std::this_thread::sleep_for(300ms);
    ChildProcess::Result result = quit();
    EXPECT_EQ(result.status, 0);
    static const std::regex handle("ObjectInstanceHandle\\([0-9]+\\)");
    std::string out = std::regex_replace(result.out, handle, "ObjectInstanceHandle(OBJ)");
    EXPECT_EQ(out, myKeyLines + c.update + c.update + c.interaction);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TrawlModes,
    testing::Values(
        ModeCase{"formatted", {}, header("Update") + theFederateLine + theFormatted + "\n",
                 header("Interaction") + theFire + "\n"},
        ModeCase{"without values (-M)", {"-M"},
                 header("Update") + theFederateLine +
                     "Class: HLAobjectRoot.BaseEntity.PhysicalEntity.Platform.Aircraft\nName: a1\n  Marking\n\n",
                 header("Interaction") + theFire + "\n"},
        ModeCase{"raw (-r), which ignores -M", {"-r", "-M"},
                 header("Update") + theFederateLine + "  Marking (12 bytes): 0x014142430000000000000000\n\n",
                 header("Interaction") + "Interaction: HLAinteractionRoot.WeaponFire\n"
                                         "  FireMissionIndex (4 bytes): 0x00000002\n\n"},
        ModeCase{"clear screen (-c)", {"-c"}, theClear + header("Update") + theFederateLine + theFormatted + "\n",
                 theClear + header("Interaction") + theFire + "\n"},
        ModeCase{"regions with the data (--showRegionData)", {"--showRegionData"},
                 header("Update") + theFederateLine + theFormatted + "DDM Region Data: None\n\n",
                 header("Interaction") + theFire + "DDM Region Data: None\n\n"},
        // The region is made and kept; the RTI takes no subscriptions
        // through regions, so everything still arrives through the plain ones.
        ModeCase{"with a subscription region (--subWithDdm)", {"--subWithDdm", "--regionLat", "48.5", "--regionLon",
                                                                "-123.4", "--regionSize", "5000"},
                 header("Update") + theFederateLine + theFormatted + "\n", header("Interaction") + theFire + "\n"},
        // The RTI hands no sent regions to reflections: every update shows
        // the form without region information.
        ModeCase{"regions only (-d)", {"-d"}, header("Update") + theNoRegion,
                 header("Interaction") + "Interaction Class: HLAinteractionRoot.WeaponFire\n-- No Interaction Region\n"}));

// A federate and an object whose names hold a backslash and control bytes:
// printed escaped (\x5c for the backslash), in each mode that names them.
class TrawlNames : public Trawl, public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(TrawlNames, AreEscapedWherePrinted) {
    start(GetParam());
    ScriptedFederate odd(myNode, theFederation, "sc\\ri\x01pt");
    odd.run("object Aircraft a\\1\x1b");
    odd.run("update a\\1\x1b Marking=014142430000000000000000");
    odd.run("interaction WeaponFire FireMissionIndex=00000002");
    ASSERT_TRUE(myTrawl->waitForOutput("Interaction at ")) << myTrawl->finish().out;
    std::this_thread::sleep_for(300ms);
    ChildProcess::Result result = quit();
    EXPECT_NE(result.out.find("Name: a\\x5c1\\x1b\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Updated by Federate: sc\\x5cri\\x01pt\n"), std::string::npos) << result.out;
    if (GetParam().empty()) {
        EXPECT_NE(result.out.find("Sent by Federate: sc\\x5cri\\x01pt\n"), std::string::npos) << result.out;
    }
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(result.out.find('\x01'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Modes, TrawlNames, testing::Values(std::vector<std::string>{}, std::vector<std::string>{"-d"}));

// A controller's sender on HLA: each message goes out as the FOM's
// ViewControl interaction with the whole record in its ControlRecord
// parameter, as the library's HLA build carries it (through the scripted
// federate, since the controller classes stand on the DIS flavour).
class ViewControlSender : public OxCustomRemoteControlSender {
public:
    explicit ViewControlSender(ScriptedFederate& federate) : myFederate(federate) {}
    void sendBytes(const char* bytes, int length) override {
        hex.clear();
        for (int i = 0; i < length; ++i) {
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02x", unsigned(static_cast<unsigned char>(bytes[i])));
            hex += pair;
        }
        myFederate.run("interaction ViewControl ControlRecord=" + hex);
    }
    std::string hex;  // the last message sent

private:
    ScriptedFederate& myFederate;
};

TEST_F(Trawl, AControllersMessageShowsUpAsAViewControlInteraction) {
    start({});
    ViewControlSender sender(federate());
    OxLookoutRemoteController controller(&sender, OxEntityIdentifier(1, 2, 3));
    OxEntityIdentifier tank(1, 5, 7);
    float radius = 250.0f;
    controller.setOrbitMode(&tank, &radius, nullptr, nullptr, nullptr);
    ASSERT_FALSE(sender.hex.empty());
    ASSERT_TRUE(myTrawl->waitForOutput("ControlRecord")) << myTrawl->finish().out;
    std::this_thread::sleep_for(200ms);
    ChildProcess::Result result = quit();
    EXPECT_EQ(result.out, myKeyLines + header("Interaction") + "Interaction: HLAinteractionRoot.ViewControl\n" +
                              "Sent by Federate: scripted\n" + "  ControlRecord: 0x" + sender.hex + " (134 bytes)\n\n");
}

TEST_F(Trawl, KeysOtherThanQAreReportedByTheirFirstCharacter) {
    start({});
    myTrawl->writeInput("xyz\n\nQuiet\n");
    ChildProcess::Result result = myTrawl->finish();
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Unrecognized command key <x>\nUnrecognized command key <x>\nUnrecognized command key <\n>\n");
}

// Its input ends once it has joined (it answered a key): it runs on until
// the node goes, then ends by the node's loss.
TEST_F(Trawl, EndOfInputKeepsItRunningUntilTheNodeStops) {
    start({});
    myTrawl->closeInput();
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(myTrawl->running());
    myNode.stop(SIGKILL);
    ChildProcess::Result result = myTrawl->finish();
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, myKeyLines);
    // Once, on the warning stream, with the reason the toolkit gives.
    const std::string notice = "Shutting down: the RTI node at " + myNode.url() + " went away\n";
    EXPECT_NE(result.err.find(notice), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find(notice), result.err.rfind(notice));
}

}  // namespace

namespace {

const std::string theShortUsage =
    "   hlaTrawl  [--subWithDdm] [--showRegionData] [-d] [-M] [-c] [-r] [-n\n"
    "             <int>] [--regionSize <double>] [--regionLon <double>]\n"
    "             [--regionLat <double>] [-s] [--fomModules <string>] ... [-p]\n"
    "             [-m] [--rprFomRevision <int>] [-R <double>]\n"
    "             [--fomMapperInitData <string>] [-f <string>] [-x <string>] [-F\n"
    "             <File Name>] [--] [-v] [-h]\n";

struct ExitCase {
    const char* label;
    std::vector<std::string> words;
    std::string outStart;  // what standard output begins with
    std::string errStart;  // what standard error begins with
    int status;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.label; }

class TrawlExit : public Trawl, public testing::WithParamInterface<ExitCase> {};

// Each run ends by itself: no key is needed.
TEST_P(TrawlExit, EndsWithItsStatus) {
    const ExitCase& c = GetParam();
    std::vector<std::string> argv{"hlaTrawl"};
    argv.insert(argv.end(), c.words.begin(), c.words.end());
    ChildProcess child(HLATRAWL_PATH, argv, {myNode.envEntry()}, ChildProcess::Input::Pipe);
    ChildProcess::Result result = child.finish();
    ASSERT_TRUE(result.exited) << result.out << result.err;
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out.substr(0, c.outStart.size()), c.outStart) << result.out;
    EXPECT_EQ(result.err.substr(0, c.errStart.size()), c.errStart) << result.err;
    if (c.outStart.empty()) {
        EXPECT_EQ(result.out, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, TrawlExit,
    testing::Values(
        ExitCase{"help", {"-h"}, "\nUSAGE: \n\n" + theShortUsage + "\nWhere: \n", "", 0},
        ExitCase{"version", {"--version"}, "\nhlaTrawl  version: ", "", 0},
        ExitCase{"parse error", {"-n", "two"}, "",
                 "PARSE ERROR: Argument: -n (--notifyLevel)\n"
                 "             Couldn't read argument value from string 'two'\n\n"
                 "Brief USAGE: \n" + theShortUsage,
                 1},
        // The toolkit says why on its warning stream; the monitor prints nothing.
        ExitCase{"a FOM file that does not exist", {"-F", "/nonexistent/fom.xml"}, "", "", 1},
        ExitCase{"a FOM-mapper library", {"-f", "libNoSuchMapper.so"}, "", "", 1},
        ExitCase{"a region that cannot be made", {"--subWithDdm", "--regionSize", "-5"},
                 "Caught exception creating region: ", "", 255}));

TEST_F(TrawlExit, TheRegionFailureEndsWithExiting) {
    ChildProcess child(HLATRAWL_PATH, {"hlaTrawl", "--subWithDdm", "--regionSize", "0"}, {myNode.envEntry()});
    ChildProcess::Result result = child.finish();
    EXPECT_EQ(result.status, 255);
    std::regex form("Caught exception creating region: [^\n]+\nExiting\\.\\.\\.\n");
    EXPECT_TRUE(std::regex_match(result.out, form)) << result.out;
}

// The RTI refuses the region: the published RPR FOM has no X and Y dimensions.
TEST_F(TrawlExit, ARegionOnDimensionsTheFomLacks) {
    const std::string shared = TRAWL_SHARED_FOM;
    if (shared.empty()) GTEST_SKIP() << "no reference FOM files (LOOKOUT_REFERENCE_FOM_DIR)";
    ChildProcess child(HLATRAWL_PATH,
                       {"hlaTrawl", "-s", "-F", shared + "/rpr-2.0/RPR_FOM_v2.0_1516-2010.xml", "--subWithDdm"},
                       {myNode.envEntry()});
    ChildProcess::Result result = child.finish();
    EXPECT_EQ(result.status, 255);
    std::regex form("Caught exception creating region: [^\n]*NameNotFound[^\n]*\nExiting\\.\\.\\.\n");
    EXPECT_TRUE(std::regex_match(result.out, form)) << result.out;
}

// A module of a default's family replaces it: the notices come first.
TEST_F(Trawl, AnnouncesTheModuleChoice) {
    std::string module = myNode.folder() + "/ZOT-Pilgrim-9_evolved.xml";
    ASSERT_EQ(std::system(("cp '" TRAWL_FOM_DIR "/ZOT-Pilgrim-7_evolved.xml' '" + module + "'").c_str()), 0);
    start({"--fomModules", module});
    ChildProcess::Result result = quit();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Override ZOT-Pilgrim-7_evolved.xml with " + module + "\nLoading FOM module " + module +
                              "\n" + myKeyLines);
}

// The published RPR FOM 2.0 modules instead of ours: -F, --fomModules, -s.
TEST_F(Trawl, WorksOnTheReferenceRprModules) {
    const std::string shared = TRAWL_SHARED_FOM;
    if (shared.empty()) GTEST_SKIP() << "no reference FOM files (LOOKOUT_REFERENCE_FOM_DIR)";
    std::vector<std::string> words{"-s", "-F", shared + "/rpr-2.0/RPR-Foundation_v2.0.xml"};
    std::string notices;
    for (const char* module : {"Enumerations", "Base", "Physical", "Warfare"}) {
        std::string path = shared + "/rpr-2.0/RPR-" + module + "_v2.0.xml";
        words.insert(words.end(), {"--fomModules", path});
        notices += "Loading FOM module " + path + "\n";
    }
    start(words);
    federate().run("object Aircraft a1");
    federate().run("update a1 Marking=014142430000000000000000");
    federate().run("interaction WeaponFire FireMissionIndex=00000002");
    ASSERT_TRUE(myTrawl->waitForOutput("Interaction at ")) << myTrawl->finish().out;
    std::this_thread::sleep_for(300ms);
    ChildProcess::Result result = quit();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, notices + myKeyLines + header("Update") + theFederateLine + theFormatted + "\n" +
                              header("Interaction") + theFire + "\n");
}

// A module of 20,000 classes, each inside the one before: refused with
// the reason, before the RTI is given it.
TEST_F(TrawlExit, AModuleOfClassesNestedWithoutEndIsRefused) {
    const std::string module = myNode.folder() + "/deep.xml";
    {
        std::ofstream out(module);
        out << "<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\"><objects>";
        for (int i = 0; i < 20000; ++i) out << "<objectClass><name>C" << i << "</name>";
        for (int i = 0; i < 20000; ++i) out << "</objectClass>";
        out << "</objects></objectModel>\n";
    }
    ChildProcess child(HLATRAWL_PATH, {"hlaTrawl", "--fomModules", module}, {myNode.envEntry()});
    ChildProcess::Result result = child.finish();
    ASSERT_TRUE(result.exited) << result.err;
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("FOM file " + module + " nests classes deeper than 64 levels"), std::string::npos)
        << result.err;
}

// A module with a fixed array of 2^31-1 records that take no bytes.
const char* const theHostileModule = R"(<?xml version="1.0" encoding="UTF-8"?>
<objectModel xmlns="http://standards.ieee.org/IEEE1516-2010">
  <modelIdentification><name>Hostile</name><type>FOM</type><version>1.0</version></modelIdentification>
  <objects>
    <objectClass><name>HLAobjectRoot</name>
      <objectClass><name>Hostile</name><sharing>PublishSubscribe</sharing>
        <attribute><name>Marking</name><dataType>Nothings</dataType><updateType>Conditional</updateType><ownership>NoTransfer</ownership><sharing>PublishSubscribe</sharing><transportation>HLAbestEffort</transportation><order>Receive</order></attribute>
      </objectClass>
    </objectClass>
  </objects>
  <dataTypes>
    <arrayDataTypes>
      <arrayData><name>Nothings</name><dataType>Empty</dataType><cardinality>2147483647</cardinality><encoding>HLAfixedArray</encoding></arrayData>
    </arrayDataTypes>
    <fixedRecordDataTypes><fixedRecordData><name>Empty</name><encoding>HLAfixedRecord</encoding></fixedRecordData></fixedRecordDataTypes>
  </dataTypes>
</objectModel>
)";

// Values of another federate that do not fit their types: each block comes
// at once, and what does not fit shows as hex.
TEST_F(Trawl, HostileValuesArePrintedAtOnce) {
    const std::string module = myNode.folder() + "/Hostile.xml";
    std::ofstream(module) << theHostileModule;
    start({"--fomModules", module});
    federate().run("object Hostile h1");
    federate().run("update h1 Marking=");
    ASSERT_TRUE(myTrawl->waitForOutput("  Marking: [{}]\n", 5s)) << myTrawl->finish().out;
    federate().run("update h1 Marking=07");
    ASSERT_TRUE(myTrawl->waitForOutput("  Marking: 0x07 (1 bytes)\n", 5s)) << myTrawl->finish().out;
    // A marking two bytes longer than its 12.
    federate().run("object Aircraft a1");
    federate().run("update a1 Marking=0141424300000000000000000000");
    ASSERT_TRUE(myTrawl->waitForOutput("  Marking: 0x0141424300000000000000000000 (14 bytes)\n", 5s))
        << myTrawl->finish().out;
    EXPECT_EQ(quit().status, 0);
}

// The RTI gives the handle of a federate that resigned to the next one: the
// sender's name is the one that sent.
TEST_F(Trawl, ASenderIsNamedByWhoSentNotWhoHadItsHandle) {
    start({});
    federate().run("interaction WeaponFire FireMissionIndex=00000001");
    ASSERT_TRUE(myTrawl->waitForOutput("Sent by Federate: scripted\n")) << myTrawl->finish().out;
    myFederate->child().closeInput();
    EXPECT_EQ(myFederate->child().finish().status, 0);
    ScriptedFederate later(myNode, theFederation, "later");
    later.run("interaction WeaponFire FireMissionIndex=00000002");
    ASSERT_TRUE(myTrawl->waitForOutput("FireMissionIndex: 2\n")) << myTrawl->finish().out;
    ChildProcess::Result result = quit();
    const std::string second = "Sent by Federate: later\n  FireMissionIndex: 2\n";
    EXPECT_NE(result.out.find(second), std::string::npos) << result.out;
}

TEST_F(Trawl, NotifyLevelZeroSilencesTheNotices) {
    start({"-n", "0", "-s", "--fomModules", TRAWL_FOM_DIR "/ZOT-JrnControl-2_evolved.xml"});
    ChildProcess::Result result = quit();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, myKeyLines);
}

}  // namespace
