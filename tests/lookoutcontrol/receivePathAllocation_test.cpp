// SPDX-License-Identifier: MIT
// Once warmed up, the receive path turns datagrams into typed messages and
// hands them to a callback without going to the heap.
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
#include <tsDIS/entityStatePdu.h>

#include "allocationCount.h"
#include "loopback.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>
#include <vector>

namespace {

void touch(OxBaseMsg* message, void* count) {
    auto* control = dynamic_cast<OxLookoutControlPdu*>(message);
    if (control) *static_cast<long*>(count) += 1 + 0 * control->viewerCommand();
}

// One record of each family, the unknown fallback last.
std::vector<std::unique_ptr<OxLookoutControlPdu>> oneOfEachFamily() {
    std::vector<std::unique_ptr<OxLookoutControlPdu>> records;
    records.emplace_back(new OxAbsoluteVCPdu);
    records.emplace_back(new OxOrbitVCPdu);
    records.emplace_back(new OxTetherVCPdu);
    records.emplace_back(new OxGroupVCPdu);
    records.emplace_back(new OxRequestStateVCPdu);
    records.emplace_back(new OxOptionsPdu);
    records.emplace_back(new OxGfxCommandPdu);
    records.emplace_back(new OxGfxCommandPduV0);
    records.emplace_back(new OxGfxLayerPdu);
    records.emplace_back(new OxGfxLinePdu);
    records.emplace_back(new OxGfxSegmentedLinePduV0);
    records.emplace_back(new OxGfxPolyObjectPdu);
    records.emplace_back(new OxGfxPolyObjectPduV0);
    records.emplace_back(new OxGfxTrianglePdu);
    records.emplace_back(new OxGfxTrianglePduV0);
    records.emplace_back(new OxGfxAreaPdu);
    records.emplace_back(new OxGfxAreaPduV0);
    records.emplace_back(new OxGfxTextPdu);
    records.emplace_back(new OxGfxTextPduV0);
    records.emplace_back(new OxGfxAttributePdu);
    records.emplace_back(new OxGfxAttributeUpdatePduV0);
    records.emplace_back(new OxAbsoluteVCPdu);
    records.back()->setViewerCommand(OxViewerCommand(99));  // the unknown fallback
    return records;
}

// A receiver whose callbacks may drain it again from inside a dispatch.
struct Receiving {
    Receiving() : port(freeUdpPort()), receiver(port, 1, 1, 1, nullptr, false, false, false),
                  sender(port, 1, 2, 2, nullptr, false, false, false) {
        OxLookoutControlPdu::addCallback(&receiver, touch, &heard);
    }
    int port;
    OxExerciseConn receiver;
    OxExerciseConn sender;
    long heard = 0;
};

// Drains the connection once more from inside the dispatch of a message
// that is not itself dispatched by a nested drain.
void drainNested(OxBaseMsg*, void* self) {
    auto* receiving = static_cast<Receiving*>(self);
    static bool inside = false;
    if (inside) return;
    inside = true;
    receiving->receiver.processIncoming(0.0, 1.0);
    inside = false;
}

// Allocations made while the receiver drains three rounds of every family,
// after three rounds that warm up its buffers and the recycled memory.
long allocationsOnceWarm(Receiving& receiving) {
    auto records = oneOfEachFamily();
    const long rounds = 3, perRounds = rounds * long(records.size());
    auto send = [&] {
        for (int round = 0; round < rounds; ++round)
            for (const auto& record : records) EXPECT_TRUE(receiving.sender.sendMessage(*record));
    };
    auto drain = [&] {
        const long expected = receiving.heard + perRounds;
        for (int i = 0; i < 100 && receiving.heard < expected; ++i) receiving.receiver.processIncoming(0.02, 1.0);
    };
    send();
    drain();
    EXPECT_EQ(receiving.heard, perRounds);
    send();
    const long before = theAllocations.load();
    drain();
    const long during = theAllocations.load() - before;
    EXPECT_EQ(receiving.heard, 2 * perRounds);
    return during;
}

TEST(ReceivePathAllocation, NoHeapAllocationPerDatagramOnceWarm) {
#if defined(LOOKOUT_PLAIN_HEAP)
    GTEST_SKIP() << "this build takes every message from the heap";
#endif
    Receiving receiving;
    EXPECT_EQ(allocationsOnceWarm(receiving), 0);
}

TEST(ReceivePathAllocation, NoHeapAllocationPerNestedDrainOnceWarm) {
#if defined(LOOKOUT_PLAIN_HEAP)
    GTEST_SKIP() << "this build takes every message from the heap";
#endif
    Receiving receiving;
    OxLookoutControlPdu::addCallback(&receiving.receiver, drainNested, &receiving);
    EXPECT_EQ(allocationsOnceWarm(receiving), 0);
}

// An application that kept many entity states and freed them has filled
// the room of their size; the control messages, of other sizes, still
// find theirs. On a thread of its own, which has kept nothing before.
TEST(ReceivePathAllocation, NoHeapAllocationOnceWarmAfterAnotherSizeFilledItsRoom) {
#if defined(LOOKOUT_PLAIN_HEAP)
    GTEST_SKIP() << "this build takes every message from the heap";
#endif
    std::thread([] {
        const std::size_t entityStateRoom =
            OxRecycledMemory::mostKept(OxRecycledMemory::classOf(sizeof(OxEntityStatePdu)));
        {
            std::vector<std::unique_ptr<OxEntityStatePdu>> kept;
            for (std::size_t i = 0; i < entityStateRoom + 100; ++i) kept.emplace_back(new OxEntityStatePdu);
        }
        ASSERT_EQ(OxPdu::blocksKeptByThisThread(), entityStateRoom);
        Receiving receiving;
        EXPECT_EQ(allocationsOnceWarm(receiving), 0);
    }).join();
}

}  // namespace
