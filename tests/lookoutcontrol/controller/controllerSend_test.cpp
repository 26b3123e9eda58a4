// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxTextPdu.h>
#include <lookoutcontrol/view/absoluteVcPdu.h>
#include <lookoutcontrol/controller/lookoutRemoteController.h>

#include "loopback.h"
#include "recordingSender.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

const OxEntityIdentifier theViewer(1, 2, 3);
const OxEntityIdentifier theController(7, 8, 9);
// These are the six bytes the stamped tests expect at offset 12 for theViewer and at offset 18 for
// theController, as stamped() and the slices below place them.
const Bytes theViewerBytes{0, 1, 0, 2, 0, 3};
const Bytes theControllerBytes{0, 7, 0, 8, 0, 9};

// Records whether the receiver had the message already when the bytes came.
class OrderCheckingSender : public RecordingSender {
public:
    // Before recording, it waits for the receiver to hold one more datagram than this sender has
    // recorded, with 1.0 as the second waitFor argument. A true entry therefore means the datagram
    // had already arrived through the connection when these bytes reached the custom sender.
    explicit OrderCheckingSender(LoopbackReceiver& receiver) : myReceiver(receiver) {}
    void sendBytes(const char* bytes, int length) override {
        receiverHadIt.push_back(myReceiver.waitFor(sent.size() + 1, 1.0));
        RecordingSender::sendBytes(bytes, length);
    }
    std::vector<bool> receiverHadIt;
private:
    LoopbackReceiver& myReceiver;
};

// Every sendBytes throws. This checks that send lets the exception out and still puts back the
// message's own identifiers.
class ThrowingSender : public OxCustomRemoteControlSender {
public:
    void sendBytes(const char*, int) override { throw std::runtime_error("link down"); }
};

// The viewer and sender identifiers differ from theViewer and theController, so a test can tell
// the stamped values apart from the message's own and check that the message gets its own back
// after send.
OxAbsoluteVCPdu messageWithOwnIds() {
    OxAbsoluteVCPdu message;
    message.setViewerId(OxEntityIdentifier(11, 12, 13));
    message.setSenderId(OxEntityIdentifier(21, 22, 23));
    message.setWorldLocation(OxVector64(100, 200, 300));
    return message;
}

void expectOwnIds(const OxAbsoluteVCPdu& message) {
    EXPECT_EQ(OxEntityIdentifier(message.viewerId()), OxEntityIdentifier(11, 12, 13));
    EXPECT_EQ(OxEntityIdentifier(message.senderId()), OxEntityIdentifier(21, 22, 23));
}

// The bytes the viewer should see: the message stamped for it.
Bytes stamped(const OxAbsoluteVCPdu& message) {
    Bytes bytes = bytesOf(message);
    // The target lookout goes at offset 12 and the controller at offset 18. Every other byte stays
    // as bytesOf serialized the message.
    std::copy(theViewerBytes.begin(), theViewerBytes.end(), bytes.begin() + 12);
    std::copy(theControllerBytes.begin(), theControllerBytes.end(), bytes.begin() + 18);
    return bytes;
}

// The controller id is nullId until it is set. The custom sender gets exactly one 76-byte record
// with both ids stamped, and afterwards the message carries its own ids again.
TEST(ControllerSend, CustomSenderGetsTheStampedBytesOnce) {
    RecordingSender sender;
    OxLookoutRemoteController controller(&sender, theViewer);
    EXPECT_EQ(controller.controllerId(), OxEntityIdentifier::nullId());
    EXPECT_EQ(controller.targetLookoutId(), theViewer);
    controller.setControllerId(theController);
    OxAbsoluteVCPdu message = messageWithOwnIds();
    EXPECT_TRUE(controller.send(message));  // a custom sender cannot refuse
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0], stamped(message));
    EXPECT_EQ(sender.sent[0].size(), 76u);
    expectOwnIds(message);
}

// The new target is used from the next send. No controller id was set, so its six bytes at offset
// 18 stay zero.
TEST(ControllerSend, TargetChangesApplyToTheNextMessage) {
    RecordingSender sender;
    OxLookoutRemoteController controller(&sender, theViewer);
    controller.setTargetLookoutId(OxEntityIdentifier(4, 4, 4));
    OxAbsoluteVCPdu message;
    controller.send(message);
    EXPECT_EQ(slice(sender.sent[0], 12, 6), (Bytes{0, 4, 0, 4, 0, 4}));
    EXPECT_EQ(slice(sender.sent[0], 18, 6), Bytes(6, 0));
}

