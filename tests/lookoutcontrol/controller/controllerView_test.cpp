// SPDX-License-Identifier: MIT
#include <lookoutcontrol/controller/lookoutRemoteController.h>
#include <lookoutcontrol/view/orbitVcPdu.h>

#include "loopback.h"
#include "recordingSender.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>

namespace {

using Controller = OxLookoutRemoteController;
// These identifier parts match the viewer bytes that expectedRecord writes at offset 12.
const OxEntityIdentifier theViewer(9, 9, 9);

const OxEntityIdentifier idA(1, 2, 3), idB(4, 5, 6);
const Bytes bytesA{0, 1, 0, 2, 0, 3}, bytesB{0, 4, 0, 5, 0, 6};
const float f1 = 1.0f, f2 = 2.5f, f3 = 0.5f, f4 = -1.0f;
// Each Bytes is what the cases expect in a record for the like-named value. f1 pairs with f32One,
// f2 with f32TwoAndHalf, f3 with f32Half and f4 with f32MinusOne.
const Bytes f32One{0x3F, 0x80, 0, 0}, f32TwoAndHalf{0x40, 0x20, 0, 0}, f32Half{0x3F, 0, 0, 0},
    f32MinusOne{0xBF, 0x80, 0, 0};
const OxVector64 vec(1.0, 2.0, -2.0);
const Bytes vec64{0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0};
// The same vector is written as 8-byte fields (vec64) in some records and 4-byte fields (vec32) in
// others. ori likewise appears as ori32 in most cases but as ori64 in "set both".
const Bytes vec32{0x3F, 0x80, 0, 0, 0x40, 0, 0, 0, 0xC0, 0, 0, 0};
const OxTaitBryan ori(1.0, 0.5, -1.0);
const Bytes ori32{0x3F, 0x80, 0, 0, 0x3F, 0, 0, 0, 0xBF, 0x80, 0, 0};
const Bytes ori64{0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0, 0xBF, 0xF0, 0, 0, 0, 0, 0, 0};

// Writes the high byte first, matching the default byte order. For example, u32(2) gives {0, 0, 0,
// 2}.
Bytes u32(uint32_t v) { return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }

// The list keeps the order given, so twoEntities puts bytesA before bytesB in the records.
OxGlobalObjectDesignatorList listOf(std::initializer_list<OxEntityIdentifier> ids) {
    OxGlobalObjectDesignatorList list;
    for (const OxEntityIdentifier& id : ids) list.addDesignator(id);
    return list;
}
const OxGlobalObjectDesignatorList twoEntities = listOf({idA, idB});
const OxGlobalObjectDesignatorList noEntities;

struct Field {
    // The offset counts from the start of the record. The bytes are laid over the zero-filled
    // record by expectedRecord.
    std::size_t offset;
    Bytes bytes;
};

// One operation and the one message it must send: command, length, mask and
// the fields it writes; every other record byte is zero.
struct ViewCase {
    const char* name;
    std::function<void(const Controller&)> call;
    // command lands in byte 27, length is both the record size and the value at bytes 8-9, and
    // mask is written at offset 32 through u32.
    int command;
    std::size_t length;
    uint32_t mask;
    std::vector<Field> fields;
};

// List records grow by six bytes per entity. "set group" is 56 bytes empty and 68 with two
// entities (56 + 2 × 6). The group mode is 68 bytes with no list and 80 with a two-entity wide
// group.
const ViewCase theCases[] = {
    {"absolute", [](const Controller& c) { c.setAbsoluteMode(&vec, &ori); }, 0, 76, 0xFFFFFFC0,
     {{40, vec64}, {64, ori32}}},
    {"absolute, nothing given", [](const Controller& c) { c.setAbsoluteMode(nullptr, nullptr); }, 0, 76, 0xFFFFFFFF, {}},
    {"tether", [](const Controller& c) { c.setTetherMode(&idA, &vec, &ori); }, 1, 130, ~0x1001F8u,
     {{36, vec32}, {48, ori32}, {60, bytesA}}},
    {"compass", [](const Controller& c) { c.setCompassMode(&idA, &f1, &f2, &f3); }, 2, 130, ~0x100610u,
     {{36, f32One}, {40, f32TwoAndHalf}, {44, f32Half}, {60, bytesA}}},
    {"mimic", [](const Controller& c) { c.setMimicMode(&idA, &vec); }, 3, 130, ~0x10E000u, {{36, vec32}, {60, bytesA}}},
    {"turret", [](const Controller& c) { c.setTurretMode(&idB, nullptr); }, 4, 130, ~0x100000u, {{60, bytesB}}},
    {"orbit, radius only", [](const Controller& c) { c.setOrbitMode(nullptr, &f2, nullptr, nullptr, nullptr); }, 5, 134,
     ~0x200u, {{36, f32TwoAndHalf}}},
    // Arguments (radius, heading, pitch, azimuth rate) against the record's
    // order (radius, azimuth rate, heading, pitch).
    {"orbit", [](const Controller& c) { c.setOrbitMode(&idA, &f1, &f2, &f3, &f4); }, 5, 134, ~0x140218u,
     {{36, f32One}, {40, f32MinusOne}, {44, f32TwoAndHalf}, {48, f32Half}, {64, bytesA}}},
    {"track", [](const Controller& c) { c.setTrackMode(&idA, &vec); }, 6, 134, ~0x100007u, {{40, vec64}, {64, bytesA}}},
    {"tether-track", [](const Controller& c) { c.setTetherTrackMode(&idA, &idB, &vec); }, 7, 188, ~0x30E000u,
     {{36, vec32}, {48, bytesA}, {54, bytesB}}},
    {"mimic-track", [](const Controller& c) { c.setMimicTrackMode(&idA, &idB, &vec); }, 8, 188, ~0x300007u,
     {{36, vec32}, {48, bytesA}, {54, bytesB}}},
    {"pivot", [](const Controller& c) { c.setPivotMode(&vec, &f1, &f2, &f3); }, 12, 84, ~0x617u,
     {{36, f32One}, {40, f32TwoAndHalf}, {44, f32Half}, {60, vec64}}},
    {"group, nothing given", [](const Controller& c) { c.setGroupMode(nullptr, nullptr, nullptr, nullptr); }, 9, 68,
     0xFFFFFFFF, {}},
    {"wide group with a list", [](const Controller& c) { c.setWideGroupMode(&twoEntities, &f1, &f2, &f3); }, 9, 80,
     ~0x81800u,
     {{36, f32One}, {48, f32TwoAndHalf}, {52, f32Half}, {56, u32(1)}, {60, u32(0xFFFFFFFF)}, {64, u32(2)},
      {68, bytesA}, {74, bytesB}}},
    {"group with an empty list", [](const Controller& c) { c.setGroupMode(&noEntities, nullptr, nullptr, nullptr); }, 9,
     68, 0xFFFFFFFF, {{60, u32(0xFFFFFFFF)}}},
    {"primary", [](const Controller& c) { c.setPrimary(idA); }, 10, 56, 0x600000, {{36, bytesA}}},
    {"secondary", [](const Controller& c) { c.setSecondary(idB); }, 10, 56, 0x500000, {{42, bytesB}}},
    {"primary and secondary", [](const Controller& c) { c.setPrimarySecondary(idA, idB); }, 10, 56, 0x400000,
     {{36, bytesA}, {42, bytesB}}},
    {"set group", [](const Controller& c) { c.setGroup(twoEntities); }, 10, 68, 0x300000,
     {{48, u32(0xFFFFFFFF)}, {52, u32(2)}, {56, bytesA}, {62, bytesB}}},
    {"set group, empty", [](const Controller& c) { c.setGroup(noEntities); }, 10, 56, 0x300000, {{48, u32(0xFFFFFFFF)}}},
    {"add to group", [](const Controller& c) { c.addToGroup(twoEntities); }, 10, 68, 0x300000,
     {{52, u32(2)}, {56, bytesA}, {62, bytesB}}},
    {"remove from group", [](const Controller& c) { c.removeFromGroup(twoEntities); }, 10, 68, 0x300000,
     {{48, u32(2)}, {56, bytesA}, {62, bytesB}}},
    {"reset", [](const Controller& c) { c.reset(); }, 13, 88, 0xFFFFFFFF, {{38, {1}}}},
    {"move", [](const Controller& c) { c.moveEyepoint(Controller::OxForwards); }, 13, 88, 0xFEFFFFFF, {{37, {4}}}},
    {"turn", [](const Controller& c) { c.turnEyepoint(Controller::OxDown); }, 13, 88, 0xFF7FFFFF, {{36, {3}}}},
    {"set position", [](const Controller& c) { c.set(&vec, nullptr); }, 13, 88, ~0x7u, {{40, vec64}}},
    {"set both", [](const Controller& c) { c.set(&vec, &ori); }, 13, 88, ~0x3Fu, {{40, vec64}, {64, ori64}}},
    {"orbit by setMode", [](const Controller& c) { c.setMode(OxViewerOrbit, nullptr, nullptr); }, 5, 134, 0xFFFFFFFF, {}},
    {"group by setMode", [](const Controller& c) { c.setMode(OxViewerGroup, nullptr, nullptr); }, 9, 68, 0xFFFFFFFF, {}},
};

// Builds the whole expected record. Example: "absolute" has length 76, so bytes 8 and 9 are 0 and
// 76, byte 27 is 0, and offset 32 holds 0xFFFFFFC0 high byte first.
Bytes expectedRecord(const ViewCase& c) {
    Bytes record(c.length, 0);
    record[0] = OxDisProtocolVersion;
    record[1] = OxDisDefaultExercise;
    record[2] = 202;
    record[8] = uint8_t(c.length >> 8);
    record[9] = uint8_t(c.length);
    const Bytes viewer{0, 9, 0, 9, 0, 9};
    std::copy(viewer.begin(), viewer.end(), record.begin() + 12);
    record[27] = uint8_t(c.command);
    Bytes mask = u32(c.mask);
    std::copy(mask.begin(), mask.end(), record.begin() + 32);
    for (const Field& f : c.fields) std::copy(f.bytes.begin(), f.bytes.end(), record.begin() + long(f.offset));
    return record;
}

// Each case gets a fresh sender and controller, so the single record is only that operation's.
// Comparing hex strings shows which bytes differ when a case fails.
TEST(ControllerView, EachOperationSendsExactlyItsMessage) {
    for (const ViewCase& c : theCases) {
        RecordingSender sender;
        const Controller controller(&sender, theViewer);
        c.call(controller);
        ASSERT_EQ(sender.sent.size(), 1u) << c.name;
        EXPECT_EQ(hex(sender.sent[0]), hex(expectedRecord(c))) << c.name;
    }
}

// A record takes the byte order in force when it is sent, whatever order
// the commands before it were sent in.
TEST(ControllerView, EachCommandTakesTheByteOrderInForce) {
    RecordingSender sender;
    const Controller controller(&sender, theViewer);
    const float radius = 1.0f;
    controller.setOrbitMode(&idA, &radius, nullptr, nullptr, nullptr);
    {
        // ByteOrderScope(0) changes the byte order only inside this block. The first record shows
        // the default, high byte first. The second is expected to hold the length in host memory
        // order, copied from the 16-bit value.
        ByteOrderScope hostOrder(0);
        controller.setOrbitMode(&idA, &radius, nullptr, nullptr, nullptr);
    }
    ASSERT_EQ(sender.sent.size(), 2u);
    const uint16_t length = OxOrbitVCPdu::RecordLength;
    uint8_t hostLength[2];
    std::memcpy(hostLength, &length, 2);
    EXPECT_EQ(slice(sender.sent[0], 8, 2), (Bytes{uint8_t(length >> 8), uint8_t(length)}));
    EXPECT_EQ(slice(sender.sent[1], 8, 2), (Bytes{hostLength[0], hostLength[1]}));
}

// An application that overrides send sees every message.
TEST(ControllerView, OperationsSendThroughTheVirtualSend) {
    // The null custom sender would send nothing, but the override records each command instead.
    // Every case must reach send exactly once, in table order.
    struct Capturing : Controller {
        Capturing() : Controller(static_cast<OxCustomRemoteControlSender*>(nullptr), theViewer) {}
        bool send(const OxLookoutControlPdu& message) const override {
            commands.push_back(message.viewerCommand());
            return true;
        }
        mutable std::vector<int> commands;
    } capturing;
    for (const ViewCase& c : theCases) c.call(capturing);
    ASSERT_EQ(capturing.commands.size(), std::size(theCases));
    for (std::size_t i = 0; i < std::size(theCases); ++i) EXPECT_EQ(capturing.commands[i], theCases[i].command);
}

TEST(ControllerView, SetWithNothingSendsNothing) {
    RecordingSender sender;
    Controller controller(&sender, theViewer);
    // With neither a position nor an orientation, set sends nothing. setMode with no position
    // sends only the orbit record (command 5).
    controller.set(nullptr, nullptr);
    controller.setMode(OxViewerOrbit, nullptr, nullptr);
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0][27], 5);
}

