// SPDX-License-Identifier: MIT
// Our programs and a federate that brings the published RPR FOM 2.0 files
// (the modules on IEEE 1516-2010, the FED file on HLA 1.3) in one
// federation, whichever of the two creates it: our FOM files merge with the
// published ones, and the two see each other. (OpenRTI's IEEE 1516-2000
// interface reads no published file: it stops at the MIM dimensions of the
// IEEE 1516-2000 one, and takes no IEEE 1516-2010 file.)
#include "childProcess.h"
#include "namedList.h"
#include "rtiNode.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::string shared = OX_TEST_SHARED_FOM;
const std::string theFederation = "ZOT-RPR-2.0";

// The published files a probe of the flavour joins with.
std::vector<std::string> publishedFiles(const std::string& flavour) {
    if (flavour == "tsHLA13") return {shared + "/rpr-2.0-hla13/RPR_FOM_v2.0_1.3.fed"};
    std::vector<std::string> modules;
    for (const char* module : {"Foundation", "Enumerations", "Base", "Physical", "Warfare"})
        modules.push_back(shared + "/rpr-2.0/RPR-" + module + "_v2.0.xml");
    return modules;
}

// Our program, the probe's flavour, and whether the probe creates the federation.
using Meeting = std::tuple<std::string, std::string, bool>;

class PublishedFom : public testing::TestWithParam<Meeting> {
protected:
    void SetUp() override {
        if (shared.empty()) GTEST_SKIP() << "no reference FOM files (LOOKOUT_REFERENCE_FOM_DIR)";
        if (!listed(OX_TEST_PROGRAMS).count(program())) GTEST_SKIP() << program() << " is not built";
        ASSERT_TRUE(myNode.answers());
    }

    const std::string& program() const { return std::get<0>(GetParam()); }
    const std::string& flavour() const { return std::get<1>(GetParam()); }
    bool monitor() const { return program() == "hlaTrawl"; }

    // Ours is up once it answers a key: by then it has joined.
    void startOurs() {
        std::vector<std::string> argv{program()};
        if (monitor()) argv.insert(argv.end(), {"-x", theFederation});
        else argv.insert(argv.end(), {"--kiteName", "Ours", "-a", "5"});
        myOurs.reset(new ChildProcess(listed(OX_TEST_PROGRAMS).at(program()), argv, {myNode.envEntry()}));
        myOurs->writeInput("x\n");
        std::string answer = monitor() ? "Unrecognized command key <x>\n" : "Unrecognized command key x\n";
        if (myOurs->waitForOutput(answer, 20s)) return;
        ChildProcess::Result failed = myOurs->finish(5s);
        FAIL() << failed.out << failed.err;
    }

    void startProbe() {
        myProbe = probe(flavour(), "Published");
        ASSERT_TRUE(myProbe->waitForOutput("registered Published\n", 20s)) << myProbe->output();
    }

    std::unique_ptr<ChildProcess> probe(const std::string& flavour, const std::string& name) {
        std::vector<std::string> argv{"hlaProbe", "published", name, theFederation};
        for (const std::string& file : publishedFiles(flavour)) argv.push_back(file);
        return std::unique_ptr<ChildProcess>(
            new ChildProcess(listed(OX_TEST_PROBES).at(flavour), argv, {myNode.envEntry()}));
    }

    TestRtiNode myNode;
    std::unique_ptr<ChildProcess> myOurs, myProbe;
};

// The monitor reports the probe's aircraft; the probe discovers a kite's
// aircraft and reflects its values.
TEST_P(PublishedFom, BothJoinAndSeeEachOther) {
    if (std::get<2>(GetParam())) {
        ASSERT_NO_FATAL_FAILURE(startProbe());
        ASSERT_NO_FATAL_FAILURE(startOurs());
    } else {
        ASSERT_NO_FATAL_FAILURE(startOurs());
        ASSERT_NO_FATAL_FAILURE(startProbe());
    }
    if (monitor()) {
        EXPECT_TRUE(myOurs->waitForOutput("MarkingData=\"Published\"}", 20s)) << myOurs->output();
    } else {
        EXPECT_TRUE(myProbe->waitForOutput(" as BaseEntity.PhysicalEntity.Platform\n", 20s)) << myProbe->output();
        EXPECT_TRUE(myProbe->waitForOutput(" Marking=", 20s)) << myProbe->output();
    }
    myOurs->writeInput("q\n");
    ChildProcess::Result ours = myOurs->finish(15s);
    EXPECT_EQ(ours.status, 0) << ours.out << ours.err;
    myProbe->writeInput("quit\n");
    ChildProcess::Result probe = myProbe->finish(15s);
    EXPECT_EQ(probe.status, 0) << probe.out;
}