// The exception comes up through send, yet the message still ends with its own identifiers, so the
// restore must also happen on the unwinding path.
TEST(ControllerSend, IdentifiersAreRestoredWhenTheSenderThrows) {
    ThrowingSender sender;
    OxLookoutRemoteController controller(&sender, theViewer);
    controller.setControllerId(theController);
    OxAbsoluteVCPdu message = messageWithOwnIds();
    EXPECT_THROW(controller.send(message), std::runtime_error);
    expectOwnIds(message);
}

// The controller only borrows the connection passed by pointer. After the controller is deleted,
// the connection can still send a second datagram to the viewer.
TEST(ControllerSend, OverAConnectionToAnotherProgramOnLoopback) {
    int port = freeUdpPort();
    LoopbackReceiver viewer(port);
    OxExerciseConn connection(port, 1, 3, 4, nullptr, false, false, false);
    auto* controller = new OxLookoutRemoteController(&connection, theViewer);
    controller->setControllerId(theController);
    OxAbsoluteVCPdu message = messageWithOwnIds();
    EXPECT_TRUE(controller->send(message));
    expectOwnIds(message);
    ASSERT_TRUE(viewer.waitFor(1));
    EXPECT_EQ(viewer.received[0], stamped(message));

    // The connection is the caller's: it outlives the controller.
    delete controller;
    EXPECT_TRUE(connection.sendMessage(message));
    EXPECT_TRUE(viewer.waitFor(2));
}

// The subclass sets the protected myCustomSender on a controller built from a connection, so both
// paths are live. receiverHadIt[0] being true shows that the connection delivered before the
// custom sender was called.
TEST(ControllerSend, WithBothTheConnectionGoesFirst) {
    int port = freeUdpPort();
    LoopbackReceiver viewer(port);
    OrderCheckingSender sender(viewer);
    OxExerciseConn connection(port, 1, 3, 4, nullptr, false, false, false);
    struct BothController : OxLookoutRemoteController {
        BothController(OxExerciseConn* c, OxCustomRemoteControlSender* s) : OxLookoutRemoteController(c, theViewer) {
            myCustomSender = s;
        }
    } controller(&connection, &sender);
    controller.setControllerId(theController);
    OxAbsoluteVCPdu message = messageWithOwnIds();
    controller.send(message);
    ASSERT_EQ(sender.sent.size(), 1u);
    ASSERT_EQ(sender.receiverHadIt.size(), 1u);
    EXPECT_TRUE(sender.receiverHadIt[0]);
    EXPECT_EQ(sender.sent[0], stamped(message));
    EXPECT_EQ(viewer.received[0], stamped(message));
    expectOwnIds(message);
}

// There is no connection and no custom sender, so send returns false and the message is left with
// its own ids.
TEST(ControllerSend, WithNeitherNothingHappens) {
    OxLookoutRemoteController controller(static_cast<OxCustomRemoteControlSender*>(nullptr), theViewer);
    OxAbsoluteVCPdu message = messageWithOwnIds();
    EXPECT_FALSE(controller.send(message));
    expectOwnIds(message);
}

// A message the connection refuses (a text record past the largest
// datagram) makes send false; the custom sender, when there is one, has it
// all the same, and the message keeps its own identifiers.
TEST(ControllerSend, AMessageTheConnectionRefusesIsNotTakenForSent) {
    int port = freeUdpPort();
    LoopbackReceiver viewer(port);
    OxExerciseConn connection(port, 1, 3, 4, nullptr, false, false, false);
    RecordingSender sender;
    struct BothController : OxLookoutRemoteController {
        BothController(OxExerciseConn* c, OxCustomRemoteControlSender* s) : OxLookoutRemoteController(c, theViewer) {
            myCustomSender = s;
        }
    };
    OxLookoutRemoteController connectionOnly(&connection, theViewer);
    BothController both(&connection, &sender);
    OxGfxTextPdu tooLarge;
    // 65508 - 156 text characters makes the record length exactly 65508, as the assert checks, and
    // the connection refuses to send a record that size.
    tooLarge.setText(OxString(std::string(65508 - 156, 'x')));
    ASSERT_EQ(tooLarge.length(), 65508);
    tooLarge.setViewerId(OxEntityIdentifier(11, 12, 13));
    for (OxLookoutRemoteController* controller : {static_cast<OxLookoutRemoteController*>(&connectionOnly),
                                                  static_cast<OxLookoutRemoteController*>(&both)}) {
        controller->setControllerId(theController);
        EXPECT_FALSE(controller->send(tooLarge));
        EXPECT_EQ(OxEntityIdentifier(tooLarge.viewerId()), OxEntityIdentifier(11, 12, 13));
        // The sender id was never set on tooLarge, so it goes back to nullId even though
        // theController was stamped while sending.
        EXPECT_EQ(OxEntityIdentifier(tooLarge.senderId()), OxEntityIdentifier::nullId());
    }
    // Both controllers share one connection, so each refusal counts once: 2 in all. Only the
    // controller that has a custom sender passes the full 65508 bytes to it, with the controller
    // id at offset 18.
    EXPECT_EQ(connection.sendFailureCount(), 2);
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].size(), 65508u);
    EXPECT_EQ(slice(sender.sent[0], 18, 6), theControllerBytes);

    // One that fits goes out as before: the refusal was the message's alone.
    OxAbsoluteVCPdu message = messageWithOwnIds();
    EXPECT_TRUE(connectionOnly.send(message));
    ASSERT_TRUE(viewer.waitFor(1));
    EXPECT_EQ(viewer.received[0], stamped(message));
}

