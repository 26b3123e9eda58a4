// The receive path against baselines of equal work in the same run.
//   build/bench/receive_bench --benchmark_repetitions=9
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
// - ConnectionDrain vs RecvmmsgLoop, bursts of 1 to 4096: a burst of kind-202
//   PDUs queued on a group socket while the timing is paused, then drained.
//   Both read with recvmmsg in batches of 64 into 64 KiB slots with the
//   source address and the drop count, skip the own sending port, check the
//   DIS header (length field, exercise), copy each PDU into reused storage
//   and hand it to a callback that is not inlined. The connection does it as
//   its receive path does: a message object from its factory (recycled
//   memory) and its callback table.
// - ConnectionFlood vs RecvmmsgFlood: the same two receivers draining while
//   sender threads flood the group; "lost" is the share that did not arrive.
// - ConnectionSend vs PlainSend: sustained sends of one PDU to a group with
//   one other member, by a connection (whose own receiving socket is in the
//   group) or by a socket set up like its sending one.
// - Decode vs Memcpy: one record of each family turned into its typed
//   message (the connection's reused storage), or its bytes copied.
#include <lookoutcontrol/lookoutControlPdu.h>

#include <lookoutcontrol/draw/records/gfxAreaPdu.h>
#include <lookoutcontrol/draw/records/gfxAttributePdu.h>
#include <lookoutcontrol/draw/records/gfxAttributeUpdatePdu.h>
#include <lookoutcontrol/draw/records/gfxCommandPdu.h>
#include <lookoutcontrol/draw/records/gfxLayerPdu.h>
#include <lookoutcontrol/draw/records/gfxLinePdu.h>
#include <lookoutcontrol/draw/records/gfxPolyObjectPdu.h>
#include <lookoutcontrol/draw/records/gfxTextPdu.h>
#include <lookoutcontrol/draw/records/gfxTrianglePdu.h>
#include <lookoutcontrol/options/optionsPdu.h>
#include <lookoutcontrol/view/absoluteVcPdu.h>
#include <lookoutcontrol/view/groupVcPdu.h>
#include <lookoutcontrol/view/orbitVcPdu.h>
#include <lookoutcontrol/view/requestStateVcPdu.h>
#include <lookoutcontrol/view/tetherVcPdu.h>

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
    void drain() { connection.processIncoming(0.0, 1.0); }
    OxExerciseConn connection;
    long received = 0;
};

// The same work written out: recvmmsg in batches of 64, the drop count of
// the batch's last datagram, the own-port and DIS header checks, a copy, a
// callback.
struct RecvmmsgReceiver {
    static constexpr int Batch = 64, Slot = 65536;
    explicit RecvmmsgReceiver(int port, uint16_t ownPort = 0)
        : socket(port, OxInetAddr::defaultExerciseGroup()), ownPort(ownPort), slots(std::size_t(Batch) * Slot),
          storage(Slot), message(reinterpret_cast<const OxNetPduHeader*>(pduImage(OxNetPduHeader::Size).data())) {
        for (int i = 0; i < Batch; ++i) {
            vectors[i] = {&slots[std::size_t(i) * Slot], Slot};
            headers[i].msg_hdr = msghdr{};
            headers[i].msg_hdr.msg_name = &sources[i];
            headers[i].msg_hdr.msg_iov = &vectors[i];
            headers[i].msg_hdr.msg_iovlen = 1;
            headers[i].msg_hdr.msg_control = controls[i];
        }
        benchmark::DoNotOptimize(callback);
    }
    void drain() {
        for (long taken = 0; taken < OxExerciseConn::DefaultIncomingBudget;) {
            for (int i = 0; i < Batch; ++i) {
                headers[i].msg_hdr.msg_namelen = sizeof sources[i];
                headers[i].msg_hdr.msg_controllen = sizeof controls[i];
            }
            int n = ::recvmmsg(socket.descriptor(), headers, Batch, MSG_DONTWAIT, nullptr);
            if (n <= 0) return;
            taken += n;
            msghdr& last = headers[n - 1].msg_hdr;
            for (cmsghdr* c = CMSG_FIRSTHDR(&last); c; c = CMSG_NXTHDR(&last, c))
                if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SO_RXQ_OVFL) std::memcpy(&dropped, CMSG_DATA(c), 4);
            for (int i = 0; i < n; ++i) {
                if (ntohs(sources[i].sin_port) == ownPort) continue;
                const unsigned char* bytes = &slots[std::size_t(i) * Slot];
                const int count = int(headers[i].msg_len);
                if (!OxPduFactory::lengthIsSound(bytes, count) || bytes[1] != theExercise) continue;
                std::memcpy(storage.data(), bytes, std::size_t(count));
                callback(&message, &received);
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
    RawPdu message;
    OxMessageCallback callback = countPdu;
    uint32_t dropped = 0;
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

// A socket set up as a connection's sending one: on loopback, out through
// the loopback interface, connected to the group and port.
int plainSender(int port) {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    in_addr loopbackInterface{htonl(INADDR_LOOPBACK)};
    unsigned char loop = 1, hops = 0;
    ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &loopbackInterface, sizeof loopbackInterface);
    ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_LOOP, &loop, sizeof loop);
    ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &hops, sizeof hops);
    sockaddr_in local{}, to{};
    local.sin_family = to.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(uint16_t(port));
    to.sin_addr.s_addr = htonl(OxInetAddr::defaultExerciseGroup().hostOrder());
    ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
    return fd;
}

