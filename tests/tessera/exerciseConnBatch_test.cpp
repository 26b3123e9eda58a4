// SPDX-License-Identifier: MIT
// Datagrams read in one batch but not yet dispatched, and the PDUs of a
// datagram not yet dispatched: they survive a callback that throws, a drain
// nested in a callback goes on with them, and the incoming budget counts
// the datagrams, over a real loopback exercise.
#include <tsDIS/exerciseConn.h>

#include "loopback.h"
#include "receiveQueue.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

namespace {

// Byte of each test PDU that numbers it in sending order.
constexpr int theNumberAt = 12;

// A receiving connection whose kind-202 callback records the number of each
// PDU, throws once at one of them, and drains the connection again from
// inside the callback at another. Its socket is the test's, whose queue
// the test can look at.
struct OrderedReceiver {
    explicit OrderedReceiver(int port)
        : socket(port, OxInetAddr::defaultExerciseGroup()), connection(&socket, 1, 90, 91, &status) {
        connection.messageFactory()->addCreator(202, RawPdu::create);
        connection.addMessageCallback(202, &OrderedReceiver::heard, this);
    }
    static void heard(OxBaseMsg* message, void* self) {
        auto* receiver = static_cast<OrderedReceiver*>(self);
        const int number = message->packet()[theNumberAt] | message->packet()[theNumberAt + 1] << 8;
        receiver->order.push_back(number);
        if (number == receiver->throwAt) {
            receiver->throwAt = -1;
            throw std::runtime_error("callback failed");
        }
        if (number == receiver->nestAt) receiver->nested = receiver->connection.processIncoming(0.0, 0.0);
    }
    // Drains until count PDUs were heard or the time is up.
    bool drainUntil(std::size_t count, double seconds = 2.0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (order.size() < count && std::chrono::steady_clock::now() < end) connection.processIncoming(0.02, 0.0);
        return order.size() >= count;
    }

    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionBindFailed;
    OxInetSocket socket;
    OxExerciseConn connection;
    std::vector<int> order;
    int throwAt = -1;
    int nestAt = -1;
    int nested = -1;
};

// Sends the kind-202 PDU of the number; false when it did not go out.
bool sendNumber(OxExerciseConn& sender, int number) {
    Bytes bytes = pduImage(48);
    bytes[theNumberAt] = uint8_t(number);
    bytes[theNumberAt + 1] = uint8_t(number >> 8);
    return sender.sendMessage(RawPdu(reinterpret_cast<const OxNetPduHeader*>(bytes.data())));
}

// One datagram of the numbered kind-202 PDUs first to first + count - 1.
Bytes numberedBundle(int first, int count) {
    Bytes bundle;
    for (int number = first; number < first + count; ++number) {
        Bytes bytes = pduImage(48);
        bytes[theNumberAt] = uint8_t(number);
        bytes[theNumberAt + 1] = uint8_t(number >> 8);
        bundle.insert(bundle.end(), bytes.begin(), bytes.end());
    }
    return bundle;
}

std::vector<int> numbersUpTo(int count) {
    std::vector<int> numbers(std::size_t(count), 0);
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

struct Exercise {
    Exercise() : port(freeUdpPort()), receiver(port), sender(port, 1, 5, 6, nullptr, false, false, false) {}
    int port;
    OrderedReceiver receiver;
    OxExerciseConn sender;
};

// Sends count numbered PDUs and waits until the receiving socket holds them
// all, for a test whose counts depend on what each read finds.
testing::AssertionResult sendNumberedAllQueued(Exercise& exercise, int count) {
    return sendAllQueued(exercise.receiver.socket.descriptor(), count,
                         [&exercise](int i) { return sendNumber(exercise.sender, i); });
}

TEST(ExerciseConnBatch, WhatFollowsAThrowingCallbackComesInTheNextCall) {
    Exercise exercise;
    ASSERT_EQ(exercise.receiver.status, OxExerciseConn::OxConnectionGood);
    OrderedReceiver& receiver = exercise.receiver;
    receiver.throwAt = 0;
    ASSERT_TRUE(sendNumberedAllQueued(exercise, 10));
    EXPECT_THROW(receiver.connection.processIncoming(1.0, 0.0), std::runtime_error);
    EXPECT_EQ(receiver.order, numbersUpTo(1));
    EXPECT_EQ(receiver.connection.processIncoming(0.0, 0.0), 9);  // no wait: they are with the connection
    EXPECT_EQ(receiver.order, numbersUpTo(10));
    EXPECT_EQ(receiver.connection.processIncoming(0.0, 0.0), 0);
}

TEST(ExerciseConnBatch, ANestedDrainGoesOnWithTheNextDatagram) {
    struct Case {
        int sent, nestAt;
    };
    // Nested at the first, in the middle of the first batch, and past it.
    const Case cases[] = {{10, 0}, {10, 4}, {150, 30}, {150, 100}};
    for (const Case& c : cases) {
        Exercise exercise;
        OrderedReceiver& receiver = exercise.receiver;
        receiver.nestAt = c.nestAt;
        ASSERT_TRUE(sendNumberedAllQueued(exercise, c.sent)) << c.sent << " " << c.nestAt;
        ASSERT_TRUE(receiver.drainUntil(std::size_t(c.sent))) << c.sent << " " << c.nestAt;
        EXPECT_EQ(receiver.order, numbersUpTo(c.sent)) << c.nestAt;
        EXPECT_EQ(receiver.nested, c.sent - c.nestAt - 1) << c.nestAt;
    }
}

TEST(ExerciseConnBatch, DatagramsInEveryNestedDrainKeepTheirOrder) {
    Exercise exercise;
    OrderedReceiver& receiver = exercise.receiver;
    // Each callback drains again: ten drains deep, each taking one more.
    receiver.connection.addMessageCallback(
        202, +[](OxBaseMsg*, void* connection) { static_cast<OxExerciseConn*>(connection)->processIncoming(0, 0); },
        &receiver.connection);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(sendNumber(exercise.sender, i));
    ASSERT_TRUE(receiver.drainUntil(10));
    EXPECT_EQ(receiver.order, numbersUpTo(10));
}

TEST(ExerciseConnBatch, TheBudgetCountsWhatIsTakenAcrossBatches) {
    struct Case {
        int sent, budget, throwAt;
        std::vector<int> callsAfterTheThrow;
    };
    const Case cases[] = {
        // 40 read, 34 left after the throw: the next call takes them and 6 more.
        {100, 40, 5, {40, 40, 14, 0}},
        // A batch of 64 then one of 36; the throw leaves 29 of the second.
        {150, 100, 70, {79, 0}},
        // The budget ends inside what is left.
        {30, 8, 2, {8, 8, 8, 3, 0}},
    };
    for (const Case& c : cases) {
        Exercise exercise;
        OrderedReceiver& receiver = exercise.receiver;
        receiver.connection.setIncomingBudget(c.budget);
        receiver.throwAt = c.throwAt;
        ASSERT_TRUE(sendNumberedAllQueued(exercise, c.sent)) << c.sent << " " << c.budget << " " << c.throwAt;
        EXPECT_THROW(receiver.connection.processIncoming(1.0, 0.0), std::runtime_error);
        std::vector<int> calls;
        for (std::size_t i = 0; i < c.callsAfterTheThrow.size(); ++i)
            calls.push_back(receiver.connection.processIncoming(0.0, 0.0));
        EXPECT_EQ(calls, c.callsAfterTheThrow) << c.sent << " " << c.budget << " " << c.throwAt;
        EXPECT_EQ(receiver.order, numbersUpTo(c.sent));
    }
}

TEST(ExerciseConnBatch, TheRestOfADatagramFollowsAThrowANestedDrainAndTheBudget) {
    struct Case {
        int throwAt, nestAt, budget;
        int firstCall, nested, secondCall;
    };
    // One datagram of four PDUs.
    const Case cases[] = {
        {1, -1, 64, -1, -1, 2},  // thrown at the second: the next call takes the other two
        {3, -1, 64, -1, -1, 0},  // thrown at the last: nothing is left
        // Nested at the first: the nested drain takes the other three, the
        // outer one counts what it dispatched itself.
        {-1, 0, 64, 1, 3, 0},
        {-1, 2, 64, 3, 1, 0},
        {-1, -1, 1, 4, -1, 0},   // a budget of one datagram takes all of its PDUs
    };
    for (const Case& c : cases) {
        Exercise exercise;
        OrderedReceiver& receiver = exercise.receiver;
        ASSERT_EQ(receiver.status, OxExerciseConn::OxConnectionGood);
        receiver.throwAt = c.throwAt;
        receiver.nestAt = c.nestAt;
        receiver.connection.setIncomingBudget(c.budget);
        sendRawDatagram(exercise.port, numberedBundle(0, 4));
        ASSERT_TRUE(waitUntilReadable(receiver.socket.descriptor(), theQueueDeadline));
        if (c.throwAt >= 0) {
            EXPECT_THROW(receiver.connection.processIncoming(0.0, 0.0), std::runtime_error);
            EXPECT_EQ(receiver.order, numbersUpTo(c.throwAt + 1)) << c.throwAt;
        } else {
            EXPECT_EQ(receiver.connection.processIncoming(0.0, 0.0), c.firstCall) << c.nestAt;
        }
        EXPECT_EQ(receiver.connection.processIncoming(0.0, 0.0), c.secondCall) << c.throwAt << " " << c.nestAt;
        EXPECT_EQ(receiver.order, numbersUpTo(4)) << c.throwAt << " " << c.nestAt;
        EXPECT_EQ(receiver.nested, c.nested) << c.nestAt;
    }
}

}  // namespace
