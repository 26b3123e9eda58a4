// SPDX-License-Identifier: MIT
#include "subscriptionTree.h"

#include <utility>

// The parents table is moved in and never changed, so every class index stays valid for the tree's
// life.
OxSubscriptionTree::OxSubscriptionTree(std::vector<int> parents, Apply apply, Remove remove)
    : myParents(std::move(parents)), myApply(std::move(apply)), myRemove(std::move(remove)) {}

bool OxSubscriptionTree::isBelow(int cls, int ancestor) const {
    // The step bound ends the walk after at most size+1 steps, so a parents table that loops
    // cannot hang it; a root's -1 or any index out of range ends it with false.
    for (std::size_t steps = 0; cls >= 0 && cls < int(myParents.size()) && steps <= myParents.size(); ++steps) {
        if (cls == ancestor) return true;
        cls = myParents[cls];
    }
    return false;
}

int OxSubscriptionTree::nearest(int cls) const {
    for (std::size_t steps = 0; cls >= 0 && cls < int(myParents.size()) && steps <= myParents.size(); ++steps) {
        // The walk starts at the class itself, so a subscribed class is its own nearest.
        if (mySubscriptions.count(cls)) return cls;
        cls = myParents[cls];
    }
    return -1;
}

int OxSubscriptionTree::shownClass(int cls) const {
    int found = nearest(cls);
    return found >= 0 ? found : cls;
}

void OxSubscriptionTree::subscribe(int cls, const Subscription& subscription) {
    if (cls < 0 || cls >= int(myParents.size())) return;
    // The classes that follow this one: itself and those below whose
    // nearest subscribed class it is (or becomes).
    std::vector<int> following;
    // Only later indices are scanned, because parents come before children, so every class below
    // cls has a larger index.
    for (int i = cls + 1; i < int(myParents.size()); ++i) {
        if (!isBelow(i, cls)) continue;
        int was = nearest(i);
        // A class follows cls when it has no subscribed ancestor, already takes cls's
        // subscription, or takes one from above cls. Example: parents {-1,0,1} with class 1
        // subscribed; subscribing 0 leaves class 2 with class 1's subscription.
        if (was < 0 || was == cls || isBelow(cls, was)) following.push_back(i);
    }
    // The RTI gets the class itself before anything is recorded, so a throw here leaves
    // mySubscriptions and every class below as they were.
    myApply(cls, subscription);
    mySubscriptions[cls] = subscription;
    reapply(following);
}

void OxSubscriptionTree::unsubscribe(int cls) noexcept {
    if (!mySubscriptions.count(cls)) return;
    // cls goes first so that reapply moves it to its next subscribed ancestor's subscription, or
    // removes it.
    std::vector<int> following(1, cls);
    for (int i = cls + 1; i < int(myParents.size()); ++i)
        if (isBelow(i, cls) && nearest(i) == cls) following.push_back(i);
    // Erased before reapply, so nearest no longer finds cls.
    mySubscriptions.erase(cls);
    reapply(following);
}

void OxSubscriptionTree::reapply(const std::vector<int>& classes) noexcept {
    for (int i : classes) {
        try {
            int from = nearest(i);
            if (from >= 0)
                myApply(i, mySubscriptions.at(from));
            else
                myRemove(i);
        } catch (...) {
            // a class below that the RTI refuses is skipped, as subscribe promises
        }
    }
}
