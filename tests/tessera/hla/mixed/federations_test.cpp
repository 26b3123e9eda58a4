// SPDX-License-Identifier: MIT
// Federates of several processes, each a probe of one HLA flavour, over a
// node of the test's own: objects, values and interactions between them,
// every interface in one federation, a node that dies, refused object names,
// two federates of one program, and the per-user node started on demand.
#include "childProcess.h"
#include "rtiNode.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::map<std::string, std::string> probes() {
    std::map<std::string, std::string> found;
    std::stringstream list(OX_TEST_PROBES);
    std::string entry;
    while (std::getline(list, entry, ',')) {
        std::size_t equals = entry.find('=');
        found[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    return found;
}

std::unique_ptr<ChildProcess> probe(const std::string& flavour, const std::string& type, const std::string& object,
                                    const std::vector<std::string>& env) {
    std::string path = probes().at(flavour);
    return std::unique_ptr<ChildProcess>(new ChildProcess(path, {"hlaProbe", type, object}, env));
}

// Waits until the child has written the line count times.
bool times(ChildProcess& child, const std::string& line, std::size_t count, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        std::string out = child.output();
        std::size_t seen = 0;
        for (std::size_t at = out.find(line); at != std::string::npos; at = out.find(line, at + line.size())) ++seen;
        if (seen >= count) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        child.waitForOutput(out + "\x01", 100ms);  // a pause that returns on new output too
    }
}

bool twice(ChildProcess& child, const std::string& line, std::chrono::milliseconds limit) {
    return times(child, line, 2, limit);
}

// The object name of the probe of a flavour that starts as the number given.
std::string objectOf(const std::string& flavour, std::size_t number) {
    return "Probe" + flavour.substr(5) + "-" + std::to_string(number);
}

// Each probe discovers the others' objects and reflects their markings;
// the first one fires and each other one receives the interaction.
void expectExchange(const std::vector<std::string>& flavours, const std::string& url) {
    std::vector<std::unique_ptr<ChildProcess>> probes;
    for (const std::string& flavour : flavours) {
        // One after the other: the later ones join after the earlier ones registered.
        std::string object = objectOf(flavour, probes.size());
        probes.push_back(probe(flavour, "probe", object, {"OX_RTI_URL=" + url}));
        ASSERT_TRUE(probes.back()->waitForOutput("registered " + object + "\n", 15s))
            << flavour << ": " << probes.back()->output();
    }
    for (std::size_t i = 0; i < probes.size(); ++i)
        for (std::size_t j = 0; j < probes.size(); ++j) {
            if (i == j) continue;
            std::string other = objectOf(flavours[j], j);
            std::string discovered = "discovered " + other + " as BaseEntity.PhysicalEntity.Platform\n";
            EXPECT_TRUE(probes[i]->waitForOutput(discovered, 15s))
                << flavours[i] << " of " << other << ": " << probes[i]->output();
            EXPECT_TRUE(probes[i]->waitForOutput("reflected " + other + " Marking=", 15s))
                << flavours[i] << " of " << other << ": " << probes[i]->output();
        }
    probes[0]->writeInput("fire\n");
    for (std::size_t i = 1; i < probes.size(); ++i)
        EXPECT_TRUE(probes[i]->waitForOutput("interaction WeaponFire range=", 15s))
            << flavours[i] << ": " << probes[i]->output();
    for (auto& p : probes) p->writeInput("quit\n");
    for (std::size_t i = 0; i < probes.size(); ++i) {
        ChildProcess::Result end = probes[i]->finish(15s);
        EXPECT_EQ(end.status, 0) << flavours[i] << end.out << end.err;
    }
}

}  // namespace

// HLA 1.3, IEEE 1516-2000 and IEEE 1516-2010 federates in one federation,
// each of them creating it in turn; the later ones discover the objects
// registered before they joined.
TEST(FederationExchange, ThreeInterfacesInOneFederationWhoeverCreatesIt) {
    std::vector<std::string> flavours = {"tsHLA13", "tsHLA1516", "tsHLA1516e"};
    for (std::size_t turn = 0; turn < flavours.size(); ++turn) {
        SCOPED_TRACE("created by " + flavours[0]);
        TestRtiNode node;
        expectExchange(flavours, node.url());
        std::rotate(flavours.begin(), flavours.begin() + 1, flavours.end());
    }
}

