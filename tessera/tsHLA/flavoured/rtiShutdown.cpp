// SPDX-License-Identifier: MIT
#include "rtiShutdown.h"

#include "guarded.h"

namespace {
// How long a node's ending may take to close every connection it held.
constexpr double NodeEndingSeconds = 1.0;
}  // namespace

void OxHlaRtiShutdown::watch(const OxRtiAddress& address) {
    myAddress = address;
    myWatch.start(address);
}

std::string OxHlaRtiShutdown::nodeGone() const { return "the RTI node at " + myAddress.url + " went away"; }

bool OxHlaRtiShutdown::lost(const std::string& reason) {
    if (myShutDown) return false;
    myShutDown = true;
    // The RTI may report its lost connection before the watch has seen the
    // node go, while the node's ending is still closing its connections.
    myReason = myWatch.lost(NodeEndingSeconds) ? nodeGone() : reason;
    return true;
}

void OxHlaRtiShutdown::addCb(OxRtiShutdownCb callback, void* user) {
    if (callback) myCallbacks.add({callback, user});
}

void OxHlaRtiShutdown::removeCb(OxRtiShutdownCb callback, void* user) {
    myCallbacks.removeFirst([&](const Registration& r) { return r.callback == callback && r.user == user; });
}

void OxHlaRtiShutdown::runCallbacks() {
    if (!myShutDown || myRan) return;
    myRan = true;
    myCallbacks.dispatch([&](const Registration& r) {
        OxHlaGuarded("an RTI shutdown callback", [&] { r.callback(myReason.c_str(), r.user); });
    });
}
