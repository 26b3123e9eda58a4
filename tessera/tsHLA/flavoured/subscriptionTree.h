// SPDX-License-Identifier: MIT
#ifndef TSHLA_SUBSCRIPTIONTREE_H
#define TSHLA_SUBSCRIPTIONTREE_H

// The program's subscriptions to the object (or interaction) classes of one
// connection, and the subscriptions the RTI is given for them. An RTI node
// of OpenRTI tells a federate of another process about a subscription only
// when that federate publishes the very class subscribed, not a subclass:
// a subscription to Platform would never see the Aircraft of another
// program. So every class below a subscribed one is subscribed as well,
// with the subscription of its nearest subscribed ancestor, and what the
// RTI then delivers as a subclass is handed to the program as that
// ancestor, as the HLA rules have it.

#include <functional>
#include <map>
#include <string>
#include <vector>

class OxSubscriptionTree {
public:
    struct Subscription {
        std::vector<std::string> members;  // attributes (object classes)
        bool passive = false;
        int region = -1;  // the link's region key, or -1
    };
    typedef std::function<void(int cls, const Subscription&)> Apply;
    typedef std::function<void(int cls)> Remove;

    // parents: each class's parent index (-1 for a root), parents before
    // children. apply and remove reach the RTI and may throw.
    OxSubscriptionTree(std::vector<int> parents, Apply apply, Remove remove);

    // Subscribes the class and, with it, each class below it that is not
    // subscribed itself. What the RTI throws for the class itself passes
    // (and leaves the subscriptions as they were); failures below it are
    // skipped.
    void subscribe(int cls, const Subscription& subscription);
    // Unsubscribes the class; the classes below it fall back to the next
    // subscribed ancestor or are unsubscribed. Never throws.
    void unsubscribe(int cls) noexcept;

    bool subscribed(int cls) const { return mySubscriptions.count(cls) > 0; }
    // The class itself or its nearest ancestor that the program subscribed;
    // the class when there is none.
    int shownClass(int cls) const;

private:
    int nearest(int cls) const;  // -1: no subscribed class at or above
    bool isBelow(int cls, int ancestor) const;
    void reapply(const std::vector<int>& classes) noexcept;

    std::vector<int> myParents;
    Apply myApply;
    Remove myRemove;
    std::map<int, Subscription> mySubscriptions;
};

#endif