// Two processes of one interface, for each interface.
TEST(FederationExchange, TwoProcessesOfOneInterface) {
    for (const char* flavour : {"tsHLA13", "tsHLA1516", "tsHLA1516e"}) {
        SCOPED_TRACE(flavour);
        TestRtiNode node;
        expectExchange({flavour, flavour}, node.url());
    }
}

// A federate of another kind publishes an Aircraft and nothing above it:
// a probe of each flavour that subscribes Platform still discovers it, as a
// Platform, and gets its values.
TEST(FederationExchange, ObjectOfASubclassFromAnotherKindOfFederateIsDiscovered) {
    for (const char* flavour : {"tsHLA13", "tsHLA1516", "tsHLA1516e"}) {
        SCOPED_TRACE(flavour);
        TestRtiNode node;
        ChildProcess foreign(OX_TEST_FOREIGN_PUBLISHER,
                             {"foreignPublisher", node.url(), OX_TEST_FOM "/RPR_FOM_v2.0_1516-2010.xml",
                              "HLAobjectRoot.BaseEntity.PhysicalEntity.Platform.Aircraft", "Foreign"});
        ASSERT_TRUE(foreign.waitForOutput("registered\n", 15s)) << foreign.output();
        auto monitor = probe(flavour, "monitor", "-", {node.envEntry()});
        EXPECT_TRUE(monitor->waitForOutput("discovered Foreign as BaseEntity.PhysicalEntity.Platform\n", 15s))
            << monitor->output();
        EXPECT_TRUE(monitor->waitForOutput("reflected Foreign Marking=", 15s)) << monitor->output();
        monitor->writeInput("quit\n");
        EXPECT_EQ(monitor->finish(15s).status, 0);
    }
}

// A federate killed in the middle of the exercise: the others see its
// object removed.
TEST(FederationExchange, ObjectsOfAKilledFederateAreRemovedForTheOthers) {
    TestRtiNode node;
    auto victim = probe("tsHLA13", "victim", "Victim", {node.envEntry()});
    ASSERT_TRUE(victim->waitForOutput("registered Victim\n", 15s)) << victim->output();
    std::vector<std::unique_ptr<ChildProcess>> others;
    for (const char* flavour : {"tsHLA1516", "tsHLA1516e"}) {
        others.push_back(probe(flavour, "witness", "-", {node.envEntry()}));
        ASSERT_TRUE(others.back()->waitForOutput("reflected Victim Marking=", 15s)) << others.back()->output();
    }
    kill(victim->pid(), SIGKILL);
    for (auto& witness : others) {
        EXPECT_TRUE(witness->waitForOutput("removed Victim\n", 15s)) << witness->output();
        witness->writeInput("quit\n");
        EXPECT_EQ(witness->finish(15s).status, 0);
    }
}

// The first sends of a federate's class wait for the node to answer its
// publication, not the program: sent while the node is stopped, they return
// at once and reach a federate that subscribed before; and one sent just
// before its program leaves goes out too, once the node answers.
TEST(FederationProcesses, FirstSendsOfAClassWaitForTheNodeNotTheProgram) {
    const std::string fire = "interaction WeaponFire range=1000\n";
    for (const char* flavour : {"tsHLA13", "tsHLA1516", "tsHLA1516e"}) {
        SCOPED_TRACE(flavour);
        TestRtiNode node;
        auto listener = probe("tsHLA1516e", "listener", "Listener", {node.envEntry()});
        ASSERT_TRUE(listener->waitForOutput("registered Listener\n", 15s)) << listener->output();

        // These two publish the class at their first fire.
        auto sender = probe(flavour, "sender", "-", {node.envEntry(), "OX_PROBE_PUBLISH=late"});
        ASSERT_TRUE(sender->waitForOutput("joined ", 15s)) << sender->output();
        kill(node.pid(), SIGSTOP);
        sender->writeInput("fire\nfire\n");
        bool returned = twice(*sender, "fired\n", 15s);
        kill(node.pid(), SIGCONT);
        ASSERT_TRUE(returned) << sender->output();
        EXPECT_TRUE(twice(*listener, fire, 15s)) << listener->output();
        sender->writeInput("quit\n");
        EXPECT_EQ(sender->finish(15s).status, 0);

        auto leaving = probe(flavour, "leaving", "-", {node.envEntry(), "OX_PROBE_PUBLISH=late"});
        ASSERT_TRUE(leaving->waitForOutput("joined ", 15s)) << leaving->output();
        kill(node.pid(), SIGSTOP);
        leaving->writeInput("fire\nquit\n");
        bool left = leaving->waitForOutput("done\n", 15s);
        kill(node.pid(), SIGCONT);
        ASSERT_TRUE(left) << leaving->output();
        ChildProcess::Result end = leaving->finish(15s);
        EXPECT_EQ(end.status, 0) << end.out << end.err;
        EXPECT_TRUE(times(*listener, fire, 3, 15s)) << listener->output() << "the one leaving:\n" << end.out << end.err;
        listener->writeInput("quit\n");
        ChildProcess::Result listened = listener->finish(15s);
        EXPECT_EQ(listened.status, 0) << listened.out << listened.err;
    }
}