// Two controllers build their own connection, from a port or from a port and a group address. The
// third runs over the caller's socket. Byte 1 of each datagram carries the exercise 5 given to all
// three.
TEST(ControllerSend, CreatedConnectionsAreOwnedAndSend) {
    int port = freeUdpPort();
    LoopbackReceiver viewer(port, 5);
    OxInetSocket socket(port, OxInetAddr::defaultExerciseGroup());
    {
        OxLookoutRemoteController byIntegers(port, 5, 10, 11, theViewer);
        OxLookoutRemoteController byAddress(port, OxInetAddr::defaultExerciseGroup(), 5, 10, 12, theViewer);
        OxLookoutRemoteController bySocket(&socket, 5, 10, 13, theViewer);
        OxAbsoluteVCPdu message;
        byIntegers.send(message);
        byAddress.send(message);
        bySocket.send(message);
        ASSERT_TRUE(viewer.waitFor(3));
        for (const Bytes& received : viewer.received) {
            EXPECT_EQ(received[1], 5);
            EXPECT_EQ(slice(received, 12, 6), theViewerBytes);
        }
    }
    // The socket is the caller's and stays open; the other two are gone.
    EXPECT_TRUE(socket.valid());
    // A fresh connection on the same socket can still send, so the controller over the socket left
    // it open.
    OxExerciseConn check(&socket, 5, 1, 1, nullptr);
    EXPECT_TRUE(check.sendMessage(OxAbsoluteVCPdu()));
}

// A controller built from a port binds it. Deleting the controller closes that socket, so the
// open-socket count returns to its starting value.
TEST(ControllerSend, DestroyingAnOwningControllerReleasesItsPort) {
    int port = freeUdpPort();
    const int socketsBefore = openSocketCount();
    auto* controller = new OxLookoutRemoteController(port, 1, 1, 1, theViewer);
    EXPECT_FALSE(portIsFree(port));
    delete controller;
    EXPECT_EQ(openSocketCount(), socketsBefore);
}

// Whatever kept it down, the report names the port the controller was given.
TEST(ControllerSend, AConnectionThatDidNotComeUpIsReportedWithItsPort) {
    // Each case is meant to keep the connection from coming up: the port bound exclusively
    // beforehand, an exercise of 256 or a site of 65536, or an exercise of 300 on a caller's
    // socket.
    struct Case {
        const char* what;
        bool portTaken;
        int exercise, site;
        bool onASocket;
    };
    const Case cases[] = {
        {"port taken", true, 1, 1, false},
        {"exercise out of range", false, 256, 1, false},
        {"site out of range", false, 1, 65536, false},
        {"exercise out of range, on a socket", false, 300, 1, true},
    };
    for (const Case& c : cases) {
        const int port = freeUdpPort();
        // blocker is -1 when the port is left free. Otherwise it is closed at the end of the
        // iteration.
        const int blocker = c.portTaken ? bindPortExclusively(port) : -1;
        ASSERT_TRUE(!c.portTaken || blocker >= 0) << c.what;
        std::unique_ptr<OxInetSocket> socket(c.onASocket ? new OxInetSocket(port, OxInetAddr::defaultExerciseGroup())
                                                         : nullptr);
        OutputCapture capture;
        {
            std::unique_ptr<OxLookoutRemoteController> controller(
                c.onASocket ? new OxLookoutRemoteController(socket.get(), c.exercise, c.site, 1, theViewer)
                            : new OxLookoutRemoteController(port, c.exercise, c.site, 1, theViewer));
            // The warning is checked only after the inner scope has destroyed the controller. It
            // may come from construction, send or destruction; it just has to mention this port.
            controller->send(OxAbsoluteVCPdu());
        }
        const std::string said = "the exercise connection on port " + std::to_string(port) + " did not come up";
        EXPECT_NE(capture.warn.find(said), std::string::npos) << c.what << ": " << capture.warn;
        if (blocker >= 0) ::close(blocker);
    }
}

}  // namespace
