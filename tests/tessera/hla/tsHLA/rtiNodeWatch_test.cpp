// SPDX-License-Identifier: MIT
// The node watch: the one sign a program gets that its RTI node went away
// (OpenRTI's leaf carries on alone when its node dies).

#include "rtiNode.h"

#include <tsHLA/rtiNode.h>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Polls the watch for up to five seconds.
bool lostWithin(OxRtiNodeWatch& watch) {
    for (int i = 0; i < 250; ++i) {
        if (watch.lost()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(RtiNodeWatch, LiveNodeIsWatchedUntilKilled) {
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    OxRtiNodeWatch watch;
    ASSERT_TRUE(watch.start(OxResolveRtiAddress(node.url())));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(watch.lost());
    node.stop(SIGKILL);
    EXPECT_TRUE(lostWithin(watch));
    EXPECT_TRUE(watch.lost());
}

// A node that died before the watch began (say while a join was under way)
// is gone, not unwatched.
TEST(RtiNodeWatch, NodeGoneBeforeTheStartIsLostAtOnce) {
    for (TestRtiNode::Transport transport : {TestRtiNode::Pipe, TestRtiNode::Tcp}) {
        TestRtiNode node(true, transport);
        ASSERT_TRUE(node.answers());
        std::string url = node.url();
        node.stop(SIGKILL);
        OxRtiNodeWatch watch;
        EXPECT_FALSE(watch.start(OxResolveRtiAddress(url))) << url;
        EXPECT_TRUE(watch.lost()) << url;
    }
}

// A node that ends closes its connections one by one while its listening
// socket still takes new ones for a moment: the watch's connection closes,
// its check that the node still takes connections succeeds, and only then
// does the listening socket go. Within its wait the watch sees that too.
TEST(RtiNodeWatch, NodeThatStillTakesAConnectionAsItEndsIsLost) {
    char folder[] = "/tmp/lookout-watch-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/node.sock";
    int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un name{};
    name.sun_family = AF_UNIX;
    std::strncpy(name.sun_path, path.c_str(), sizeof name.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&name), sizeof name), 0);
    ASSERT_EQ(listen(listener, 4), 0);

    OxRtiNodeWatch watch;
    ASSERT_TRUE(watch.start(OxResolveRtiAddress("pipe://" + path)));
    int watched = accept(listener, nullptr, nullptr);
    ASSERT_GE(watched, 0);
    EXPECT_FALSE(watch.lost());
    // The ending: the watch's connection first; the listening socket once
    // the watch's next connection waits in it (or after 10 s).
    std::thread ending([&] {
        close(watched);
        pollfd waiting{listener, POLLIN, 0};
        poll(&waiting, 1, 10000);
        close(listener);
        unlink(path.c_str());
    });
    EXPECT_TRUE(watch.lost(20.0));
    ending.join();
    rmdir(folder);
}

}  // namespace
