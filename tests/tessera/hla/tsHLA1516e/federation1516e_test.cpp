// SPDX-License-Identifier: MIT
// Two IEEE 1516-2010 connections of one process meet on a node of the
// test's own: discovery, reflection with decoded values, interactions,
// removal, unique federate names; callbacks only inside the drain, and
// what they throw kept there.
#include <tsHLA/classDescRegistry.h>
#include <tsHLA/exerciseConn.h>
#include <tsHLA/interaction.h>
#include <tsHLA/publishedObject.h>
#include <tsHLA/valueText.h>

#include "hlaPump.h"
#include "rtiNode.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Seen {
    std::vector<OxHlaObject*> discovered;
    int reflections = 0;
    int removals = 0;
    std::vector<OxInteraction> interactions;
    std::string lastMarking;
};

void onReflect(const OxStateMsg& update, OxHlaObject* object, void* user) {
    Seen* seen = static_cast<Seen*>(user);
    ++seen->reflections;
    if (const OxHlaValue* marking = update.value("Marking"))
        seen->lastMarking = OxHlaValueText(object->exerciseConn()->fomModel(), "MarkingStruct", marking->data(),
                                           marking->size());
}
void onRemove(OxHlaObject*, void* user) { ++static_cast<Seen*>(user)->removals; }
void onDiscover(OxHlaObject* object, void* user) {
    static_cast<Seen*>(user)->discovered.push_back(object);
    object->addReflectCb(&onReflect, user);
    object->addRemoveCb(&onRemove, user);
}
void onInteraction(OxInteraction* interaction, void* user) {
    static_cast<Seen*>(user)->interactions.push_back(*interaction);
}

// MarkingStruct: encoding octet 1 (ASCII), then 11 characters.
OxHlaValue marking(const std::string& text) {
    OxHlaValue bytes(12, 0);
    bytes[0] = 1;
    for (std::size_t i = 0; i < text.size() && i < 11; ++i) bytes[1 + i] = static_cast<unsigned char>(text[i]);
    return bytes;
}

std::unique_ptr<OxExerciseConn> join(const char* type, const std::string& execution) {
    OxExerciseConn::InitializationStatus status;
    std::unique_ptr<OxExerciseConn> conn(new OxExerciseConn(execution.c_str(), "", type,
                                                            OxString("RPR_FOM_v2.0_1516-2010.xml"), nullptr,
                                                            OxString(), {}, &status));
    EXPECT_EQ(status, OxExerciseConn::OxConnectionGood) << conn->statusText();
    return conn;
}

}  // namespace

TEST(Federation1516e, ObjectsAndInteractionsTravelBetweenTwoFederates) {
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    node.exportUrl();
    auto publisher = join("publisher", "Test1516e");
    auto monitor = join("monitor", "Test1516e");
    EXPECT_NE(publisher->federateName(), monitor->federateName());

    Seen seen;
    OxClassDescRegistry* registry = monitor->classDescRegistry();
    ASSERT_NE(registry, nullptr);
    ASSERT_NE(registry->objectClassDescByName("Aircraft"), nullptr);
    EXPECT_EQ(registry->interactionClassDescByName("ViewControl"), nullptr);
    ASSERT_TRUE(registry->objectClassDescByName("Platform")->subscribe());
    ASSERT_TRUE(registry->interactionClassDescByName("WeaponFire")->subscribe());
    monitor->addDiscoverObjectCb(rti1516e::ObjectClassHandle(), &onDiscover, &seen);
    monitor->addReceiveInteractionCb(rti1516e::InteractionClassHandle(), &onInteraction, &seen);

    std::unique_ptr<OxHlaPublishedObject> plane(
        new OxHlaPublishedObject(publisher.get(), "Aircraft", OxString("Plane 1")));
    ASSERT_TRUE(plane->registered());
    EXPECT_EQ(plane->rtiName(), OxString("Plane 1"));
    ASSERT_TRUE(plane->update({{"Marking", marking("ZOT")}}));

    bool reflected = pumpUntil({publisher.get(), monitor.get()}, [&] { return seen.reflections > 0; });
    ASSERT_TRUE(reflected) << seen.discovered.size();
    ASSERT_EQ(seen.discovered.size(), 1u);
    EXPECT_EQ(seen.discovered[0]->name(), OxString("Plane 1"));
    // Discovered as the class subscribed to.
    EXPECT_EQ(seen.discovered[0]->className(), "HLAobjectRoot.BaseEntity.PhysicalEntity.Platform");
    EXPECT_EQ(seen.discovered[0]->updatingFederateName().stdString(), publisher->federateName());
    EXPECT_EQ(seen.lastMarking, "{MarkingEncodingType=ASCII (1), MarkingData=\"ZOT\"}");

    OxInteraction fire("WeaponFire");
    fire.setParameter("FireControlSolutionRange", {0x44, 0x7a, 0x00, 0x00});  // 1000.0f
    ASSERT_TRUE(publisher->sendMessage(fire));
    ASSERT_TRUE(pumpUntil({publisher.get(), monitor.get()}, [&] { return !seen.interactions.empty(); }));
    EXPECT_EQ(seen.interactions[0].interactionClassName(), "HLAinteractionRoot.WeaponFire");
    const OxHlaValue* range = seen.interactions[0].parameter("FireControlSolutionRange");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(OxHlaValueText(monitor->fomModel(), "MeterFloat32", range->data(), range->size()), "1000");

    plane.reset();
    ASSERT_TRUE(pumpUntil({publisher.get(), monitor.get()}, [&] { return seen.removals > 0; }));
}

