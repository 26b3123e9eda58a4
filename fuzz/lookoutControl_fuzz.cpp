// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the DIS receive path and to every received
// control message class, calling each accessor, the text form, the parser
// and the dump; and feeds the same bytes as text to every parser.

#include <lookoutcontrol/controller/lookoutRemoteController.h>
#include <lookoutcontrol/view/absoluteVcPdu.h>
#include <lookoutcontrol/draw/records/gfxAttributePdu.h>
#include <lookoutcontrol/draw/records/gfxAttributeUpdatePdu.h>
#include <lookoutcontrol/draw/records/gfxCommandPdu.h>
#include <lookoutcontrol/draw/records/gfxLayerPdu.h>
#include <lookoutcontrol/options/optionsPdu.h>
#include <lookoutcontrol/view/requestStateVcPdu.h>
#include <lookoutcontrol/unknownLookoutControlPdu.h>
#include <lookoutcontrol/view/viewControlFactory.h>

#include "lineTextExercise.h"
#include "parseAs.h"
#include "shapeRecordsExercise.h"
#include "viewControlExercise.h"

#include <ts/exception.h>

#include <ts/notify.h>
#include <tsDIS/exerciseConn.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

void exerciseBase(OxLookoutControlPdu& message) {
    OxEntityIdentifier viewer = message.viewerId();
    OxEntityIdentifier sender = message.senderId();
    message.viewerCommand();
    message.ignoreFlags();
    message.statusCommand();
    message.printData();
    std::string text = message.string();
    message.setFromString(text.c_str());
    message.setViewerId(sender);
    message.setSenderId(viewer);
    message.setIgnoreFlags(~0ul);
    message.setStatusCommand(true);
    message.setStatusCommand(false);
}

void exerciseAbsolute(OxAbsoluteVCPdu& message) {
    OxVector64 location = message.worldLocation();
    OxTaitBryan orientation = message.orientation();
    message.setWorldLocation(location);
    message.setOrientation(orientation);
}

void exerciseOptions(OxOptionsPdu& message) {
    for (int option = -2; option < 70; ++option) message.optionPresent(option);
    // Every option present: the dump reads every field.
    OxOptionsPdu everything(message);
    for (int option = 0; option <= 66; ++option) everything.setOptionPresent(option);
    everything.printData();
    OxString text(message.databaseToLoad());
    message.setDatabaseToLoad(text + "x");
    message.setFeatureFilename(OxString(message.featureFilename()));
    message.setVideoCaptureDirectory(OxString(message.videoCaptureDirectory()));
    message.setDate(OxString(message.date()));
    message.setTerrainScale(message.terrainScale());
    message.setFromString(message.string());
    message.clearOptionPresent(3);
}

void exerciseDrawControl(OxLookoutDrawControlPdu& message) {
    message.setObjectId(message.objectId());
    message.setType(message.type());
    message.paramVersion();
    try {
        OxString text = message.internalText(70000, 40);
        message.setInternalText(text, 44);
    } catch (const OxException&) {
    }
    if (auto* command = dynamic_cast<OxGfxCommandPduBase*>(&message)) command->setLayerId(command->layerId());
    if (auto* layer = dynamic_cast<OxGfxLayerPduBase*>(&message)) {
        try {
            layer->setName(layer->name() + "layer");
        } catch (const OxException&) {
        }
    }
    message.setParamVersion(message.paramVersion() ? 0 : 1);
}

// Attribute and attribute-update records: every own accessor, read back
// into the setters.
void exerciseAttributes(OxLookoutDrawControlPdu& message) {
    try {
        if (auto* attribute = dynamic_cast<OxGfxAttributePduBase*>(&message)) {
            attribute->setAttributeGroupId(attribute->attributeGroupId());
            attribute->hasRange();
            attribute->setRange(attribute->rangeMin(), attribute->rangeMax());
            attribute->setName(attribute->name() + "name");
        }
        if (auto* update = dynamic_cast<OxGfxAttributeUpdatePduBase*>(&message)) {
            update->setGroupId(update->groupId());
            update->setValueX(update->valueX());
            update->setValueY(update->valueY());
            update->setText(update->text() + "text");
        }
    } catch (const OxException&) {
    }
}

// Every received message class: the class-specific accessors. New record
// classes add a line here.
void exerciseMessage(OxLookoutControlPdu& message) {
    if (auto* absolute = dynamic_cast<OxAbsoluteVCPdu*>(&message)) exerciseAbsolute(*absolute);
    if (auto* options = dynamic_cast<OxOptionsPdu*>(&message)) exerciseOptions(*options);
    if (auto* drawControl = dynamic_cast<OxLookoutDrawControlPdu*>(&message)) {
        exerciseDrawControl(*drawControl);
        exerciseAttributes(*drawControl);
    }
    viewControlFuzz::exerciseViewControl(message);
    lineTextFuzz::exercise(message);
    shapeRecordsFuzz::exercise(message);
    exerciseBase(message);
}

// The classes a received kind-202 PDU can become, built from the bytes.
template <typename Message>
OxBaseMsg* createAs(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory* factory) {
    return new Message(static_cast<OxNetViewControlPdu*>(header), holder, factory);
}

// The view-control factory picks the class from the received command.
OxBaseMsg* createByCommand(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory* factory) {
    return OxLookoutControlPdu::createViewControl(static_cast<OxNetViewControlPdu*>(header), holder, factory);
}

