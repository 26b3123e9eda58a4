// SPDX-License-Identifier: MIT
#include <tsDIS/exerciseConn.h>

#include "loopback.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A PDU of the given kind and length with a recognisable body.
class TestPdu : public OxPdu {
public:
    TestPdu(int kind, int length) : myKind(kind) {
        initPdu(length, nullptr);
        for (int i = OxNetPduHeader::Size; i < length; ++i) packet()[i] = uint8_t(i);
    }
    int internalGetPduKind() const override { return myKind; }
private:
    int myKind;
};

TEST(ExerciseConn, TwoConnectionsExchangeAPdu) {
    int port = freeUdpPort();
    LoopbackReceiver receiver(port);
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionBindFailed;
    OxExerciseConn sender(port, 1, 5, 6, &status, false, false, false);
    ASSERT_EQ(status, OxExerciseConn::OxConnectionGood);
    ASSERT_EQ(receiver.status, OxExerciseConn::OxConnectionGood);
    EXPECT_EQ(sender.localSimulationAddress().siteId(), 5);
    EXPECT_EQ(sender.localSimulationAddress().applicationId(), 6);

    TestPdu pdu(202, 40);
    ASSERT_TRUE(sender.sendMessage(pdu));
    ASSERT_TRUE(receiver.waitFor(1));
    EXPECT_EQ(receiver.received[0], bytesOf(pdu));
}

TEST(ExerciseConn, OutgoingPdusCarryTheConnectionsExercise) {
    int port = freeUdpPort();
    LoopbackReceiver receiver(port, 7);
    OxExerciseConn sender(port, 7, 1, 1, nullptr, false, false, false);
    TestPdu pdu(202, 20);
    pdu.setExerciseId(1);
    sender.sendMessage(pdu);
    ASSERT_TRUE(receiver.waitFor(1));
    EXPECT_EQ(receiver.received[0][1], 7);
    EXPECT_EQ(pdu.exerciseId(), 1);  // the caller's message is untouched
}

TEST(ExerciseConn, AConnectionDoesNotHearItself) {
    int port = freeUdpPort();
    LoopbackReceiver both(port);
    LoopbackReceiver other(port);
    TestPdu pdu(202, 20);
    both.connection.sendMessage(pdu);
    ASSERT_TRUE(other.waitFor(1));
    both.drainFor(0.1);
    EXPECT_TRUE(both.received.empty());
}

TEST(ExerciseConn, MalformedDatagramsAreDroppedAndCounted) {
    int port = freeUdpPort();
    LoopbackReceiver receiver(port);
    TestPdu good(202, 24);
    Bytes tooShort(11, 0);
    Bytes lengthTooLarge = bytesOf(good);
    lengthTooLarge[9] = 25;
    Bytes lengthTooSmall = bytesOf(good);
    lengthTooSmall[9] = 11;
    for (const Bytes& bad : {tooShort, lengthTooLarge, lengthTooSmall}) sendRawDatagram(port, bad);
    sendRawDatagram(port, bytesOf(good));
    ASSERT_TRUE(receiver.waitFor(1));
    receiver.drainFor(0.05);
    EXPECT_EQ(receiver.received.size(), 1u);
    EXPECT_EQ(receiver.received[0], bytesOf(good));
    EXPECT_EQ(receiver.connection.malformedCount(), 3);
}

TEST(ExerciseConn, AShorterLengthFieldTrimsTheDatagram) {
    int port = freeUdpPort();
    LoopbackReceiver receiver(port);
    TestPdu pdu(202, 30);
    Bytes wire = bytesOf(pdu);
    wire[9] = 20;  // the PDU is the first 20 bytes of the datagram
    sendRawDatagram(port, wire);
    ASSERT_TRUE(receiver.waitFor(1));
    EXPECT_EQ(receiver.received[0], slice(wire, 0, 20));
    // The ten bytes after it cannot begin a PDU.
    EXPECT_EQ(receiver.connection.malformedCount(), 1);
}

