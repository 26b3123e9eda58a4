// SPDX-License-Identifier: MIT
// Detonation callbacks registered on a connection: each lives as long as
// its connection, so that connections made and deleted in turn, at the same
// address too, each hear their own detonations; a registration is made
// once and may be removed from inside its callback.
#include <tsDIS/exerciseConn.h>
#include <tsDIS/warfarePdus.h>

#include "loopback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <new>

namespace {

// The detonations one registration heard, by event number.
struct Heard {
    std::vector<int> events;
    OxExerciseConn* removeFrom = nullptr;  // removes its registration at the first call
    static void detonation(OxDetonationPdu* detonation, void* self) {
        auto* heard = static_cast<Heard*>(self);
        heard->events.push_back(detonation->eventId().entityNum());
        if (heard->removeFrom) OxDetonationPdu::removeCallback(heard->removeFrom, &Heard::detonation, heard);
    }
};

OxDetonationPdu detonationOfEvent(int event) {
    OxDetonationPdu detonation;
    detonation.setExerciseId(1);
    detonation.setEventId(OxEntityIdentifier(1, 2, uint16_t(event)));
    detonation.setResult(OxDetonationGroundImpact);
    return detonation;
}

// Drains until the registration heard the count, or the time is up.
bool hearUntil(OxExerciseConn& connection, const Heard& heard, std::size_t count) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (heard.events.size() < count && std::chrono::steady_clock::now() < end) connection.processIncoming(0.02, 0.0);
    return heard.events.size() >= count;
}

TEST(DetonationCallbacks, ConnectionsMadeAndDeletedInTurnEachHearTheirDetonation) {
    const int port = freeUdpPort();
    OxExerciseConn sender(port, 1, 5, 6, nullptr, false, false, false);
    // Every second connection is made where the one before it was, so that
    // a registration left behind by address would be found again.
    alignas(OxExerciseConn) unsigned char place[sizeof(OxExerciseConn)];
    for (int round = 0; round < 20; ++round) {
        OxExerciseConn* connection = round % 2 ? new (place) OxExerciseConn(port, 1, 90, 91, nullptr, false, false, false)
                                               : new OxExerciseConn(port, 1, 90, 91, nullptr, false, false, false);
        Heard heard;
        OxDetonationPdu::addCallback(connection, &Heard::detonation, &heard);
        ASSERT_TRUE(sender.sendMessage(detonationOfEvent(round + 1))) << round;
        EXPECT_TRUE(hearUntil(*connection, heard, 1)) << round;
        EXPECT_EQ(heard.events, std::vector<int>{round + 1}) << round;
        // Deleted without removeCallback: its registration goes with it.
        if (round % 2)
            connection->~OxExerciseConn();
        else
            delete connection;
    }
}

TEST(DetonationCallbacks, ARegistrationIsMadeOnceAndMayBeRemovedInItsCallback) {
    OxExerciseConn connection(0, 1, 1, 1, nullptr, false, false, false);
    Heard twice, once, removedAfterwards;
    OxDetonationPdu::addCallback(&connection, &Heard::detonation, &twice);
    OxDetonationPdu::addCallback(&connection, &Heard::detonation, &twice);  // the same: kept once
    OxDetonationPdu::addCallback(&connection, &Heard::detonation, &once);
    OxDetonationPdu::addCallback(&connection, &Heard::detonation, &removedAfterwards);
    once.removeFrom = &connection;
    const Bytes first = bytesOf(detonationOfEvent(1)), second = bytesOf(detonationOfEvent(2));
    EXPECT_TRUE(connection.processDatagram(first.data(), int(first.size())));
    OxDetonationPdu::removeCallback(&connection, &Heard::detonation, &removedAfterwards);
    OxDetonationPdu::removeCallback(&connection, &Heard::detonation, &removedAfterwards);  // gone already
    EXPECT_TRUE(connection.processDatagram(second.data(), int(second.size())));
    EXPECT_EQ(twice.events, (std::vector<int>{1, 2}));
    EXPECT_EQ(once.events, std::vector<int>{1});
    EXPECT_EQ(removedAfterwards.events, std::vector<int>{1});
}

}  // namespace