// A name beyond ASCII (UTF-8 bytes here) is registered as its characters
// and discovered as the bytes it was registered with.
TEST(Federation1516e, ANameBeyondAsciiTravelsAsItsCharacters) {
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    node.exportUrl();
    auto publisher = join("publisher", "Names1516e");
    auto monitor = join("monitor", "Names1516e");
    Seen seen;
    ASSERT_TRUE(monitor->classDescRegistry()->objectClassDescByName("Aircraft")->subscribe());
    monitor->addDiscoverObjectCb(rti1516e::ObjectClassHandle(), &onDiscover, &seen);

    const OxString name("Fl\xc3\xbcgel \xe2\x82\xac");
    OxHlaPublishedObject plane(publisher.get(), "Aircraft", name);
    ASSERT_TRUE(plane.registered());
    EXPECT_EQ(plane.rtiName(), name);
    ASSERT_TRUE(plane.update({{"Marking", marking("ZOT")}}));
    ASSERT_TRUE(pumpUntil({publisher.get(), monitor.get()}, [&] { return !seen.discovered.empty(); }));
    EXPECT_EQ(seen.discovered[0]->name(), name);
}

// While the node has not answered a class's publication, its sends are
// kept and go out in their order once it has; a send beyond the room they
// have is refused, said, and not kept.
TEST(Federation1516e, KeptSendsGoInTheirOrderAndBeyondTheirRoomAreRefused) {
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    node.exportUrl();
    auto publisher = join("publisher", "Kept1516e");
    auto monitor = join("monitor", "Kept1516e");
    Seen seen;
    ASSERT_TRUE(monitor->classDescRegistry()->interactionClassDescByName("WeaponFire")->subscribe());
    monitor->addReceiveInteractionCb(rti1516e::InteractionClassHandle(), &onInteraction, &seen);
    // HLAinteger32BE
    auto index = [](uint32_t i) {
        return OxHlaValue{uint8_t(i >> 24), uint8_t(i >> 16), uint8_t(i >> 8), uint8_t(i)};
    };
    const uint32_t room = 4096;

    OutputCapture output;
    kill(node.pid(), SIGSTOP);
    bool allKept = true;
    for (uint32_t i = 0; i < room; ++i) {
        OxInteraction fire("WeaponFire");
        fire.setParameter("FireMissionIndex", index(i));
        allKept = publisher->sendMessage(fire) && allKept;
    }
    OxInteraction beyond("WeaponFire");
    beyond.setParameter("FireMissionIndex", index(room));
    bool refused = !publisher->sendMessage(beyond);
    kill(node.pid(), SIGCONT);
    EXPECT_TRUE(allKept);
    EXPECT_TRUE(refused);
    EXPECT_NE(output.warn.find("Cannot send interaction WeaponFire: 4096 sends wait for the RTI to answer"),
              std::string::npos)
        << output.warn;

    ASSERT_TRUE(pumpUntil({publisher.get(), monitor.get()}, [&] { return seen.interactions.size() >= room; }, 30.0))
        << seen.interactions.size();
    pumpUntil({publisher.get(), monitor.get()}, [] { return false; }, 0.2);
    ASSERT_EQ(seen.interactions.size(), room);
    for (uint32_t i = 0; i < room; ++i) {
        const OxHlaValue* got = seen.interactions[i].parameter("FireMissionIndex");
        ASSERT_NE(got, nullptr);
        ASSERT_EQ(*got, index(i)) << i;
    }
}

