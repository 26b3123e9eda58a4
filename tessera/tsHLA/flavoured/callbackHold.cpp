// SPDX-License-Identifier: MIT
#include "callbackHold.h"

#include <utility>

void OxHlaCallbackHold::deliverHeld() {
    // A nested call returns at once. The outer loop picks up anything queued meanwhile, so the
    // RTI's order is kept.
    if (myReplaying) return;
    myReplaying = true;
    while (!myHeld.empty()) {
        // Each callback is popped before it runs, so callbacks kept during its run queue behind
        // the remaining ones.
        Held held = std::move(myHeld.front());
        myHeld.pop_front();
        OxHlaGuarded(held.what, held.work);
    }
    myReplaying = false;
}

bool OxHlaCallbackHold::await(const std::function<bool()>& answered, const std::function<bool()>& evoke,
                              std::chrono::steady_clock::time_point deadline) {
    // The wait counts as holding throughout. answered is checked before the deadline, so an answer
    // already present returns true.
    Holding holding(*this);
    while (!answered()) {
        if (std::chrono::steady_clock::now() >= deadline || !evoke()) return false;
    }
    return true;
}
