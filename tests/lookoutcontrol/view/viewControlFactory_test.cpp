// SPDX-License-Identifier: MIT
#include <lookoutcontrol/view/absoluteVcPdu.h>
#include <lookoutcontrol/view/compassVcPdu.h>
#include <lookoutcontrol/view/groupVcPdu.h>
#include <lookoutcontrol/view/mimicTrackVcPdu.h>
#include <lookoutcontrol/view/mimicVcPdu.h>
#include <lookoutcontrol/view/modelessVcPdu.h>
#include <lookoutcontrol/view/moveVcPdu.h>
#include <lookoutcontrol/options/optionsPdu.h>
#include <lookoutcontrol/view/orbitVcPdu.h>
#include <lookoutcontrol/view/pivotVcPdu.h>
#include <lookoutcontrol/view/requestStateVcPdu.h>
#include <lookoutcontrol/view/tetherTrackVcPdu.h>
#include <lookoutcontrol/view/tetherVcPdu.h>
#include <lookoutcontrol/view/trackVcPdu.h>
#include <lookoutcontrol/view/viewControlFactory.h>

#include "testSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace {

// The class each command's message must have; null where none is built.
const std::type_info* classOfCommand(int command) {
    // Each base command from 0 to 14 maps to one class. Command 10 maps to the modeless class even
    // though the new-message factory builds nothing for it. Any other value, including a status
    // command such as 505, returns null, so callers must strip the 500 offset first.
    switch (command) {
    case 0: return &typeid(OxAbsoluteVCPdu);
    case 1: return &typeid(OxTetherVCPdu);
    case 2: return &typeid(OxCompassVCPdu);
    case 3: return &typeid(OxMimicVCPdu);
    case 4: return &typeid(OxOffsetMimicVCPdu);
    case 5: return &typeid(OxOrbitVCPdu);
    case 6: return &typeid(OxTrackVCPdu);
    case 7: return &typeid(OxTetherTrackVCPdu);
    case 8: return &typeid(OxMimicTrackVCPdu);
    case 9: return &typeid(OxGroupVCPdu);
    case 10: return &typeid(OxModelessVCPdu);
    case 11: return &typeid(OxOptionsPdu);
    case 12: return &typeid(OxPivotVCPdu);
    case 13: return &typeid(OxMoveVCPdu);
    case 14: return &typeid(OxRequestStateVCPdu);
    default: return nullptr;
    }
}

// A received record of the given command: a 200-byte kind-202 PDU.
Bytes receivedRecord(int command, int length = 200) {
    // Bytes 8 and 9 hold the length with the most significant byte first, so 200 gives 0x00 and
    // 0xC8. The command goes into bytes 26 and 27 the same way, but only when the buffer has at
    // least 28 bytes, so a record of 27 bytes or fewer carries no command. Every other byte stays
    // zero.
    Bytes bytes(std::size_t(length), 0);
    bytes[2] = 202;
    bytes[8] = uint8_t(length >> 8);
    bytes[9] = uint8_t(length);
    if (length > 27) {
        bytes[26] = uint8_t(command >> 8);
        bytes[27] = uint8_t(command);
    }
    return bytes;
}

std::unique_ptr<OxLookoutControlPdu> receive(const Bytes& bytes) {
    // Hands the byte buffer to the factory as a network record, with both further arguments null.
    // It takes ownership of whatever comes back, which is null when no class applies.
    return std::unique_ptr<OxLookoutControlPdu>(OxLookoutControlPdu::createViewControl(
        reinterpret_cast<const OxNetViewControlPdu*>(bytes.data()), nullptr, nullptr));
}

