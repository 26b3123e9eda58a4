// SPDX-License-Identifier: MIT
#include <lookoutcontrol/controller/lookoutRemoteController.h>
#include <lookoutcontrol/options/optionsPdu.h>

#include "loopback.h"
#include "recordingSender.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

namespace {

// The viewer every controller here is made for; it appears big-endian at bytes 12 to 17 of each
// record.
const OxEntityIdentifier theViewer(1, 2, 3);
// The sender stamped at bytes 18 to 23 once setControllerId is called with it.
const OxEntityIdentifier theController(7, 8, 9);
using Controller = OxLookoutRemoteController;

// A field the record should carry: its bytes at an offset.
struct Field {
    std::size_t offset;
    Bytes bytes;
};

// Returns the characters of a C string without its terminating zero; the rest of a text field
// stays zero from expectedRecord's fill.
Bytes text(const char* characters) { return Bytes(characters, characters + std::strlen(characters)); }

// One controller operation and the record it must send: the fields it
// writes and the presence bits it sets, everything else zero.
struct OperationCase {
    const char* name;
    // Runs on a fresh controller in the first test and on one reused controller in the override
    // test.
    void (*call)(Controller&);
    std::vector<Field> fields;
    std::vector<int> bits;
};

// Big-endian IEEE 754 images: 1.5 and -2 as doubles, 2.5 and 0.5 as floats. A field that holds one
// shows the value kept its width and byte order.
const Bytes f64OneAndHalf{0x3F, 0xF8, 0, 0, 0, 0, 0, 0};
const Bytes f64MinusTwo{0xC0, 0x00, 0, 0, 0, 0, 0, 0};
const Bytes f32TwoAndHalf{0x40, 0x20, 0x00, 0x00};
const Bytes f32Half{0x3F, 0x00, 0x00, 0x00};
const Bytes on{0x01};

// One row per operation. Several rows share a bit: both setBroadcasting rows and
// setMirrorMessageEveryFrame set bit 49, and the video-recording rows set bit 55 with a different
// byte at 562. Negative values appear in two's complement, as setAggregateLevel(-2) gives FF FF FF
// FE, and setVideoCaptureFramesPerSecond(30) gives the 16-bit 00 1E.
const OperationCase theOperations[] = {
    {"setStepsize", [](Controller& c) { c.setStepsize(2.5f); }, {{476, f32TwoAndHalf}}, {28}},
    {"setTurnrate", [](Controller& c) { c.setTurnrate(0.5f); }, {{472, f32Half}}, {29}},
    {"increaseStepsize", [](Controller& c) { c.increaseStepsize(); }, {}, {31}},
    {"increaseTurnrate", [](Controller& c) { c.increaseTurnrate(); }, {}, {32}},
    {"decreaseStepsize", [](Controller& c) { c.decreaseStepsize(); }, {}, {33}},
    {"decreaseTurnrate", [](Controller& c) { c.decreaseTurnrate(); }, {}, {34}},
    {"setOverlayEnabled true", [](Controller& c) { c.setOverlayEnabled(true); }, {{120, {0, 0, 0, 1}}}, {0}},
    {"setOverlayEnabled false", [](Controller& c) { c.setOverlayEnabled(false); }, {{120, {0, 0, 0, 0}}}, {0}},
    {"setSmoothing", [](Controller& c) { c.setSmoothing(OxSmoothingOn); }, {{124, {0, 0, 0, 1}}}, {2}},
    {"setSmoothingPeriod", [](Controller& c) { c.setSmoothingPeriod(1.5); }, {{48, f64OneAndHalf}}, {3}},
    {"setSoundEnabled", [](Controller& c) { c.setSoundEnabled(true); }, {{136, on}}, {4}},
    {"setEntityLabelsEnabled", [](Controller& c) { c.setEntityLabelsEnabled(true); }, {{137, on}}, {5}},
    {"setTrailingEffectsEnabled", [](Controller& c) { c.setTrailingEffectsEnabled(true); }, {{138, on}}, {6}},
    {"setTrajectoryHistoriesEnabled", [](Controller& c) { c.setTrajectoryHistoriesEnabled(true); }, {{139, on}}, {7}},
    {"setAggregateLevel", [](Controller& c) { c.setAggregateLevel(-2); }, {{128, {0xFF, 0xFF, 0xFF, 0xFE}}}, {9}},
    {"setAggregateHighestOnly", [](Controller& c) { c.setAggregateHighestOnly(true); }, {{141, on}}, {10}},
    {"setGroundClampingEnabled", [](Controller& c) { c.setGroundClampingEnabled(true); }, {{145, on}}, {14}},
    {"setGroundClampRange", [](Controller& c) { c.setGroundClampRange(1.5); }, {{56, f64OneAndHalf}}, {15}},
    {"setConstrainWithFloor", [](Controller& c) { c.setConstrainWithFloor(true); }, {{147, on}}, {17}},
    {"setFloor", [](Controller& c) { c.setFloor(-2); }, {{64, f64MinusTwo}}, {18}},
    {"setTimeOfDay", [](Controller& c) { c.setTimeOfDay(1.5); }, {{72, f64OneAndHalf}}, {19}},
    {"setNearClippingPlane", [](Controller& c) { c.setNearClippingPlane(1.5); }, {{80, f64OneAndHalf}}, {20}},
    {"setFarClippingPlane", [](Controller& c) { c.setFarClippingPlane(-2); }, {{88, f64MinusTwo}}, {21}},
    {"setVerticalFieldOfView", [](Controller& c) { c.setVerticalFieldOfView(1.5); }, {{96, f64OneAndHalf}}, {22}},
    {"setFogEnabled", [](Controller& c) { c.setFogEnabled(true); }, {{148, on}}, {23}},
    {"setDatabaseToLoad", [](Controller& c) { c.setDatabaseToLoad("terrain"); }, {{152, text("terrain")}}, {27}},
    {"setDate", [](Controller& c) { c.setDate("2024-01-02"); }, {{408, text("2024-01-02")}}, {30}},
    {"setXr", [](Controller& c) { c.setXr(true); }, {{134, on}}, {35}},
    {"setHatLabels", [](Controller& c) { c.setHatLabels(true); }, {{135, on}}, {36}},
    {"setNextModelSet", [](Controller& c) { c.setNextModelSet(); }, {}, {37}},
    {"setPrevModelSet", [](Controller& c) { c.setPrevModelSet(); }, {}, {38}},
    {"setCurrentModelSet", [](Controller& c) { c.setCurrentModelSet("m1"); }, {{480, text("m1")}}, {39}},
    {"setPrevTextureSet", [](Controller& c) { c.setPrevTextureSet(); }, {}, {40}},
    {"setNextTextureSet", [](Controller& c) { c.setNextTextureSet(); }, {}, {41}},
    {"setCurrentTextureSet", [](Controller& c) { c.setCurrentTextureSet("t1"); }, {{512, text("t1")}}, {42}},
    {"setTerrainScale", [](Controller& c) { c.setTerrainScale(2.5); }, {{544, f32TwoAndHalf}}, {43}},
    {"setObjectScale", [](Controller& c) { c.setObjectScale(0.5); }, {{548, f32Half}}, {44}},
    {"setClouds", [](Controller& c) { c.setClouds(true); }, {{553, on}}, {45}},
    {"setSkyDome", [](Controller& c) { c.setSkyDome(true); }, {{552, on}}, {46}},
    {"exit", [](Controller& c) { c.exit(); }, {}, {47}},
    {"setMirroring", [](Controller& c) { c.setMirroring(true); }, {{554, on}}, {48}},
    {"setMirrorMessageEveryFrame", [](Controller& c) { c.setMirrorMessageEveryFrame(true); }, {{555, on}}, {49}},
    {"setBroadcasting true", [](Controller& c) { c.setBroadcasting(true); }, {{556, on}}, {49}},
    {"setBroadcasting false", [](Controller& c) { c.setBroadcasting(false); }, {{556, {0}}}, {49}},
    {"setClusteringLabels", [](Controller& c) { c.setClusteringLabels(true); }, {{557, on}}, {50}},
    {"setTacticalGraphicsLabels", [](Controller& c) { c.setTacticalGraphicsLabels(true); }, {{558, on}}, {51}},
    {"setShowAggregates", [](Controller& c) { c.setShowAggregates(true); }, {{560, on}}, {53}},
    {"setShowEmitters", [](Controller& c) { c.setShowEmitters(true); }, {{561, on}}, {54}},
    {"startVideoRecording", [](Controller& c) { c.startVideoRecording(); }, {{562, {3}}}, {55}},
    {"startVideoRecording with a name", [](Controller& c) { c.startVideoRecording("clip.avi"); },
     {{562, {3}}, {568, text("clip.avi")}}, {55, 56}},
    {"stopVideoRecording", [](Controller& c) { c.stopVideoRecording(); }, {{562, {0}}}, {55}},
    {"pauseVideoRecording", [](Controller& c) { c.pauseVideoRecording(); }, {{562, {1}}}, {55}},
    {"unpauseVideoRecording", [](Controller& c) { c.unpauseVideoRecording(); }, {{562, {2}}}, {55}},
    {"setVideoCaptureDirectory", [](Controller& c) { c.setVideoCaptureDirectory("/tmp/v"); },
     {{824, text("/tmp/v")}}, {57}},
    {"setVideoCaptureFilenameBase", [](Controller& c) { c.setVideoCaptureFilenameBase("run"); },
     {{1080, text("run")}}, {58}},
    {"setVideoCaptureRecordInsets", [](Controller& c) { c.setVideoCaptureRecordInsets(true); }, {{563, on}}, {59}},
    {"setVideoCaptureFramesPerSecond", [](Controller& c) { c.setVideoCaptureFramesPerSecond(30); },
     {{564, {0x00, 0x1E}}}, {60}},
    {"setConstrainViewToAll", [](Controller& c) { c.setConstrainViewToAll(true); }, {{1152, on}}, {61}},
    {"setBlockedDistance", [](Controller& c) { c.setBlockedDistance(1.5); }, {{1144, f64OneAndHalf}}, {62}},
    {"setUseNearClipForBlockedDistance", [](Controller& c) { c.setUseNearClipForBlockedDistance(true); },
     {{1153, on}}, {63}},
    {"loadFeatures", [](Controller& c) { c.loadFeatures("roads.shp"); }, {{1162, text("roads.shp")}, {1418, {0}}},
     {64, 66}},
    {"clearFeatures", [](Controller& c) { c.clearFeatures(); }, {{1418, {1}}}, {66}},
};

// The record laid out by hand: DIS header, the stamped identifiers, command
// 11, the fields and the presence bits (bits 0 to 63 at byte 32, 64 and up
// at 1154, least significant bit first).
Bytes expectedRecord(const OperationCase& c) {
    // The record is 1419 bytes, all zero except what the steps below write, so any field or bit an
    // operation must not touch has to stay zero.
    Bytes bytes(1419, 0);
    // Header bytes 0 to 2. Byte 1 is the exercise, 1 here, which the loopback test replaces with
    // its own.
    bytes[0] = 6;
    bytes[1] = 1;
    bytes[2] = 202;
    // The length field, big-endian: 0x058B = 1419, the size of the whole record.
    bytes[8] = 0x05;
    bytes[9] = 0x8B;
    // Viewer 1:2:3 at bytes 12 to 17 and controller 7:8:9 at bytes 18 to 23, each part a 16-bit
    // big-endian number.
    const Bytes ids{0, 1, 0, 2, 0, 3, 0, 7, 0, 8, 0, 9};
    std::copy(ids.begin(), ids.end(), bytes.begin() + 12);
    // Command byte 11, the same for every operation.
    bytes[27] = 11;
    // Field bytes are copied over the zeros at their offsets, so a text shorter than its field
    // leaves the rest zero.
    for (const Field& field : c.fields) std::copy(field.bytes.begin(), field.bytes.end(), bytes.begin() + long(field.offset));
    // For example, bit 28 goes to byte 32 + 3 = 35 as mask 0x10. loadFeatures' bits 64 and 66 both
    // go to byte 1154, where the OR keeps both as 0x05.
    for (int bit : c.bits) bytes[bit < 64 ? 32 + bit / 8 : 1154 + (bit - 64) / 8] |= uint8_t(1u << (bit % 8));
    return bytes;
}

// Each row gets its own sender and controller, so a record from one operation cannot carry into
// the next; exactly one record per call is required.
TEST(ControllerOptions, EachOperationSendsExactlyItsRecord) {
    for (const OperationCase& c : theOperations) {
        RecordingSender sender;
        Controller controller(&sender, theViewer);
        controller.setControllerId(theController);
        c.call(controller);
        ASSERT_EQ(sender.sent.size(), 1u) << c.name;
        // On a mismatch, the sent record is printed in hex after the operation's name.
        EXPECT_EQ(sender.sent[0], expectedRecord(c)) << c.name << "\n" << hex(sender.sent[0]);
    }
}

// Every operation goes through send() by the virtual table, so an
// application can take them all over.
TEST(ControllerOptions, EveryOperationCallsAnOverriddenSend) {
    // A subclass whose send() only copies the record, so the base sender must receive nothing.
    struct Capturing : Controller {
        explicit Capturing(OxCustomRemoteControlSender* sender) : Controller(sender, theViewer) {}
        // Reached through the virtual table for every operation; returning true reports success
        // without sending anything.
        bool send(const OxLookoutControlPdu& message) const override {
            captured.push_back(bytesOf(message));
            return true;
        }
        // Declared mutable because send() is const.
        mutable std::vector<Bytes> captured;
    };
    RecordingSender sender;
    Capturing controller(&sender);
    for (const OperationCase& c : theOperations) {
        // The one controller is reused, so the list is cleared before each row.
        controller.captured.clear();
        c.call(controller);
        ASSERT_EQ(controller.captured.size(), 1u) << c.name;
        // Not stamped: the override did not call the controller's own send.
        Bytes expected = expectedRecord(c);
        // Bytes 12 to 23 hold the identifiers. The override received the record before any
        // stamping, so they are zero here.
        std::fill(expected.begin() + 12, expected.begin() + 24, 0);
        EXPECT_EQ(controller.captured[0], expected) << c.name;
    }
    // No operation reached the RecordingSender, because nothing called the base send().
    EXPECT_TRUE(sender.sent.empty());
}

// This compiles only if each setter called here is a const member function. Each of the 24 calls
// sends one record.
TEST(ControllerOptions, SettingsBeforeExitAreConstOperations) {
    RecordingSender sender;
    const Controller controller(&sender, theViewer);
    controller.setStepsize(1);
    controller.setTurnrate(1);
    controller.increaseStepsize();
    controller.increaseTurnrate();
    controller.decreaseStepsize();
    controller.decreaseTurnrate();
    controller.setOverlayEnabled(true);
    controller.setSmoothing(OxSmoothingOff);
    controller.setSmoothingPeriod(1);
    controller.setSoundEnabled(true);
    controller.setEntityLabelsEnabled(true);
    controller.setTrailingEffectsEnabled(true);
    controller.setTrajectoryHistoriesEnabled(true);
    controller.setAggregateLevel(1);
    controller.setAggregateHighestOnly(true);
    controller.setGroundClampingEnabled(true);
    controller.setGroundClampRange(1);
    controller.setTimeOfDay(1);
    controller.setNearClippingPlane(1);
    controller.setFarClippingPlane(1);
    controller.setVerticalFieldOfView(1);
    controller.setFogEnabled(true);
    controller.setDatabaseToLoad("db");
    controller.setDate("d");
    EXPECT_EQ(sender.sent.size(), 24u);
}

TEST(ControllerOptions, TextsAreCutToTheirFields) {
    RecordingSender sender;
    Controller controller(&sender, theViewer);
    controller.setDatabaseToLoad(OxString(std::string(300, 'd')));
    controller.startVideoRecording(OxString(std::string(300, 'v')));
    ASSERT_EQ(sender.sent.size(), 2u);
    // The 300-character database name fills bytes 152 to 407 and stops, and the date field from
    // 408 stays zero.
    EXPECT_EQ(slice(sender.sent[0], 152, 256), Bytes(256, 'd'));
    EXPECT_EQ(slice(sender.sent[0], 408, 64), Bytes(64, 0));
    // Likewise, the recording name at 568 fills 256 bytes, and the directory field at 824 is left
    // zero.
    EXPECT_EQ(slice(sender.sent[1], 568, 256), Bytes(256, 'v'));
    EXPECT_EQ(slice(sender.sent[1], 824, 256), Bytes(256, 0));
}

// With neither a connection nor a sender, the calls must simply return; nothing else is asserted.
TEST(ControllerOptions, WithoutConnectionOrSenderNothingIsSent) {
    Controller controller(static_cast<OxCustomRemoteControlSender*>(nullptr), theViewer);
    controller.exit();
    controller.loadFeatures("f");
}

// ---- over a real loopback connection to another program

// A viewer on the exercise that decodes every kind-202 PDU as options.
class OptionsViewer {
public:
    // Stands in for a viewer on the exercise: it builds every kind-202 datagram as an options
    // record and keeps copies.
    OptionsViewer(int port, int exercise)
        : connection(port, exercise, 30, 40, &status, false, false, false) {
        connection.messageFactory()->addCreator(OxLookoutControlPduKind, &OptionsViewer::create);
        connection.addMessageCallback(OxLookoutControlPduKind, &OptionsViewer::keep, this);
    }
    // Drains the connection for at most 200 passes or 3 seconds, whichever ends first, and reports
    // whether `count` records arrived.
    bool waitFor(std::size_t count) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        for (int pass = 0; pass < 200 && received.size() < count && std::chrono::steady_clock::now() < end; ++pass)
            connection.processIncoming(0.05, 0);
        return received.size() >= count;
    }
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
    OxExerciseConn connection;
    std::vector<OxOptionsPdu> received;

private:
    // The creator for the kind: each such datagram is built as an options record, whatever its
    // command.
    static OxBaseMsg* create(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory* factory) {
        return new OxOptionsPdu(static_cast<OxNetViewControlPdu*>(header), holder, factory);
    }
    // Messages that are not options records are skipped; the rest are copied, so they outlive the
    // connection's message.
    static void keep(OxBaseMsg* message, void* self) {
        if (auto* options = dynamic_cast<OxOptionsPdu*>(message))
            static_cast<OptionsViewer*>(self)->received.push_back(*options);
    }
};

