// SPDX-License-Identifier: MIT
// Once warmed up, a controller operation builds its record and sends it on
// the connection without going to the heap.
#include <lookoutcontrol/controller/lookoutRemoteController.h>

#include "allocationCount.h"
#include "loopback.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

const OxEntityIdentifier theViewer(1, 2, 3);
const OxEntityIdentifier theTank(1, 5, 7);
const OxVector64 thePosition(1000.0, 2000.0, 30.0);
const OxTaitBryan theOrientation(0.1, 0.2, 0.3);
const float theRadius = 250.0f, theHeading = 0.5f, thePitch = -0.2f, theRate = 0.1f;

OxGlobalObjectDesignatorList twoTanks() {
    OxGlobalObjectDesignatorList list;
    list.addDesignator(theTank);
    list.addDesignator(OxEntityIdentifier(1, 5, 8));
    return list;
}

using Operation = void (*)(const OxLookoutRemoteController&, const OxGlobalObjectDesignatorList&);

// Every kind of record the operations build: the mode messages, the
// modeless and move messages, the state request and options records.
const Operation theOperations[] = {
    [](const auto& c, const auto&) { c.setOrbitMode(&theTank, &theRadius, &theHeading, &thePitch, &theRate); },
    [](const auto& c, const auto&) { c.setAbsoluteMode(&thePosition, &theOrientation); },
    [](const auto& c, const auto&) { c.setTetherTrackMode(&theTank, &theTank, &thePosition); },
    [](const auto& c, const auto& tanks) { c.setGroupMode(&tanks, &theRadius, &theHeading, &thePitch); },
    [](const auto& c, const auto& tanks) { c.addToGroup(tanks); },
    [](const auto& c, const auto&) { c.setPrimarySecondary(theTank, theTank); },
    [](const auto& c, const auto&) { c.moveEyepoint(OxLookoutRemoteController::OxForwards); },
    [](const auto& c, const auto&) { c.requestCurrentViewMode(theViewer); },
    [](const auto& c, const auto&) { c.setFogEnabled(true); },
    [](const auto& c, const auto&) { c.setTimeOfDay(12.5); },
};
constexpr long theOperationCount = long(sizeof theOperations / sizeof theOperations[0]);

TEST(ControllerSendAllocation, NoHeapAllocationPerOperationOnceWarm) {
    int port = freeUdpPort();
    LoopbackReceiver viewer(port);
    OxExerciseConn connection(port, 1, 1, 1, nullptr, false, false, false);
    OxLookoutRemoteController controller(&connection, theViewer);
    const OxGlobalObjectDesignatorList tanks = twoTanks();

    auto runAll = [&] {
        for (Operation operation : theOperations) operation(controller, tanks);
    };
    runAll();  // grows the connection's send buffer to the largest record
    ASSERT_TRUE(viewer.waitFor(std::size_t(theOperationCount)));

    const long before = theAllocations.load();
    for (int round = 0; round < 3; ++round) runAll();
    const long during = theAllocations.load() - before;
    EXPECT_EQ(during, 0);
    ASSERT_TRUE(viewer.waitFor(std::size_t(4 * theOperationCount)));
    EXPECT_EQ(viewer.received[theOperationCount], viewer.received[0]);
}

}  // namespace