// Sender threads, each with a socket like a connection's sending one, sending as fast as
// they can a bounded number of PDUs.
struct Flood {
    static constexpr long PerThread = 200000;
    Flood(int port, int threads) : done(0) {
        for (int t = 0; t < threads; ++t)
            senders.emplace_back([this, port] {
                Bytes bytes = pduImage(OxAbsoluteVCPdu().length());
                int fd = plainSender(port);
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

void BM_ConnectionSend(benchmark::State& state) {
    int port = freeUdpPort();
    OxInetSocket member(port, OxInetAddr::defaultExerciseGroup());  // never drained: it drops once full
    OxExerciseConn sender(port, theExercise, 2, 2, nullptr, false, false, false);
    OxAbsoluteVCPdu message;
    message.setExerciseId(theExercise);
    for (auto _ : state) benchmark::DoNotOptimize(sender.sendMessage(message));
    state.SetItemsProcessed(long(state.iterations()));
}
BENCHMARK(BM_ConnectionSend);

void BM_PlainSend(benchmark::State& state) {
    int port = freeUdpPort();
    OxInetSocket member(port, OxInetAddr::defaultExerciseGroup());
    int fd = plainSender(port);
    OxAbsoluteVCPdu message;
    message.setExerciseId(theExercise);
    for (auto _ : state)
        benchmark::DoNotOptimize(::send(fd, message.packet(), std::size_t(message.length()), 0));
    ::close(fd);
    state.SetItemsProcessed(long(state.iterations()));
}
BENCHMARK(BM_PlainSend);

// One record of each family as it comes off the wire.
template <class Message>
Bytes sampleOf(void (*fill)(Message&) = nullptr) {
    Message message;
    if (fill) fill(message);
    return bytesOf(message);
}
Bytes orbitSample() { return sampleOf<OxOrbitVCPdu>([](OxOrbitVCPdu& m) { m.setRadius(5); }); }
Bytes absoluteSample() { return sampleOf<OxAbsoluteVCPdu>(); }
Bytes tetherSample() { return sampleOf<OxTetherVCPdu>([](OxTetherVCPdu& m) { m.setMarkingText("tank 12"); }); }
Bytes groupSample() { return sampleOf<OxGroupVCPdu>([](OxGroupVCPdu& m) { m.setNumEntitiesToAdd(8); }); }
Bytes requestSample() { return sampleOf<OxRequestStateVCPdu>(); }
Bytes optionsSample() { return sampleOf<OxOptionsPdu>(); }
Bytes commandSample() { return sampleOf<OxGfxCommandPdu>(); }
Bytes commandV0Sample() { return sampleOf<OxGfxCommandPduV0>(); }
Bytes layerSample() { return sampleOf<OxGfxLayerPdu>([](OxGfxLayerPdu& m) { m.setName("roads"); }); }
Bytes lineSample() { return sampleOf<OxGfxLinePdu>(); }
Bytes segmentedLineV0Sample() {
    return sampleOf<OxGfxSegmentedLinePduV0>([](OxGfxSegmentedLinePduV0& m) {
        m.setType(OxNetU32(uint32_t(OxGfx2DSegmentedLine)));
        m.setNumSegments(4);
    });
}
Bytes textSample() { return sampleOf<OxGfxTextPdu>([](OxGfxTextPdu& m) { m.setText("bridge 3"); }); }
Bytes attributeSample() { return sampleOf<OxGfxAttributePdu>([](OxGfxAttributePdu& m) { m.setName("fuel"); }); }
Bytes attributeUpdateSample() {
    return sampleOf<OxGfxAttributeUpdatePdu>([](OxGfxAttributeUpdatePdu& m) { m.setText("75 %"); });
}
Bytes shapeSample() { return sampleOf<OxGfxPolyObjectPdu>(); }
Bytes shapeV0Sample() { return sampleOf<OxGfxPolyObjectPduV0>(); }
Bytes triangleSample() { return sampleOf<OxGfxTrianglePdu>(); }
Bytes areaSample() { return sampleOf<OxGfxAreaPdu>([](OxGfxAreaPdu& m) { m.setNumPoints(6); }); }
Bytes areaV0Sample() { return sampleOf<OxGfxAreaPduV0>(); }
Bytes unknownSample() {
    Bytes bytes = absoluteSample();
    bytes[27] = 99;  // no class takes command 99
    return bytes;
}

void BM_Decode(benchmark::State& state, Bytes (*sample)()) {
    Bytes bytes = sample();
    std::vector<unsigned char> storage(65536);
    OxBufferPlaceHolder holder(storage.data(), int(storage.size()));
    auto* header = reinterpret_cast<OxNetPduHeader*>(bytes.data());
    for (auto _ : state) {
        OxBaseMsg* message = OxLookoutControlPdu::create(header, &holder, nullptr);
        benchmark::DoNotOptimize(message);
        delete message;
    }
    state.SetBytesProcessed(long(state.iterations()) * long(bytes.size()));
}

void BM_Memcpy(benchmark::State& state, Bytes (*sample)()) {
    Bytes bytes = sample();
    std::vector<unsigned char> copy(65536);
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(long(state.iterations()) * long(bytes.size()));
}

#define DECODE_AGAINST_MEMCPY(family, sample)   \
    BENCHMARK_CAPTURE(BM_Decode, family, sample); \
    BENCHMARK_CAPTURE(BM_Memcpy, family, sample)

DECODE_AGAINST_MEMCPY(absolute, absoluteSample);
DECODE_AGAINST_MEMCPY(orbit, orbitSample);
DECODE_AGAINST_MEMCPY(tether, tetherSample);
DECODE_AGAINST_MEMCPY(group, groupSample);
DECODE_AGAINST_MEMCPY(requestState, requestSample);
DECODE_AGAINST_MEMCPY(options, optionsSample);
DECODE_AGAINST_MEMCPY(drawCommand, commandSample);
DECODE_AGAINST_MEMCPY(drawCommandV0, commandV0Sample);
DECODE_AGAINST_MEMCPY(drawLayer, layerSample);
DECODE_AGAINST_MEMCPY(drawLine, lineSample);
DECODE_AGAINST_MEMCPY(drawSegmentedLineV0, segmentedLineV0Sample);
DECODE_AGAINST_MEMCPY(drawText, textSample);
DECODE_AGAINST_MEMCPY(drawAttribute, attributeSample);
DECODE_AGAINST_MEMCPY(drawAttributeUpdate, attributeUpdateSample);
DECODE_AGAINST_MEMCPY(drawShape, shapeSample);
DECODE_AGAINST_MEMCPY(drawShapeV0, shapeV0Sample);
DECODE_AGAINST_MEMCPY(drawTriangle, triangleSample);
DECODE_AGAINST_MEMCPY(drawArea, areaSample);
DECODE_AGAINST_MEMCPY(drawAreaV0, areaV0Sample);
DECODE_AGAINST_MEMCPY(unknown, unknownSample);

}  // namespace