TEST(ControllerView, RequestStateGoesToTheTarget) {
    RecordingSender sender;
    Controller controller(&sender, theViewer);
    // The record is 32 bytes with command 14. Offset 12 holds the controller's target theViewer,
    // not the idA passed in.
    controller.requestCurrentViewMode(idA);
    ASSERT_EQ(sender.sent.size(), 1u);
    ASSERT_EQ(sender.sent[0].size(), 32u);
    EXPECT_EQ(sender.sent[0][27], 14);
    EXPECT_EQ(slice(sender.sent[0], 12, 6), (Bytes{0, 9, 0, 9, 0, 9}));
}

TEST(ControllerView, UnsupportedModesAreRefusedWithALine) {
    // 600 is included as a value beyond the named modes. For each mode, one OxDumpEnum line names
    // the mode by its enum string and number, and the given position still goes out in a move
    // record (command 13) at offset 40.
    for (int mode : {4, 10, 11, 13, 14, 15, 600}) {
        RecordingSender sender;
        Controller controller(&sender, theViewer);
        OutputCapture capture;
        controller.setMode(OxViewerCommand(mode), &vec, nullptr);
        ASSERT_EQ(capture.dumps.size(), 1u) << mode;
        EXPECT_EQ(capture.dumps[0].function, "OxDumpEnum");
        EXPECT_EQ(capture.dumps[0].label, "Cannot change mode to ");
        EXPECT_EQ(capture.dumps[0].value, std::string(OxEnumString(OxViewerCommand(mode))) + " (" +
                                              std::to_string(mode) + ")");
        ASSERT_EQ(sender.sent.size(), 1u) << mode;  // the move message with the position
        EXPECT_EQ(sender.sent[0][27], 13);
        EXPECT_EQ(slice(sender.sent[0], 40, 24), vec64);
    }
}

