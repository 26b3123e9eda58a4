// SPDX-License-Identifier: MIT
#include <lookoutcontrol/view/absoluteVcPdu.h>
#include <lookoutcontrol/lookoutControlPdu.h>

#include "testSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The exact line expected on the info output, trailing newline included, once per process.
const char* const theBanner = "Using ZOT lookout control API version 1.2 for Tessera 5.8.\n";

// Each test runs in a process of its own, so this sees the first message.
TEST(LookoutControlPdu, BannerIsWrittenOnceAtTheFirstMessage) {
    // The capture starts before any message exists. Two derived messages and a bare base are made,
    // yet only one banner appears.
    OutputCapture capture;
    OxAbsoluteVCPdu first;
    OxAbsoluteVCPdu second;
    OxLookoutControlPdu base;
    EXPECT_EQ(capture.info, theBanner);
}

// A new message on one thread and a received one on another, made at the
// same moment: the banner still comes out once.
TEST(LookoutControlPdu, BannerIsWrittenOnceWhenTwoThreadsMakeTheirFirstMessagesAtOnce) {
    OutputCapture capture;
    // A view control image of RecordLength zero bytes. Kind 202 goes at byte 2 and the length's
    // low byte at byte 9, so RecordLength has to fit in one byte.
    Bytes received(OxAbsoluteVCPdu::RecordLength, 0);
    received[2] = 202;
    received[9] = uint8_t(OxAbsoluteVCPdu::RecordLength);
    std::atomic<int> ready{0};
    // A spin barrier: each thread bumps ready and then yields until both have done so. That way
    // the two first constructions start as close together as the scheduler allows.
    auto atOnce = [&ready] {
        ++ready;
        while (ready.load() < 2) std::this_thread::yield();
    };
    // made comes from the new-message path and heard from the received path. Both are checked only
    // after the joins.
    std::unique_ptr<OxLookoutControlPdu> made, heard;
    std::thread maker([&] {
        atOnce();
        made.reset(new OxAbsoluteVCPdu);
    });
    std::thread receiver([&] {
        atOnce();
        heard.reset(OxLookoutControlPdu::createViewControl(
            reinterpret_cast<const OxNetViewControlPdu*>(received.data()), nullptr, nullptr));
    });
    maker.join();
    receiver.join();
    ASSERT_TRUE(made && heard);
    EXPECT_EQ(heard->viewerCommand(), OxViewerAbsolute);
    EXPECT_EQ(capture.info, theBanner);
}

TEST(LookoutControlPdu, BannerFlagIsSetEvenWhenInformationIsFiltered) {
    // At notify level 0 the first message prints nothing, but the banner still counts as written.
    // A later message at the restored level must therefore print nothing either.
    int saved = OxNotifyLevel;
    OxNotifyLevel = 0;
    {
        OxAbsoluteVCPdu silent;
    }
    OxNotifyLevel = saved;
    OutputCapture capture;
    OxAbsoluteVCPdu later;
    EXPECT_EQ(capture.info, "");
}

