// SPDX-License-Identifier: MIT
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

// Reads the start of the image as a wire header and passes it to create or to createFromNet, with
// no holder and a null third argument. The returned pointer goes straight into a unique_ptr, so
// each call's message is deleted when the test is done with it.
std::unique_ptr<OxBaseMsg> createFrom(Bytes& bytes, bool fromNet = false) {
    auto* header = reinterpret_cast<OxNetPduHeader*>(bytes.data());
    return std::unique_ptr<OxBaseMsg>(fromNet ? OxLookoutControlPdu::createFromNet(header, nullptr, nullptr)
                                              : OxLookoutControlPdu::create(header, nullptr, nullptr));
}

// One row of the table: the command and length written into the image, whether the marker is
// added, and the class each of the two creators must return for those bytes.
struct Case {
    int command, length, version;  // version -1: no marker
    const std::type_info* create;
    const std::type_info* createFromNet;
};

TEST(LookoutControlDispatch, EveryKind202PduGivesAMessage) {
    // The rows where the two class columns differ are 2510/56 and 2590/56 without the marker:
    // create gives the V0 class and createFromNet gives the current one. With the marker, 2510 is
    // a command at length 52 but falls to the fallback at 40.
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
        // Images of 28 bytes or more are built with newRecordImage so the command is written.
        // Shorter images come from pduImage of that length only, so they have no command bytes at
        // all.
        Bytes bytes = c.length >= 28 ? newRecordImage(c.length, c.command) : pduImage(c.length);
        if (c.version >= 0) putMarker(bytes);
        const std::string row = std::to_string(c.command) + "/" + std::to_string(c.length);
        // Both creators read the very same bytes, so the two class columns of a row are compared
        // on identical input.
        for (bool fromNet : {false, true}) {
            std::unique_ptr<OxBaseMsg> message = createFrom(bytes, fromNet);
            ASSERT_NE(message, nullptr) << row;
            EXPECT_EQ(classOf(*message), fromNet ? *c.createFromNet : *c.create) << row << " " << fromNet;
            // Whatever class is chosen, the fallback included, the message reports the record's
            // own length. For example, a 12-byte image gives a message of length 12.
            EXPECT_EQ(message->length(), c.length) << row;
        }
    }
}

// Each way the creator makes a message (into a holder that takes the
// record, again and again as a connection does, into one that is too
// small, into storage of its own; short, mid-sized and long records) keeps
// the record's bytes and writes nothing past what a holder takes.
TEST(LookoutControlDispatch, EveryWayOfMakingAMessageKeepsItsBytes) {
    // Records of short, mid-sized and long lengths, up to 257, each with the class the creator
    // must make from it.
    const struct {
        int command, length;
        const std::type_info* made;
    } records[] = {
        {14, 36, &typeid(OxRequestStateVCPdu)}, {2510, 52, &typeid(OxGfxCommandPdu)},
        {5, 134, &typeid(OxOrbitVCPdu)},        {10, 256, &typeid(OxModelessVCPdu)},
        {10, 257, &typeid(OxModelessVCPdu)},    {2500, 90, &typeid(OxUnknownLookoutControlPdu)},
    };
    for (const auto& r : records) {
        Bytes bytes = newRecordImage(r.length, r.command);
        // The body after the 28-byte header gets a running pattern, so a message that dropped or
        // shifted a byte would no longer equal the image. For example, byte 28 gets 141 and byte
        // 29 gets 146.
        for (int i = 28; i < r.length; ++i) bytes[std::size_t(i)] = uint8_t(i * 5 + 1);
        // As in the first test's rows that carry a version, only commands 2500 and up are given
        // the marker here.
        if (r.command >= 2500) putMarker(bytes);
        auto* header = reinterpret_cast<OxNetPduHeader*>(bytes.data());
        // Three roomy holders in a row, as a connection would reuse them, then one byte too small,
        // then 0, which passes no holder at all.
        for (int capacity : {r.length + 40, r.length + 40, r.length + 40, r.length - 1, 0}) {
            SCOPED_TRACE(testing::Message() << r.command << "/" << r.length << " into " << capacity);
            // Fresh storage for each try is filled with 0xEE and is 40 bytes longer than the
            // record, so any byte written past what the holder should take shows up as a change.
            Bytes storage(std::size_t(r.length + 40), 0xEE);
            OxBufferPlaceHolder holder(storage.data(), capacity);
            OxBufferPlaceHolder* given = capacity ? &holder : nullptr;
            std::unique_ptr<OxBaseMsg> message(OxLookoutControlPdu::create(header, given, nullptr));
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(classOf(*message), *r.made);
            EXPECT_EQ(bytesOf(*message), bytes);
            // The message lives in the holder's storage only when the capacity is at least the
            // record length. A 36-byte record with a 35-byte holder must get a packet of its own.
            EXPECT_EQ(message->packet() == storage.data(), capacity >= r.length);
            // When the holder was used, its first length bytes hold the record. Otherwise not one
            // byte of the storage may change.
            const std::size_t untouched = capacity >= r.length ? std::size_t(r.length) : 0;
            EXPECT_EQ(Bytes(storage.begin() + std::ptrdiff_t(untouched), storage.end()),
                      Bytes(storage.size() - untouched, 0xEE));
        }
    }
}

