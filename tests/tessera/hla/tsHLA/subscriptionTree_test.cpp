// SPDX-License-Identifier: MIT
// The classes below a subscribed one follow its subscription unless they
// are subscribed themselves; what the program sees is the nearest class it
// subscribed.
#include "subscriptionTree.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// 0 root, 1 A under it, 2 B under A, 3 C under B, 4 D under A.
const std::vector<int> Parents = {-1, 0, 1, 2, 1};

struct Recorder {
    std::vector<std::string> calls;  // "+<class>:<first member>" or "-<class>"
    int failing = -1;                // the RTI refuses this class
    OxSubscriptionTree tree{Parents,
                            [this](int cls, const OxSubscriptionTree::Subscription& s) {
                                if (cls == failing) throw std::runtime_error("refused");
                                calls.push_back("+" + std::to_string(cls) + ":" + s.members.at(0));
                            },
                            [this](int cls) { calls.push_back("-" + std::to_string(cls)); }};
};

OxSubscriptionTree::Subscription with(const char* member) {
    OxSubscriptionTree::Subscription s;
    s.members.push_back(member);
    return s;
}

}  // namespace

TEST(SubscriptionTree, ClassesBelowFollowTheNearestSubscribedOne) {
    Recorder r;
    r.tree.subscribe(1, with("a"));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"+1:a", "+2:a", "+3:a", "+4:a"}));
    r.calls.clear();
    r.tree.subscribe(2, with("b"));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"+2:b", "+3:b"}));
    struct Shown {
        int cls, shown;
    };
    for (Shown c : {Shown{0, 0}, Shown{1, 1}, Shown{2, 2}, Shown{3, 2}, Shown{4, 1}})
        EXPECT_EQ(r.tree.shownClass(c.cls), c.shown) << c.cls;

    // A's set changes: B and C keep B's.
    r.calls.clear();
    r.tree.subscribe(1, with("a2"));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"+1:a2", "+4:a2"}));

    // Without B, B and C fall back to A; without A, A and D go.
    r.calls.clear();
    r.tree.unsubscribe(2);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"+2:a2", "+3:a2"}));
    r.calls.clear();
    r.tree.unsubscribe(1);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"-1", "-2", "-3", "-4"}));
    EXPECT_FALSE(r.tree.subscribed(1));
    EXPECT_EQ(r.tree.shownClass(3), 3);
    r.calls.clear();
    r.tree.unsubscribe(1);  // not subscribed: nothing
    EXPECT_TRUE(r.calls.empty());
}

TEST(SubscriptionTree, RefusalOfTheClassPassesAndRefusalsBelowAreSkipped) {
    Recorder r;
    r.failing = 1;
    EXPECT_THROW(r.tree.subscribe(1, with("a")), std::runtime_error);
    EXPECT_FALSE(r.tree.subscribed(1));
    EXPECT_TRUE(r.calls.empty());

    r.failing = 3;
    EXPECT_NO_THROW(r.tree.subscribe(1, with("a")));
    EXPECT_TRUE(r.tree.subscribed(1));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"+1:a", "+2:a", "+4:a"}));
}
