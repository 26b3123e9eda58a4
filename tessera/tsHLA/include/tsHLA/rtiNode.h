// SPDX-License-Identifier: MIT
#ifndef TSHLA_RTINODE_H
#define TSHLA_RTINODE_H

// Where the RTI node of a connection is, and making sure one runs there.
//
// An address given to the connection wins, then the environment variable
// OX_RTI_URL: "pipe:///abs/path/node.sock" for a node on a Unix socket of
// this machine, "rti://host[:port]" for a node over TCP (default port
// 14321). With neither, the per-user node: the socket "node.sock" in a
// folder of mode 0700 owned by the user ($XDG_RUNTIME_DIR/lookout-rti, or
// lookout-rti-<uid> in the temporary folder); when nothing answers there
// rtinode (OxRtiNodeProgram) is started on it, detached, so that every
// program of the user meets on it. A node started so ends by itself once no
// program has been connected to it for OX_RTI_IDLE_SECONDS (default 60);
// one that the user started there by hand runs on.

#include <string>

struct OxRtiAddress {
    std::string url;         // what the RTI is given
    std::string socketPath;  // pipe: the socket file
    std::string host;        // rti: host and port
    int port = 0;
    bool perUser = false;    // the default node, started on demand
    std::string error;       // not empty: the address is unusable

    bool valid() const { return error.empty(); }
};

OxRtiAddress OxResolveRtiAddress(const std::string& given);
// True when a node accepts a connection at the address now.
bool OxRtiNodeAnswers(const OxRtiAddress& address);
// Makes sure a node answers: the per-user node is started when needed
// (several programs starting at once start one node), with its keeper
// perUserRtiNode where that is found. The program at the address must then
// answer as an RTI node within OX_RTI_CONNECT_SECONDS (default 10): one that
// takes the connection but is silent or says something else is refused in
// that time, not in OpenRTI's own 70 s, and a wait longer than a second is
// said on OxWarn. False with a reason.
bool OxEnsureRtiNode(const OxRtiAddress& address, std::string* error);
// The rtinode program: beside the running program, in the install's bin
// folder (found from this library's folder; in the build tree, the one the
// build uses), that of the installed OpenRTI the build took, or on the PATH.
std::string OxRtiNodeProgram();

// Watches a node: holds a stream connection to it and notices when the node
// goes away (its end of the connection closes and it no longer accepts).
class OxRtiNodeWatch {
public:
    OxRtiNodeWatch() = default;
    ~OxRtiNodeWatch();
    OxRtiNodeWatch(const OxRtiNodeWatch&) = delete;
    OxRtiNodeWatch& operator=(const OxRtiNodeWatch&) = delete;

    // False, and lost from then on, when no node answers at the address.
    bool start(const OxRtiAddress& address);
    // True once the node is gone. Waits up to the seconds given for the
    // node's end of the connection to tell; by default it does not block.
    bool lost(double waitSeconds = 0.0);

private:
    int connect() const;
    OxRtiAddress myAddress;
    int myFd = -1;
    bool myLost = false;
};

#endif
