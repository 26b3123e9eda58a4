// SPDX-License-Identifier: MIT
// The HLA 1516-2010 build of the library: registering the control messages
// on a connection, and a control record travelling between two registered
// federates as a ViewControl interaction over an RTI node of the test's own.

#include <lookoutcontrol/lookoutControlRegister.h>

#include "hlaPump.h"
#include "rtiNode.h"
#include "testSupport.h"

#include <tsHLA/classDescRegistry.h>
#include <tsHLA/exerciseConn.h>
#include <tsHLA/fomMapper.h>
#include <tsHLA/interaction.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ControlRegister : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(myNode.answers()); }

    // Federates in one process need names of their own.
    std::unique_ptr<OxExerciseConn> join(const std::vector<OxString>& modules, const char* name = "registerTest") {
        OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
        std::unique_ptr<OxExerciseConn> conn(new OxExerciseConn("ControlRegister", name, "registerTest",
                                                                "RPR_FOM_v2.0_1516-2010.xml",
                                                                new OxRprFomMapper(2.0, 1), myNode.url(), modules,
                                                                &status));
        EXPECT_EQ(status, OxExerciseConn::OxConnectionGood) << conn->statusText();
        return conn;
    }

    static void received(OxInteraction* interaction, void* user) {
        static_cast<std::vector<OxInteraction>*>(user)->push_back(*interaction);
    }

    TestRtiNode myNode;
};

TEST_F(ControlRegister, SubscribesViewControlWhenTheFomHasIt) {
    std::unique_ptr<OxExerciseConn> conn = join({"ZOT-JrnControl-2_evolved.xml"});
    OxInterClassDesc* viewControl = conn->classDescRegistry()->interactionClassDescByName(OxViewControlClassName);
    ASSERT_NE(viewControl, nullptr);
    EXPECT_EQ(viewControl->parameterNames(), std::vector<std::string>{OxViewControlRecordParameter});
    OutputCapture capture;
    OxLookoutControlRegister(conn.get());
    EXPECT_TRUE(viewControl->subscribed());
    EXPECT_EQ(capture.warn, "");
}

TEST_F(ControlRegister, DoesNothingWithoutTheClassOrTheConnection) {
    std::unique_ptr<OxExerciseConn> conn = join({"ZOT-QfsExt-6_evolved.xml"});
    ASSERT_EQ(conn->classDescRegistry()->interactionClassDescByName(OxViewControlClassName), nullptr);
    OutputCapture capture;
    OxLookoutControlRegister(conn.get());
    OxLookoutControlRegister(nullptr);
    for (OxInterClassDesc* desc : conn->classDescRegistry()->interactionClassDescs())
        EXPECT_FALSE(desc->subscribed()) << desc->qualifiedName();
    EXPECT_EQ(capture.warn, "");
}

// The record goes whole, byte for byte, in the ControlRecord parameter.
TEST_F(ControlRegister, ARecordTravelsWholeBetweenRegisteredFederates) {
    std::unique_ptr<OxExerciseConn> sender = join({"ZOT-JrnControl-2_evolved.xml"}, "sender");
    std::unique_ptr<OxExerciseConn> receiver = join({"ZOT-JrnControl-2_evolved.xml"}, "receiver");
    OxLookoutControlRegister(sender.get());
    OxLookoutControlRegister(receiver.get());
    std::vector<OxInteraction> got;
    receiver->addReceiveInteractionCb(OxHlaFlavour::InteractionClassHandle(), received, &got);

    // A kind-202 header (version 7, exercise 1, kind 202, family 129) and
    // bytes of every value, zero included.
    OxHlaValue record = {0x07, 0x01, 0xca, 0x81, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00,
                         0x00, 0xff, 0x7f, 0x80};
    OxInteraction message(OxViewControlClassName);
    message.setParameter(OxViewControlRecordParameter, record);
    // The node tells the sender of the receiver's subscription in its own time.
    ASSERT_TRUE(pumpUntil<OxExerciseConn>({sender.get(), receiver.get()}, [&] {
        if (got.empty()) sender->sendMessage(message);
        return !got.empty();
    }));
    ASSERT_NE(got.front().parameter(OxViewControlRecordParameter), nullptr);
    EXPECT_EQ(*got.front().parameter(OxViewControlRecordParameter), record);
    EXPECT_EQ(got.front().interactionClassName(), std::string("HLAinteractionRoot.") + OxViewControlClassName);
}

}  // namespace
