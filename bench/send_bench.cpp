// SPDX-License-Identifier: MIT
// The sending path against baselines of equal work in the same run.
//   build/bench/send_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
//       --benchmark_report_aggregates_only=true
// - ControllerOrbitOnConnection vs HandOrbitOnSocket: one orbit command
//   (attach entity, radius, heading and pitch given) end to end. Both write
//   the same 134-byte record (checked byte for byte before the hand side
//   runs) and hand it to one send() on a socket set up as the connection's
//   (bound to loopback, connected to the group, on the loopback interface).
//   Library: setOrbitMode on a controller over an exercise connection, which
//   builds the record, stamps viewer and sender and sends it. Hand: the
//   bytes written field by field into a buffer. Both run beside the same
//   listener and the same connection, so the kernel hands each datagram to
//   the same sockets.
// - ControllerOrbitToCustomSender vs HandOrbitToFunction: the same command
//   and record without a socket: its bytes handed to a custom sender, or to
//   a function through a pointer, that counts them.
// - ConnectionSend vs PlainSend: sustained sends of one 76-byte PDU already
//   built, carrying the connection's exercise, to a group with one other
//   member that is never drained. Connection: sendMessage, with its own
//   receiving socket in the group (whose filter drops the connection's own
//   datagrams in the kernel). Plain: one send() on a socket set up as the
//   connection's sending one, with no receiving socket of its own.
// - ConnectionSend vs PlainSendWithGroupSocketOfItsOwn: the same sends with
//   the same number of sockets in the group. The plain sender's second
//   group socket stands where the connection's receiving one does and is
//   never drained either, so the kernel hands each datagram to two sockets
//   on both sides; what differs is that the connection's filter drops it
//   where the plain side's full queue does. The ratio is the connection's
//   own cost; the pair above adds the kernel's copy to its receiving socket.
// - SendSideBySide: the connection's sends and the plain ones in one scene,
//   in blocks of 64 that take turns and are timed each on its own, so that
//   both sides' timings come from the same moments of the run. The group
//   has the other member and the connection's receiving socket, which
//   drops the connection's datagrams by its filter and the plain sender's
//   once its queue is full (it is never drained), so the kernel hands every
//   datagram to two sockets on both sides. "ratio" is the connection's time
//   over the plain sender's, "connection ns" and "plain ns" each side's
//   time per send.
#include <lookoutcontrol/view/absoluteVcPdu.h>
#include <lookoutcontrol/view/ignoreFlags.h>
#include <lookoutcontrol/view/orbitVcPdu.h>
#include <lookoutcontrol/controller/lookoutRemoteController.h>

#include "groupSender.h"
#include "inTurns.h"
#include "loopback.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <cstring>

