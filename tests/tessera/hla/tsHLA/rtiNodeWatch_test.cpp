// SPDX-License-Identifier: MIT
// The node watch: the one sign a program gets that its RTI node went away
// (OpenRTI's leaf carries on alone when its node dies).

#include "rtiNode.h"

#include <tsHLA/rtiNode.h>

#include <gtest/gtest.h>

#include <chrono>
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

}  // namespace
