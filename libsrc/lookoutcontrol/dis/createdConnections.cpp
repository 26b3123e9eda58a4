// SPDX-License-Identifier: MIT
#include <lookoutcontrol/controller/lookoutRemoteController.h>
#include <lookoutcontrol/draw/gfxRemoteDrawer.h>

#include <ts/notify.h>
#include <tsDIS/exerciseConn.h>

// The DIS constructors of the controller and the drawer that make and own
// their connection; the HLA build has none of them.

namespace {
// Made with a null status: say on OxWarn when one did not come up, so that
// a send that goes nowhere is not silent.
void warnIfConnectionDown(const char* owner, const OxExerciseConn& connection) {
    // Returns quietly unless the status differs from OxConnectionGood; any other status, including
    // one not yet known, prints the port and the status as a plain integer.
    if (connection.initializationStatus() == OxExerciseConn::OxConnectionGood) return;
    OxWarn->printf("%s: the exercise connection on port %d did not come up (status %d); nothing will be sent on it.\n",
                   owner, connection.port(), int(connection.initializationStatus()));
}
}  // namespace

// Builds and owns its own connection from the first two ports plus the site and application; the
// connection gets a null status and three false flags.
OxLookoutRemoteController::OxLookoutRemoteController(int first, int second, int site, int application,
                                                     const OxEntityIdentifier& target)
    : myTargetId(target), myCallbacks(new OxList) {
    adoptConnection(new OxExerciseConn(first, second, site, application, nullptr, false, false, false));
}

// Like the port-only form, but the connection is also given an internet address and takes two
// false flags instead of three.
OxLookoutRemoteController::OxLookoutRemoteController(int first, const OxInetAddr& address, int second, int site,
                                                     int application, const OxEntityIdentifier& target)
    : myTargetId(target), myCallbacks(new OxList) {
    adoptConnection(new OxExerciseConn(first, address, second, site, application, nullptr, false, false));
}

// Builds the owned connection on a socket the caller gives; only the connection is created here,
// not the socket.
OxLookoutRemoteController::OxLookoutRemoteController(OxInetSocket* socket, int second, int site, int application,
                                                     const OxEntityIdentifier& target)
    : myTargetId(target), myCallbacks(new OxList) {
    adoptConnection(new OxExerciseConn(socket, second, site, application, nullptr));
}

// All three controller constructors end here, so the connection is set and marked as owned before
// listen() runs. The warning comes first, so a connection that is down is reported even though
// listening still starts on it.
void OxLookoutRemoteController::adoptConnection(OxExerciseConn* created) {
    myConnection = created;
    myOwnsConnection = true;
    // The status is read once, just after construction, so a connection that comes up later raises
    // no warning.
    warnIfConnectionDown("Lookout remote controller", *created);
    listen();
}

// The drawer's constructors mirror the controller's. The sender id is the site and application
// with 0 as its third part, and ids for drawn objects start at firstId.
OxLookoutRemoteDrawer::OxLookoutRemoteDrawer(int first, int second, int siteId, int applicationId,
                                             const OxEntityIdentifier& viewerId, unsigned int firstId)
    : myNextId(firstId), myViewerId(viewerId), mySenderId(siteId, applicationId, 0) {
    adoptConnection(new OxExerciseConn(first, second, siteId, applicationId, nullptr, false, false, false));
}

OxLookoutRemoteDrawer::OxLookoutRemoteDrawer(int first, const OxInetAddr& address, int second, int siteId,
                                             int applicationId, const OxEntityIdentifier& viewerId,
                                             unsigned int firstId)
    : myNextId(firstId), myViewerId(viewerId), mySenderId(siteId, applicationId, 0) {
    adoptConnection(new OxExerciseConn(first, address, second, siteId, applicationId, nullptr, false, false));
}

OxLookoutRemoteDrawer::OxLookoutRemoteDrawer(OxInetSocket* socket, int second, int siteId, int applicationId,
                                             const OxEntityIdentifier& viewerId, unsigned int firstId)
    : myNextId(firstId), myViewerId(viewerId), mySenderId(siteId, applicationId, 0) {
    adoptConnection(new OxExerciseConn(socket, second, siteId, applicationId, nullptr));
}

// Unlike the controller's adoptConnection, this one does not start listening; the drawer only
// sends.
void OxLookoutRemoteDrawer::adoptConnection(OxExerciseConn* created) {
    myConnection = created;
    myOwnsConnection = true;
    warnIfConnectionDown("Lookout remote drawer", *created);
}

