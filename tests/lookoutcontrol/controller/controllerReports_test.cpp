// SPDX-License-Identifier: MIT
// The controller's report path: received control messages reach the
// view-mode-change callbacks through the filters by viewer and by the
// controller's own identifier, registrations may change during a delivery,
// and a controller leaves nothing behind on the connection it used.
#include <lookoutcontrol/controller/lookoutRemoteController.h>
#include <lookoutcontrol/draw/records/gfxLayerPdu.h>
#include <lookoutcontrol/options/optionsPdu.h>
#include <lookoutcontrol/unknownLookoutControlPdu.h>
#include <lookoutcontrol/view/orbitVcPdu.h>
#include <lookoutcontrol/view/requestStateVcPdu.h>

#include "forkedChild.h"
#include "loopback.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Four distinct identifiers: two viewers, this controller's own and another sender; the log prints
// one as "1:2:3".
const OxEntityIdentifier theViewer(1, 2, 3);
const OxEntityIdentifier theOtherViewer(4, 5, 6);
const OxEntityIdentifier theUs(7, 8, 9);
const OxEntityIdentifier theSomeoneElse(10, 11, 12);

// What a registration heard: its name and the message's viewer, per call.
struct Log {
    // Each delivery appends a name, a viewer and a space, as in "a1:2:3 "; an empty string means
    // nothing was delivered.
    std::string calls;
};
struct Listener {
    Log* log;
    char name;
};
// `data` must point at a Listener whose log is still alive when the controller delivers.
void heard(const OxLookoutControlPdu& message, void* data) {
    auto* listener = static_cast<Listener*>(data);
    listener->log->calls += listener->name;
    listener->log->calls += OxEntityIdentifier(message.viewerId()).string();
    listener->log->calls += ' ';
}

// A status report from `viewer` with `sender` as sender, built with a null first argument; the
// tests hand it to the controller or to a connection themselves.
OxOrbitVCPdu report(const OxEntityIdentifier& viewer, const OxEntityIdentifier& sender) {
    OxOrbitVCPdu message(nullptr);
    message.setStatusCommand(true);
    message.setViewerId(viewer);
    message.setSenderId(sender);
    return message;
}

TEST(ControllerReports, FiltersByViewerAndByOwnSender) {
    OxLookoutRemoteController controller(static_cast<OxCustomRemoteControlSender*>(nullptr), theViewer);
    controller.setControllerId(theUs);
    Log log;
    Listener a{&log, 'a'}, b{&log, 'b'}, c{&log, 'c'};
    // a hears only viewer 1:2:3, b every viewer, and c only 4:5:6. Deliveries follow registration
    // order.
    controller.addViewModeChangeCallback(heard, &a, theViewer);
    controller.addViewModeChangeCallback(heard, &b, OxLookoutRemoteController::SEND_TO_ALL);
    controller.addViewModeChangeCallback(heard, &c, theOtherViewer);
    struct Case {
        OxEntityIdentifier viewer, sender;
        const char* calls;
    };
    // Row 3 shows the sender being a viewer's identifier does not matter, since only the message's
    // viewer selects. In row 4 the sender equals the controller's own identifier, so no callback
    // runs.
    const Case cases[] = {
        {theViewer, theSomeoneElse, "a1:2:3 b1:2:3 "},
        {theOtherViewer, theSomeoneElse, "b4:5:6 c4:5:6 "},
        {theSomeoneElse, theViewer, "b10:11:12 "},
        {theViewer, theUs, ""},  // our own message
    };
    for (const Case& row : cases) {
        log.calls.clear();
        OxOrbitVCPdu message = report(row.viewer, row.sender);
        controller.processLookoutControl(&message);
        EXPECT_EQ(log.calls, row.calls);
    }
    // With the own-sender filter off, the same kind of message reaches a and b.
    controller.setIgnoreCommandsSentFromUs(false);
    log.calls.clear();
    OxOrbitVCPdu ours = report(theViewer, theUs);
    controller.processLookoutControl(&ours);
    EXPECT_EQ(log.calls, "a1:2:3 b1:2:3 ");
    // A null message must return without calling anything.
    controller.processLookoutControl(nullptr);
}

