// SPDX-License-Identifier: MIT
// Making sure a node answers: a real node passes on both transports, a
// program at the address that is no RTI node is refused within the bound,
// and the per-user node started from a program with other threads takes
// none of its descriptors.

#include "fakeRtiPeer.h"
#include "rtiNode.h"

#include <tsHLA/rtiNode.h>
#include <ts/notify.h>

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Sets an environment variable for the test's time, then restores it.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : myName(name) {
        const char* old = std::getenv(name);
        myHad = old != nullptr;
        if (old) myOld = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvScope() {
        if (myHad) setenv(myName, myOld.c_str(), 1);
        else unsetenv(myName);
    }

private:
    const char* myName;
    bool myHad = false;
    std::string myOld;
};

TEST(RtiNodeStart, ARealNodeAnswersOnEitherTransportWithoutAWaitingLine) {
    for (TestRtiNode::Transport transport : {TestRtiNode::Pipe, TestRtiNode::Tcp}) {
        TestRtiNode node(true, transport);
        ASSERT_TRUE(node.answers());
        std::string said, why;
        OxWarn->setCapture(&said);
        bool answered = OxEnsureRtiNode(OxResolveRtiAddress(node.url()), &why);
        OxWarn->setCapture(nullptr);
        EXPECT_TRUE(answered) << why;
        EXPECT_EQ(said, "");
        // The node took the exchange in its stride: it answers the next one.
        EXPECT_TRUE(OxEnsureRtiNode(OxResolveRtiAddress(node.url()), &why)) << why;
    }
}

// A silent program holds the connection for the bound (here 2 s), said
// once; one that answers otherwise or closes is refused at once.
TEST(RtiNodeStart, AProgramThatIsNoRtiNodeIsRefusedWithinTheBound) {
    EnvScope bound("OX_RTI_CONNECT_SECONDS", "2");
    for (FakeRtiPeer::Kind kind : {FakeRtiPeer::Silent, FakeRtiPeer::Garbage, FakeRtiPeer::Closing}) {
        FakeRtiPeer peer(kind);
        std::string said, why;
        OxWarn->setCapture(&said);
        Clock::time_point start = Clock::now();
        bool answered = OxEnsureRtiNode(OxResolveRtiAddress(peer.url()), &why);
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        OxWarn->setCapture(nullptr);
        EXPECT_FALSE(answered);
        EXPECT_LT(seconds, 30.0);  // not OpenRTI's 70
        if (kind == FakeRtiPeer::Silent) {
            EXPECT_EQ(said, "Waiting for the RTI node at " + peer.url() +
                                " to answer (up to 2 s, OX_RTI_CONNECT_SECONDS) ...\n");
            EXPECT_EQ(why, "no RTI node answered at " + peer.url() +
                               " within 2 s: the program there takes connections but does not answer as an RTI node");
        } else {
            EXPECT_EQ(why.find("the program at " + peer.url()), 0u) << why;
        }
    }
}

// The descriptors open in a process, as "fd -> target" lines.
std::vector<std::string> descriptors(pid_t pid) {
    std::vector<std::string> found;
    std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    DIR* dir = opendir(folder.c_str());
    if (!dir) return found;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        char target[512] = {};
        ssize_t n = readlink((folder + "/" + entry->d_name).c_str(), target, sizeof target - 1);
        found.push_back(std::string(entry->d_name) + " -> " + (n > 0 ? std::string(target, std::size_t(n)) : ""));
    }
    closedir(dir);
    return found;
}

// The node's keeper (its parent), or 0 when the node runs without one.
pid_t keeperOf(pid_t node) {
    std::ifstream stat("/proc/" + std::to_string(node) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::size_t end = text.rfind(')');
    pid_t parent = end == std::string::npos ? 0 : pid_t(std::atoi(text.c_str() + end + 4));
    std::string name;
    std::ifstream("/proc/" + std::to_string(parent) + "/comm") >> name;
    return name == "perUserRtiNode" ? parent : 0;
}

// Started from a process with busy threads and a descriptor (without
// close-on-exec) numbered above 4096 and another low: neither the node nor
// its keeper holds it, and both have standard streams.
TEST(RtiNodeStart, ThePerUserNodeTakesNoDescriptorOfTheProgram) {
    TestRtiNode scratch(false);  // only its folder: the runtime folder here
    EnvScope runtime("XDG_RUNTIME_DIR", scratch.folder().c_str());
    EnvScope url("OX_RTI_URL", nullptr);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    const int high = 5000;
    if (limit.rlim_cur <= rlim_t(high)) {
        rlimit raised = limit;
        raised.rlim_cur = std::min<rlim_t>(limit.rlim_max, high + 1);
        if (raised.rlim_cur <= rlim_t(high) || setrlimit(RLIMIT_NOFILE, &raised) != 0)
            GTEST_SKIP() << "descriptors above " << high << " are not allowed here";
    }
    const std::string marker = scratch.folder() + "/marker";
    int low = open(marker.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(low, 0);
    ASSERT_EQ(dup2(low, high), high);

    std::atomic<bool> stop{false};
    std::vector<std::thread> busy;
    for (int i = 0; i < 3; ++i)
        busy.emplace_back([&] {
            while (!stop) std::vector<std::string> churn(64, std::string(100, 'x'));  // the heap in use meanwhile
        });
    std::string why;
    bool started = OxEnsureRtiNode(OxResolveRtiAddress(""), &why);
    stop = true;
    for (std::thread& t : busy) t.join();
    close(high);
    close(low);
    setrlimit(RLIMIT_NOFILE, &limit);
    ASSERT_TRUE(started) << why;

    pid_t node = 0;
    std::ifstream(scratch.folder() + "/lookout-rti/node.pid") >> node;
    ASSERT_GT(node, 0);
    pid_t keeper = keeperOf(node);
    for (pid_t pid : {node, keeper}) {
        if (pid == 0) continue;  // no keeper: the node runs alone
        std::vector<std::string> open = descriptors(pid);
        EXPECT_GE(open.size(), 3u) << pid;
        for (const std::string& line : open) {
            EXPECT_EQ(line.find(marker), std::string::npos) << pid << ": " << line;
            EXPECT_NE(line.compare(0, std::to_string(high).size() + 1, std::to_string(high) + " "), 0) << line;
        }
    }
    kill(node, SIGKILL);
    if (keeper) kill(keeper, SIGKILL);
}

}  // namespace
