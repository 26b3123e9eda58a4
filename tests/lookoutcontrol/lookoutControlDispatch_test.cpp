// The kind-202 creator (view control, then draw control, then the
// fallback), the factory of outgoing messages, and reception on a
// connection.
#include <lookoutcontrol/lookoutControlPdu.h>

#include <lookoutcontrol/draw/records/gfxCommandPdu.h>
#include <lookoutcontrol/draw/records/gfxLayerPdu.h>
#include <lookoutcontrol/options/optionsPdu.h>
#include <lookoutcontrol/unknownLookoutControlPdu.h>
#include <lookoutcontrol/view/modelessVcPdu.h>
#include <lookoutcontrol/view/orbitVcPdu.h>
#include <lookoutcontrol/view/requestStateVcPdu.h>

#include "gfxTestSupport.h"
#include "loopback.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace {

std::unique_ptr<OxBaseMsg> createFrom(Bytes& bytes, bool fromNet = false) {
    auto* header = reinterpret_cast<OxNetPduHeader*>(bytes.data());
    return std::unique_ptr<OxBaseMsg>(fromNet ? OxLookoutControlPdu::createFromNet(header, nullptr, nullptr)
                                              : OxLookoutControlPdu::create(header, nullptr, nullptr));
}

struct Case {
    int command, length, version;  // version -1: no marker
    const std::type_info* create;
    const std::type_info* createFromNet;
};

TEST(LookoutControlDispatch, EveryKind202PduGivesAMessage) {
    const Case cases[] = {
        {5, 200, -1, &typeid(OxOrbitVCPdu), &typeid(OxOrbitVCPdu)},
        {505, 200, -1, &typeid(OxOrbitVCPdu), &typeid(OxOrbitVCPdu)},
        {10, 200, -1, &typeid(OxModelessVCPdu), &typeid(OxModelessVCPdu)},
        {11, 1419, -1, &typeid(OxOptionsPdu), &typeid(OxOptionsPdu)},
        {14, 32, -1, &typeid(OxRequestStateVCPdu), &typeid(OxRequestStateVCPdu)},
        {511, 200, -1, &typeid(OxUnknownLookoutControlPdu), &typeid(OxUnknownLookoutControlPdu)},
        {513, 200, -1, &typeid(OxUnknownLookoutControlPdu), &typeid(OxUnknownLookoutControlPdu)},
        {15, 200, -1, &typeid(OxUnknownLookoutControlPdu), &typeid(OxUnknownLookoutControlPdu)},
        {2500, 200, 1, &typeid(OxUnknownLookoutControlPdu), &typeid(OxUnknownLookoutControlPdu)},
        {2510, 52, 1, &typeid(OxGfxCommandPdu), &typeid(OxGfxCommandPdu)},
        {2510, 56, -1, &typeid(OxGfxCommandPduV0), &typeid(OxGfxCommandPdu)},
        {2590, 56, -1, &typeid(OxGfxLayerPduV0), &typeid(OxGfxLayerPdu)},
        {2510, 40, 1, &typeid(OxUnknownLookoutControlPdu), &typeid(OxUnknownLookoutControlPdu)},
        // Too short for a command, or for the marker: the fallback, read no further.
        {0, 12, -1, &typeid(OxUnknownLookoutControlPdu), &typeid(OxUnknownLookoutControlPdu)},
        {0, 27, -1, &typeid(OxUnknownLookoutControlPdu), &typeid(OxUnknownLookoutControlPdu)},
        {2510, 37, -1, &typeid(OxUnknownLookoutControlPdu), &typeid(OxUnknownLookoutControlPdu)},
    };
    for (const Case& c : cases) {
        Bytes bytes = c.length >= 28 ? newRecordImage(c.length, c.command) : pduImage(c.length);
        if (c.version >= 0) putMarker(bytes);
        const std::string row = std::to_string(c.command) + "/" + std::to_string(c.length);
        for (bool fromNet : {false, true}) {
            std::unique_ptr<OxBaseMsg> message = createFrom(bytes, fromNet);
            ASSERT_NE(message, nullptr) << row;
            EXPECT_EQ(classOf(*message), fromNet ? *c.createFromNet : *c.create) << row << " " << fromNet;
            EXPECT_EQ(message->length(), c.length) << row;
        }
    }
}