// A federate that subscribed before any publisher of the class joined gets
// every interaction of the class, the first ones of a publisher that sends
// them the moment it joins too, run after run: the node's answer to the
// publication names it. (Run beside busy loops to see it hold on a loaded
// machine: nothing here waits on a time but its bound.)
TEST(FederationProcesses, FirstSendsReachASubscriberThatSubscribedBeforeThePublisherJoined) {
    const std::string fire = "interaction WeaponFire range=1000\n";
    for (const char* flavour : {"tsHLA13", "tsHLA1516", "tsHLA1516e"}) {
        SCOPED_TRACE(flavour);
        TestRtiNode node;
        for (int run = 0; run < 4; ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            // Registered: by then its subscriptions have reached the node,
            // whose answer to the name came after them.
            auto listener = probe("tsHLA1516e", "listener", "Listener", {node.envEntry(), "OX_PROBE_PUBLISH=late"});
            ASSERT_TRUE(listener->waitForOutput("registered Listener\n", 15s)) << listener->output();
            auto sender = probe(flavour, "sender", "-", {node.envEntry(), "OX_PROBE_PUBLISH=late"});
            sender->writeInput("fire\nfire\nfire\n");
            ASSERT_TRUE(times(*sender, "fired\n", 3, 15s)) << sender->output();
            EXPECT_TRUE(times(*listener, fire, 3, 15s)) << listener->output();
            sender->writeInput("quit\n");
            EXPECT_EQ(sender->finish(15s).status, 0);
            listener->writeInput("quit\n");
            EXPECT_EQ(listener->finish(15s).status, 0);
        }
    }
}

// A probe of each interface, each with two shutdown callbacks.
TEST(FederationNode, KilledNodeRunsEveryShutdownCallbackOnce) {
    TestRtiNode node;
    std::vector<std::unique_ptr<ChildProcess>> probes;
    for (const char* flavour : {"tsHLA1516e", "tsHLA1516", "tsHLA13"}) {
        std::string object = objectOf(flavour, probes.size());
        probes.push_back(probe(flavour, "probe", object, {node.envEntry()}));
        ASSERT_TRUE(probes.back()->waitForOutput("registered " + object + "\n", 15s)) << probes.back()->output();
    }
    node.stop(SIGKILL);
    for (auto& p : probes) {
        ChildProcess::Result end = p->finish(20s);
        EXPECT_EQ(end.status, 0) << end.out << end.err;
        EXPECT_NE(end.out.find("shutdown 1 the RTI node at " + node.url() + " went away\n"), std::string::npos)
            << end.out;
        EXPECT_NE(end.out.find("second shutdown 1\n"), std::string::npos) << end.out;
        EXPECT_EQ(end.out.find("shutdown 2"), std::string::npos) << end.out;
        EXPECT_NE(end.out.find("done\n"), std::string::npos) << end.out;
    }
}

