// SPDX-License-Identifier: MIT
// Two HLA 1.3 connections of one process meet on a node of the test's own:
// discovery, reflection, interactions, removal; program callbacks that call
// the RTI; names the RTI keeps for itself; no regions on this interface.
#include <tsHLA/classDescRegistry.h>
#include <tsHLA/ddmRegion.h>
#include <tsHLA/exerciseConn.h>
#include <tsHLA/interaction.h>
#include <tsHLA/publishedObject.h>

#include <ts/exception.h>

#include "hlaPump.h"
#include "rtiNode.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the monitor's callbacks record, reached through the user pointer each callback is
// registered with.
struct Seen {
    std::vector<OxHlaObject*> discovered;
    int reflections = 0;
    int removals = 0;
    OxHlaValue lastMarking;
    std::vector<OxInteraction> interactions;
    // Set by a discovery callback that subscribes to a further class (an
    // RTI call from inside a callback).
    bool subscribedFromCallback = false;
};

// Every reflection is counted, but the marking is kept only when the update carries Marking, so an
// update without it leaves the last one in place.
void onReflect(const OxStateMsg& update, OxHlaObject*, void* user) {
    Seen* seen = static_cast<Seen*>(user);
    ++seen->reflections;
    if (const OxHlaValue* marking = update.value("Marking")) seen->lastMarking = *marking;
}
void onRemove(OxHlaObject*, void* user) { ++static_cast<Seen*>(user)->removals; }
// Each discovered object gets the reflect and remove callbacks, so its later updates and its
// removal reach Seen; it then subscribes to MunitionDetonation from inside the callback, and the
// first test receives that interaction only because of this call.
void onDiscover(OxHlaObject* object, void* user) {
    Seen* seen = static_cast<Seen*>(user);
    seen->discovered.push_back(object);
    object->addReflectCb(&onReflect, user);
    object->addRemoveCb(&onRemove, user);
    OxClassDescRegistry* registry = object->exerciseConn()->classDescRegistry();
    seen->subscribedFromCallback = registry->interactionClassDescByName("MunitionDetonation")->subscribe();
}
void onInteraction(OxInteraction* interaction, void* user) {
    static_cast<Seen*>(user)->interactions.push_back(*interaction);
}

// A first byte of 1, then ZOT padded with zeros to twelve bytes; byte 4 is the first padding byte,
// which the drain test overwrites with a counter.
const OxHlaValue ZotMarking = {1, 'Z', 'O', 'T', 0, 0, 0, 0, 0, 0, 0, 0};

// Joins with the given federate type, an empty federate name and the RPR FED file; each test calls
// node.exportUrl() before this. A failed join is only an EXPECT, so the connection is still
// returned and callers may check its status again.
std::unique_ptr<OxExerciseConn> join(const char* type, const std::string& execution) {
    OxExerciseConn::InitializationStatus status;
    std::unique_ptr<OxExerciseConn> conn(new OxExerciseConn(execution.c_str(), "", type,
                                                            OxString("ZOT-RPR2-1-10.fed"), nullptr, OxString(), {},
                                                            &status));
    EXPECT_EQ(status, OxExerciseConn::OxConnectionGood) << conn->statusText();
    return conn;
}

}  // namespace

TEST(Federation13, ObjectsAndInteractionsTravelBetweenTwoFederates) {
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    node.exportUrl();
    auto publisher = join("publisher", "Test13");
    auto monitor = join("monitor", "Test13");
    ASSERT_EQ(publisher->initializationStatus(), OxExerciseConn::OxConnectionGood);
    ASSERT_EQ(monitor->initializationStatus(), OxExerciseConn::OxConnectionGood);
    EXPECT_NE(publisher->federateName(), monitor->federateName());

    Seen seen;
    OxClassDescRegistry* registry = monitor->classDescRegistry();
    ASSERT_NE(registry, nullptr);
    // A default handle is the root's: every class.
    EXPECT_EQ(registry->objectClassDesc(OxHlaFlavour::ObjectClassHandle{}), registry->objectRootDesc());
    ASSERT_TRUE(registry->objectClassDescByName("Platform")->subscribe());
    ASSERT_TRUE(registry->interactionClassDescByName("WeaponFire")->subscribe());
    // The default handles register the callbacks for every class, as the default handle above
    // stands for the root.
    monitor->addDiscoverObjectCb(OxHlaFlavour::ObjectClassHandle{}, &onDiscover, &seen);
    monitor->addReceiveInteractionCb(OxHlaFlavour::InteractionClassHandle{}, &onInteraction, &seen);

    std::unique_ptr<OxHlaPublishedObject> plane(
        new OxHlaPublishedObject(publisher.get(), "Aircraft", OxString("Plane 1")));
    ASSERT_TRUE(plane->registered());
    EXPECT_EQ(plane->rtiName(), OxString("Plane 1"));
    ASSERT_TRUE(plane->update({{"Marking", ZotMarking}}));

    // The number discovered is printed on failure to tell a missing discovery from a missing
    // reflection.
    ASSERT_TRUE(pumpUntil({publisher.get(), monitor.get()}, [&] { return seen.reflections > 0; }))
        << seen.discovered.size();
    ASSERT_EQ(seen.discovered.size(), 1u);
    EXPECT_EQ(seen.discovered[0]->name(), OxString("Plane 1"));
    // Registered as Aircraft but discovered as Platform, the class the monitor subscribed to.
    EXPECT_EQ(seen.discovered[0]->className(), "ObjectRoot.BaseEntity.PhysicalEntity.Platform");
    EXPECT_EQ(seen.lastMarking, ZotMarking);
    EXPECT_TRUE(seen.subscribedFromCallback);

    OxInteraction fire("WeaponFire");
    fire.setParameter("FireControlSolutionRange", {0x44, 0x7a, 0x00, 0x00});  // 1000.0f
    ASSERT_TRUE(publisher->sendMessage(fire));
    OxInteraction detonation("MunitionDetonation");
    detonation.setParameter("DetonationResultCode", {5});
    // Sent without the monitor subscribing to it directly: it arrives only through the
    // subscription made in onDiscover, so it must follow the discovery above.
    ASSERT_TRUE(publisher->sendMessage(detonation));
    ASSERT_TRUE(pumpUntil({publisher.get(), monitor.get()}, [&] { return seen.interactions.size() >= 2; }));
    EXPECT_EQ(seen.interactions[0].interactionClassName(), "InteractionRoot.WeaponFire");
    const OxHlaValue* range = seen.interactions[0].parameter("FireControlSolutionRange");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(*range, OxHlaValue({0x44, 0x7a, 0x00, 0x00}));
    EXPECT_EQ(seen.interactions[1].interactionClassName(), "InteractionRoot.MunitionDetonation");

    // Deleting the published object is what makes the monitor see its removal.
    plane.reset();
    ASSERT_TRUE(pumpUntil({publisher.get(), monitor.get()}, [&] { return seen.removals > 0; }));
}