// Lists too long for one record are never sent cut short.
TEST(ControllerView, ListsTooLongForOneRecordSendNothing) {
    OxGlobalObjectDesignatorList huge;
    // 10914 entities would need 56 + 10914 × 6 = 65540 bytes, more than the two-byte length at
    // offset 8 can hold. All four list operations therefore send nothing rather than a shortened
    // list.
    for (int i = 0; i < 10914; ++i) huge.addDesignator(OxEntityIdentifier(1, 1, uint16_t(i)));
    RecordingSender sender;
    Controller controller(&sender, theViewer);
    OutputCapture capture;
    controller.setGroup(huge);
    controller.addToGroup(huge);
    controller.removeFromGroup(huge);
    controller.setGroupMode(&huge, nullptr, nullptr, nullptr);
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_NE(capture.warn.find("setGroupMode: a list of 10914 entities does not fit"), std::string::npos)
        << capture.warn;

    // The largest list that fits still goes out whole.
    OxGlobalObjectDesignatorList largest;
    // 56 + 10913 × 6 = 65534 bytes, which fits, so setGroup sends the whole list in one record.
    for (int i = 0; i < 10913; ++i) largest.addDesignator(OxEntityIdentifier(1, 1, uint16_t(i)));
    controller.setGroup(largest);
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].size(), 65534u);
}

// Searches the table by name and throws invalid_argument for an unknown name, so a misspelled name
// fails the test instead of passing silently.
const ViewCase& caseNamed(const std::string& name) {
    for (const ViewCase& c : theCases)
        if (name == c.name) return c;
    throw std::invalid_argument(name);
}

TEST(ControllerView, OverALoopbackConnection) {
    int port = freeUdpPort();
    LoopbackReceiver viewer(port);
    // The controller owns a connection on the receiver's port. Each datagram must match
    // expectedRecord byte for byte, in the order the operations were called.
    Controller controller(port, 1, 2, 3, theViewer);
    const char* names[] = {"orbit", "set group", "pivot"};
    for (const char* name : names) caseNamed(name).call(controller);
    ASSERT_TRUE(viewer.waitFor(3));
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(hex(viewer.received[i]), hex(expectedRecord(caseNamed(names[i])))) << names[i];
}

}  // namespace