TEST(LookoutControlDispatch, OnlyKind202IsTaken) {
    Bytes bytes = newRecordImage(200, 5);
    // Byte 2 carries the kind. At 201 neither creator takes the record, and a null header also
    // gives null.
    bytes[2] = 201;
    EXPECT_EQ(createFrom(bytes), nullptr);
    EXPECT_EQ(createFrom(bytes, true), nullptr);
    EXPECT_EQ(OxLookoutControlPdu::create(nullptr, nullptr, nullptr), nullptr);
}

TEST(LookoutControlDispatch, NewMessagesByCommand) {
    struct New { int command; const std::type_info* expected; };
    // Commands 15, 10, 2489 and 2516 have no new-message class. Command 10 is received as a
    // modeless view control in the first test, but it still gives null here.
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

// A record of what the callback heard, in arrival order. Each entry holds the message's class and
// a copy of its bytes, both taken during the call.
struct Heard {
    std::vector<const std::type_info*> classes;
    std::vector<Bytes> bytes;
};

// Receives the message and the opaque pointer that was given to addCallback, which here is a
// Heard, and logs both the class and the bytes.
void hear(OxBaseMsg* message, void* heard) {
    auto* log = static_cast<Heard*>(heard);
    log->classes.push_back(&classOf(*message));
    log->bytes.push_back(bytesOf(*message));
}

TEST(LookoutControlDispatch, ReceptionOnALoopbackConnection) {
    // Receiver and sender are opened on the same free UDP port, so what is sent comes back over
    // loopback.
    int port = freeUdpPort();
    OxExerciseConn receiver(port, 1, 1, 1, nullptr, false, false, false);
    OxExerciseConn sender(port, 1, 2, 2, nullptr, false, false, false);
    Heard heard;
    OxLookoutControlPdu::addCallback(&receiver, hear, &heard);
    // Once the callback is added, the receiver's factory maps kind 202 to create.
    EXPECT_EQ(receiver.messageFactory()->creator(202), &OxLookoutControlPdu::create);

    OxOrbitVCPdu orbit(nullptr);
    orbit.setRadius(12.5f);
    OxGfxLayerPdu layer;
    layer.setName("roads");
    sender.sendMessage(orbit);
    sender.sendMessage(layer);
    // Polls up to 100 times, 0.02 each, and stops as soon as both messages are in. A slow loopback
    // only delays the test.
    for (int i = 0; i < 100 && heard.classes.size() < 2; ++i) receiver.processIncoming(0.02, 0);
    ASSERT_EQ(heard.classes.size(), 2u);
    EXPECT_EQ(*heard.classes[0], typeid(OxOrbitVCPdu));
    EXPECT_EQ(*heard.classes[1], typeid(OxGfxLayerPdu));
    // The received bytes equal the sent ones, so the 12.5 radius and the "roads" name come through
    // unchanged.
    EXPECT_EQ(heard.bytes[0], bytesOf(orbit));
    EXPECT_EQ(heard.bytes[1], bytesOf(layer));

    // Withdrawn, the callback hears nothing; the creator stays.
    OxLookoutControlPdu::removeCallback(&receiver, hear, &heard);
    EXPECT_EQ(receiver.messageFactory()->creator(202), &OxLookoutControlPdu::create);
    sender.sendMessage(orbit);
    // One longer poll after the callback is removed. If the callback still heard messages, the
    // orbit would raise the count to 3.
    receiver.processIncoming(0.1, 0);
    EXPECT_EQ(heard.classes.size(), 2u);

    // Both calls accept a null connection; the test only needs them to return.
    OxLookoutControlPdu::addCallback(nullptr, hear, &heard);
    OxLookoutControlPdu::removeCallback(nullptr, hear, &heard);
}

}  // namespace