TEST(ControllerReports, TheDefaultIdentifierDropsWhatCarriesTheNullSender) {
    OxLookoutRemoteController controller(static_cast<OxCustomRemoteControlSender*>(nullptr), theViewer);
    Log log;
    Listener a{&log, 'a'};
    controller.addViewModeChangeCallback(heard, &a, OxLookoutRemoteController::SEND_TO_ALL);
    // No setControllerId here: a message with the null identifier as sender is dropped as the
    // controller's own.
    OxOrbitVCPdu nullSender = report(theViewer, OxEntityIdentifier::nullId());
    controller.processLookoutControl(&nullSender);
    EXPECT_EQ(log.calls, "");
    controller.setIgnoreCommandsSentFromUs(false);
    controller.processLookoutControl(&nullSender);
    EXPECT_EQ(log.calls, "a1:2:3 ");
}

TEST(ControllerReports, AddingAndRemovingRegistrations) {
    OxLookoutRemoteController controller(static_cast<OxCustomRemoteControlSender*>(nullptr), theViewer);
    controller.setControllerId(theUs);
    Log log;
    Listener a{&log, 'a'}, b{&log, 'b'};
    controller.addViewModeChangeCallback(heard, &a, theViewer);
    // Registrations are not merged: each copy is called.
    controller.addViewModeChangeCallback(heard, &a, theViewer);  // twice: two calls
    controller.addViewModeChangeCallback(heard, &b, theViewer);
    OxOrbitVCPdu message = report(theViewer, theSomeoneElse);
    controller.processLookoutControl(&message);
    EXPECT_EQ(log.calls, "a1:2:3 a1:2:3 b1:2:3 ");
    // Removal matches function, data and viewer together, so a different viewer removes nothing.
    controller.removeViewModeChangeCallback(heard, &a, theOtherViewer);  // matches nothing
    controller.removeViewModeChangeCallback(heard, &b, theViewer);
    log.calls.clear();
    controller.processLookoutControl(&message);
    EXPECT_EQ(log.calls, "a1:2:3 a1:2:3 ");
    // A single call removes both copies of a.
    controller.removeViewModeChangeCallback(heard, &a, theViewer);  // every match
    log.calls.clear();
    controller.processLookoutControl(&message);
    EXPECT_EQ(log.calls, "");
}

// A callback that changes the registrations of its own controller.
struct Reentrant {
    OxLookoutRemoteController* controller;
    Log* log;
    Listener* other;
    Listener* added;
    // Set only where the callback is to delete the controller it was handed.
    bool deleteController = false;
};
// Removes itself and `other`, adds `added`, all on the controller that is delivering, then deletes
// that controller if asked.
void changing(const OxLookoutControlPdu&, void* data) {
    auto* self = static_cast<Reentrant*>(data);
    self->log->calls += "r ";
    self->controller->removeViewModeChangeCallback(changing, data, OxLookoutRemoteController::SEND_TO_ALL);
    self->controller->removeViewModeChangeCallback(heard, self->other, OxLookoutRemoteController::SEND_TO_ALL);
    self->controller->addViewModeChangeCallback(heard, self->added, OxLookoutRemoteController::SEND_TO_ALL);
    if (self->deleteController) delete self->controller;
}

TEST(ControllerReports, RegistrationsChangedDuringADelivery) {
    OxLookoutRemoteController controller(static_cast<OxCustomRemoteControlSender*>(nullptr), theViewer);
    controller.setControllerId(theUs);
    Log log;
    Listener before{&log, 'p'}, other{&log, 'o'}, added{&log, 'n'};
    Reentrant self{&controller, &log, &other, &added};
    controller.addViewModeChangeCallback(heard, &before, OxLookoutRemoteController::SEND_TO_ALL);
    controller.addViewModeChangeCallback(changing, &self, OxLookoutRemoteController::SEND_TO_ALL);
    controller.addViewModeChangeCallback(heard, &other, OxLookoutRemoteController::SEND_TO_ALL);
    OxOrbitVCPdu message = report(theViewer, theSomeoneElse);
    controller.processLookoutControl(&message);
    // p ran before the change. o, removed during the delivery, is not called, and n, added during
    // it, waits for the next one.
    EXPECT_EQ(log.calls, "p1:2:3 r ");  // the removed one is skipped, the added one waits
    log.calls.clear();
    controller.processLookoutControl(&message);
    // On the next delivery, changing and o are gone and n runs after p.
    EXPECT_EQ(log.calls, "p1:2:3 n1:2:3 ");
}