TEST(LookoutControlDispatch, OnlyKind202IsTaken) {
    Bytes bytes = newRecordImage(200, 5);
    bytes[2] = 201;
    EXPECT_EQ(createFrom(bytes), nullptr);
    EXPECT_EQ(createFrom(bytes, true), nullptr);
    EXPECT_EQ(OxLookoutControlPdu::create(nullptr, nullptr, nullptr), nullptr);
}

TEST(LookoutControlDispatch, NewMessagesByCommand) {
    struct New { int command; const std::type_info* expected; };
    const New cases[] = {
        {5, &typeid(OxOrbitVCPdu)},        {505, &typeid(OxOrbitVCPdu)},       {2511, &typeid(OxGfxCommandPdu)},
        {2590, &typeid(OxGfxLayerPdu)},    {15, nullptr},                      {10, nullptr},
        {2489, nullptr},                   {2516, nullptr},
    };
    for (const New& c : cases) {
        std::unique_ptr<OxLookoutControlPdu> message(OxNewLookoutControlPdu(c.command));
        if (!c.expected) {
            EXPECT_EQ(message, nullptr) << c.command;
            continue;
        }
        ASSERT_NE(message, nullptr) << c.command;
        EXPECT_EQ(classOf(*message), *c.expected) << c.command;
    }
}

struct Heard {
    std::vector<const std::type_info*> classes;
    std::vector<Bytes> bytes;
};

void hear(OxBaseMsg* message, void* heard) {
    auto* log = static_cast<Heard*>(heard);
    log->classes.push_back(&classOf(*message));
    log->bytes.push_back(bytesOf(*message));
}

TEST(LookoutControlDispatch, ReceptionOnALoopbackConnection) {
    int port = freeUdpPort();
    OxExerciseConn receiver(port, 1, 1, 1, nullptr, false, false, false);
    OxExerciseConn sender(port, 1, 2, 2, nullptr, false, false, false);
    Heard heard;
    OxLookoutControlPdu::addCallback(&receiver, hear, &heard);
    EXPECT_EQ(receiver.messageFactory()->creator(202), &OxLookoutControlPdu::create);

    OxOrbitVCPdu orbit(nullptr);
    orbit.setRadius(12.5f);
    OxGfxLayerPdu layer;
    layer.setName("roads");
    sender.sendMessage(orbit);
    sender.sendMessage(layer);
    for (int i = 0; i < 100 && heard.classes.size() < 2; ++i) receiver.processIncoming(0.02, 0);
    ASSERT_EQ(heard.classes.size(), 2u);
    EXPECT_EQ(*heard.classes[0], typeid(OxOrbitVCPdu));
    EXPECT_EQ(*heard.classes[1], typeid(OxGfxLayerPdu));
    EXPECT_EQ(heard.bytes[0], bytesOf(orbit));
    EXPECT_EQ(heard.bytes[1], bytesOf(layer));

    // Withdrawn, the callback hears nothing; the creator stays.
    OxLookoutControlPdu::removeCallback(&receiver, hear, &heard);
    EXPECT_EQ(receiver.messageFactory()->creator(202), &OxLookoutControlPdu::create);
    sender.sendMessage(orbit);
    receiver.processIncoming(0.1, 0);
    EXPECT_EQ(heard.classes.size(), 2u);

    OxLookoutControlPdu::addCallback(nullptr, hear, &heard);
    OxLookoutControlPdu::removeCallback(nullptr, hear, &heard);
}

}  // namespace