TEST(LookoutControlPdu, HeaderBytesInBothByteOrders) {
    // Ordering 1 lays every field out most significant byte first, and ordering 0 least
    // significant first. For example, viewer site 1 is 00 01 in one and 01 00 in the other.
    struct Case { int ordering; Bytes viewer; Bytes sender; Bytes command; Bytes mask; };
    const Case cases[] = {
        {1, {0, 1, 0, 2, 0, 3}, {0x01, 0x02, 0, 5, 0xFF, 0xFE}, {0x01, 0xF9}, {0x80, 0x00, 0x02, 0x01}},
        {0, {1, 0, 2, 0, 3, 0}, {0x02, 0x01, 5, 0, 0xFE, 0xFF}, {0xF9, 0x01}, {0x01, 0x02, 0x00, 0x80}},
    };
    for (const Case& c : cases) {
        ByteOrderScope order(c.ordering);
        OxAbsoluteVCPdu pdu;
        pdu.setViewerId(OxEntityIdentifier(1, 2, 3));
        // 0x0102 is 258 and 0xFFFE is 65534, which is why the sender's string reads 258:5:65534.
        pdu.setSenderId(OxEntityIdentifier(0x0102, 5, 0xFFFE));
        pdu.setViewerCommand(OxViewerStatusOrbit);
        pdu.setIgnoreFlags(0x180000201ul);  // the low 32 bits are kept
        Bytes bytes = bytesOf(pdu);
        // The header layout: viewer at 12 and sender at 18, six bytes each, two zero bytes at 24,
        // the command at 26, four zero bytes at 28, and the mask at 32.
        EXPECT_EQ(slice(bytes, 12, 6), c.viewer) << c.ordering;
        EXPECT_EQ(slice(bytes, 18, 6), c.sender) << c.ordering;
        EXPECT_EQ(slice(bytes, 24, 2), (Bytes{0, 0}));
        // The status orbit command 505 is 0x01F9, so it reads 01 F9 or F9 01.
        EXPECT_EQ(slice(bytes, 26, 2), c.command) << c.ordering;
        EXPECT_EQ(slice(bytes, 28, 4), (Bytes{0, 0, 0, 0}));
        // 0x180000201 keeps only its low 32 bits, 0x80000201, written as 80 00 02 01 or 01 02 00
        // 80.
        EXPECT_EQ(slice(bytes, 32, 4), c.mask) << c.ordering;
        EXPECT_EQ(pdu.viewerCommand(), OxViewerStatusOrbit);
        EXPECT_EQ(pdu.ignoreFlags(), 0x80000201ul);
        EXPECT_STREQ(pdu.viewerId().string(), "1:2:3");
        EXPECT_STREQ(pdu.senderId().string(), "258:5:65534");
    }
}

TEST(LookoutControlPdu, ViewerAndSenderShareOneCache) {
    OxAbsoluteVCPdu pdu;
    pdu.setViewerId(OxEntityIdentifier(1, 1, 1));
    pdu.setSenderId(OxEntityIdentifier(2, 2, 2));
    // viewer refers to a cache shared with senderId. The later senderId call rewrites what viewer
    // shows, so a caller who needs both ids must copy the first one.
    const OxEntityIdentifier& viewer = pdu.viewerId();
    EXPECT_EQ(viewer, OxEntityIdentifier(1, 1, 1));
    pdu.senderId();
    EXPECT_EQ(viewer, OxEntityIdentifier(2, 2, 2));
}

TEST(LookoutControlPdu, StatusForms) {
    OxAbsoluteVCPdu pdu;
    pdu.setViewerCommand(OxViewerOrbit);
    // Setting the status form adds 500, so 5 becomes 505, and setting it twice changes nothing
    // more. Clearing subtracts 500 even from 2510, giving 2010.
    pdu.setStatusCommand(true);
    EXPECT_EQ(pdu.viewerCommand(), 505);
    pdu.setStatusCommand(true);
    EXPECT_EQ(pdu.viewerCommand(), 505);
    pdu.setStatusCommand(false);
    EXPECT_EQ(pdu.viewerCommand(), 5);
    pdu.setStatusCommand(false);
    EXPECT_EQ(pdu.viewerCommand(), 5);
    pdu.setViewerCommand(OxViewerCommand(2510));
    pdu.setStatusCommand(false);
    EXPECT_EQ(pdu.viewerCommand(), 2010);

    struct Case { int command; bool status; };
    // statusCommand is true only from 500 to 600 inclusive.
    const Case cases[] = {{499, false}, {500, true}, {600, true}, {601, false}, {2489, false}, {2590, false}, {0, false}};
    for (const Case& c : cases) {
        pdu.setViewerCommand(OxViewerCommand(c.command));
        EXPECT_EQ(pdu.statusCommand(), c.status) << c.command;
    }
}

TEST(LookoutControlPdu, IsNumber) {
    // Accepted: an optional leading minus, digits and at most one point, with at least one digit.
    // Rejected: a plus, an exponent, blanks, a lone sign or point, empty text and null.
    const char* numbers[] = {"-5.0", "5.", ".5", "12", "0", "-.5"};
    const char* others[] = {"-", "1.2.3", "5-", "+5", "1e3", "", ".", "1 2", "abc", nullptr};
    for (const char* token : numbers) EXPECT_TRUE(OxLookoutControlPdu::isNumber(token)) << token;
    for (const char* token : others) EXPECT_FALSE(OxLookoutControlPdu::isNumber(token)) << (token ? token : "null");
}

