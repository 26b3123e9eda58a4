// SPDX-License-Identifier: MIT
// Datagrams that carry several PDUs one after another: every whole PDU is
// delivered in order, each checked as a datagram's single PDU is, and the
// bytes after the last whole PDU that cannot begin one are counted and
// dropped unread; byte by byte through processDatagram and over a real
// loopback exercise.
#include <tsDIS/entityStatePdu.h>
#include <tsDIS/exerciseConn.h>
#include <tsDISutil/emissionPdu.h>

#include "loopback.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

Bytes entityState(int entity, int exercise = 1) {
    OxEntityStatePdu pdu;
    pdu.setEntityId(OxEntityIdentifier(1, 2, uint16_t(entity)));
    pdu.setExerciseId(exercise);
    return bytesOf(pdu);
}

Bytes emission() {
    OxEmitterSystemRepository system;
    system.addBeam(1, 1, 0);
    OxEmissionPdu pdu({&system});
    pdu.setExerciseId(1);
    pdu.setEmittingEntityId(OxEntityIdentifier(1, 2, 1));
    return bytesOf(pdu);
}

// The PDU with its length field set to the value.
Bytes withLengthField(Bytes pdu, int length) {
    pdu[8] = uint8_t(length >> 8);
    pdu[9] = uint8_t(length);
    return pdu;
}

// Every message a connection dispatches, entity states, emissions and
// kind-202 PDUs, as bytes in arrival order.
struct Heard {
    explicit Heard(OxExerciseConn& connection) : connection(connection) {
        connection.messageFactory()->addCreator(OxEntityStatePdu::Kind, OxEntityStatePdu::create);
        connection.messageFactory()->addCreator(OxEmissionPdu::Kind, OxEmissionPdu::create);
        connection.messageFactory()->addCreator(202, RawPdu::create);
        for (int kind : {OxEntityStatePdu::Kind, OxEmissionPdu::Kind, 202})
            connection.addMessageCallback(kind, &Heard::keep, this);
    }
    static void keep(OxBaseMsg* message, void* self) {
        static_cast<Heard*>(self)->messages.push_back(bytesOf(*message));
    }
    OxExerciseConn& connection;
    std::vector<Bytes> messages;
};

struct Case {
    const char* name;
    Bytes datagram;
    std::vector<Bytes> heard;
    long malformed, otherExercise;
};

std::vector<Case> bundleCases() {
    const Bytes first = entityState(1), second = entityState(2), beams = emission();
    return {
        {"an entity state and an emission", first + beams, {first, beams}, 0, 0},
        {"two entity states", first + second, {first, second}, 0, 0},
        {"three PDUs of three kinds", first + pduImage(20) + beams, {first, pduImage(20), beams}, 0, 0},
        {"one PDU alone", first, {first}, 0, 0},
        {"garbage after the last PDU", first + second + Bytes{1, 2, 3, 4, 5}, {first, second}, 1, 0},
        {"a header of zeros after the last PDU", first + zeros(12), {first}, 1, 0},
        {"a second PDU whose length overruns the datagram", first + withLengthField(second, 145), {first}, 1, 0},
        // What follows bytes that cannot begin a PDU is never read as one.
        {"a second PDU whose length is below the header", first + withLengthField(second, 11) + beams,
         {first}, 1, 0},
        {"a first PDU whose length overruns the datagram", withLengthField(first, 300) + second, {}, 1, 0},
        {"a PDU of another exercise between two", first + entityState(2, 5) + beams, {first, beams}, 0, 1},
    };
}

TEST(ExerciseConnBundles, EveryWholePduOfADatagramIsDeliveredInOrder) {
    for (const Case& c : bundleCases()) {
        OxExerciseConn connection(0, 1, 1, 1, nullptr, false, false, false);
        Heard heard(connection);
        EXPECT_EQ(connection.processDatagram(c.datagram.data(), int(c.datagram.size())), !c.heard.empty())
            << c.name;
        EXPECT_EQ(heard.messages, c.heard) << c.name;
        EXPECT_EQ(connection.malformedCount(), c.malformed) << c.name;
        EXPECT_EQ(connection.otherExerciseCount(), c.otherExercise) << c.name;
    }
}

TEST(ExerciseConnBundles, OverLoopbackEveryWholePduOfADatagramIsDeliveredInOrder) {
    for (const Case& c : bundleCases()) {
        const int port = freeUdpPort();
        OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionBindFailed;
        OxExerciseConn connection(port, 1, 90, 91, &status, false, false, false);
        ASSERT_EQ(status, OxExerciseConn::OxConnectionGood) << c.name;
        Heard heard(connection);
        sendRawDatagram(port, c.datagram);
        // Until the datagram is taken: every case hears a PDU or counts a drop.
        int dispatched = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((heard.messages.size() < c.heard.size() || connection.malformedCount() < c.malformed ||
                connection.otherExerciseCount() < c.otherExercise) &&
               std::chrono::steady_clock::now() < end)
            dispatched += connection.processIncoming(0.02, 0.0);
        dispatched += connection.processIncoming(0.0, 0.0);
        EXPECT_EQ(heard.messages, c.heard) << c.name;
        EXPECT_EQ(dispatched, int(c.heard.size())) << c.name;
        EXPECT_EQ(connection.malformedCount(), c.malformed) << c.name;
        EXPECT_EQ(connection.otherExerciseCount(), c.otherExercise) << c.name;
    }
}

}  // namespace