typedef OxBaseMsg* (*Creator)(OxNetPduHeader*, OxBufferPlaceHolder*, OxPduFactory*);
const Creator theCreators[] = {
    createByCommand,
    createAs<OxAbsoluteVCPdu>,         createAs<OxOptionsPdu>,      createAs<OxRequestStateVCPdu>,
    createAs<OxUnknownLookoutControlPdu>, createAs<OxGfxCommandPdu>, createAs<OxGfxCommandPduV0>,
    createAs<OxGfxLayerPdu>,           createAs<OxGfxLayerPduV0>,
    createAs<OxTetherVCPdu>,           createAs<OxMimicVCPdu>,      createAs<OxOffsetMimicVCPdu>,
    createAs<OxCompassVCPdu>,          createAs<OxOrbitVCPdu>,      createAs<OxTrackVCPdu>,
    createAs<OxTetherTrackVCPdu>,      createAs<OxMimicTrackVCPdu>, createAs<OxGroupVCPdu>,
    createAs<OxModelessVCPdu>,         createAs<OxPivotVCPdu>,      createAs<OxMoveVCPdu>,
    // Line records.
    createAs<OxGfxLinePdu>, createAs<OxGfxLinePduV0>, createAs<OxGfxSegmentedLinePduV0>,
    // Attribute and attribute-update records.
    createAs<OxGfxAttributePdu>,       createAs<OxGfxAttributePduV0>,
    createAs<OxGfxAttributeUpdatePdu>, createAs<OxGfxAttributeUpdatePduV0>,
    // Text records.
    createAs<OxGfxTextPdu>, createAs<OxGfxTextPduV0>,
    // Shape, triangle and area records.
    createAs<OxGfxPolyObjectPdu>,      createAs<OxGfxPolyObjectPduV0>, createAs<OxGfxTrianglePdu>,
    createAs<OxGfxTrianglePduV0>,      createAs<OxGfxAreaPdu>,      createAs<OxGfxAreaPduV0>,
    // The whole receive path: the kind-202 creator picks the class (view
    // control, draw control in the layout its marker gives, the unknown
    // fallback); and the same with the current draw-control layout only.
    OxLookoutControlPdu::create,       OxLookoutControlPdu::createFromNet,
};
constexpr std::size_t theCreatorCount = sizeof theCreators / sizeof theCreators[0];

void received(OxBaseMsg* message, void*) {
    if (auto* control = dynamic_cast<OxLookoutControlPdu*>(message)) exerciseMessage(*control);
}

// A controller's report path on the same connection: its filters by viewer
// and by its own sender, then the text form and the dump of what gets through.
void reported(const OxLookoutControlPdu& message, void*) {
    std::string text = message.string();
    message.printData();
}

OxExerciseConn& connection() {
    // Port 0 gives a connection without sockets: only its receive path is used.
    static OxExerciseConn theConnection(0, 1, 1, 1, nullptr, false, false, false);
    static OxLookoutRemoteController theController(&theConnection, OxEntityIdentifier(1, 2, 3));
    static bool registered = false;
    if (!registered) {
        theConnection.addMessageCallback(OxLookoutControlPduKind, received, nullptr);
        theController.setControllerId(OxEntityIdentifier(4, 5, 6));
        theController.addViewModeChangeCallback(reported, nullptr, OxLookoutRemoteController::SEND_TO_ALL);
        theController.addViewModeChangeCallback(reported, nullptr, OxEntityIdentifier(1, 2, 3));
        registered = true;
    }
    return theConnection;
}

using fuzzSupport::parseAs;

void parseEveryClass(const std::string& text) {
    parseAs<OxAbsoluteVCPdu>(text);
    parseAs<OxOptionsPdu>(text);
    parseAs<OxGfxCommandPdu>(text);
    parseAs<OxGfxCommandPduV0>(text);
    parseAs<OxGfxLayerPdu>(text);
    parseAs<OxGfxLayerPduV0>(text);
    parseAs<OxGfxAttributePdu>(text);
    parseAs<OxGfxAttributePduV0>(text);
    parseAs<OxGfxAttributeUpdatePdu>(text);
    parseAs<OxGfxAttributeUpdatePduV0>(text);
    viewControlFuzz::parseEveryViewControlClass(text);
    lineTextFuzz::parseEveryClass(text);
    shapeRecordsFuzz::parseEveryClass(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OxNotifyLevel = 0;
    if (size < 1) return 0;
    // The first byte picks the creator (low seven bits; 36 and 37 are the
    // whole receive path) and whether the datagram's PDUs keep their own
    // exercise bytes (top bit; else each PDU that the length fields lead to
    // carries the connection's); the rest is the datagram as received,
    // which may carry several PDUs.
    OxExerciseConn& conn = connection();
    conn.messageFactory()->addCreator(OxLookoutControlPduKind, theCreators[(data[0] & 0x7F) % theCreatorCount]);
    std::vector<unsigned char> datagram(data + 1, data + size);
    if (!(data[0] & 0x80)) {
        const int count = int(datagram.size());
        for (int at = 0, length = 1; at + 1 < count && length > 0; at += length) {
            datagram[std::size_t(at) + 1] = 1;
            length = OxPduFactory::soundLength(datagram.data() + at, count - at);
        }
    }
    conn.processDatagram(datagram.data(), int(datagram.size()), 1.0);

    parseEveryClass(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
