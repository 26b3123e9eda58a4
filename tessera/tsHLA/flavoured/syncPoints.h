// SPDX-License-Identifier: MIT
#ifndef TSHLA_SYNCPOINTS_H
#define TSHLA_SYNCPOINTS_H

// The synchronization points a connection sees: its own (of this federate
// alone, the answers to its publications), and the federation's, which it
// achieves at once when the program takes no part in the synchronization
// (achieveEveryPoint). Points are achieved from the drain, never inside the
// RTI's callback.

#include <tsHLA/exerciseConn.h>

#include <exception>
#include <set>
#include <string>
#include <utility>
#include <vector>

class OxHlaSyncPoints {
public:
    // From this call on, every point of the federation announced is
    // achieved, and the callback (when given) runs with its label.
    void achieveEveryPoint(OxSyncPointCb achieved, void* user);

    // A point of this connection's own is registered, or its registration
    // failed at once.
    void ownRegistered(const std::string& label) { myOwn.insert(label); }
    void ownForgotten(const std::string& label) { myOwn.erase(label); }
    // From the RTI's callback: a point's announcement. Any label but those
    // this connection registered is the federation's: left alone unless
    // every point is achieved.
    void announced(const std::string& label) noexcept;

    // Achieves the points announced since the last call, through achieve
    // (which throws what the RTI refuses), and runs the program's callback
    // for the federation's. From the drain.
    template <typename Achieve>
    void achieveAnnounced(Achieve achieve);

private:
    void refused(const std::string& label, const char* why) const;
    void tell(const std::string& label) const;

    // The labels of this connection's points not yet announced; those
    // announced, to be achieved (with whether they are ours).
    std::set<std::string> myOwn;
    std::vector<std::pair<std::string, bool>> myAnnounced;
    OxSyncPointCb myAchieved = nullptr;
    void* myUser = nullptr;
    bool myAchievesEveryPoint = false;
};

template <typename Achieve>
void OxHlaSyncPoints::achieveAnnounced(Achieve achieve) {
    std::vector<std::pair<std::string, bool>> announced;
    announced.swap(myAnnounced);
    for (const auto& point : announced) {
        try {
            achieve(point.first);
        } catch (const std::exception& e) {
            // one of ours was only ever this federate's: the RTI drops it when the federate resigns
            if (!point.second) refused(point.first, e.what());
            continue;
        }
        if (!point.second) tell(point.first);
    }
}

#endif