TEST(LookoutControlPdu, DumpOfTheHeader) {
    OxAbsoluteVCPdu pdu;
    pdu.setViewerId(OxEntityIdentifier(1, 2, 3));
    pdu.setSenderId(OxEntityIdentifier(4, 5, 6));
    pdu.setViewerCommand(OxViewerStatusOrbit);
    pdu.setIgnoreFlags(0x200);
    OutputCapture capture;
    // The qualified call runs the base printData alone, which dumps just the four header lines.
    pdu.OxLookoutControlPdu::printData();
    ASSERT_EQ(capture.dumps.size(), 4u);
    EXPECT_EQ(capture.dumps[0].label, "ViewerId");
    EXPECT_EQ(capture.dumps[0].value, "1:2:3");
    EXPECT_EQ(capture.dumps[1].label, "SenderId");
    EXPECT_EQ(capture.dumps[1].value, "4:5:6");
    EXPECT_EQ(capture.dumps[2].function, "OxDumpEnum");
    EXPECT_EQ(capture.dumps[2].label, "Command");
    EXPECT_EQ(capture.dumps[2].value, "OxViewerStatusOrbit (505)");
    EXPECT_EQ(capture.dumps[3].label, "IgnoreFlags");
    EXPECT_EQ(capture.dumps[3].value, "00 02 00 00");  // host memory order

    // 60000 has no enum name, so the dump shows UnknownEnum along with the number.
    pdu.setViewerCommand(OxViewerCommand(60000));
    capture.dumps.clear();
    pdu.OxLookoutControlPdu::printData();
    EXPECT_EQ(capture.dumps[2].value, "UnknownEnum (60000)");
}

TEST(LookoutControlPdu, TheBaseTextFormIsEmpty) {
    // A base message has no record. Its text is empty, its length 0, its ids null and its flags 0,
    // yet its kind is still 202.
    OxLookoutControlPdu base;
    base.setFromString("1 2 3");
    EXPECT_STREQ(base.string(), "");
    EXPECT_EQ(base.length(), 0);
    EXPECT_EQ(base.viewerId(), OxEntityIdentifier::nullId());
    EXPECT_EQ(base.ignoreFlags(), 0u);
    base.setIgnoreFlags(7);  // no record: nothing to write
    EXPECT_EQ(base.internalGetPduKind(), 202);
}

TEST(LookoutControlPdu, HeaderOnlyRecordHasNoMask) {
    // A 32-byte record ends just where the mask would start at 32. setIgnoreFlags has nowhere to
    // write, ignoreFlags reads 0, and the bytes stay equal to the wire image.
    Bytes wire(32, 0);
    wire[2] = 202;
    wire[9] = 32;
    // Byte 27 is the low byte of the command; 14 is the request-state command.
    wire[27] = 14;
    OxAbsoluteVCPdu received(reinterpret_cast<const OxNetViewControlPdu*>(wire.data()), nullptr, nullptr);
    EXPECT_EQ(received.viewerCommand(), OxViewerRequestState);
    received.setIgnoreFlags(0xFFFFFFFF);
    EXPECT_EQ(received.ignoreFlags(), 0u);
    EXPECT_EQ(bytesOf(received), wire);
}

TEST(LookoutControlPdu, CopiesCarryBytesAndText) {
    OxAbsoluteVCPdu original;
    original.setWorldLocation(OxVector64(1, 2, 3));
    original.setViewerId(OxEntityIdentifier(7, 8, 9));
    std::string text = original.string();
    OxAbsoluteVCPdu copy(original);
    EXPECT_EQ(bytesOf(copy), bytesOf(original));
    // The copy has its own packet rather than pointing at the original's.
    EXPECT_NE(copy.packet(), original.packet());
    OxAbsoluteVCPdu assigned;
    assigned = original;
    EXPECT_EQ(bytesOf(assigned), bytesOf(original));
    OxAbsoluteVCPdu moved;
    moved = std::move(original);
    EXPECT_EQ(bytesOf(moved), bytesOf(assigned));
    EXPECT_EQ(original.length(), 76);  // a move copies
    // Text taken before the copies and the move still matches the moved-to message.
    EXPECT_EQ(std::string(moved.string()), text);
}

}  // namespace
