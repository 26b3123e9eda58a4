// The receive path against plain baselines in the same run.
//   build/bench/receive_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// - ConnectionReceive vs PlainRecvfrom: a burst queued on the socket, then
//   drained by a connection with a minimal callback, or by a bare recvfrom
//   loop; "lost" counts what did not arrive.
// - DrainAndDispatch vs RecvfromCopy: kind-202 PDUs drained into typed
//   messages handed to a callback, or read and copied one by one.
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

#include <cstring>

namespace {

// Queues a burst for the receiving socket, outside the timing.
void queueBurst(benchmark::State& state, OxExerciseConn& sender, const OxBaseMsg& message, int count) {
    state.PauseTiming();
    for (int i = 0; i < count; ++i) sender.sendMessage(message);
    state.ResumeTiming();
}

void countMessage(OxBaseMsg* message, void* count) {
    benchmark::DoNotOptimize(message);
    ++*static_cast<long*>(count);
}

void BM_ConnectionReceive(benchmark::State& state) {
    const int burst = int(state.range(0));
    int port = freeUdpPort();
    OxExerciseConn receiver(port, 1, 1, 1, nullptr, false, false, false);
    OxExerciseConn sender(port, 1, 2, 2, nullptr, false, false, false);
    long received = 0;
    OxLookoutControlPdu::addCallback(&receiver, countMessage, &received);
    OxAbsoluteVCPdu message;
    for (auto _ : state) {
        queueBurst(state, sender, message, burst);
        while (receiver.processIncoming(0.0, 1.0) > 0) {
        }
    }
    state.SetItemsProcessed(long(state.iterations()) * burst);
    state.counters["lost"] = double(long(state.iterations()) * burst - received);
}
BENCHMARK(BM_ConnectionReceive)->Arg(64)->Arg(1024);

void BM_PlainRecvfrom(benchmark::State& state) {
    const int burst = int(state.range(0));
    int port = freeUdpPort();
    OxInetSocket receiver(port, OxInetAddr::defaultExerciseGroup());
    OxExerciseConn sender(port, 1, 2, 2, nullptr, false, false, false);
    OxAbsoluteVCPdu message;
    std::vector<unsigned char> buffer(65536);
    long received = 0;
    for (auto _ : state) {
        queueBurst(state, sender, message, burst);
        while (::recvfrom(receiver.descriptor(), buffer.data(), buffer.size(), MSG_DONTWAIT, nullptr, nullptr) >= 0)
            ++received;
    }
    state.SetItemsProcessed(long(state.iterations()) * burst);
    state.counters["lost"] = double(long(state.iterations()) * burst - received);
}
BENCHMARK(BM_PlainRecvfrom)->Arg(64)->Arg(1024);

constexpr int theBurst = 64;

void touchTyped(OxBaseMsg* message, void* total) {
    auto* control = static_cast<OxLookoutControlPdu*>(message);
    *static_cast<long*>(total) += control->viewerCommand();
}

void BM_DrainAndDispatch(benchmark::State& state) {
    int port = freeUdpPort();
    OxExerciseConn receiver(port, 1, 1, 1, nullptr, false, false, false);
    OxExerciseConn sender(port, 1, 2, 2, nullptr, false, false, false);
    long total = 0;
    OxLookoutControlPdu::addCallback(&receiver, touchTyped, &total);
    OxAbsoluteVCPdu message;
    for (auto _ : state) {
        queueBurst(state, sender, message, theBurst);
        benchmark::DoNotOptimize(receiver.processIncoming(0.0, 1.0));
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(long(state.iterations()) * theBurst);
}
BENCHMARK(BM_DrainAndDispatch);

void BM_RecvfromCopy(benchmark::State& state) {
    int port = freeUdpPort();
    OxInetSocket receiver(port, OxInetAddr::defaultExerciseGroup());
    OxExerciseConn sender(port, 1, 2, 2, nullptr, false, false, false);
    OxAbsoluteVCPdu message;
    std::vector<unsigned char> buffer(65536), copy(65536);
    for (auto _ : state) {
        queueBurst(state, sender, message, theBurst);
        for (;;) {
            ssize_t n = ::recvfrom(receiver.descriptor(), buffer.data(), buffer.size(), MSG_DONTWAIT, nullptr, nullptr);
            if (n < 0) break;
            std::memcpy(copy.data(), buffer.data(), std::size_t(n));
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(long(state.iterations()) * theBurst);
}
BENCHMARK(BM_RecvfromCopy);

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
