// SPDX-License-Identifier: MIT
// Callbacks that the RTI hands on while the connection waits outside the
// drain (for the answer on an object name) are kept for the next
// processIncoming, and what comes after them queues behind them. The RTI's
// callbacks are scripted on the connection's federate ambassador.
#include "connCore.h"

#include <tsHLA/hlaObject.h>

#include "scriptedObject1516e.h"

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
    ScriptedObject1516e scripted("Held1516e", L"Aircraft", L"Marking");
    ASSERT_TRUE(scripted.joined()) << scripted.conn().statusText();
    OxExerciseConn& conn = scripted.conn();
    Events events;
    conn.addDiscoverObjectCb(rti1516e::ObjectClassHandle(), &onDiscover, &events);

    {
        OxHlaCallbackHold::Holding holding(OxHlaConnCore::of(conn).hold());
        scripted.discover(L"Held");
    }
    EXPECT_TRUE(events.seen.empty());
    // After the wait, before the drain: behind the discovery, not before it.
    scripted.remove();
    EXPECT_TRUE(events.seen.empty());

    conn.processIncoming();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"discovered Held", "removed Held"}));
    EXPECT_EQ(OxHlaConnCore::of(conn).objects().object(scripted.instance()), nullptr);
}
