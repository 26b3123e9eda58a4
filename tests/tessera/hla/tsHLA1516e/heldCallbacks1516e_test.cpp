// SPDX-License-Identifier: MIT
// Callbacks that the RTI hands on while the connection waits outside the
// drain (for the answer on an object name) are kept for the next
// processIncoming, and what comes after them queues behind them. The RTI's
// callbacks are scripted on the connection's federate ambassador, with an
// instance handle of an object the connection registered itself.
#include "connCore.h"

#include <tsHLA/exerciseConn.h>
#include <tsHLA/hlaObject.h>
#include <tsHLA1516e/tsrFederateAmbassador.h>

#include "rtiNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Events {
    std::vector<std::string> seen;
};

void onRemove(OxHlaObject* object, void* user) {
    static_cast<Events*>(user)->seen.push_back("removed " + object->name().stdString());
}
void onDiscover(OxHlaObject* object, void* user) {
    static_cast<Events*>(user)->seen.push_back("discovered " + object->name().stdString());
    object->addRemoveCb(&onRemove, user);
}

}  // namespace

TEST(HeldCallbacks1516e, KeptForTheDrainInTheirOrder) {
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
    OxExerciseConn conn("Held1516e", "", "held", OxString("RPR_FOM_v2.0_1516-2010.xml"), nullptr,
                        OxString(node.url()), {}, &status);
    ASSERT_EQ(status, OxExerciseConn::OxConnectionGood) << conn.statusText();
    rti1516e::RTIambassador* rti = conn.rtiAmb();
    rti1516e::ObjectClassHandle aircraft = rti->getObjectClassHandle(L"Aircraft");
    rti->publishObjectClassAttributes(aircraft, {rti->getAttributeHandle(aircraft, L"Marking")});
    rti1516e::ObjectInstanceHandle object = rti->registerObjectInstance(aircraft);
    Events events;
    conn.addDiscoverObjectCb(rti1516e::ObjectClassHandle(), &onDiscover, &events);
    OxTsrFederateAmbassador* federate = conn.fedAmb();

    {
        OxHlaCallbackHold::Holding holding(OxHlaConnCore::of(conn).hold());
        federate->discoverObjectInstance(object, aircraft, L"Held");
    }
    EXPECT_TRUE(events.seen.empty());
    // After the wait, before the drain: behind the discovery, not before it.
    federate->removeObjectInstance(object, rti1516e::VariableLengthData(), rti1516e::RECEIVE,
                                   rti1516e::SupplementalRemoveInfo());
    EXPECT_TRUE(events.seen.empty());

    conn.processIncoming();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"discovered Held", "removed Held"}));
    EXPECT_EQ(OxHlaConnCore::of(conn).objects().object(object), nullptr);
}
