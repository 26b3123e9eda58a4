// SPDX-License-Identifier: MIT
// View-control records sent on a real loopback exercise arrive byte for byte
// and read back through their classes' received constructors.

#include <lookoutcontrol/view/groupVcPdu.h>
#include <lookoutcontrol/view/moveVcPdu.h>
#include <lookoutcontrol/view/tetherTrackVcPdu.h>

#include "loopback.h"
#include "recordCases.h"

#include <gtest/gtest.h>

namespace {

// Two distinct identifiers, so a field written with one and read back as the other would show a
// mix-up.
const OxEntityIdentifier A(1, 2, 3), B(4, 5, 6);

TEST(ViewControlLoopback, RecordsArriveWhole) {
    // Receiver and sender share this port and exercise number 7. Each reports, through a status
    // value, whether its connection came up, and that status must be OxConnectionGood before
    // anything is sent.
    const int port = freeUdpPort();
    const int exercise = 7;
    LoopbackReceiver viewer(port, exercise);
    ASSERT_EQ(viewer.status, OxExerciseConn::OxConnectionGood);
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
    OxExerciseConn sender(port, exercise, 10, 20, &status, false, false, false);
    ASSERT_EQ(status, OxExerciseConn::OxConnectionGood);

    OxGroupVCPdu group;
    group.setGroupCmd(1);
    group.setNumEntitiesToAdd(2);
    // A negative remove count checks that the signed value survives the trip.
    group.setNumEntitiesToRemove(-1);
    group.setEntityToAdd(0, A);
    group.setEntityToAdd(1, B);
    OxTetherTrackVCPdu tetherTrack;
    tetherTrack.setAttachId(A);
    // Only the attach marking is set below, so the track marking travels empty.
    tetherTrack.setTrackId(B);
    tetherTrack.setAttachMarkingText("Red Leader");
    OxMoveVCPdu move;
    move.setMove(OxMoveVCPdu::OxBackwards);
    move.setPosition(OxVector64(1, 2, 3));

    const OxLookoutControlPdu* sent[] = {&group, &tetherTrack, &move};
    for (const OxLookoutControlPdu* message : sent) ASSERT_TRUE(sender.sendMessage(*message));
    // Waits until three datagrams have arrived; on failure the message shows how many did.
    ASSERT_TRUE(viewer.waitFor(3)) << viewer.received.size();

    for (std::size_t i = 0; i < 3; ++i) {
        Bytes expected = bytesOf(*sent[i]);
        // The sender stamps byte 1 with its exercise number, so the expected bytes are the local
        // record with that byte replaced. Every other byte must arrive unchanged, and comparing
        // hex text makes any mismatch readable.
        expected[1] = uint8_t(exercise);
        EXPECT_EQ(hex(viewer.received[i]), hex(expected)) << i;
    }
    // Each received buffer is rebuilt through its class's received constructor, and selected
    // fields are read back from it.
    auto receivedGroup = receive<OxGroupVCPdu>(viewer.received[0]);
    EXPECT_EQ(receivedGroup->numEntitiesToRemove(), -1);
    EXPECT_EQ(receivedGroup->entityToAdd(1), B);
    auto receivedTrack = receive<OxTetherTrackVCPdu>(viewer.received[1]);
    EXPECT_EQ(receivedTrack->attachMarkingText(), OxString("Red Leader"));
    EXPECT_EQ(receivedTrack->trackId(), B);
    auto receivedMove = receive<OxMoveVCPdu>(viewer.received[2]);
    EXPECT_EQ(receivedMove->move(), OxMoveVCPdu::OxBackwards);
    EXPECT_EQ(receivedMove->position(), OxVector64(1, 2, 3));
}

}  // namespace
