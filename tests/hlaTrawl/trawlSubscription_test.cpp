// SPDX-License-Identifier: MIT
// What the monitor subscribes to and which reflected-object lists it makes,
// on a connection to an RTI node of the test's own.

#include "trawlSubscriptions.h"

#include "rtiNode.h"

#include <tsHLA/classDescRegistry.h>
#include <tsHLA/exerciseConn.h>
#include <tsHLA/fomMapper.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class TrawlSubscription : public testing::Test {
protected:
    void connect(const char* federation, const std::vector<OxString>& modules) {
        // The node must answer before connecting, so a dead node fails here and not inside the
        // connection's constructor.
        ASSERT_TRUE(myNode.answers());
        OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
        myConn.reset(new OxExerciseConn(federation, "", "hlaTrawl", "RPR_FOM_v2.0_1516-2010.xml",
                                        new OxRprFomMapper(2.0, 1), myNode.url(), modules, &status));
        // statusText is added to the failure message, so a bad connection explains itself.
        ASSERT_EQ(status, OxExerciseConn::OxConnectionGood) << myConn->statusText();
        // The registry comes from the current connection and is fetched again on each connect.
        // Tests that replace the connection get the new connection's class list.
        myRegistry = myConn->classDescRegistry();
        ASSERT_NE(myRegistry->objectRootDesc(), nullptr);
        ASSERT_NE(myRegistry->momObjectDesc(), nullptr);
        ASSERT_NE(myRegistry->interactionRootDesc(), nullptr);
        ASSERT_NE(myRegistry->momInteractionDesc(), nullptr);
    }

    // Every class but the root is subscribed, the MOM ones only when asked.
    template <typename Desc>
    void expectSelection(const std::vector<Desc*>& descs, Desc* root, Desc* mom, bool printMom) {
        int subscribed = 0;
        for (Desc* desc : descs) {
            // The root class is never expected. Classes under the MOM class are expected only with
            // printMom, and every other class is always expected.
            bool expected = desc != root && (printMom || !desc->isDescendantOf(mom->handle()));
            EXPECT_EQ(desc->subscribed(), expected) << desc->qualifiedName();
            subscribed += desc->subscribed();
        }
        // Requiring more than one subscription keeps the per-class checks from passing on an empty
        // or all-unsubscribed registry.
        EXPECT_GT(subscribed, 1);
    }

    void expectSelection(bool printMom) {
        expectSelection(myRegistry->objectClassDescs(), myRegistry->objectRootDesc(), myRegistry->momObjectDesc(),
                        printMom);
        expectSelection(myRegistry->interactionClassDescs(), myRegistry->interactionRootDesc(),
                        myRegistry->momInteractionDesc(), printMom);
    }

    // subscribed converts to 0 or 1, so the sum counts the classes still subscribed across both
    // the object and interaction lists. After unsubscribe it must be zero.
    int subscribedCount() const {
        int count = 0;
        for (OxObjClassDesc* desc : myRegistry->objectClassDescs()) count += desc->subscribed();
        for (OxInterClassDesc* desc : myRegistry->interactionClassDescs()) count += desc->subscribed();
        return count;
    }

    // Members are destroyed in reverse order, so the connection in myConn goes before this node it
    // is connected to.
    TestRtiNode myNode;
    std::unique_ptr<OxExerciseConn> myConn;
    OxClassDescRegistry* myRegistry = nullptr;
};

TEST_F(TrawlSubscription, EveryClassButTheRootsAndTheMomOnes) {
    connect("WithoutMom", {});
    OxTrawlSubscription subscription(myRegistry, false);
    subscription.subscribe();
    expectSelection(false);
    subscription.unsubscribe();
    EXPECT_EQ(subscribedCount(), 0);
}

TEST_F(TrawlSubscription, TheMomClassesTooWithPrintMom) {
    connect("WithMom", {});
    OxTrawlSubscription subscription(myRegistry, true);
    subscription.subscribe();
    expectSelection(true);
    subscription.unsubscribe();
    EXPECT_EQ(subscribedCount(), 0);
}

TEST_F(TrawlSubscription, FourteenListsWithThePilgrimObjectClassThirteenWithout) {
    connect("WithPilgrim", {"ZOT-Pilgrim-7_evolved.xml"});
    ASSERT_NE(myRegistry->objectClassDescByName("PilgrimObject"), nullptr);
    // The Pilgrim module adds exactly one list over the thirteen made without it.
    EXPECT_EQ(OxTrawlLists(myConn.get(), nullptr).count(), 14);

    // Resetting first ends the old connection before connect joins a differently named federation
    // on the same node.
    myConn.reset();
    connect("WithoutPilgrim", {"ZOT-QfsExt-6_evolved.xml"});
    ASSERT_EQ(myRegistry->objectClassDescByName("PilgrimObject"), nullptr);
    EXPECT_EQ(OxTrawlLists(myConn.get(), nullptr).count(), 13);
}

}  // namespace