namespace {

class CountingSender : public OxCustomRemoteControlSender {
public:
    void sendBytes(const char* bytes, int length) override {
        benchmark::DoNotOptimize(bytes);
        total += length;
    }
    long total = 0;
};

long theBaselineTotal = 0;
void baselineSink(const char* bytes, int length) {
    benchmark::DoNotOptimize(bytes);
    theBaselineTotal += length;
}

void putU16(unsigned char* at, uint16_t v) { v = htons(v); std::memcpy(at, &v, 2); }
void putU32(unsigned char* at, uint32_t v) { v = htonl(v); std::memcpy(at, &v, 4); }
void putF32(unsigned char* at, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    putU32(at, bits);
}

// ---- One controller command end to end ----

const OxEntityIdentifier theViewer(1, 2, 3);
const OxEntityIdentifier theController(4, 5, 6);
const OxEntityIdentifier theTank(1, 5, 7);
const float theRadius = 250.0f, theHeading = 0.5f, thePitch = -0.2f;

void sendOrbit(const OxLookoutRemoteController& controller) {
    controller.setOrbitMode(&theTank, &theRadius, &theHeading, &thePitch, nullptr);
}

// The orbit record that sendOrbit makes, written field by field.
void writeOrbit(unsigned char* bytes) {
    constexpr int length = OxOrbitVCPdu::RecordLength;
    std::memset(bytes, 0, length);
    bytes[0] = 6;
    bytes[1] = 1;
    bytes[2] = 202;
    putU16(bytes + 8, length);
    putU16(bytes + 12, 1); putU16(bytes + 14, 2); putU16(bytes + 16, 3);
    putU16(bytes + 18, 4); putU16(bytes + 20, 5); putU16(bytes + 22, 6);
    putU16(bytes + 26, OxViewerOrbit);
    putU32(bytes + 32, OxIgnoreEverything & ~(OxIgnoreAttachId | OxIgnoreRadius | OxIgnoreHeading | OxIgnorePitch));
    putF32(bytes + 36, theRadius);
    putF32(bytes + 44, theHeading);
    putF32(bytes + 48, thePitch);
    putU16(bytes + 64, 1); putU16(bytes + 66, 5); putU16(bytes + 68, 7);
}

class KeepingSender : public OxCustomRemoteControlSender {
public:
    void sendBytes(const char* bytes, int length) override { kept.assign(bytes, bytes + length); }
    std::vector<char> kept;
};

// False when the hand-written record is not the controller's, byte for byte.
bool handOrbitIsTheControllers() {
    KeepingSender sender;
    OxLookoutRemoteController controller(&sender, theViewer);
    controller.setControllerId(theController);
    sendOrbit(controller);
    unsigned char bytes[OxOrbitVCPdu::RecordLength];
    writeOrbit(bytes);
    return sender.kept.size() == sizeof bytes && std::memcmp(sender.kept.data(), bytes, sizeof bytes) == 0;
}

// The listener and the controller's connection that both sides run beside.
struct OrbitScene {
    int port = freeUdpPort();
    OxInetSocket listener{port, OxInetAddr::defaultExerciseGroup()};
    OxExerciseConn connection{port, 1, 1, 1, nullptr, false, false, false};
    OxLookoutRemoteController controller{&connection, theViewer};
    OrbitScene() { controller.setControllerId(theController); }
};

void BM_ControllerOrbitOnConnection(benchmark::State& state) {
    OrbitScene scene;
    for (auto _ : state) sendOrbit(scene.controller);
}
BENCHMARK(BM_ControllerOrbitOnConnection);

void BM_HandOrbitOnSocket(benchmark::State& state) {
    if (!handOrbitIsTheControllers()) return state.SkipWithError("the hand-written record differs");
    OrbitScene scene;
    int fd = groupSender(scene.port);
    if (fd < 0) return state.SkipWithError("no sending socket");
    unsigned char bytes[OxOrbitVCPdu::RecordLength];
    for (auto _ : state) {
        writeOrbit(bytes);
        benchmark::DoNotOptimize(::send(fd, bytes, sizeof bytes, 0));
    }
    ::close(fd);
}
BENCHMARK(BM_HandOrbitOnSocket);

void BM_ControllerOrbitToCustomSender(benchmark::State& state) {
    CountingSender sender;
    OxLookoutRemoteController controller(&sender, theViewer);
    controller.setControllerId(theController);
    for (auto _ : state) sendOrbit(controller);
    benchmark::DoNotOptimize(sender.total);
}
BENCHMARK(BM_ControllerOrbitToCustomSender);

void BM_HandOrbitToFunction(benchmark::State& state) {
    void (*volatile sink)(const char*, int) = baselineSink;
    unsigned char bytes[OxOrbitVCPdu::RecordLength];
    for (auto _ : state) {
        writeOrbit(bytes);
        sink(reinterpret_cast<const char*>(bytes), int(sizeof bytes));
    }
    benchmark::DoNotOptimize(theBaselineTotal);
}
BENCHMARK(BM_HandOrbitToFunction);

constexpr int theExercise = 1;

void BM_ConnectionSend(benchmark::State& state) {
    int port = freeUdpPort();
    OxInetSocket member(port, OxInetAddr::defaultExerciseGroup());
    OxExerciseConn sender(port, theExercise, 2, 2, nullptr, false, false, false);
    OxAbsoluteVCPdu message;
    message.setExerciseId(theExercise);
    for (auto _ : state) benchmark::DoNotOptimize(sender.sendMessage(message));
    state.SetItemsProcessed(long(state.iterations()));
}
BENCHMARK(BM_ConnectionSend);

// Sends the connection's PDU on a plain sending socket to the group on the port.
void sendPlainly(benchmark::State& state, int port) {
    int fd = groupSender(port);
    if (fd < 0) return state.SkipWithError("no sending socket");
    OxAbsoluteVCPdu message;
    message.setExerciseId(theExercise);
    for (auto _ : state)
        benchmark::DoNotOptimize(::send(fd, message.packet(), std::size_t(message.length()), 0));
    ::close(fd);
    state.SetItemsProcessed(long(state.iterations()));
}

void BM_PlainSend(benchmark::State& state) {
    int port = freeUdpPort();
    OxInetSocket member(port, OxInetAddr::defaultExerciseGroup());
    sendPlainly(state, port);
}
BENCHMARK(BM_PlainSend);

void BM_PlainSendWithGroupSocketOfItsOwn(benchmark::State& state) {
    int port = freeUdpPort();
    OxInetSocket member(port, OxInetAddr::defaultExerciseGroup());
    OxInetSocket ownMember(port, OxInetAddr::defaultExerciseGroup());
    if (!ownMember.valid()) return state.SkipWithError("no group socket");
    sendPlainly(state, port);
}
BENCHMARK(BM_PlainSendWithGroupSocketOfItsOwn);

void BM_SendSideBySide(benchmark::State& state) {
    constexpr int block = 64;
    int port = freeUdpPort();
    OxInetSocket member(port, OxInetAddr::defaultExerciseGroup());
    OxExerciseConn connection(port, theExercise, 2, 2, nullptr, false, false, false);
    int fd = groupSender(port);
    if (fd < 0) return state.SkipWithError("no sending socket");
    OxAbsoluteVCPdu message;
    message.setExerciseId(theExercise);
    auto sendOnConnection = [&] {
        for (int i = 0; i < block; ++i) benchmark::DoNotOptimize(connection.sendMessage(message));
    };
    auto sendOnPlainSocket = [&] {
        for (int i = 0; i < block; ++i)
            benchmark::DoNotOptimize(::send(fd, message.packet(), std::size_t(message.length()), 0));
    };
    InTurns turns;
    for (auto _ : state) state.SetIterationTime(turns.run(sendOnConnection, sendOnPlainSocket));
    ::close(fd);
    const double sends = double(state.iterations()) * block;
    state.counters["ratio"] = turns.ratio();
    state.counters["connection ns"] = turns.aNanoseconds(sends);
    state.counters["plain ns"] = turns.bNanoseconds(sends);
}
BENCHMARK(BM_SendSideBySide)->UseManualTime();

}  // namespace