// Sends kept for the node's answer that the connection cannot send after
// all are counted and said: the node dies with them, or the class is
// unpublished before the answer came, whether its descriptor or the first
// send published it (one record of the publication serves both).
TEST(Federation1516e, KeptSendsThatNeverGoAreCountedAndSaid) {
    enum Case { NodeDies, UnpublishedAfterPublish, UnpublishedAfterFirstSend };
    for (Case c : {NodeDies, UnpublishedAfterPublish, UnpublishedAfterFirstSend}) {
        SCOPED_TRACE(c);
        TestRtiNode node;
        ASSERT_TRUE(node.answers());
        node.exportUrl();
        auto publisher = join("publisher", "Dropped1516e");
        OxInterClassDesc* fireClass = publisher->classDescRegistry()->interactionClassDescByName("WeaponFire");
        ASSERT_NE(fireClass, nullptr);
        if (c == UnpublishedAfterPublish) {
            ASSERT_TRUE(fireClass->publish());
        }
        OutputCapture output;
        kill(node.pid(), SIGSTOP);
        OxInteraction fire("WeaponFire");
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(publisher->sendMessage(fire));
        if (c == NodeDies) {
            node.stop(SIGKILL);
            EXPECT_TRUE(pumpUntil({publisher.get()}, [&] { return publisher->rtiShutDown(); }, 20.0));
        } else {
            fireClass->unpublish();
            kill(node.pid(), SIGCONT);
        }
        std::string reason = c == NodeDies ? "the RTI node at " + node.url() + " went away"
                                           : "the class was unpublished before the RTI answered";
        EXPECT_NE(output.warn.find("10 interactions kept for the RTI's answer (the first of "
                                   "HLAinteractionRoot.WeaponFire) not sent: " +
                                   reason + " (10 kept sends not sent so far"),
                  std::string::npos)
            << output.warn;
        if (c != NodeDies) {
            // Unpublished for the RTI too: a send publishes it anew.
            EXPECT_TRUE(fireClass->publish());
        }
    }
}

// A connection that closes while its node does not answer sends what it
// keeps once its bound has passed, and says that they went unanswered.
TEST(Federation1516e, KeptSendsAtTheCloseGoUnansweredAfterTheBoundAndAreSaid) {
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    node.exportUrl();
    auto publisher = join("publisher", "Closing1516e");
    OutputCapture output;
    kill(node.pid(), SIGSTOP);
    OxInteraction fire("WeaponFire");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(publisher->sendMessage(fire));
    // Well past the close's 5 s, however slowly the close begins: the
    // resign that follows waits for the node.
    std::thread resume([&] {
        std::this_thread::sleep_for(std::chrono::seconds(12));
        kill(node.pid(), SIGCONT);
    });
    publisher.reset();
    resume.join();
    EXPECT_NE(output.warn.find("3 interactions kept for the RTI's answer (the first of "
                               "HLAinteractionRoot.WeaponFire) sent without it as the connection closes"),
              std::string::npos)
        << output.warn;
}