std::string nameOf(const testing::TestParamInfo<Meeting>& info) {
    return std::get<0>(info.param) + "_" + std::get<1>(info.param) +
           (std::get<2>(info.param) ? "_createdByTheProbe" : "_createdByOurs");
}

INSTANTIATE_TEST_SUITE_P(Modules, PublishedFom,
                         testing::Combine(testing::Values("hlaTrawl", "kiteHLA1516", "kiteHLA13"),
                                          testing::Values("tsHLA1516e"), testing::Bool()),
                         nameOf);
// The monitor in a federation created from the FED file: see below.
INSTANTIATE_TEST_SUITE_P(FedFile, PublishedFom,
                         testing::Values(Meeting{"kiteHLA1516", "tsHLA13", true}, Meeting{"kiteHLA1516", "tsHLA13", false},
                                         Meeting{"kiteHLA13", "tsHLA13", true}, Meeting{"kiteHLA13", "tsHLA13", false},
                                         Meeting{"hlaTrawl", "tsHLA13", false}),
                         nameOf);

// The probe's published modules leave out RPR-DER: a kite that switches
// its emitter on in that federation says which class it lacks.
class PublishedModulesWithoutDer : public PublishedFom {};

TEST_P(PublishedModulesWithoutDer, AKiteNamesTheEmitterClassTheFederationLacks) {
    ASSERT_NO_FATAL_FAILURE(startProbe());
    ASSERT_NO_FATAL_FAILURE(startOurs());
    // Keys are taken in order: by the answer to y the emitter's objects were tried.
    myOurs->writeInput("e\ny\n");
    EXPECT_TRUE(myOurs->waitForOutput("Unrecognized command key y\n", 20s)) << myOurs->output();
    myOurs->writeInput("q\n");
    ChildProcess::Result ours = myOurs->finish(15s);
    EXPECT_EQ(ours.status, 0) << ours.out << ours.err;
    const std::string root = program() == "kiteHLA13" ? "ObjectRoot" : "HLAobjectRoot";
    const std::string refusal = "Cannot publish " + root + ".EmbeddedSystem.EmitterSystem: the federation lacks "
                                "this class\n";
    EXPECT_NE(ours.err.find(refusal), std::string::npos) << ours.err;
    EXPECT_EQ(ours.err.find("Handle"), std::string::npos) << ours.err;
    myProbe->writeInput("quit\n");
    EXPECT_EQ(myProbe->finish(15s).status, 0);
}

INSTANTIATE_TEST_SUITE_P(Modules, PublishedModulesWithoutDer,
                         testing::Values(Meeting{"kiteHLA1516", "tsHLA1516e", true},
                                         Meeting{"kiteHLA13", "tsHLA1516e", true}),
                         nameOf);

class PublishedFedFile : public PublishedFom {};

// A federation created from the published FED file has the order Receive
// on its interaction root, where the IEEE 1516-2010 modules leave it to the
// standard's management model (TimeStamp): OpenRTI refuses every IEEE
// 1516-2010 federate with RPR modules there, the published ones as ours.
TEST_P(PublishedFedFile, RefusesTheMonitorAsItRefusesThePublishedModules) {
    ASSERT_NO_FATAL_FAILURE(startProbe());
    const std::string refusal = "InconsistentFDD: Inconsistent InteractionClass \"{ HLAinteractionRoot }\": OrderType";
    std::unique_ptr<ChildProcess> modules = probe("tsHLA1516e", "Modules");
    ChildProcess::Result published = modules->finish(15s);
    EXPECT_EQ(published.status, 1);
    EXPECT_NE(published.out.find(refusal), std::string::npos) << published.out;
    ChildProcess monitor(listed(OX_TEST_PROGRAMS).at("hlaTrawl"), {"hlaTrawl", "-x", theFederation},
                         {myNode.envEntry()});
    ChildProcess::Result ours = monitor.finish(15s);
    EXPECT_EQ(ours.status, 1);
    EXPECT_NE(ours.err.find(refusal), std::string::npos) << ours.err;
    myProbe->writeInput("quit\n");
    EXPECT_EQ(myProbe->finish(15s).status, 0);
}

INSTANTIATE_TEST_SUITE_P(FedFile, PublishedFedFile, testing::Values(Meeting{"hlaTrawl", "tsHLA13", true}), nameOf);

}  // namespace
