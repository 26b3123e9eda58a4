// SPDX-License-Identifier: MIT
// The connection's transport against other processes on the machine: port
// sharing, bounded draining under a flood, the receive buffer and its drop
// count, sends the system refuses, own datagrams kept out of the receiving
// socket, and the numbers a connection accepts.
#include <tsDIS/exerciseConn.h>

#include "forkedChild.h"
#include "loopback.h"
#include "receiveQueue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

constexpr double theChildDeadline = 10.0;

// A plain socket bound to the port on the address, sharing it where the
// others allow; -1 when the kernel refuses.
int bindLikeAThief(const OxInetAddr& address, int port) {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(uint16_t(port));
    local.sin_addr.s_addr = htonl(address.hostOrder());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0) return fd;
    ::close(fd);
    return -1;
}

// A connection addressed to 127.0.0.1, keeping every kind-202 PDU.
struct UnicastReceiver {
    explicit UnicastReceiver(int port)
        : connection(port, OxInetAddr::loopback(), 1, 90, 91, &status, false, false) {
        connection.messageFactory()->addCreator(202, RawPdu::create);
        connection.addMessageCallback(202, +[](OxBaseMsg*, void* n) { ++*static_cast<int*>(n); }, &received);
    }
    bool waitFor(int count, double seconds = 2.0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (received < count && std::chrono::steady_clock::now() < end) connection.processIncoming(0.02, 0.0);
        return received >= count;
    }
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionBindFailed;
    OxExerciseConn connection;
    int received = 0;
};

TEST(ExerciseConnTransport, AnotherProcessCannotTakeAUnicastPort) {
    int port = freeUdpPort();
    UnicastReceiver receiver(port);
    ASSERT_EQ(receiver.status, OxExerciseConn::OxConnectionGood);
    // The child tries the any-address and the loopback address, sharing
    // allowed on its side; it exits 0 when both are refused.
    ForkedChild thief([port] {
        int any = bindLikeAThief(OxInetAddr(uint32_t(INADDR_ANY)), port);
        int loop = bindLikeAThief(OxInetAddr::loopback(), port);
        return any < 0 && loop < 0 ? 0 : 1;
    });
    ASSERT_TRUE(thief.started());
    EXPECT_EQ(thief.wait(theChildDeadline), 0);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(sendRawDatagramTo(OxInetAddr::loopback(), port, pduImage(40)));
    EXPECT_TRUE(receiver.waitFor(10));
    EXPECT_EQ(receiver.received, 10);
}

TEST(ExerciseConnTransport, AUnicastPortAlreadyTakenIsRefusedAndSaidSo) {
    int port = freeUdpPort();
    UnicastReceiver first(port);
    ASSERT_EQ(first.status, OxExerciseConn::OxConnectionGood);
    OutputCapture output;
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
    OxExerciseConn second(port, OxInetAddr::loopback(), 1, 1, 1, &status, false, false);
    EXPECT_EQ(status, OxExerciseConn::OxConnectionBindFailed);
    EXPECT_NE(output.warn.find("port " + std::to_string(port)), std::string::npos) << output.warn;
    // The traffic is the first connection's, whole.
    for (int i = 0; i < 5; ++i) sendRawDatagramTo(OxInetAddr::loopback(), port, pduImage(20));
    EXPECT_TRUE(first.waitFor(5));
}

TEST(ExerciseConnTransport, ALoopbackDestinationHearsOnlyTheLoopbackAddress) {
    int port = freeUdpPort();
    UnicastReceiver receiver(port);
    ASSERT_EQ(receiver.status, OxExerciseConn::OxConnectionGood);
    sendRawDatagramTo(OxInetAddr("127.0.0.2"), port, pduImage(20));  // another local address
    sendRawDatagramTo(OxInetAddr::loopback(), port, pduImage(24));
    EXPECT_TRUE(receiver.waitFor(1));
    receiver.connection.processIncoming(0.05, 0);
    EXPECT_EQ(receiver.received, 1);
}

TEST(ExerciseConnTransport, AGroupSocketHearsOnlyTheGroupItJoined) {
    int port = freeUdpPort();
    OxInetSocket group(port, OxInetAddr::defaultExerciseGroup());
    ASSERT_TRUE(group.valid());
    int all = 1;
    socklen_t size = sizeof all;
    ASSERT_EQ(getsockopt(group.descriptor(), IPPROTO_IP, IP_MULTICAST_ALL, &all, &size), 0);
    EXPECT_EQ(all, 0);
    // Sharing the group's port is the point: a second socket joins it too.
    OxInetSocket second(port, OxInetAddr::defaultExerciseGroup());
    EXPECT_TRUE(second.valid());
}