TEST(ControllerReports, AControllerDeletedByItsOwnCallbackStopsItsDelivery) {
    // Deleted by its own callback; the test never deletes it.
    auto* controller = new OxLookoutRemoteController(static_cast<OxCustomRemoteControlSender*>(nullptr), theViewer);
    controller->setControllerId(theUs);
    Log log;
    Listener other{&log, 'o'}, added{&log, 'n'};
    Reentrant self{controller, &log, &other, &added, true};
    controller->addViewModeChangeCallback(changing, &self, OxLookoutRemoteController::SEND_TO_ALL);
    controller->addViewModeChangeCallback(heard, &other, OxLookoutRemoteController::SEND_TO_ALL);
    OxOrbitVCPdu message = report(theViewer, theSomeoneElse);
    controller->processLookoutControl(&message);
    // Only changing ran: once it deletes the controller the delivery stops, so neither o nor the
    // newly added n is called.
    EXPECT_EQ(log.calls, "r ");
}

TEST(ControllerReports, ADestroyedControllerLeavesNoCallbackOnItsConnection) {
    // Port 0 and no status pointer. processDatagram feeds bytes in directly and runs the callbacks
    // before it returns.
    OxExerciseConn connection(0, 1, 1, 1, nullptr, false, false, false);
    Log log;
    Listener a{&log, 'a'};
    {
        OxLookoutRemoteController controller(&connection, theViewer);
        controller.addViewModeChangeCallback(heard, &a, OxLookoutRemoteController::SEND_TO_ALL);
        OxOrbitVCPdu message = report(theViewer, theSomeoneElse);
        // Through the controller's registration on the connection, the datagram reaches a before
        // processDatagram returns.
        EXPECT_TRUE(connection.processDatagram(message.packet(), message.length()));
        EXPECT_EQ(log.calls, "a1:2:3 ");
    }
    // The creator stays; nothing calls the controller that is gone.
    OxOrbitVCPdu message = report(theViewer, theSomeoneElse);
    // The connection still accepts the datagram, but a is not called again.
    EXPECT_TRUE(connection.processDatagram(message.packet(), message.length()));
    EXPECT_EQ(log.calls, "a1:2:3 ");
}

// Deleting the controller from a callback that the connection runs: its
// own registration on the connection goes with it.
TEST(ControllerReports, AControllerDeletedDuringTheConnectionsDispatch) {
    OxExerciseConn connection(0, 1, 1, 1, nullptr, false, false, false);
    auto* controller = new OxLookoutRemoteController(&connection, theViewer);
    controller->setControllerId(theUs);
    Log log;
    Listener other{&log, 'o'}, added{&log, 'n'};
    Reentrant self{controller, &log, &other, &added, true};
    controller->addViewModeChangeCallback(changing, &self, OxLookoutRemoteController::SEND_TO_ALL);
    OxOrbitVCPdu message = report(theViewer, theSomeoneElse);
    // The first datagram runs changing, which deletes the controller inside the connection's
    // dispatch; the second reaches no callback.
    EXPECT_TRUE(connection.processDatagram(message.packet(), message.length()));
    EXPECT_TRUE(connection.processDatagram(message.packet(), message.length()));
    EXPECT_EQ(log.calls, "r ");
}

// Records the dynamic type of each delivered message.
void heardClass(const OxLookoutControlPdu& message, void* classes) {
    static_cast<std::vector<const std::type_info*>*>(classes)->push_back(&typeid(message));
}