TEST(FederationNames, RefusedObjectNameRegistersUnnamedAndWarnsOnce) {
    TestRtiNode node;
    auto kite = probe("tsHLA1516e", "kite", "HLA_Kite 1", {node.envEntry()});
    ASSERT_TRUE(kite->waitForOutput("registered ", 15s)) << kite->output();
    kite->writeInput("quit\n");
    ChildProcess::Result end = kite->finish(15s);
    EXPECT_EQ(end.out.find("registered HLA_Kite 1\n"), std::string::npos) << end.out;
    std::size_t warning = end.err.find("refuses the object name \"HLA_Kite 1\"");
    EXPECT_NE(warning, std::string::npos) << end.err;
    EXPECT_EQ(end.err.find("refuses the object name", warning + 1), std::string::npos) << end.err;
}

TEST(FederationNames, TwoFederatesOfOneProgramJoin) {
    TestRtiNode node;
    auto first = probe("tsHLA1516e", "monitor", "-", {node.envEntry()});
    auto second = probe("tsHLA1516e", "monitor", "-", {node.envEntry()});
    ASSERT_TRUE(first->waitForOutput("joined monitor ", 15s)) << first->output();
    ASSERT_TRUE(second->waitForOutput("joined monitor ", 15s)) << second->output();
    EXPECT_EQ(first->output().find("joined monitor " + std::to_string(first->pid()) + "\n"), 0u) << first->output();
    EXPECT_EQ(second->output().find("joined monitor " + std::to_string(second->pid()) + "\n"), 0u)
        << second->output();
}

TEST(FederationNode, PerUserNodeStartsOnDemandAndIsReused) {
    TestRtiNode scratch(false);  // only its folder: the per-user runtime folder here
    std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + scratch.folder(), "OX_RTI_URL="};
    std::string socket = scratch.folder() + "/lookout-rti/node.sock";
    EXPECT_FALSE(TestRtiNode::answers(socket));
    auto first = probe("tsHLA1516e", "first", "First", env);
    ASSERT_TRUE(first->waitForOutput("registered First\n", 20s)) << first->output();
    EXPECT_TRUE(TestRtiNode::answers(socket));
    auto second = probe("tsHLA1516", "second", "-", env);
    EXPECT_TRUE(second->waitForOutput("joined second ", 15s)) << second->output();
    first->writeInput("quit\n");
    second->writeInput("quit\n");
    first->finish(15s);
    second->finish(15s);
    // The node outlives its programs; stop it by the id it recorded.
    std::ifstream pidFile(scratch.folder() + "/lookout-rti/node.pid");
    pid_t nodePid = 0;
    ASSERT_TRUE(pidFile >> nodePid);
    EXPECT_TRUE(TestRtiNode::answers(socket));
    ASSERT_GT(nodePid, 0);
    kill(nodePid, SIGKILL);
}

// The process id the per-user node recorded beside its socket, or 0.
pid_t recordedNodePid(const std::string& folder) {
    std::ifstream pidFile(folder + "/lookout-rti/node.pid");
    pid_t nodePid = 0;
    return pidFile >> nodePid ? nodePid : 0;
}

// Checks the condition every 20 ms until it holds or the time is up.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// A node that a program started ends once no program has been connected
// for the idle time, and not while one is; the next program starts another.
TEST(FederationNode, PerUserNodeEndsOnceIdle) {
    TestRtiNode scratch(false);
    std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + scratch.folder(), "OX_RTI_URL=", "OX_RTI_IDLE_SECONDS=1"};
    std::string socket = scratch.folder() + "/lookout-rti/node.sock";
    auto first = probe("tsHLA1516e", "first", "First", env);
    ASSERT_TRUE(first->waitForOutput("registered First\n", 20s)) << first->output();
    pid_t nodePid = recordedNodePid(scratch.folder());
    ASSERT_GT(nodePid, 0);
    std::this_thread::sleep_for(3s);  // three idle times, with a federate connected
    EXPECT_TRUE(TestRtiNode::answers(socket));
    EXPECT_EQ(kill(nodePid, 0), 0);
    first->writeInput("quit\n");
    EXPECT_EQ(first->finish(15s).status, 0);

    EXPECT_TRUE(eventually([&] { return kill(nodePid, 0) != 0; }, 15s)) << "node " << nodePid << " runs on";
    EXPECT_FALSE(TestRtiNode::answers(socket));
    EXPECT_TRUE(eventually([&] { return recordedNodePid(scratch.folder()) == 0; }, 5s));
    struct stat folder;
    ASSERT_EQ(lstat((scratch.folder() + "/lookout-rti").c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 07777, 0700u);

    auto second = probe("tsHLA1516", "second", "-", env);
    EXPECT_TRUE(second->waitForOutput("joined second ", 20s)) << second->output();
    pid_t secondNode = recordedNodePid(scratch.folder());
    second->writeInput("quit\n");
    second->finish(15s);
    ASSERT_GT(secondNode, 0);
    EXPECT_NE(secondNode, nodePid);
    EXPECT_TRUE(eventually([&] { return kill(secondNode, 0) != 0; }, 15s));
}

