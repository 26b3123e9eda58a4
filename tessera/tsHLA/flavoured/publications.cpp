// SPDX-License-Identifier: MIT
#include "publications.h"

#include <iterator>
#include <utility>

void OxHlaPublications::add(int cls, int answers) {
    // Adding a class already published resets its awaited count to the new value.
    myPublished.insert(cls);
    myAwaited[cls] = answers;
}

void OxHlaPublications::remove(int cls) {
    // The class's labels are erased, so a later answer to one of them is ignored by answered.
    for (auto label = myLabels.begin(); label != myLabels.end();)
        label = label->second == cls ? myLabels.erase(label) : std::next(label);
    myAwaited.erase(cls);
    myPublished.erase(cls);
}

void OxHlaPublications::answered(const std::string& label) noexcept {
    auto answer = myLabels.find(label);
    // An unknown label is ignored, for example after remove or forgetAnswers.
    if (answer == myLabels.end()) return;
    int cls = answer->second;
    myLabels.erase(answer);
    auto awaited = myAwaited.find(cls);
    if (awaited == myAwaited.end()) return;
    // For example, after add(cls, 2) the first answer leaves 1 and queues cls to be asked again.
    // The second leaves 0 and erases it, so its sends may go.
    if (--awaited->second == 0) {
        myAwaited.erase(awaited);
        return;
    }
    // push_back may throw while this function is noexcept. If it does, the class stops waiting
    // rather than wait for an answer nobody asks for.
    try {
        myAskAgain.push_back(cls);  // asked from the drain: no RTI call inside its callback
    } catch (...) {
        myAwaited.erase(awaited);  // then with the one answer in
    }
}

std::vector<int> OxHlaPublications::takeAskAgain() {
    std::vector<int> classes;
    // The swap leaves the member empty, so a class queued while the returned ones are asked is
    // kept for the next take.
    classes.swap(myAskAgain);
    return classes;
}

void OxHlaPublications::forgetAnswers() {
    myAwaited.clear();
    myLabels.clear();
}

bool OxHlaPublications::takeReady(Kept& next) {
    // Only the front is tested. A send of a ready class behind a waiting one stays kept, so the
    // program's order holds.
    if (myKept.empty() || awaits(myKept.front().cls)) return false;
    next = std::move(myKept.front());
    myKept.pop_front();
    return true;
}

std::size_t OxHlaPublications::drop(int cls, int& firstClass) {
    std::size_t dropped = 0;
    for (auto kept = myKept.begin(); kept != myKept.end();)
        if (cls < 0 || kept->cls == cls) {
            // firstClass is written only when something is dropped; on zero it is left untouched.
            if (!dropped) firstClass = kept->cls;
            kept = myKept.erase(kept);
            ++dropped;
        } else {
            ++kept;
        }
    return dropped;
}