// The receive queue of the UDP socket on 127.0.0.1 and the port, from the
// kernel's table; -1 when there is none.
long loopbackQueueOf(int port) {
    std::ifstream table("/proc/net/udp");
    std::string line;
    char local[16];
    std::snprintf(local, sizeof local, "0100007F:%04X", unsigned(port));
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, address, remote, state, queues;
        fields >> slot >> address >> remote >> state >> queues;
        if (address == local) return std::stol(queues.substr(queues.find(':') + 1), nullptr, 16);
    }
    return -1;
}

TEST(ExerciseConnTransport, TheSendingSocketSitsOnLoopbackAndTakesNothingIn) {
    int port = freeUdpPort();
    OxInetSocket listener(port, OxInetAddr::defaultExerciseGroup());
    OxExerciseConn sender(port, 1, 1, 1, nullptr, false, false, false);
    Bytes pdu = pduImage(20);
    ASSERT_TRUE(sender.sendMessage(RawPdu(reinterpret_cast<const OxNetPduHeader*>(pdu.data()))));
    sockaddr_in source{};
    socklen_t size = sizeof source;
    unsigned char buffer[64];
    pollfd ready{listener.descriptor(), POLLIN, 0};
    ASSERT_EQ(::poll(&ready, 1, 2000), 1);
    ASSERT_GT(::recvfrom(listener.descriptor(), buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&source), &size),
              0);
    const int senderPort = ntohs(source.sin_port);
    EXPECT_EQ(ntohl(source.sin_addr.s_addr), OxInetAddr::loopback().hostOrder());
    ASSERT_EQ(loopbackQueueOf(senderPort), 0);  // bound on 127.0.0.1
    for (int i = 0; i < 50; ++i) sendRawDatagramTo(OxInetAddr::loopback(), senderPort, pduImage(200));
    EXPECT_EQ(loopbackQueueOf(senderPort), 0);
}

// All the datagrams are queued before the first call, on a socket the test
// holds, so that each call's count is exact.
TEST(ExerciseConnTransport, OneCallReadsAtMostItsBudget) {
    int port = freeUdpPort();
    OxInetSocket socket(port, OxInetAddr::defaultExerciseGroup());
    ASSERT_TRUE(socket.valid());
    OxExerciseConn connection(&socket, 1, 90, 91, nullptr);
    connection.messageFactory()->addCreator(202, RawPdu::create);
    connection.setIncomingBudget(30);
    const Bytes pdu = pduImage(20);
    ASSERT_TRUE(sendAllQueued(socket.descriptor(), 100, [&](int) {
        sendRawDatagram(port, pdu);
        return true;
    }));
    std::vector<int> calls;
    for (int i = 0; i < 5; ++i) calls.push_back(connection.processIncoming(0.1, 0));
    EXPECT_EQ(calls, (std::vector<int>{30, 30, 30, 10, 0}));
}

// Another process has queued more than one call takes, over several of the
// connection's batch reads: the call takes exactly its budget and leaves
// the rest for the next.
TEST(ExerciseConnTransport, AFloodDoesNotHoldACallPastItsBudget) {
    const int budget = 200, flood = 300;
    int port = freeUdpPort();
    OxInetSocket socket(port, OxInetAddr::defaultExerciseGroup());
    ASSERT_TRUE(socket.valid());
    OxExerciseConn connection(&socket, 1, 90, 91, nullptr);
    connection.messageFactory()->addCreator(202, RawPdu::create);
    connection.setIncomingBudget(budget);
    ProcessSignal firstSent, sendTheRest;
    ForkedChild flooder([port, &firstSent, &sendTheRest] {
        OxExerciseConn source(port, 1, 7, 7, nullptr, false, false, false);
        Bytes bytes = pduImage(64);
        RawPdu pdu(reinterpret_cast<const OxNetPduHeader*>(bytes.data()));
        bool sent = source.sendMessage(pdu);
        firstSent.send(sent ? 'r' : 'f');
        if (sendTheRest.await(theChildDeadline) != 'g') return 1;
        for (int i = 1; i < flood; ++i) sent = source.sendMessage(pdu) && sent;
        return sent ? 0 : 1;
    });
    ASSERT_EQ(firstSent.await(theChildDeadline), 'r');
    // Every datagram of the flood takes the room the first one takes.
    const long room = firstDatagramRoom(socket.descriptor(), theChildDeadline);
    ASSERT_GT(room, 0);
    ASSERT_GT(connection.receiveBufferSize(), flood * room);
    sendTheRest.send('g');
    ASSERT_EQ(flooder.wait(theChildDeadline), 0);
    ASSERT_TRUE(waitUntilQueued(socket.descriptor(), flood * room, theChildDeadline))
        << queuedBytes(socket.descriptor()) << " of " << flood * room;
    EXPECT_EQ(connection.processIncoming(0, 0), budget);
    EXPECT_EQ(connection.processIncoming(0, 0), flood - budget);
    EXPECT_EQ(connection.processIncoming(0, 0), 0);
    EXPECT_EQ(connection.droppedCount(), 0);
}