// Not only the viewers' reports: whatever control message the connection
// builds is handed on, the fallback for an unknown command included.
TEST(ControllerReports, EveryClassTheConnectionBuildsReachesTheCallbacks) {
    OxExerciseConn connection(0, 1, 1, 1, nullptr, false, false, false);
    OxLookoutRemoteController controller(&connection, theViewer);
    controller.setControllerId(theUs);
    std::vector<const std::type_info*> classes;
    controller.addViewModeChangeCallback(heardClass, &classes, theViewer);
    OxOrbitVCPdu status = report(theViewer, theSomeoneElse);
    // The options and layer records are default-built. The loop sets their identifiers so they
    // pass both the viewer filter and the own-sender filter.
    OxOptionsPdu options;
    OxGfxLayerPdu layer;
    OxOrbitVCPdu unknown = report(theViewer, theSomeoneElse);
    // Command 513 has no class of its own, so the connection builds the fallback for unknown
    // records.
    unknown.setViewerCommand(OxViewerCommand(513));  // a move status: no class of its own
    OxLookoutControlPdu* const messages[] = {&status, &options, &layer, &unknown};
    for (OxLookoutControlPdu* message : messages) {
        message->setViewerId(theViewer);
        message->setSenderId(theSomeoneElse);
        EXPECT_TRUE(connection.processDatagram(message->packet(), message->length()));
    }
    ASSERT_EQ(classes.size(), 4u);
    EXPECT_EQ(*classes[0], typeid(OxOrbitVCPdu));
    EXPECT_EQ(*classes[1], typeid(OxOptionsPdu));
    EXPECT_EQ(*classes[2], typeid(OxGfxLayerPdu));
    EXPECT_EQ(*classes[3], typeid(OxUnknownLookoutControlPdu));
}

TEST(ControllerReportsLoopback, AnotherProcessesControllerIsHeardThroughTheFilters) {
    int port = freeUdpPort();
    Log log;
    Listener mine{&log, 'm'}, all{&log, 'e'};
    // This program's connection on a free UDP port. Its controller is made for 4:5:6 but has
    // filters for 1:2:3 and for all viewers.
    OxExerciseConn connection(port, 1, 3, 3, nullptr, false, false, false);
    OxLookoutRemoteController controller(&connection, theOtherViewer);
    controller.setControllerId(theUs);
    controller.addViewModeChangeCallback(heard, &mine, theViewer);
    controller.addViewModeChangeCallback(heard, &all, OxLookoutRemoteController::SEND_TO_ALL);
    ProcessSignal go;
    // The other program's controller: one message carrying our identifier
    // as its sender, then one to each viewer.
    ForkedChild other([port, &go] {
        // The child goes on only if it receives 'r' within 10 s, and exits with status 2
        // otherwise.
        if (go.await(10.0) != 'r') return 2;
        // The first request carries this program's own identifier as sender, so it must be dropped
        // here. The next two messages come from someone else, addressed to 1:2:3 and then to
        // 4:5:6.
        OxLookoutRemoteController sender(port, 1, 4, 4, theViewer);
        sender.setControllerId(theUs);
        sender.requestCurrentViewMode(theViewer);
        sender.setControllerId(theSomeoneElse);
        float radius = 3.0f;
        sender.setOrbitMode(nullptr, &radius, nullptr, nullptr, nullptr);
        sender.setTargetLookoutId(theOtherViewer);
        sender.requestCurrentViewMode(theOtherViewer);
        return 0;
    });
    go.send();
    // Three deliveries: m and e for 1:2:3, then e alone for 4:5:6, because m only accepts 1:2:3.
    const std::string expected = "m1:2:3 e1:2:3 e4:5:6 ";
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Drains until the log is as long as expected or 5 s pass.
    while (log.calls.size() < expected.size() && std::chrono::steady_clock::now() < end)
        connection.processIncoming(0.02, 0);
    // Exit status 0 means the child got the go signal and ran through all its sends.
    EXPECT_EQ(other.wait(10.0), 0);
    EXPECT_EQ(log.calls, expected);
}

}  // namespace
