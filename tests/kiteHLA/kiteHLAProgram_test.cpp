// SPDX-License-Identifier: MIT
// The HLA builds of kite as child processes on an RTI node of the test's
// own: their command lines against the DIS build's, and kites (of each HLA
// build present) with the monitor in one federation: discovery, updates,
// emitters, fire and detonation, the hit kite going down and ending, and
// the end of the node ending every program once.
#include "childProcess.h"
#include "rtiNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::map<std::string, std::string> programs() {
    std::map<std::string, std::string> found;
    std::stringstream list(OX_TEST_PROGRAMS);
    std::string entry;
    while (std::getline(list, entry, ',')) {
        std::size_t equals = entry.find('=');
        found[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    return found;
}

bool have(const std::string& program) { return programs().count(program) != 0; }

std::vector<std::string> kiteBuilds() {
    std::vector<std::string> builds;
    for (const char* build : {"kiteHLA1516", "kiteHLA13"})
        if (have(build)) builds.push_back(build);
    return builds;
}

std::unique_ptr<ChildProcess> start(const std::string& program, std::vector<std::string> args,
                                    const TestRtiNode& node) {
    args.insert(args.begin(), program);
    return std::unique_ptr<ChildProcess>(new ChildProcess(programs().at(program), args, {node.envEntry()}));
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

}  // namespace

// Every build has the simulator's options; the application and site
// numbers are options of the HLA builds only.
TEST(KiteHLACommandLine, OptionsOfEachBuild) {
    TestRtiNode node(false);
    struct Case {
        const char* option;
        bool dis, hla;
    };
    const Case cases[] = {
        {"-a <int>,  --appNumber <int>", false, true},
        {"-s <int>,  --siteId <int>", false, true},
        {"--kiteName <string>", true, true},
        {"-d <double>,  --destroyedToFinalDelay <double>", true, true},
        {"-l <string>,  --lispFile <string>", true, true},
        {"--disPort <int>", true, false},
    };
    std::vector<std::string> builds = kiteBuilds();
    ASSERT_FALSE(builds.empty());
    builds.push_back("kiteDIS");
    for (const std::string& build : builds) {
        auto kite = start(build, {"--help"}, node);
        ChildProcess::Result help = kite->finish(10s);
        EXPECT_EQ(help.status, 0) << build;
        bool hla = build != "kiteDIS";
        for (const Case& c : cases)
            EXPECT_EQ(help.out.find(c.option) != std::string::npos, hla ? c.hla : c.dis)
                << build << ": " << c.option << "\n" << help.out;
    }
}

// A value out of range of the HLA builds' own options is a command-line
// error that names the option; the program ends with 1.
TEST(KiteHLACommandLine, ApplicationNumberOutOfRangeIsACommandLineError) {
    TestRtiNode node;
    for (const std::string& build : kiteBuilds()) {
        auto kite = start(build, {"-a", "70000", "-s", "3"}, node);
        ChildProcess::Result r = kite->finish(15s);
        EXPECT_EQ(r.status, 1) << build << r.err;
        EXPECT_NE(r.err.find("PARSE ERROR: Argument: -a (--appNumber)"), std::string::npos) << build << r.err;
        EXPECT_NE(r.err.find("Value '70000' does not meet constraint: not in 1 to 65534"), std::string::npos)
            << build << r.err;
    }
}

// No RTI node at the address: the connection reports it, the program ends with -1.
TEST(KiteHLAProgram, ConnectionFailureEndsWithMinusOne) {
    TestRtiNode node;
    for (const std::string& build : kiteBuilds()) {
        std::vector<std::string> args = {build};
        ChildProcess kite(programs().at(build), args, {"OX_RTI_URL=rti://127.0.0.1:1"});
        kite.writeInput("q\n");
        ChildProcess::Result r = kite.finish(30s);
        EXPECT_EQ(r.status, 255) << build << r.out << r.err;
        EXPECT_NE(r.out.find("Error creating exercise connection.\n"), std::string::npos) << build << r.out;
    }
}

// The kites of every HLA build and the monitor in one federation, the
// monitor first or after the kites, on a node of a Unix socket or TCP. The last
// kite fires at the nearest other with its emitter on, which fires back;
// the others see the emitter, both hit kites go down, the first ends after
// its delay; the monitor reports the
// aircraft, the emitter and the weapon interactions; when the node stops,
// every program left says so once and ends with 0.
void federation(bool monitorFirst, TestRtiNode::Transport transport = TestRtiNode::Pipe) {
    TestRtiNode node(true, transport);
    ASSERT_TRUE(node.answers());
    std::vector<std::string> builds = kiteBuilds();
    std::unique_ptr<ChildProcess> trawl;
    auto startMonitor = [&] {
        if (!have("hlaTrawl")) {
            std::cout << "hlaTrawl is not built: the federation runs without the monitor" << std::endl;
            return;
        }
        trawl = start("hlaTrawl", {"-x", "ZOT-RPR-2.0"}, node);
        trawl->writeInput("x\n");
        ASSERT_TRUE(trawl->waitForOutput("Unrecognized command key <x>\n", 20s)) << trawl->finish().err;
    };
    if (monitorFirst) startMonitor();
    // Targets: one per build, the first close to the shooter; it ends 1 s after its hit.
    std::vector<std::unique_ptr<ChildProcess>> targets;
    for (const std::string& build : builds) {
        std::string position = targets.empty() ? "0,300,1230" : "0,3000,1230";
        targets.push_back(start(build, {"-L", position, "-d", "2", "--kiteName", "Target", "-a", "7"}, node));
        targets.back()->writeInput("x\n");
        ASSERT_TRUE(targets.back()->waitForOutput("Unrecognized command key x\n", 20s)) << targets.back()->finish().err;
    }
    auto shooter = start(builds.back(), {"--kiteName", "Shooter", "-a", "9", "-s", "4"}, node);
    if (!monitorFirst) startMonitor();
    shooter->writeInput("e\n");
    ASSERT_TRUE(shooter->waitForOutput("Emissions enabled.\n", 20s)) << shooter->finish().err;
    // The others see the emitter of the shooter's entity 4:9:1.
    for (auto& target : targets)
        EXPECT_TRUE(target->waitForOutput("Updated Emitter 4:9:1\n", 20s)) << target->output();
    // The shooter fires at the nearest kite it knows, and one whose
    // position has not come yet counts at the earth's centre: give the
    // states of the others the time to arrive (they send them at once).
    std::this_thread::sleep_for(2s);
    bool fired = false;
    for (int i = 0; i < 40 && !fired; ++i) {
        shooter->writeInput("b\n");
        fired = shooter->waitForOutput("Sending fire interaction\n", 250ms);
    }
    ASSERT_TRUE(fired) << shooter->output();
    // The nearest target fires back before it is hit.
    ChildProcess& hit = *targets.front();
    hit.writeInput("b\n");
    EXPECT_TRUE(hit.waitForOutput("Sending fire interaction\n", 5s)) << hit.output();
    ASSERT_TRUE(shooter->waitForOutput("Sending detonation interaction\n", 10s)) << shooter->output();
    EXPECT_TRUE(hit.waitForOutput("Received Detonation!\nDirect hit!  Going down!\n", 10s)) << hit.output();
    ChildProcess::Result down = hit.finish(15s);
    EXPECT_EQ(down.status, 0) << down.err;
    EXPECT_NE(down.out.find("Sending detonation interaction\n"), std::string::npos) << down.out;
    EXPECT_TRUE(shooter->waitForOutput("Direct hit!  Going down!\n", 10s)) << shooter->output();
    EXPECT_EQ(down.err.find("Kite Shutting down"), std::string::npos) << down.err;
    for (std::size_t i = 1; i < targets.size(); ++i) {
        EXPECT_TRUE(targets[i]->waitForOutput("Received Detonation!\n", 10s)) << targets[i]->output();
        EXPECT_EQ(targets[i]->output().find("Going down"), std::string::npos) << targets[i]->output();
    }

    // The node hands each federate its callbacks on its own: the monitor's
    // reports are in before the node goes.
    const std::vector<std::string> reports = {"Class: HLAobjectRoot.BaseEntity.PhysicalEntity.Platform.Aircraft",
                                              "Class: HLAobjectRoot.EmbeddedSystem.EmitterSystem",
                                              "Interaction: HLAinteractionRoot.WeaponFire",
                                              "Interaction: HLAinteractionRoot.MunitionDetonation"};
    if (trawl) {
        for (const std::string& seen : reports)
            EXPECT_TRUE(trawl->waitForOutput(seen, 20s)) << seen << "\n" << trawl->output().substr(0, 4000);
    }

    node.stop(SIGKILL);
    std::vector<ChildProcess*> left{shooter.get()};
    for (std::size_t i = 1; i < targets.size(); ++i) left.push_back(targets[i].get());
    for (ChildProcess* kite : left) {
        ChildProcess::Result end = kite->finish(20s);
        EXPECT_EQ(end.status, 0) << end.out << end.err;
        EXPECT_EQ(count(end.err, "Kite Shutting down: "), 1u) << end.err;
    }
    if (trawl) {
        ChildProcess::Result end = trawl->finish(20s);
        EXPECT_EQ(end.status, 0) << end.err;
        EXPECT_EQ(count(end.err, "Shutting down:"), 1u) << end.err;
    }
}

TEST(KiteHLAFederation, MonitorFirstThenTheKites) { federation(true); }
TEST(KiteHLAFederation, KitesFirstThenTheMonitor) { federation(false); }
// The same programs on a node that listens on TCP (rti://127.0.0.1:<port>).
TEST(KiteHLAFederation, OverANodeOnTcp) { federation(true, TestRtiNode::Tcp); }

// A kite of each HLA build and the monitor meet in every order in which
// they can start, whichever of them creates the federation: each kite
// reports the other's emitter (so it knows the other's aircraft), the
// monitor reports both aircraft, and a monitor that joined a federation
// without the management classes of IEEE 1516-2010 does not complain
// about them.
TEST(KiteHLAFederation, EveryStartOrder) {
    for (const char* program : {"kiteHLA13", "kiteHLA1516", "hlaTrawl"})
        if (!have(program)) GTEST_SKIP() << program << " is not built";
    const std::map<std::string, std::string> application{{"kiteHLA13", "13"}, {"kiteHLA1516", "16"}};
    std::vector<std::string> order{"hlaTrawl", "kiteHLA13", "kiteHLA1516"};
    do {
        std::string title;
        for (const std::string& p : order) title += " " + p;
        SCOPED_TRACE("started in the order" + title);
        TestRtiNode node;
        std::map<std::string, std::unique_ptr<ChildProcess>> running;
        for (const std::string& p : order) {
            bool kite = p != "hlaTrawl";
            running[p] = kite ? start(p, {"--kiteName", p, "-a", application.at(p)}, node)
                              : start(p, {"-x", "ZOT-RPR-2.0"}, node);
            // Up: it answers a key once it has joined.
            running[p]->writeInput("x\n");
            std::string answer = kite ? "Unrecognized command key x\n" : "Unrecognized command key <x>\n";
            ASSERT_TRUE(running[p]->waitForOutput(answer, 20s)) << p << running[p]->finish().err;
        }
        for (const auto& kite : application) running[kite.first]->writeInput("e\n");
        for (const auto& kite : application) {
            const std::string& other = kite.first == "kiteHLA13" ? "kiteHLA1516" : "kiteHLA13";
            EXPECT_TRUE(running[kite.first]->waitForOutput("Updated Emitter 1:" + application.at(other) + ":1\n", 20s))
                << kite.first << ": " << running[kite.first]->output();
            EXPECT_TRUE(running["hlaTrawl"]->waitForOutput("ApplicationID=" + application.at(kite.first) + "}", 20s))
                << running["hlaTrawl"]->output().substr(0, 4000);
        }
        for (const std::string& p : order) {
            running[p]->writeInput("q\n");
            ChildProcess::Result end = running[p]->finish(15s);
            EXPECT_EQ(end.status, 0) << p << end.err;
            if (p == "hlaTrawl") {
                EXPECT_EQ(end.err.find("Cannot subscribe"), std::string::npos) << end.err;
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));
}