TEST(Federation13, NamesOfTheRtiRegisterUnnamedAndTakenNamesToo) {
    TestRtiNode node;
    node.exportUrl();
    auto first = join("first", "Names13");
    auto second = join("second", "Names13");
    struct Case {
        OxExerciseConn* conn;
        const char* name;
        bool keepsName;
    };
    std::vector<std::unique_ptr<OxHlaPublishedObject>> objects;
    // Only the first Kite 7 keeps its name: the HLA_ name and the second connection's Kite 7 are
    // refused, yet each object still registers, under a non-empty name that differs from the one
    // asked for.
    for (const Case& c : {Case{first.get(), "Kite 7", true}, Case{first.get(), "HLA_Kite 7", false},
                          Case{second.get(), "Kite 7", false}}) {
        objects.emplace_back(new OxHlaPublishedObject(c.conn, "Aircraft", OxString(c.name)));
        ASSERT_TRUE(objects.back()->registered()) << c.name;
        EXPECT_EQ(objects.back()->rtiName() == OxString(c.name), c.keepsName) << c.name;
        EXPECT_FALSE(objects.back()->rtiName().stdString().empty()) << c.name;
    }
    // The connections live on after the refusals.
    first->processIncoming();
    second->processIncoming();
    EXPECT_FALSE(first->rtiShutDown());
    EXPECT_FALSE(second->rtiShutDown());
}

// Constructing a region on an HLA 1.3 connection must throw an OxException whose text names data
// distribution management; reaching FAIL means nothing was thrown.
TEST(Federation13, RegionsAreRefusedClearly) {
    TestRtiNode node;
    node.exportUrl();
    auto conn = join("ddm", "Regions13");
    try {
        OxGeodeticRegion region(conn.get());
        FAIL() << "a region on HLA 1.3";
    } catch (const OxException& e) {
        EXPECT_NE(std::string(e.what()).find("data distribution management"), std::string::npos) << e.what();
    }
}

TEST(Federation13, LostNodeRunsTheShutdownCallbackOnce) {
    TestRtiNode node;
    node.exportUrl();
    auto conn = join("lost", "Lost13");
    int calls = 0;
    conn->addRtiShutdownCb([](const char*, void* user) { ++*static_cast<int*>(user); }, &calls);
    // Killing the node makes the loss show up during the drains that follow.
    node.stop(SIGKILL);
    ASSERT_TRUE(pumpUntil({conn.get()}, [&] { return calls > 0; }));
    // Further drains after the loss must not run the shutdown callback again.
    for (int i = 0; i < 5; ++i) conn->processIncoming();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(conn->rtiShutDown());
}

// One processIncoming hands on every callback that is waiting.
TEST(Federation13, OneDrainHandsOnEveryWaitingCallback) {
    TestRtiNode node;
    node.exportUrl();
    auto publisher = join("publisher", "Drain13");
    auto monitor = join("monitor", "Drain13");
    Seen seen;
    ASSERT_TRUE(monitor->classDescRegistry()->objectClassDescByName("Platform")->subscribe());
    monitor->addDiscoverObjectCb(OxHlaFlavour::ObjectClassHandle{}, &onDiscover, &seen);
    OxHlaPublishedObject plane(publisher.get(), "Aircraft", OxString("Plane 2"));
    ASSERT_TRUE(plane.update({{"Marking", ZotMarking}}));
    ASSERT_TRUE(pumpUntil({publisher.get(), monitor.get()}, [&] { return seen.reflections > 0; }));
    // Settled: the publisher answered the monitor's request for values and
    // the monitor has the answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    publisher->processIncoming();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    monitor->processIncoming();
    int before = seen.reflections;
    const int updates = 50;
    for (int i = 0; i < updates; ++i) {
        OxHlaValue value = ZotMarking;
        // A counter in byte 4 makes each update differ, so the last one received shows whether all
        // 50 arrived: its byte must be 49.
        value[4] = static_cast<unsigned char>(i);
        ASSERT_TRUE(plane.update({{"Marking", value}}));
    }
    // The single processIncoming below must hand on all 50 reflections that wait by then; at least
    // 50 are required, and more are allowed.
    std::this_thread::sleep_for(std::chrono::seconds(1));  // all of them there
    monitor->processIncoming();
    EXPECT_GE(seen.reflections - before, updates);
    ASSERT_EQ(seen.lastMarking.size(), ZotMarking.size());
    EXPECT_EQ(seen.lastMarking[4], updates - 1);
}