// A connection is used from the thread that made it: a send or a drain
// from another thread is refused and said, and leaves the connection whole.
TEST(Federation1516e, CallsFromAnotherThreadAreRefused) {
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    node.exportUrl();
    auto publisher = join("publisher", "Thread1516e");
    auto monitor = join("monitor", "Thread1516e");
    Seen seen;
    ASSERT_TRUE(monitor->classDescRegistry()->interactionClassDescByName("WeaponFire")->subscribe());
    monitor->addReceiveInteractionCb(rti1516e::InteractionClassHandle(), &onInteraction, &seen);
    // Its name reserved: by the node's answer the subscription has reached it.
    OxHlaPublishedObject mark(monitor.get(), "Aircraft", OxString("Monitor"));
    ASSERT_TRUE(mark.registered());
    OutputCapture output;
    OxInteraction fire("WeaponFire");
    fire.setParameter("FireControlSolutionRange", {0x44, 0x7a, 0x00, 0x00});
    bool anySent = false;
    std::thread other([&] {
        publisher->processIncoming(-1.0, 0.0);
        for (int i = 0; i < 127; ++i) anySent = publisher->sendMessage(fire) || anySent;
    });
    other.join();
    EXPECT_FALSE(anySent);
    const std::string refused = " refused: called from a thread other than the one that made the connection";
    EXPECT_EQ(output.warn.find("a drain" + refused + ".\n"), output.warn.find(refused) - 7) << output.warn;
    // Said sparingly: the first, then at each power of two of the count.
    std::size_t said = 0;
    for (std::size_t at = output.warn.find(refused); at != std::string::npos; at = output.warn.find(refused, at + 1))
        ++said;
    EXPECT_EQ(said, 8u) << output.warn;
    EXPECT_NE(output.warn.find("a send" + refused + " (128 calls refused so far, 64 since the last report)."),
              std::string::npos)
        << output.warn;
    ASSERT_TRUE(publisher->sendMessage(fire));
    ASSERT_TRUE(pumpUntil({publisher.get(), monitor.get()}, [&] { return !seen.interactions.empty(); }));
    pumpUntil({publisher.get(), monitor.get()}, [] { return false; }, 0.2);
    EXPECT_EQ(seen.interactions.size(), 1u);
}

// One processIncoming hands on every callback that is waiting, not one or
// two of them.
TEST(Federation1516e, OneDrainHandsOnEveryWaitingCallback) {
    TestRtiNode node;
    node.exportUrl();
    auto publisher = join("publisher", "Drain1516e");
    auto monitor = join("monitor", "Drain1516e");
    Seen seen;
    ASSERT_TRUE(monitor->classDescRegistry()->objectClassDescByName("Platform")->subscribe());
    monitor->addDiscoverObjectCb(rti1516e::ObjectClassHandle(), &onDiscover, &seen);
    OxHlaPublishedObject plane(publisher.get(), "Aircraft", OxString("Plane 2"));
    ASSERT_TRUE(plane.update({{"Marking", marking("A")}}));
    ASSERT_TRUE(pumpUntil({publisher.get(), monitor.get()}, [&] { return seen.reflections > 0; }));
    // Settled: the publisher answered the monitor's request for values and
    // the monitor has the answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    publisher->processIncoming();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    monitor->processIncoming();
    int before = seen.reflections;
    const int updates = 50;
    for (int i = 0; i < updates; ++i) ASSERT_TRUE(plane.update({{"Marking", marking(std::to_string(i))}}));
    std::this_thread::sleep_for(std::chrono::seconds(1));  // all of them there
    monitor->processIncoming();
    EXPECT_GE(seen.reflections - before, updates);
    EXPECT_EQ(seen.lastMarking, "{MarkingEncodingType=ASCII (1), MarkingData=\"49\"}");
}

namespace {
// Whether the test is inside processIncoming, and every callback that ran
// outside it.
struct Drain {
    bool inside = false;
    int outside = 0;
    int discoveries = 0;
};
void onDiscoverInDrain(OxHlaObject*, void* user) {
    Drain* drain = static_cast<Drain*>(user);
    ++drain->discoveries;
    if (!drain->inside) ++drain->outside;
}
}  // namespace