TEST(ViewControlFactory, ReceivedCommandsGiveTheirClasses) {
    // Commands 500 to 514 are the status forms of 0 to 14: the test subtracts 500 to find the
    // class and expects statusCommand() to be set. Values 15 to 499 and 515 to 600 find no class
    // and must yield null.
    for (int command = 0; command <= 600; ++command) {
        bool status = command >= 500;
        int base = status ? command - 500 : command;
        const std::type_info* expected = classOfCommand(base);
        // The options, move and request-state commands are built only in their plain form, so
        // their status forms 511, 513 and 514 must give null.
        if (status && (base == 11 || base == 13 || base == 14)) expected = nullptr;
        Bytes bytes = receivedRecord(command);
        std::unique_ptr<OxLookoutControlPdu> message = receive(bytes);
        if (!expected) {
            EXPECT_EQ(message, nullptr) << command;
            continue;
        }
        ASSERT_NE(message, nullptr) << command;
        // Checks the dynamic class of the built message, not the static pointer type.
        EXPECT_EQ(classOf(*message), *expected) << command;
        EXPECT_EQ(message->viewerCommand(), command);  // kept as received
        EXPECT_EQ(message->statusCommand(), status) << command;
        // The built message must expose exactly the 200 received bytes, both the header and the
        // zeroed body.
        EXPECT_EQ(bytesOf(*message), bytes) << command;
    }
    // Larger codes, up to the largest 16-bit value 65535, also find no class.
    for (int code : {2489, 2510, 2520, 2541, 2590, 65535}) EXPECT_EQ(receive(receivedRecord(code)), nullptr) << code;
}

TEST(ViewControlFactory, ShortRecordsReachNoClass) {
    // Too short to hold the command field: never built.
    for (int length : {12, 26, 27}) EXPECT_EQ(receive(receivedRecord(0, length)), nullptr) << length;
    // A 28-byte orbit record ends right after its command field, yet it is still built. Its length
    // reports the 28 bytes it came with, not the 134 of a full orbit record.
    std::unique_ptr<OxLookoutControlPdu> headerOnly = receive(receivedRecord(5, 28));
    ASSERT_NE(headerOnly, nullptr);
    EXPECT_EQ(headerOnly->length(), 28);
    // A null record pointer yields null instead of being read.
    EXPECT_EQ(OxLookoutControlPdu::createViewControl(nullptr, nullptr, nullptr), nullptr);
}

TEST(ViewControlFactory, NewMessagesByCommand) {
    struct Case { int command; int base; int length; };
    // Each case gives the command, the base command whose class is expected, and the length a new
    // message takes. Status forms such as 505 take their base's length, which is 134 for orbit.
    const Case cases[] = {
        {0, 0, 76},    {1, 1, 130},   {2, 2, 130},   {3, 3, 130},   {4, 4, 130},   {5, 5, 134},
        {6, 6, 134},   {7, 7, 188},   {8, 8, 188},   {9, 9, 68},    {11, 11, 1419}, {12, 12, 84},
        {13, 13, 88},  {14, 14, 32},  {500, 0, 76},  {505, 5, 134}, {509, 9, 68},  {512, 12, 84},
    };
    for (const Case& c : cases) {
        std::unique_ptr<OxLookoutControlPdu> message(OxNewViewControlPdu(c.command));
        ASSERT_NE(message, nullptr) << c.command;
        EXPECT_EQ(classOf(*message), *classOfCommand(c.base)) << c.command;
        EXPECT_EQ(message->viewerCommand(), c.command);
        EXPECT_EQ(message->length(), c.length) << c.command;
        if (c.base != 11) {  // the options record has presence bits there
            EXPECT_EQ(message->ignoreFlags(), 0u) << c.command;
        }
    }
    // The factory builds nothing for the modeless command 10 or its status form, nor for the
    // status forms of options, move and request-state. It also builds nothing for values outside 0
    // to 14 and 500 to 514, such as -1, 15, 600 and 2541.
    for (int command : {10, 510, 511, 513, 514, 15, 515, -1, 600, 2541})
        EXPECT_EQ(OxNewViewControlPdu(command), nullptr) << command;
}

}  // namespace