TEST(ExerciseConnTransport, ABurstOfLargestPdusArrivesWhole) {
    int port = freeUdpPort();
    LoopbackReceiver receiver(port);
    ASSERT_GE(receiver.connection.receiveBufferSize(), OxInetSocket::DefaultReceiveBufferSize);
    OxExerciseConn sender(port, 1, 1, 1, nullptr, false, false, false);
    const int largest = 65507;  // the most a UDP datagram carries over IPv4
    Bytes bytes = pduImage(largest);
    RawPdu pdu(reinterpret_cast<const OxNetPduHeader*>(bytes.data()));
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(sender.sendMessage(pdu));
    EXPECT_TRUE(receiver.waitFor(100));
    EXPECT_EQ(receiver.received.size(), 100u);
    EXPECT_EQ(receiver.connection.droppedCount(), 0);
    EXPECT_EQ(receiver.received.back(), bytes);
}

// A PDU past the largest UDP datagram is within its 16-bit length field but
// cannot go out: the send says so, once and then at each power of two of
// the count, and counts every one; the connection sends on as before.
TEST(ExerciseConnTransport, ASendTheSystemRefusesIsSaidAndCounted) {
    int port = freeUdpPort();
    LoopbackReceiver receiver(port);
    OxExerciseConn sender(port, 1, 1, 1, nullptr, false, false, false);
    Bytes tooLarge = pduImage(65535);
    RawPdu refused(reinterpret_cast<const OxNetPduHeader*>(tooLarge.data()));
    OutputCapture output;
    EXPECT_FALSE(sender.sendMessage(refused));
    EXPECT_EQ(sender.sendFailureCount(), 1);
    const std::string first = "Exercise connection on port " + std::to_string(port) +
                              ": a PDU of 65535 bytes was not sent: " + std::strerror(EMSGSIZE) + ".\n";
    EXPECT_EQ(output.warn, first);
    for (int i = 1; i < 100; ++i) EXPECT_FALSE(sender.sendMessage(refused));
    EXPECT_EQ(sender.sendFailureCount(), 100);
    std::vector<std::string> lines;
    std::istringstream said(output.warn);
    for (std::string line; std::getline(said, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 7u) << output.warn;  // failures 1, 2, 4, ... 64
    EXPECT_NE(lines.back().find("(64 sends failed so far, 32 since the last report)"), std::string::npos)
        << lines.back();
    Bytes small = pduImage(20);
    EXPECT_TRUE(sender.sendMessage(RawPdu(reinterpret_cast<const OxNetPduHeader*>(small.data()))));
    ASSERT_TRUE(receiver.waitFor(1));
    EXPECT_EQ(receiver.received, std::vector<Bytes>{small});
    EXPECT_EQ(sender.sendFailureCount(), 100);
}

// Drains until a call finds nothing more, within a bounded number of calls.
// A call waits for more only briefly: what is sent must have reached the
// socket by the time the drain starts.
void drainDry(LoopbackReceiver& receiver) {
    for (int call = 0; call < 1000 && receiver.connection.processIncoming(0.05, 0) > 0; ++call) {
    }
}

TEST(ExerciseConnTransport, WhatTheKernelDroppedIsCounted) {
    int port = freeUdpPort();
    OxInetSocket socket(port, OxInetAddr::defaultExerciseGroup());
    ASSERT_TRUE(socket.valid());
    LoopbackReceiver receiver(&socket);
    receiver.connection.setReceiveBufferSize(1);  // the kernel's least: one large datagram
    OxExerciseConn sender(port, 1, 1, 1, nullptr, false, false, false);
    Bytes large = pduImage(60000);
    RawPdu pdu(reinterpret_cast<const OxNetPduHeader*>(large.data()));
    const long sent = 20;
    // Each has reached the socket, kept or dropped, before the drain: a
    // datagram still on its way under load would be kept after it.
    ASSERT_TRUE(sendAllArrived(socket.descriptor(), int(sent), [&](int) { return sender.sendMessage(pdu); }));
    drainDry(receiver);
    const long kept = long(receiver.received.size());
    EXPECT_LT(kept, sent);
    // The count comes with the next datagram that gets through.
    Bytes small = pduImage(20);
    sender.sendMessage(RawPdu(reinterpret_cast<const OxNetPduHeader*>(small.data())));
    ASSERT_TRUE(receiver.waitFor(std::size_t(kept + 1)));
    EXPECT_EQ(receiver.received.back(), small);
    EXPECT_EQ(receiver.connection.droppedCount(), sent - kept);
}

TEST(ExerciseConnTransport, TheDropCountArrivesWithTheDatagramThatCarriesIt) {
    int port = freeUdpPort();
    OxInetSocket socket(port, OxInetAddr::defaultExerciseGroup());
    ASSERT_TRUE(socket.valid());
    LoopbackReceiver receiver(&socket);
    receiver.connection.setReceiveBufferSize(1);  // the kernel's least: one large datagram
    OxExerciseConn sender(port, 1, 1, 1, nullptr, false, false, false);
    Bytes small = pduImage(20), large = pduImage(60000);
    // While the large datagram is dispatched, the small one is sent and a
    // nested drain reads it into the header the large one was read into.
    // Only the small one carries the kernel's count, which must be there
    // when it is dispatched, before any drain ends and asks the kernel.
    // Each drain starts once what it is to read has reached the socket.
    struct Scene {
        OxExerciseConn* connection;
        OxExerciseConn* sender;
        const Bytes* small;
        int fd;
        std::vector<long> counts;
    } scene{&receiver.connection, &sender, &small, socket.descriptor(), {}};
    receiver.connection.addMessageCallback(
        202, +[](OxBaseMsg* message, void* s) {
            auto* scene = static_cast<Scene*>(s);
            scene->counts.push_back(scene->connection->droppedCount());
            if (message->length() != int(scene->small->size())) {
                ASSERT_TRUE(
                    scene->sender->sendMessage(RawPdu(reinterpret_cast<const OxNetPduHeader*>(scene->small->data()))));
                ASSERT_TRUE(waitUntilReadable(scene->fd, theQueueDeadline));
                scene->connection->processIncoming(0.0, 0.0);
            }
        },
        &scene);
    RawPdu pdu(reinterpret_cast<const OxNetPduHeader*>(large.data()));
    const long sent = 20;
    ASSERT_TRUE(sendAllArrived(socket.descriptor(), int(sent), [&](int) { return sender.sendMessage(pdu); }));
    receiver.connection.processIncoming(0.0, 0.0);
    ASSERT_EQ(receiver.received.size(), 2u);  // the large one the buffer took, and the small one
    EXPECT_EQ(scene.counts, (std::vector<long>{0, sent - 1}));
}

TEST(ExerciseConnTransport, ABurstThatEndsTheTrafficStillShowsItsLoss) {
    int port = freeUdpPort();
    OxInetSocket socket(port, OxInetAddr::defaultExerciseGroup());
    ASSERT_TRUE(socket.valid());
    LoopbackReceiver receiver(&socket);
    receiver.connection.setReceiveBufferSize(1);
    OxExerciseConn sender(port, 1, 1, 1, nullptr, false, false, false);
    Bytes large = pduImage(65000);
    RawPdu pdu(reinterpret_cast<const OxNetPduHeader*>(large.data()));
    const long sent = 300;
    // The receiver pauses until the whole burst has reached the socket,
    // kept or dropped; nothing follows it, and the drain finds all there is.
    ASSERT_TRUE(sendAllArrived(socket.descriptor(), int(sent), [&](int) { return sender.sendMessage(pdu); }));
    drainDry(receiver);
    EXPECT_GT(receiver.connection.droppedCount(), 0);
    EXPECT_EQ(long(receiver.received.size()) + receiver.connection.droppedCount(), sent);
}

TEST(ExerciseConnTransport, OwnDatagramsNeverReachTheReceivingSocketAndAreNoLoss) {
    int port = freeUdpPort();
    UnicastReceiver receiver(port);
    ASSERT_EQ(receiver.status, OxExerciseConn::OxConnectionGood);
    receiver.connection.setReceiveBufferSize(1);  // every drain asks the kernel for its count
    Bytes own = pduImage(200);
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(receiver.connection.sendMessage(RawPdu(reinterpret_cast<const OxNetPduHeader*>(own.data()))));
    EXPECT_EQ(loopbackQueueOf(port), 0);
    ASSERT_TRUE(sendRawDatagramTo(OxInetAddr::loopback(), port, pduImage(20)));
    // The socket looked at is the one that receives.
    EXPECT_TRUE(pollUntil([port] { return loopbackQueueOf(port) > 0; }, theQueueDeadline)) << loopbackQueueOf(port);
    EXPECT_TRUE(receiver.waitFor(1));
    receiver.connection.processIncoming(0.05, 0);
    EXPECT_EQ(receiver.received, 1);
    EXPECT_EQ(receiver.connection.droppedCount(), 0);
}

TEST(ExerciseConnTransport, OnTheGroupOwnDatagramsAreNoLossEither) {
    int port = freeUdpPort();
    LoopbackReceiver both(port);
    LoopbackReceiver other(port);
    both.connection.setReceiveBufferSize(1);
    Bytes own = pduImage(200);
    RawPdu pdu(reinterpret_cast<const OxNetPduHeader*>(own.data()));
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(both.connection.sendMessage(pdu));
    ASSERT_TRUE(other.waitFor(20));
    ASSERT_TRUE(other.connection.sendMessage(pdu));
    ASSERT_TRUE(both.waitFor(1));
    drainDry(both);
    EXPECT_EQ(both.received.size(), 1u);
    EXPECT_EQ(both.connection.droppedCount(), 0);
}

TEST(ExerciseConnTransport, NumbersTheWireCannotCarryAreRefused) {
    struct Case {
        int exercise, site, application;
        OxExerciseConn::InitializationStatus expected;
    };
    const Case cases[] = {
        {300, 1, 1, OxExerciseConn::OxConnectionBadNumber},   {-1, 1, 1, OxExerciseConn::OxConnectionBadNumber},
        {1, 65536, 1, OxExerciseConn::OxConnectionBadNumber}, {1, -1, 1, OxExerciseConn::OxConnectionBadNumber},
        {1, 1, 70000, OxExerciseConn::OxConnectionBadNumber}, {255, 65535, 65535, OxExerciseConn::OxConnectionGood},
        {0, 0, 0, OxExerciseConn::OxConnectionGood},
    };
    for (const Case& c : cases) {
        int port = freeUdpPort();
        OutputCapture output;
        const int socketsBefore = openSocketCount();
        OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionSocketFailed;
        OxExerciseConn connection(port, OxInetAddr::loopback(), c.exercise, c.site, c.application, &status, false,
                                  false);
        EXPECT_EQ(status, c.expected) << c.exercise << " " << c.site << " " << c.application;
        EXPECT_EQ(connection.initializationStatus(), c.expected);
        EXPECT_EQ(connection.port(), port);  // the port given, up or not
        if (c.expected == OxExerciseConn::OxConnectionBadNumber) {
            EXPECT_EQ(openSocketCount(), socketsBefore);  // no socket was opened
            EXPECT_FALSE(output.warn.empty());
        } else {
            EXPECT_EQ(connection.exerciseId(), c.exercise);
        }
    }
    OutputCapture output;
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
    OxExerciseConn grouped(freeUdpPort(), 300, 1, 1, &status, false, false, false);
    EXPECT_EQ(status, OxExerciseConn::OxConnectionBadNumber);
}

TEST(ExerciseConnTransport, AnInfiniteWaitLastsUntilADatagramComes) {
    int port = freeUdpPort();
    ProcessSignal ready;
    ForkedChild waiter([port, &ready] {
        LoopbackReceiver receiver(port);
        ready.send(receiver.status == OxExerciseConn::OxConnectionGood ? 'r' : 'f');
        int got = receiver.connection.processIncoming(INFINITY, 0);
        return got == 1 ? 0 : 1;
    });
    ASSERT_EQ(ready.await(theChildDeadline), 'r');
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the child is waiting by now
    sendRawDatagram(port, pduImage(20));
    EXPECT_EQ(waiter.wait(theChildDeadline), 0);
}

TEST(ExerciseConnTransport, NoWaitForAWaitThatIsNotANumber) {
    LoopbackReceiver receiver(freeUdpPort());
    EXPECT_EQ(receiver.connection.processIncoming(NAN, 0), 0);
    EXPECT_EQ(receiver.connection.processIncoming(-INFINITY, 0), 0);
}

}  // namespace
