// The sending and receiving paths against plain baselines in the same run.
//   build/bench/send_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
//       --benchmark_report_aggregates_only=true
// - ControllerOrbitOnConnection vs HandOrbitOnSocket: one orbit command
//   (attach entity, radius, heading and pitch given) end to end. Library:
//   setOrbitMode on a controller over an exercise connection, which builds
//   the 134-byte record, stamps viewer and sender and sends it. Hand: the
//   same 134 bytes written into a buffer, then one send() on a socket set
//   up as the connection's (connected to the group on the loopback
//   interface). Both run beside the same listener and the same connection,
//   so the kernel hands each datagram to the same sockets.
// - ControllerOrbitToCustomSender vs HandOrbitToFunction: the same command
//   without a socket, its bytes handed to a custom sender or to a function.
#include <lookoutcontrol/view/absoluteVcPdu.h>
#include <lookoutcontrol/view/ignoreFlags.h>
#include <lookoutcontrol/view/orbitVcPdu.h>
#include <lookoutcontrol/controller/lookoutRemoteController.h>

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

void BM_ControllerSendToCustomSender(benchmark::State& state) {
    CountingSender sender;
    OxLookoutRemoteController controller(&sender, OxEntityIdentifier(1, 2, 3));
    controller.setControllerId(OxEntityIdentifier(4, 5, 6));
    OxAbsoluteVCPdu message;
    message.setWorldLocation(OxVector64(1, 2, 3));
    message.setOrientation(OxTaitBryan(0.1, 0.2, 0.3));
    for (auto _ : state) controller.send(message);
    benchmark::DoNotOptimize(sender.total);
}
BENCHMARK(BM_ControllerSendToCustomSender);

long theBaselineTotal = 0;
void baselineSink(const char* bytes, int length) {
    benchmark::DoNotOptimize(bytes);
    theBaselineTotal += length;
}

void putU16(unsigned char* at, uint16_t v) { v = htons(v); std::memcpy(at, &v, 2); }
void putU32(unsigned char* at, uint32_t v) { v = htonl(v); std::memcpy(at, &v, 4); }
void putF64(unsigned char* at, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    putU32(at, uint32_t(bits >> 32));
    putU32(at + 4, uint32_t(bits));
}
void putF32(unsigned char* at, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    putU32(at, bits);
}

// The same 76 bytes written by hand, then a call through a function pointer.
void BM_BaselineHandWrittenBytes(benchmark::State& state) {
    void (*volatile sink)(const char*, int) = baselineSink;
    unsigned char bytes[76];
    for (auto _ : state) {
        std::memset(bytes, 0, sizeof bytes);
        bytes[0] = 6;
        bytes[1] = 1;
        bytes[2] = 202;
        putU16(bytes + 8, 76);
        putU16(bytes + 12, 1); putU16(bytes + 14, 2); putU16(bytes + 16, 3);
        putU16(bytes + 18, 4); putU16(bytes + 20, 5); putU16(bytes + 22, 6);
        putF64(bytes + 40, 1); putF64(bytes + 48, 2); putF64(bytes + 56, 3);
        putF32(bytes + 64, 0.1f); putF32(bytes + 68, 0.2f); putF32(bytes + 72, 0.3f);
        sink(reinterpret_cast<const char*>(bytes), int(sizeof bytes));
    }
    benchmark::DoNotOptimize(theBaselineTotal);
}
BENCHMARK(BM_BaselineHandWrittenBytes);

// Sending on loopback to a group that a socket on the port has joined.
void BM_SendMessageOnLoopback(benchmark::State& state) {
    int port = freeUdpPort();
    OxInetSocket receiver(port, OxInetAddr::defaultExerciseGroup());
    OxExerciseConn connection(port, 1, 1, 1, nullptr, false, false, false);
    OxAbsoluteVCPdu message;
    for (auto _ : state) benchmark::DoNotOptimize(connection.sendMessage(message));
}
BENCHMARK(BM_SendMessageOnLoopback);

void BM_BaselineSendto(benchmark::State& state) {
    int port = freeUdpPort();
    OxInetSocket receiver(port, OxInetAddr::defaultExerciseGroup());
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    in_addr loopbackInterface{htonl(INADDR_LOOPBACK)};
    unsigned char hops = 0;
    ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &loopbackInterface, sizeof loopbackInterface);
    ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &hops, sizeof hops);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(port));
    to.sin_addr.s_addr = htonl(OxInetAddr::defaultExerciseGroup().hostOrder());
    OxAbsoluteVCPdu message;
    for (auto _ : state)
        benchmark::DoNotOptimize(::sendto(fd, message.packet(), std::size_t(message.length()), 0,
                                          reinterpret_cast<sockaddr*>(&to), sizeof to));
    ::close(fd);
}
BENCHMARK(BM_BaselineSendto);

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

// A socket set up as an exercise connection's sender: connected to the
// group on the port, sending on the loopback interface and no further.
int groupSender(int port) {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    in_addr loopbackInterface{htonl(INADDR_LOOPBACK)};
    unsigned char loop = 1, hops = 0;
    ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &loopbackInterface, sizeof loopbackInterface);
    ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_LOOP, &loop, sizeof loop);
    ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &hops, sizeof hops);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(port));
    to.sin_addr.s_addr = htonl(OxInetAddr::defaultExerciseGroup().hostOrder());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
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

constexpr int theBurst = 64;

// Queues a burst of datagrams for the receiving socket, outside the timing.
void queueBurst(benchmark::State& state, OxExerciseConn& sender, const OxBaseMsg& message) {
    state.PauseTiming();
    for (int i = 0; i < theBurst; ++i) sender.sendMessage(message);
    state.ResumeTiming();
}

void BM_DrainWaitingDatagrams(benchmark::State& state) {
    int port = freeUdpPort();
    LoopbackReceiver receiver(port);
    OxExerciseConn sender(port, 1, 1, 1, nullptr, false, false, false);
    OxAbsoluteVCPdu message;
    for (auto _ : state) {
        queueBurst(state, sender, message);
        receiver.received.clear();
        receiver.connection.processIncoming(0.0, 1.0);
    }
    state.SetItemsProcessed(state.iterations() * theBurst);
}
BENCHMARK(BM_DrainWaitingDatagrams);

// Reads the same datagrams with a plain recvfrom loop and copies each once.
void BM_BaselineRecvfrom(benchmark::State& state) {
    int port = freeUdpPort();
    OxInetSocket receiver(port, OxInetAddr::defaultExerciseGroup());
    OxExerciseConn sender(port, 1, 1, 1, nullptr, false, false, false);
    OxAbsoluteVCPdu message;
    std::vector<unsigned char> buffer(65536);
    std::vector<Bytes> kept;
    for (auto _ : state) {
        queueBurst(state, sender, message);
        kept.clear();
        for (;;) {
            ssize_t n = ::recvfrom(receiver.descriptor(), buffer.data(), buffer.size(), MSG_DONTWAIT, nullptr, nullptr);
            if (n < 0) break;
            kept.emplace_back(buffer.begin(), buffer.begin() + n);
        }
    }
    state.SetItemsProcessed(state.iterations() * theBurst);
}
BENCHMARK(BM_BaselineRecvfrom);

}  // namespace
