// SPDX-License-Identifier: MIT
#ifndef TSHLA_PUBLICATIONS_H
#define TSHLA_PUBLICATIONS_H

// The interaction classes a connection publishes, whoever published them (a
// class descriptor or a first send), in one place: for each, the RTI's
// answers still awaited before its sends may go, the labels of the points
// asked for them, and the sends kept behind them in the program's order.
// The core makes the RTI calls; this only keeps the state, so that a class
// published by its first send is unpublished by its descriptor or the close
// as any other.

#include "rtiLink.h"

#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

class OxHlaPublications {
public:
    struct Kept {
        int cls;
        OxHlaValues values;
    };

    bool published(int cls) const { return myPublished.count(cls) > 0; }
    // The class is published now; its sends wait for that many answers.
    void add(int cls, int answers);
    // The class is unpublished: its answers and labels are forgotten (its
    // kept sends are dropped by drop, which counts them).
    void remove(int cls);

    // Whether sends of the class (or the close's own, as a class) still
    // wait for an answer.
    bool awaits(int cls) const { return myAwaited.count(cls) > 0; }
    void await(int cls, int answers) { myAwaited[cls] = answers; }
    void stopAwaiting(int cls) { myAwaited.erase(cls); }
    // The point with this label was asked for the class's answer.
    void asked(const std::string& label, int cls) { myLabels[label] = cls; }
    // The RTI answered the point with this label; a class that needs one
    // more answer is noted to be asked again (askAgain), from the drain.
    void answered(const std::string& label) noexcept;
    std::vector<int> takeAskAgain();
    // The connection closes: no answer is awaited any more.
    void forgetAnswers();

    bool keptNone() const { return myKept.empty(); }
    std::size_t keptCount() const { return myKept.size(); }
    int firstKeptClass() const { return myKept.front().cls; }
    void keep(int cls, const OxHlaValues& values) { myKept.push_back({cls, values}); }
    // Takes the first kept send when its class awaits no answer.
    bool takeReady(Kept& next);
    // Drops the kept sends of the class (every class: -1); how many, and
    // the class of the first.
    std::size_t drop(int cls, int& firstClass);

private:
    std::set<int> myPublished;
    // By class, the answers still awaited; by label, the class of each point asked.
    std::map<int, int> myAwaited;
    std::map<std::string, int> myLabels;
    std::vector<int> myAskAgain;
    std::deque<Kept> myKept;
};

#endif