TEST(ExerciseConn, OtherExercisesAndKindsWithoutCreatorAreDropped) {
    int port = freeUdpPort();
    LoopbackReceiver receiver(port, 3);
    TestPdu otherExercise(202, 20);
    otherExercise.setExerciseId(4);
    sendRawDatagram(port, bytesOf(otherExercise));
    TestPdu otherKind(1, 20);
    otherKind.setExerciseId(3);
    sendRawDatagram(port, bytesOf(otherKind));
    TestPdu good(202, 20);
    good.setExerciseId(3);
    sendRawDatagram(port, bytesOf(good));
    ASSERT_TRUE(receiver.waitFor(1));
    receiver.drainFor(0.05);
    EXPECT_EQ(receiver.received.size(), 1u);
    EXPECT_EQ(receiver.connection.otherExerciseCount(), 1);
    EXPECT_EQ(receiver.connection.unhandledCount(), 1);  // the kind without a creator
}

TEST(ExerciseConn, SoundPdusThatNoCreatorBuildsAreCounted) {
    OxExerciseConn connection(0, 1, 1, 1, nullptr, false, false, false);
    connection.messageFactory()->addCreator(
        202, +[](OxNetPduHeader*, OxBufferPlaceHolder*, OxPduFactory*) -> OxBaseMsg* { return nullptr; });
    TestPdu refused(202, 20), noCreator(7, 20);
    EXPECT_FALSE(connection.processDatagram(refused.packet(), refused.length()));
    EXPECT_FALSE(connection.processDatagram(noCreator.packet(), noCreator.length()));
    EXPECT_FALSE(connection.processDatagram(noCreator.packet(), 11));  // malformed: counted there
    EXPECT_EQ(connection.unhandledCount(), 2);
    EXPECT_EQ(connection.malformedCount(), 1);
}

TEST(ExerciseConn, ASecondProcessOnThePortHearsTheExercise) {
    int port = freeUdpPort();
    int ready[2], result[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(result), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LoopbackReceiver receiver(port);
        char go = receiver.status == OxExerciseConn::OxConnectionGood ? 'r' : 'f';
        (void)!write(ready[1], &go, 1);
        bool got = receiver.waitFor(1, 3.0);
        if (got) (void)!write(result[1], receiver.received[0].data(), receiver.received[0].size());
        _exit(got ? 0 : 1);
    }
    LoopbackReceiver local(port);
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    ASSERT_EQ(go, 'r');
    OxExerciseConn sender(port, 1, 2, 2, nullptr, false, false, false);
    TestPdu pdu(202, 48);
    sender.sendMessage(pdu);
    ASSERT_TRUE(local.waitFor(1));
    int childStatus = 0;
    waitpid(child, &childStatus, 0);
    ASSERT_TRUE(WIFEXITED(childStatus));
    EXPECT_EQ(WEXITSTATUS(childStatus), 0);
    Bytes fromChild(64);
    ssize_t n = read(result[0], fromChild.data(), fromChild.size());
    fromChild.resize(n > 0 ? std::size_t(n) : 0);
    EXPECT_EQ(fromChild, bytesOf(pdu));
    EXPECT_EQ(local.received[0], bytesOf(pdu));
}

struct CallLog {
    OxExerciseConn* connection;
    std::string calls;
};

void callA(OxBaseMsg*, void* data);
void callB(OxBaseMsg*, void* data) { static_cast<CallLog*>(data)->calls += "b"; }
void callC(OxBaseMsg*, void* data) { static_cast<CallLog*>(data)->calls += "c"; }
// Removes itself and the registration after it, in the middle of a dispatch.
void callA(OxBaseMsg*, void* data) {
    auto* log = static_cast<CallLog*>(data);
    log->calls += "a";
    log->connection->removeMessageCallback(202, callA, data);
    log->connection->removeMessageCallback(202, callB, data);
}

TEST(ExerciseConn, CallbacksRunInOrderAndMayBeRemovedDuringADispatch) {
    OxExerciseConn connection(freeUdpPort(), 1, 1, 1, nullptr, false, false, false);
    connection.messageFactory()->addCreator(202, RawPdu::create);
    CallLog log{&connection, ""};
    CallLog other{&connection, ""};
    connection.addMessageCallback(202, callC, &other);
    connection.addMessageCallback(202, callA, &log);
    connection.addMessageCallback(202, callB, &log);
    connection.addMessageCallback(202, callC, &log);
    TestPdu pdu(202, 20);
    EXPECT_TRUE(connection.processDatagram(pdu.packet(), pdu.length()));
    EXPECT_TRUE(connection.processDatagram(pdu.packet(), pdu.length()));
    EXPECT_EQ(log.calls, "acc");
    EXPECT_EQ(other.calls, "cc");  // same callback, other user data: kept
    connection.removeMessageCallback(202, callC, &other);
    connection.removeMessageCallback(202, callC, &log);
    EXPECT_TRUE(connection.processDatagram(pdu.packet(), pdu.length()));
    EXPECT_EQ(log.calls + other.calls, "acccc");
    EXPECT_FALSE(connection.processDatagram(pdu.packet(), 11));
}

