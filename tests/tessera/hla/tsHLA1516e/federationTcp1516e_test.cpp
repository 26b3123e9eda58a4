// SPDX-License-Identifier: MIT
// Federates that join a node over TCP (OX_RTI_URL=rti://host:port), as
// programs on several machines do, here on 127.0.0.1: objects and
// interactions travel, and the node's end reaches every federate once.
#include <tsHLA/classDescRegistry.h>
#include <tsHLA/exerciseConn.h>
#include <tsHLA/interaction.h>
#include <tsHLA/publishedObject.h>

#include "hlaPump.h"
#include "rtiNode.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>

namespace {

struct Seen {
    int discovered = 0;
    int interactions = 0;
    int shutdowns = 0;
    std::string shutdownReason;
};

void onDiscover(OxHlaObject*, void* user) { ++static_cast<Seen*>(user)->discovered; }
void onInteraction(OxInteraction*, void* user) { ++static_cast<Seen*>(user)->interactions; }
void onShutdown(const char* reason, void* user) {
    Seen* seen = static_cast<Seen*>(user);
    ++seen->shutdowns;
    seen->shutdownReason = reason;
}

// Builds a connection in federation "TestTcp1516e" with the RPR FOM and the given federate type,
// and the constructor fills status. EXPECT rather than ASSERT lets the connection still be
// returned, so the caller's own ASSERT on initializationStatus is what stops the test. The
// shutdown callback is added here, before any pumping, so no shutdown can arrive unheard.
std::unique_ptr<OxExerciseConn> join(const char* type, Seen* seen) {
    OxExerciseConn::InitializationStatus status;
    std::unique_ptr<OxExerciseConn> conn(new OxExerciseConn("TestTcp1516e", "", type,
                                                            OxString("RPR_FOM_v2.0_1516-2010.xml"), nullptr,
                                                            OxString(), {}, &status));
    EXPECT_EQ(status, OxExerciseConn::OxConnectionGood) << conn->statusText();
    conn->addRtiShutdownCb(&onShutdown, seen);
    return conn;
}

}  // namespace

TEST(FederationTcp1516e, FederatesMeetOnANodeOverTcp) {
    TestRtiNode node(true, TestRtiNode::Tcp);
    ASSERT_TRUE(node.answers());
    ASSERT_EQ(node.url().rfind("rti://127.0.0.1:", 0), 0u);
    // Exported before either join, so both connections find the node over TCP.
    node.exportUrl();

    Seen publisherSeen, monitorSeen;
    auto publisher = join("publisher", &publisherSeen);
    auto monitor = join("monitor", &monitorSeen);
    ASSERT_EQ(publisher->initializationStatus(), OxExerciseConn::OxConnectionGood);
    ASSERT_EQ(monitor->initializationStatus(), OxExerciseConn::OxConnectionGood);
    ASSERT_TRUE(monitor->classDescRegistry()->objectClassDescByName("Aircraft")->subscribe());
    ASSERT_TRUE(monitor->classDescRegistry()->interactionClassDescByName("MunitionDetonation")->subscribe());
    // Registered with default-constructed handles rather than the handle of a class; the
    // subscriptions just above limit what the monitor receives.
    monitor->addDiscoverObjectCb(rti1516e::ObjectClassHandle(), &onDiscover, &monitorSeen);
    monitor->addReceiveInteractionCb(rti1516e::InteractionClassHandle(), &onInteraction, &monitorSeen);

    OxHlaPublishedObject plane(publisher.get(), "Aircraft", OxString("Plane over TCP"));
    ASSERT_TRUE(plane.registered());
    ASSERT_TRUE(plane.update({{"ForceIdentifier", {1}}}));
    OxInteraction detonation("MunitionDetonation");
    detonation.setParameter("DetonationResultCode", {5});
    ASSERT_TRUE(publisher->sendMessage(detonation));
    // Requiring exactly 1 of each catches a duplicate discovery or interaction that arrives by the
    // time both have come.
    ASSERT_TRUE(pumpUntil({publisher.get(), monitor.get()},
                          [&] { return monitorSeen.discovered == 1 && monitorSeen.interactions == 1; }));

    // SIGKILL ends the node with no orderly leave, so each federate has to notice the lost
    // connection itself.
    node.stop(SIGKILL);
    ASSERT_TRUE(pumpUntil({publisher.get(), monitor.get()},
                          [&] { return publisherSeen.shutdowns > 0 && monitorSeen.shutdowns > 0; }));
    // A half-second pump whose predicate never holds gives a second shutdown callback time to
    // arrive; its result is ignored, and the counts below must still be 1.
    pumpUntil({publisher.get(), monitor.get()}, [] { return false; }, 0.5);
    EXPECT_EQ(publisherSeen.shutdowns, 1);
    EXPECT_EQ(monitorSeen.shutdowns, 1);
    EXPECT_TRUE(publisher->rtiShutDown());
    EXPECT_TRUE(monitor->rtiShutDown());
}