// The controller's own connection sends on the same port and exercise, and the viewer must receive
// exactly the bytes expectedRecord predicts.
TEST(ControllerOptions, TheViewerReceivesTheRecordsOverLoopback) {
    const int port = freeUdpPort();
    const int exercise = 9;
    OptionsViewer viewer(port, exercise);
    ASSERT_EQ(viewer.status, OxExerciseConn::OxConnectionGood);
    Controller controller(port, exercise, 10, 20, theViewer);
    controller.setControllerId(theController);

    // Three records sent in a known order, so received[i] corresponds to names[i].
    controller.exit();
    controller.loadFeatures("roads.shp");
    controller.setBroadcasting(false);
    ASSERT_TRUE(viewer.waitFor(3)) << viewer.received.size();

    const char* const names[] = {"exit", "loadFeatures", "setBroadcasting false"};
    for (std::size_t i = 0; i < 3; ++i) {
        const OperationCase* c = nullptr;
        // Looks the row up by name; ASSERT_NE stops the test if a name is not in the table.
        for (const OperationCase& candidate : theOperations)
            if (std::string(candidate.name) == names[i]) c = &candidate;
        ASSERT_NE(c, nullptr);
        Bytes expected = expectedRecord(*c);
        // The controller is on exercise 9, so header byte 1 carries 9 instead of 1.
        expected[1] = uint8_t(exercise);
        EXPECT_EQ(bytesOf(viewer.received[i]), expected) << names[i];
    }
    // Beyond the raw bytes, the decoded accessors agree: both identifiers, the file name, and byte
    // 1418 = 0 read as OxLoadFeatures.
    const OxOptionsPdu& features = viewer.received[1];
    EXPECT_EQ(OxEntityIdentifier(features.viewerId()), theViewer);
    EXPECT_EQ(OxEntityIdentifier(features.senderId()), theController);
    EXPECT_EQ(features.featureFilename(), "roads.shp");
    EXPECT_EQ(features.featureCommand(), OxOptionsPdu::OxLoadFeatures);
    EXPECT_TRUE(viewer.received[0].exit());
    // setBroadcasting sets bit 49, the same bit as the mirror-every-frame option, so that option
    // reads as present while broadcasting reads false.
    EXPECT_TRUE(viewer.received[2].optionPresent(OxOptionsPdu::OxLookoutMirrorMessageEveryFrame));
    EXPECT_FALSE(viewer.received[2].broadcasting());
}

}  // namespace