// A callback that reads the byte after the received message's record.
void readPastTheMessage(OxBaseMsg* message, void*) {
    volatile unsigned char after = message->packet()[message->length()];
    (void)after;
}

#if defined(LOOKOUT_PLAIN_HEAP)
constexpr bool thePlainHeap = true;
#else
constexpr bool thePlainHeap = false;
#endif

// A connection that makes each record it is handed in its own storage and
// gives it to the callback.
class StorageReceiver {
public:
    StorageReceiver(OxMessageCallback callback, void* userData)
        : myConnection(0, 1, 1, 1, nullptr, false, false, false) {
        myConnection.messageFactory()->addCreator(202, RawPdu::createInHolder);
        myConnection.addMessageCallback(202, callback, userData);
    }
    bool receive(int length) {
        TestPdu pdu(202, length);
        return myConnection.processDatagram(pdu.packet(), pdu.length());
    }

private:
    OxExerciseConn myConnection;
};

// The connection reuses one storage for the bytes of its messages; under
// the address sanitizer only the record's bytes are open while its message
// lives (on the plain heap each message has exactly its record's bytes), or
// a creator or accessor that reads past a received record would go unseen
// by the tests and the fuzz target.
TEST(ExerciseConnDeathTest, UnderTheAddressSanitizerAReadPastAReceivedRecordIsSeen) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only the address sanitizer sees the read";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(StorageReceiver(readPastTheMessage, nullptr).receive(40),
                 thePlainHeap ? "heap-buffer-overflow" : "use-after-poison");
}

// A callback that keeps where the received message's bytes are.
void keepTheBytes(OxBaseMsg* message, void* kept) {
    *static_cast<const unsigned char**>(kept) = message->packet();
}

// The same storage once the message is gone, until the next message opens it.
TEST(ExerciseConnDeathTest, UnderTheAddressSanitizerAUseOfAReceivedRecordAfterItsMessageIsSeen) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only the address sanitizer sees the read";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            const unsigned char* bytes = nullptr;
            StorageReceiver receiver(keepTheBytes, &bytes);
            receiver.receive(40);
            std::printf("%d\n", *static_cast<const volatile unsigned char*>(bytes));
        },
        thePlainHeap ? "heap-use-after-free" : "use-after-poison");
}

// A callback that grows the received message and fills what it added.
void growTheMessage(OxBaseMsg* message, void* grown) {
    const int length = message->length();
    if (!message->changeSize(length + 100)) return;
    for (int i = length; i < length + 100; ++i) message->packet()[i] = uint8_t(i);
    int sum = 0;
    for (int i = 0; i < message->length(); ++i) sum += message->packet()[i];
    *static_cast<int*>(grown) = sum > 0 ? message->length() : -1;
}

// Growing a received message is sound in every build: beyond what its
// storage opens for it, the message moves to storage of its own.
TEST(ExerciseConn, AReceivedMessageMayGrowInItsCallback) {
    int grown = 0;
    StorageReceiver receiver(growTheMessage, &grown);
    for (int round = 0; round < 3; ++round) {
        grown = 0;
        EXPECT_TRUE(receiver.receive(40));
        EXPECT_EQ(grown, 140);
    }
}

TEST(ExerciseConn, APortThatCannotBeBoundIsReported) {
    int port = freeUdpPort();
    int blocker = bindPortExclusively(port);
    ASSERT_GE(blocker, 0);
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
    OxExerciseConn blocked(port, 1, 1, 1, &status, false, false, false);
    EXPECT_EQ(status, OxExerciseConn::OxConnectionBindFailed);
    TestPdu pdu(202, 20);
    EXPECT_FALSE(blocked.sendMessage(pdu));
    EXPECT_EQ(blocked.processIncoming(0, 0), 0);
    ::close(blocker);

    OxExerciseConn::InitializationStatus badPort = OxExerciseConn::OxConnectionGood;
    OxExerciseConn invalid(70000, 1, 1, 1, &badPort, false, false, false);
    EXPECT_EQ(badPort, OxExerciseConn::OxConnectionBadAddress);
}

