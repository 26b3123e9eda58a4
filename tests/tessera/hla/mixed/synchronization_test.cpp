// SPDX-License-Identifier: MIT
// A federation that synchronizes on a point of its own, registered by a
// federate of another vendor's kind: our monitor and example aircraft take
// no part (they achieve it at once); a toolkit federate that did not say so
// leaves the point to its program, and takes for its own only the points it
// registered itself, not every point whose label looks like one.
#include "childProcess.h"
#include "namedList.h"
#include "rtiNode.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::unique_ptr<ChildProcess> synchronizer(const TestRtiNode& node, const std::string& execution) {
    std::unique_ptr<ChildProcess> child(
        new ChildProcess(OX_TEST_SYNC_FEDERATE, {"syncPointFederate", node.url(), execution,
                                                 OX_TEST_FOM "/RPR_FOM_v2.0_1516-2010.xml"}));
    EXPECT_TRUE(child->waitForOutput("joined\n", 15s)) << child->output();
    return child;
}

// Our program, up once it answers a key (by then it has joined).
std::unique_ptr<ChildProcess> ours(const TestRtiNode& node, const std::string& program) {
    std::vector<std::string> argv{program};
    if (program == "hlaTrawl") argv.insert(argv.end(), {"-x", "ZOT-RPR-2.0"});
    else argv.insert(argv.end(), {"--kiteName", program, "-a", "5"});
    std::unique_ptr<ChildProcess> child(new ChildProcess(listed(OX_TEST_PROGRAMS).at(program), argv, {node.envEntry()}));
    child->writeInput("x\n");
    std::string answer = program == "hlaTrawl" ? "Unrecognized command key <x>\n" : "Unrecognized command key x\n";
    EXPECT_TRUE(child->waitForOutput(answer, 20s)) << program << ": " << child->output();
    return child;
}

}  // namespace

// A start-up point of the federation's, registered once the monitor and
// both kites are in: the federation synchronizes with them still there,
// and the monitor says what it did.
TEST(FederationSynchronization, OurProgramsAchieveTheFederationsPointsAtOnce) {
    std::vector<std::string> programs;
    for (const char* program : {"hlaTrawl", "kiteHLA1516", "kiteHLA13"})
        if (listed(OX_TEST_PROGRAMS).count(program)) programs.push_back(program);
    if (programs.empty()) GTEST_SKIP() << "neither the monitor nor a kite is built";
    TestRtiNode node;
    std::vector<std::unique_ptr<ChildProcess>> running;
    for (const std::string& program : programs) {
        running.push_back(ours(node, program));
        ASSERT_FALSE(testing::Test::HasFailure());
    }
    std::unique_ptr<ChildProcess> sync = synchronizer(node, "ZOT-RPR-2.0");
    ASSERT_FALSE(testing::Test::HasFailure());
    sync->writeInput("register ReadyToRun\n");
    EXPECT_TRUE(sync->waitForOutput("synchronized ReadyToRun\n", 20s)) << sync->output();
    for (std::size_t i = 0; i < programs.size(); ++i)
        EXPECT_TRUE(running[i]->running()) << programs[i] << ": " << running[i]->output();
    if (programs[0] == "hlaTrawl") {
        EXPECT_TRUE(running[0]->waitForOutput("Synchronization point \"ReadyToRun\" achieved at once", 5s))
            << running[0]->output();
    }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        running[i]->writeInput("q\n");
        ChildProcess::Result end = running[i]->finish(15s);
        EXPECT_EQ(end.status, 0) << programs[i] << ": " << end.out << end.err;
    }
    sync->closeInput();
    EXPECT_EQ(sync->finish(15s).status, 0);
}

// A point whose label begins as the connection's own do, registered for
// the whole federation: a toolkit federate of each flavour does not achieve
// it (the point waits for it until it leaves), yet its own points, which
// its first send of a class waits for, still end.
TEST(FederationSynchronization, OnlyThePointsAConnectionRegisteredAreItsOwn) {
    const std::string label = "Tessera publication answer 1 another federate 1";
    for (const char* flavour : {"tsHLA1516e", "tsHLA13"}) {
        SCOPED_TRACE(flavour);
        TestRtiNode node;
        std::unique_ptr<ChildProcess> sync = synchronizer(node, "ProbeFederation");
        ASSERT_FALSE(testing::Test::HasFailure());
        sync->writeInput("subscribe WeaponFire\n");
        ChildProcess probe(listed(OX_TEST_PROBES).at(flavour), {"hlaProbe", "prober", "-"},
                           {node.envEntry(), "OX_PROBE_PUBLISH=late"});
        ASSERT_TRUE(probe.waitForOutput("joined ", 15s)) << probe.output();
        sync->writeInput("register " + label + "\n");
        ASSERT_TRUE(sync->waitForOutput("announced " + label + "\n", 15s)) << sync->output();
        // Registered after the synchronizer achieved the first: by its
        // answer the node has that achievement.
        sync->writeInput("register Barrier\n");
        ASSERT_TRUE(sync->waitForOutput("registered Barrier\n", 15s)) << sync->output();
        // The probe's first fire waits for the answer to a point of its own,
        // which the node gives after the announcement of the other: had the
        // probe achieved that one, the node would have synchronized it
        // before it passed the fire on.
        probe.writeInput("fire\n");
        ASSERT_TRUE(sync->waitForOutput("interaction WeaponFire\n", 15s)) << sync->output();
        EXPECT_EQ(sync->output().find("synchronized " + label), std::string::npos) << sync->output();
        probe.writeInput("quit\n");
        EXPECT_EQ(probe.finish(15s).status, 0) << probe.output();
        EXPECT_TRUE(sync->waitForOutput("synchronized " + label + "\n", 15s)) << sync->output();
        sync->closeInput();
        EXPECT_EQ(sync->finish(15s).status, 0);
    }
}
