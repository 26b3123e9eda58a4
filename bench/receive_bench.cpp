// SPDX-License-Identifier: MIT
// The receive path against baselines of equal work in the same run.
//   build/bench/receive_bench --benchmark_repetitions=9
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
// - ConnectionDrain vs RecvmmsgLoop, bursts of 1 to 4096: a burst of kind-202
//   PDUs queued on a group socket while the timing is paused, then drained.
//   Both read with recvmmsg in batches of 64 into 64 KiB slots with the
//   source address and the drop count, skip the own sending port, walk the
//   PDUs of each datagram, check each one's DIS header (length field,
//   exercise), and hand each PDU to a callback
//   that is not inlined as a message of its own, whose bytes are a copy in
//   reused storage. The loop makes that message as a hand-written receiver
//   knows it: on its stack, of the one type it expects. The connection does
//   it as its receive path does: a message object from its factory's
//   creator for the kind (recycled memory) and its callback table; beyond
//   that it asks the kernel for the socket's drop count each time the
//   datagrams read could have filled a quarter of its buffer (a few times in
//   a burst of 4096).
// - DrainSideBySide, bursts of 1 to 4096 datagrams of one PDU, and of 1 to
//   1024 datagrams of four PDUs each: the same two receivers in the group
//   on one port, so that each burst reaches both; every iteration drains
//   both, each first in turn, and times each drain on its own. The timings
//   of a pair come from the same moment of the run, which the pair above
//   cannot promise on a machine whose speed drifts; "ratio" is the
//   connection's time over the loop's, and "connection ns" and "loop ns"
//   are each side's time per datagram.
// - ConnectionFlood vs RecvmmsgFlood: the same two receivers draining while
//   three or six sender threads, each with a socket like a connection's
//   sending one, put 200,000 PDUs each on the group as fast as they can;
//   "lost%" is the share that did not arrive.
#include <lookoutcontrol/view/absoluteVcPdu.h>

#include "groupSender.h"
#include "inTurns.h"
#include "loopback.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

constexpr int theExercise = 1;

// Queues a burst for the receiving socket, outside the timing.
void queueBurst(benchmark::State& state, OxExerciseConn& sender, const OxBaseMsg& message, int count) {
    state.PauseTiming();
    for (int i = 0; i < count; ++i) sender.sendMessage(message);
    state.ResumeTiming();
}

// The callback both receivers hand each PDU to.
void countPdu(OxBaseMsg* message, void* count) {
    benchmark::DoNotOptimize(message->packet()[0]);
    ++*static_cast<long*>(count);
}

// A receiving connection that keeps each kind-202 PDU's bytes in the storage
// it offers and counts them.
struct ConnectionReceiver {
    explicit ConnectionReceiver(int port) : connection(port, theExercise, 1, 1, nullptr, false, false, false) {
        connection.messageFactory()->addCreator(202, RawPdu::createInHolder);
        connection.addMessageCallback(202, countPdu, &received);
    }
    // Drains what is waiting, up to the connection's budget.
    [[gnu::noinline]] void drain() { connection.processIncoming(0.0, 1.0); }
    OxExerciseConn connection;
    long received = 0;
};

// The same work written out: recvmmsg in batches of 64 (setting again the
// sizes of the headers the last call filled, as the connection does), the
// drop count of the batch's last datagram, the own-port and DIS header
// checks, and a message of each PDU, its bytes copied into the loop's
// storage, handed to a callback.
struct RecvmmsgReceiver {
    static constexpr int Batch = 64, Slot = 65536;
    explicit RecvmmsgReceiver(int port, uint16_t ownPort = 0)
        : socket(port, OxInetAddr::defaultExerciseGroup()), ownPort(ownPort), slots(std::size_t(Batch) * Slot),
          storage(Slot) {
        for (int i = 0; i < Batch; ++i) {
            vectors[i] = {&slots[std::size_t(i) * Slot], Slot};
            headers[i].msg_hdr = msghdr{};
            headers[i].msg_hdr.msg_name = &sources[i];
            headers[i].msg_hdr.msg_iov = &vectors[i];
            headers[i].msg_hdr.msg_iovlen = 1;
            headers[i].msg_hdr.msg_control = controls[i];
            headers[i].msg_hdr.msg_namelen = sizeof sources[i];
            headers[i].msg_hdr.msg_controllen = sizeof controls[i];
        }
        benchmark::DoNotOptimize(callback);
    }
    // Not inlined, as the connection's drain is a call too.
    [[gnu::noinline]] void drain() {
        for (long taken = 0; taken < OxExerciseConn::DefaultIncomingBudget;) {
            // Only the headers the last call filled have sizes to set again.
            for (int i = 0; i < filled; ++i) {
                headers[i].msg_hdr.msg_namelen = sizeof sources[i];
                headers[i].msg_hdr.msg_controllen = sizeof controls[i];
            }
            int n = ::recvmmsg(socket.descriptor(), headers, Batch, MSG_DONTWAIT, nullptr);
            filled = n > 0 ? n : 0;
            if (n <= 0) return;
            taken += n;
            msghdr& last = headers[n - 1].msg_hdr;
            for (cmsghdr* c = CMSG_FIRSTHDR(&last); c; c = CMSG_NXTHDR(&last, c))
                if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SO_RXQ_OVFL) std::memcpy(&dropped, CMSG_DATA(c), 4);
            for (int i = 0; i < n; ++i) {
                if (ntohs(sources[i].sin_port) == ownPort) continue;
                const unsigned char* datagram = &slots[std::size_t(i) * Slot];
                const int count = int(headers[i].msg_len);
                // Every PDU of the datagram, one after another.
                for (int at = 0, length = 0; at < count; at += length) {
                    const unsigned char* bytes = datagram + at;
                    length = OxPduFactory::soundLength(bytes, count - at);
                    if (length == 0) break;
                    if (bytes[1] != theExercise) continue;
                    OxBufferPlaceHolder holder(storage.data(), Slot);
                    RawPdu message(reinterpret_cast<const OxNetPduHeader*>(bytes), &holder);
                    callback(&message, &received);
                }
            }
            if (n < Batch) return;
        }
    }
    OxInetSocket socket;
    uint16_t ownPort;
    std::vector<unsigned char> slots, storage;
    mmsghdr headers[Batch];
    iovec vectors[Batch];
    sockaddr_in sources[Batch];
    alignas(cmsghdr) unsigned char controls[Batch][CMSG_SPACE(sizeof(uint32_t))];
    OxMessageCallback callback = countPdu;
    uint32_t dropped = 0;
    int filled = 0;
    long received = 0;
};

