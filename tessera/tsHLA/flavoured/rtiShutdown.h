// SPDX-License-Identifier: MIT
#ifndef TSHLA_RTISHUTDOWN_H
#define TSHLA_RTISHUTDOWN_H

// How a connection learns that its RTI went, and tells the program: the
// watch on the node (a node that dies while a join is under way leaves
// OpenRTI's leaf serving the federation on its own, and nothing but the
// watch tells), the reason, and the program's shutdown callbacks, each run
// once, from the drain.

#include <tsHLA/exerciseConn.h>
#include <tsHLA/rtiNode.h>

#include <ts/registrationList.h>

#include <string>

class OxHlaRtiShutdown {
public:
    // Watches the node from now on.
    void watch(const OxRtiAddress& address);
    // True when the watched node went away.
    bool nodeLost() { return myWatch.lost(); }
    // The shutdown reason of that node.
    std::string nodeGone() const;

    // Marks the RTI as gone, for the reason (a node that is gone is named
    // as such, whichever came first); false when it was gone already.
    bool lost(const std::string& reason);
    bool shutDown() const { return myShutDown; }
    const std::string& reason() const { return myReason; }

    void addCb(OxRtiShutdownCb callback, void* user);
    void removeCb(OxRtiShutdownCb callback, void* user);
    // Runs the callbacks once the RTI is gone, each once.
    void runCallbacks();

private:
    struct Registration {
        OxRtiShutdownCb callback;
        void* user;
    };

    OxRtiAddress myAddress;
    // Not started, it never tells of a loss.
    OxRtiNodeWatch myWatch;
    bool myShutDown = false;
    bool myRan = false;
    std::string myReason;
    OxRegistrationList<Registration> myCallbacks;
};

#endif