// Registering a named object waits for the RTI's answer on the name; the
// callbacks waiting meanwhile (here the discovery of another federate's
// object) still run only inside the next processIncoming.
TEST(Federation1516e, CallbacksRunOnlyInsideProcessIncoming) {
    TestRtiNode node;
    node.exportUrl();
    auto publisher = join("publisher", "Inside1516e");
    auto monitor = join("monitor", "Inside1516e");
    Drain drain;
    ASSERT_TRUE(monitor->classDescRegistry()->objectClassDescByName("Platform")->subscribe());
    monitor->addDiscoverObjectCb(rti1516e::ObjectClassHandle(), &onDiscoverInDrain, &drain);
    OxHlaPublishedObject plane(publisher.get(), "Aircraft", OxString("Plane 3"));
    ASSERT_TRUE(plane.update({{"Marking", marking("P3")}}));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the discovery waits at the monitor

    OxHlaPublishedObject own(monitor.get(), "Aircraft", OxString("Own 3"));
    ASSERT_TRUE(own.registered());
    EXPECT_EQ(own.rtiName(), OxString("Own 3"));
    EXPECT_EQ(drain.discoveries, 0);

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (drain.discoveries == 0 && std::chrono::steady_clock::now() < deadline) {
        drain.inside = true;
        monitor->processIncoming();
        drain.inside = false;
        publisher->processIncoming();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(drain.discoveries, 1);
    EXPECT_EQ(drain.outside, 0);
}

namespace {
// Callbacks that throw, each after counting itself; one of each kind
// registered after them counts too.
struct Throwing {
    int discoveries = 0, reflections = 0, removals = 0, interactions = 0, shutdowns = 0;
};
void throwingReflect(const OxStateMsg&, OxHlaObject*, void* user) {
    ++static_cast<Throwing*>(user)->reflections;
    throw std::runtime_error("reflect");
}
void throwingRemove(OxHlaObject*, void* user) {
    ++static_cast<Throwing*>(user)->removals;
    throw 7;
}
void throwingDiscover(OxHlaObject* object, void* user) {
    ++static_cast<Throwing*>(user)->discoveries;
    object->addReflectCb(&throwingReflect, user);
    object->addRemoveCb(&throwingRemove, user);
    object->addReflectCb(&throwingReflect, user);
    object->addRemoveCb(&throwingRemove, user);
    throw std::logic_error("discover");
}
void throwingInteraction(OxInteraction*, void* user) {
    ++static_cast<Throwing*>(user)->interactions;
    throw std::runtime_error("interaction");
}
void throwingShutdown(const char*, void* user) {
    ++static_cast<Throwing*>(user)->shutdowns;
    throw std::runtime_error("shutdown");
}
}  // namespace

// What a callback throws stays in the toolkit: the drain returns, the
// callbacks after it run, and the RTI goes on delivering.
TEST(Federation1516e, WhatACallbackThrowsGoesNoFurther) {
    TestRtiNode node;
    node.exportUrl();
    auto publisher = join("publisher", "Throw1516e");
    auto monitor = join("monitor", "Throw1516e");
    Throwing counts;
    ASSERT_TRUE(monitor->classDescRegistry()->objectClassDescByName("Platform")->subscribe());
    ASSERT_TRUE(monitor->classDescRegistry()->interactionClassDescByName("WeaponFire")->subscribe());
    for (int i = 0; i < 2; ++i) {
        monitor->addDiscoverObjectCb(rti1516e::ObjectClassHandle(), &throwingDiscover, &counts);
        monitor->addReceiveInteractionCb(rti1516e::InteractionClassHandle(), &throwingInteraction, &counts);
        monitor->addRtiShutdownCb(&throwingShutdown, &counts);
    }
    auto drain = [&](const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            EXPECT_NO_THROW(monitor->processIncoming());
            publisher->processIncoming();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    };

    std::unique_ptr<OxHlaPublishedObject> plane(
        new OxHlaPublishedObject(publisher.get(), "Aircraft", OxString("Plane 4")));
    ASSERT_TRUE(plane->update({{"Marking", marking("P4")}}));
    // Each of the two discovery callbacks gives the object two reflect callbacks.
    EXPECT_TRUE(drain([&] { return counts.discoveries == 2 && counts.reflections >= 4; }))
        << counts.discoveries << " " << counts.reflections;
    OxInteraction fire("WeaponFire");
    fire.setParameter("FireControlSolutionRange", {0x44, 0x7a, 0x00, 0x00});
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(publisher->sendMessage(fire));
        EXPECT_TRUE(drain([&] { return counts.interactions == 2 * (i + 1); })) << counts.interactions;
    }
    plane.reset();
    EXPECT_TRUE(drain([&] { return counts.removals == 4; })) << counts.removals;
    node.stop(SIGKILL);
    EXPECT_TRUE(drain([&] { return counts.shutdowns == 2; })) << counts.shutdowns;
    EXPECT_NO_THROW(monitor->processIncoming());
    EXPECT_EQ(counts.shutdowns, 2);
}