TEST(ExerciseConn, AddressAndSocketForms) {
    int port = freeUdpPort();
    OxInetSocket socket(port, OxInetAddr::defaultExerciseGroup());
    ASSERT_TRUE(socket.valid());
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionBindFailed;
    OxExerciseConn onSocket(&socket, 1, 3, 4, &status);
    EXPECT_EQ(status, OxExerciseConn::OxConnectionGood);
    onSocket.messageFactory()->addCreator(202, RawPdu::create);
    int heard = 0;
    onSocket.addMessageCallback(202, +[](OxBaseMsg*, void* n) { ++*static_cast<int*>(n); }, &heard);

    OxExerciseConn addressed(port, OxInetAddr("239.255.20.2"), 1, 5, 6, &status, false, false);
    EXPECT_EQ(status, OxExerciseConn::OxConnectionGood);
    TestPdu pdu(202, 20);
    EXPECT_TRUE(addressed.sendMessage(pdu));
    for (int i = 0; i < 100 && heard == 0; ++i) onSocket.processIncoming(0.02, 0);
    EXPECT_EQ(heard, 1);
}

// What one thread's drain hears: the peer's PDUs, told by their length,
// and any other.
struct Heard {
    static constexpr int PeerLength = 40;
    std::atomic<long> fromPeer{0};
    std::atomic<long> others{0};
};
void countHeard(OxBaseMsg* message, void* heard) {
    auto* counts = static_cast<Heard*>(heard);
    ++(message->length() == Heard::PeerLength ? counts->fromPeer : counts->others);
}

// A DIS application commonly sends from one thread and drains on another.
// Here one thread sends on a connection while another drains it of what a
// peer sends; neither side lets more than a window of PDUs wait in the
// other's queue, so that none is lost on the way and every count is exact.
TEST(ExerciseConn, OneThreadSendsWhileAnotherDrains) {
    constexpr long toPeer = 3000, fromPeer = 600, window = 32;
    const int port = freeUdpPort();
    LoopbackReceiver peer(port, 1, 202, 7, 7);
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionBindFailed;
    OxExerciseConn shared(port, 1, 5, 5, &status, false, false, false);
    ASSERT_EQ(status, OxExerciseConn::OxConnectionGood);
    ASSERT_EQ(peer.status, OxExerciseConn::OxConnectionGood);
    shared.messageFactory()->addCreator(202, RawPdu::createInHolder);
    Heard heard;
    shared.addMessageCallback(202, countHeard, &heard);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto inTime = [deadline] { return std::chrono::steady_clock::now() < deadline; };
    std::atomic<long> sent{0}, heardByPeer{0};
    std::thread sender([&] {
        TestPdu pdu(202, 24);
        while (sent < toPeer && inTime()) {
            if (sent - heardByPeer >= window) {
                std::this_thread::yield();
                continue;
            }
            if (!shared.sendMessage(pdu)) break;
            ++sent;
        }
    });
    std::thread drainer([&] {
        while (heard.fromPeer < fromPeer && inTime()) shared.processIncoming(0.01, 0.0);
    });
    TestPdu pdu(202, Heard::PeerLength);
    long peerSent = 0;
    while ((heardByPeer < toPeer || heard.fromPeer < fromPeer) && inTime()) {
        if (peerSent < fromPeer && peerSent - heard.fromPeer < window) {
            if (!peer.connection.sendMessage(pdu)) break;
            ++peerSent;
        }
        peer.connection.processIncoming(peerSent < fromPeer ? 0.0 : 0.01, 0.0);
        heardByPeer = long(peer.received.size());
    }
    sender.join();
    drainer.join();

    EXPECT_EQ(sent, toPeer);
    EXPECT_EQ(peerSent, fromPeer);
    EXPECT_EQ(heardByPeer, toPeer);
    EXPECT_EQ(heard.fromPeer, fromPeer);
    EXPECT_EQ(heard.others, 0) << "the connection heard its own PDUs";
    EXPECT_EQ(shared.sendFailureCount(), 0);
    EXPECT_EQ(shared.droppedCount(), 0) << "its own PDUs, dropped by its filter, were taken for lost ones";
    EXPECT_EQ(peer.connection.droppedCount(), 0);
}

}  // namespace