// A node that the user started by hand on the per-user socket is theirs:
// no idle time ends it.
TEST(FederationNode, PerUserNodeStartedByHandRunsOn) {
    TestRtiNode scratch(false);
    std::string folder = scratch.folder() + "/lookout-rti";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    std::string socket = folder + "/node.sock";
    ChildProcess node(OX_TEST_RTINODE, {"rtinode", "-i", "pipe://" + socket});
    ASSERT_TRUE(eventually([&] { return TestRtiNode::answers(socket); }, 10s));
    std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + scratch.folder(), "OX_RTI_URL=", "OX_RTI_IDLE_SECONDS=1"};
    auto user = probe("tsHLA1516e", "user", "-", env);
    ASSERT_TRUE(user->waitForOutput("joined user ", 20s)) << user->output();
    user->writeInput("quit\n");
    EXPECT_EQ(user->finish(15s).status, 0);
    std::this_thread::sleep_for(3s);  // three idle times without a federate
    EXPECT_TRUE(TestRtiNode::answers(socket));
    EXPECT_TRUE(node.running());
    EXPECT_EQ(recordedNodePid(scratch.folder()), 0);
}

TEST(FederationNames, EitherInterfaceMayCreateTheFederation) {
    for (const auto& order : {std::make_pair("tsHLA1516", "tsHLA1516e"), std::make_pair("tsHLA1516e", "tsHLA1516")}) {
        TestRtiNode node;
        auto creator = probe(order.first, "creator", "Creator", {node.envEntry()});
        ASSERT_TRUE(creator->waitForOutput("registered Creator\n", 15s)) << creator->output();
        auto joiner = probe(order.second, "joiner", "Joiner", {node.envEntry()});
        EXPECT_TRUE(joiner->waitForOutput("registered Joiner\n", 15s)) << order.second << joiner->output();
    }
}

// Each probe subscribes Platform and publishes an Aircraft: a federate of
// another process discovers the objects of a subclass of what it
// subscribed, gets their values, and receives every interaction sent,
// the first of its class too, whichever joined first.
TEST(FederationProcesses, SubclassObjectsAndEveryInteractionCrossProcesses) {
    for (const auto& order : std::vector<std::pair<std::string, std::string>>{{"tsHLA1516", "tsHLA1516e"},
                                                                               {"tsHLA1516e", "tsHLA1516"}}) {
        SCOPED_TRACE(order.first + " first");
        TestRtiNode node;
        auto first = probe(order.first, "first", "One", {node.envEntry()});
        ASSERT_TRUE(first->waitForOutput("registered One\n", 15s)) << first->output();
        auto second = probe(order.second, "second", "Two", {node.envEntry()});
        ASSERT_TRUE(second->waitForOutput("registered Two\n", 15s)) << second->output();
        ASSERT_TRUE(first->waitForOutput("reflected Two Marking=", 15s)) << first->output();
        ASSERT_TRUE(second->waitForOutput("reflected One Marking=", 15s)) << second->output();
        second->writeInput("fire\n");
        ASSERT_TRUE(second->waitForOutput("fired\n", 15s)) << second->output();
        second->writeInput("fire\n");
        ASSERT_TRUE(twice(*first, "interaction WeaponFire range=1000\n", 15s)) << first->output();
        second->writeInput("quit\n");
        EXPECT_EQ(second->finish(15s).status, 0);
        ASSERT_TRUE(first->waitForOutput("removed Two\n", 15s)) << first->output();
        first->writeInput("quit\n");
        EXPECT_EQ(first->finish(15s).status, 0);
    }
}