template <class Receiver>
void BM_Drain(benchmark::State& state) {
    const int burst = int(state.range(0));
    int port = freeUdpPort();
    Receiver receiver(port);
    OxExerciseConn sender(port, theExercise, 2, 2, nullptr, false, false, false);
    OxAbsoluteVCPdu message;
    for (auto _ : state) {
        queueBurst(state, sender, message, burst);
        receiver.drain();
    }
    state.SetItemsProcessed(long(state.iterations()) * burst);
    state.counters["lost"] = double(long(state.iterations()) * burst - receiver.received);
}
void BM_ConnectionDrain(benchmark::State& state) { BM_Drain<ConnectionReceiver>(state); }
void BM_RecvmmsgLoop(benchmark::State& state) { BM_Drain<RecvmmsgReceiver>(state); }
BENCHMARK(BM_ConnectionDrain)->Arg(1)->Arg(64)->Arg(1024)->Arg(4096);
BENCHMARK(BM_RecvmmsgLoop)->Arg(1)->Arg(64)->Arg(1024)->Arg(4096);

// The second argument is the number of PDUs each datagram carries, one
// after another; the times are per PDU.
void BM_DrainSideBySide(benchmark::State& state) {
    const int burst = int(state.range(0)), bundled = int(state.range(1));
    int port = freeUdpPort();
    ConnectionReceiver connection(port);
    RecvmmsgReceiver loop(port);
    const int sender = groupSender(port);
    Bytes datagram;
    for (int i = 0; i < bundled; ++i) {
        const Bytes pdu = pduImage(OxAbsoluteVCPdu().length(), 202, theExercise);
        datagram.insert(datagram.end(), pdu.begin(), pdu.end());
    }
    InTurns turns;
    for (auto _ : state) {
        for (int i = 0; i < burst; ++i) ::send(sender, datagram.data(), datagram.size(), 0);
        state.SetIterationTime(turns.run([&] { connection.drain(); }, [&] { loop.drain(); }));
    }
    ::close(sender);
    const double pdus = double(state.iterations()) * burst * bundled;
    state.counters["ratio"] = turns.ratio();
    state.counters["connection ns"] = turns.aNanoseconds(pdus);
    state.counters["loop ns"] = turns.bNanoseconds(pdus);
    state.counters["lost"] = 2 * pdus - double(connection.received + loop.received);
}
BENCHMARK(BM_DrainSideBySide)
    ->ArgsProduct({{1, 64, 1024, 4096}, {1}})
    ->ArgsProduct({{1, 64, 1024}, {4}})
    ->UseManualTime();

// Sender threads, each with a socket like a connection's sending one, sending as fast as
// they can a bounded number of PDUs.
struct Flood {
    static constexpr long PerThread = 200000;
    Flood(int port, int threads) : done(0) {
        for (int t = 0; t < threads; ++t)
            senders.emplace_back([this, port] {
                Bytes bytes = pduImage(OxAbsoluteVCPdu().length());
                int fd = groupSender(port);
                for (long i = 0; i < PerThread; ++i) ::send(fd, bytes.data(), bytes.size(), 0);
                ::close(fd);
                ++done;
            });
    }
    ~Flood() {
        for (auto& sender : senders) sender.join();
    }
    bool running() const { return done < int(senders.size()); }
    std::atomic<int> done;
    std::vector<std::thread> senders;
};

template <class Receiver>
void BM_Flood(benchmark::State& state) {
    const int threads = int(state.range(0));
    int port = freeUdpPort();
    Receiver receiver(port);
    long sent = 0;
    for (auto _ : state) {
        Flood flood(port, threads);
        while (flood.running()) receiver.drain();
        receiver.drain();
        sent += threads * Flood::PerThread;
    }
    state.SetItemsProcessed(receiver.received);
    state.counters["lost%"] = 100.0 * double(sent - receiver.received) / double(sent);
}
void BM_ConnectionFlood(benchmark::State& state) { BM_Flood<ConnectionReceiver>(state); }
void BM_RecvmmsgFlood(benchmark::State& state) { BM_Flood<RecvmmsgReceiver>(state); }
BENCHMARK(BM_ConnectionFlood)->Arg(3)->Arg(6)->Iterations(2)->UseRealTime();
BENCHMARK(BM_RecvmmsgFlood)->Arg(3)->Arg(6)->Iterations(2)->UseRealTime();

}  // namespace
