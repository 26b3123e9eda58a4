// The controller's view operations: one view-control message per call.
#include <lookoutcontrol/controller/lookoutRemoteController.h>

#include <lookoutcontrol/view/absoluteVcPdu.h>
#include <lookoutcontrol/view/compassVcPdu.h>
#include <lookoutcontrol/view/groupVcPdu.h>
#include <lookoutcontrol/view/ignoreFlags.h>
#include <lookoutcontrol/view/mimicTrackVcPdu.h>
#include <lookoutcontrol/view/mimicVcPdu.h>
#include <lookoutcontrol/view/modelessVcPdu.h>
#include <lookoutcontrol/view/moveVcPdu.h>
#include <lookoutcontrol/view/orbitVcPdu.h>
#include <lookoutcontrol/view/pivotVcPdu.h>
#include <lookoutcontrol/view/requestStateVcPdu.h>
#include <lookoutcontrol/view/tetherTrackVcPdu.h>
#include <lookoutcontrol/view/tetherVcPdu.h>
#include <lookoutcontrol/view/trackVcPdu.h>

#include <ts/dump.h>
#include <ts/notify.h>

#include "outgoingStorage.h"

namespace {

// A mode message under construction: its mask starts with every bit set,
// and each field given is set and clears the ignore bits of its descriptor.
template <typename Message>
class ModeMessage {
public:
    template <typename Value, typename Wire, typename Setter>
    void give(const Value* value, const OxRecordField<Wire>& field, Setter setter) {
        if (!value) return;
        (message.*setter)(*value);
        mask &= ~field.ignore;
    }
    void sendThrough(const OxLookoutRemoteController& controller) {
        message.setIgnoreFlags(mask);
        controller.send(message);
    }
    OxOutgoingStorage storage;
    // Built afresh each time: its header takes the byte order in force now.
    Message message{storage.holder()};
    unsigned long mask = OxIgnoreEverything;
};

// A list is never sent cut short: the viewer would take it for the whole.
void warnListTooLong(const char* operation, int count) {
    OxWarn->printf("%s: a list of %d entities does not fit into one message; nothing was sent.\n", operation, count);
}

// Sizes the modeless lists; false (with a warning) when the record cannot hold them.
bool sizeLists(OxModelessVCPdu& message, int toRemove, int toAdd, const char* operation) {
    message.setNumEntitiesToRemove(toRemove);
    message.setNumEntitiesToAdd(toAdd);
    if (message.numEntitiesToRemove() == toRemove && message.numEntitiesToAdd() == toAdd) return true;
    warnListTooLong(operation, toRemove > toAdd ? toRemove : toAdd);
    return false;
}

enum class ListUse { Add, Remove };

// Copies the entries in index order; the count is asked again on every pass.
template <typename Message>
void copyEntities(Message& message, const OxGlobalObjectDesignatorList& entities, ListUse use) {
    for (int i = 0; i < entities.designatorCount(); ++i) {
        if (use == ListUse::Add) message.setEntityToAdd(i, entities.designatorEntityId(i, 0));
        else message.setEntityToRemove(i, entities.designatorEntityId(i, 0));
    }
}

// The modeless message for one of the group operations.
void sendGroupChange(const OxLookoutRemoteController& controller, const OxGlobalObjectDesignatorList& entities,
                     int toRemove, int toAdd, ListUse use, const char* operation) {
    OxOutgoingStorage storage;
    OxModelessVCPdu message(storage.holder());
    if (!sizeLists(message, toRemove, toAdd, operation)) return;
    copyEntities(message, entities, use);
    message.setIgnoreFlags(OxIgnoreAttachId | OxIgnoreTrackId);
    controller.send(message);
}

void sendModeless(const OxLookoutRemoteController& controller, const OxEntityIdentifier* primary,
                  const OxEntityIdentifier* secondary, unsigned long mask) {
    OxOutgoingStorage storage;
    OxModelessVCPdu message(storage.holder());
    if (primary) message.setPrimary(*primary);
    if (secondary) message.setSecondary(*secondary);
    message.setIgnoreFlags(mask);
    controller.send(message);
}

// The controller's directions are the move message's, value for value.
using ControllerDirection = OxLookoutRemoteController::Direction;
constexpr bool sameDirection(ControllerDirection ours, OxMoveVCPdu::Direction wire) { return int(ours) == int(wire); }
static_assert(sameDirection(OxLookoutRemoteController::OxLeft, OxMoveVCPdu::OxLeft) &&
                  sameDirection(OxLookoutRemoteController::OxRight, OxMoveVCPdu::OxRight) &&
                  sameDirection(OxLookoutRemoteController::OxUp, OxMoveVCPdu::OxUp) &&
                  sameDirection(OxLookoutRemoteController::OxDown, OxMoveVCPdu::OxDown) &&
                  sameDirection(OxLookoutRemoteController::OxForwards, OxMoveVCPdu::OxForwards) &&
                  sameDirection(OxLookoutRemoteController::OxBackwards, OxMoveVCPdu::OxBackwards),
              "a controller direction is sent as the move message's value");

// Moves or turns the eyepoint one step.
void sendMove(const OxLookoutRemoteController& controller, void (OxMoveVCPdu::*setter)(OxMoveVCPdu::Direction),
              ControllerDirection direction, unsigned long bit) {
    OxOutgoingStorage storage;
    OxMoveVCPdu message(storage.holder());
    (message.*setter)(static_cast<OxMoveVCPdu::Direction>(direction));
    message.setIgnoreFlags(OxIgnoreEverything & ~bit);
    controller.send(message);
}

}  // namespace

void OxLookoutRemoteController::requestCurrentViewMode(const OxEntityIdentifier&) const {
    OxOutgoingStorage storage;
    OxRequestStateVCPdu message(storage.holder());
    send(message);
}

void OxLookoutRemoteController::setPrimary(const OxEntityIdentifier& primary) const {
    sendModeless(*this, &primary, nullptr, OxIgnoreEntityLists | OxIgnoreTrackId);
}

void OxLookoutRemoteController::setSecondary(const OxEntityIdentifier& secondary) const {
    sendModeless(*this, nullptr, &secondary, OxIgnoreEntityLists | OxIgnoreAttachId);
}

void OxLookoutRemoteController::setPrimarySecondary(const OxEntityIdentifier& primary,
                                                    const OxEntityIdentifier& secondary) const {
    sendModeless(*this, &primary, &secondary, OxIgnoreEntityLists);
}

void OxLookoutRemoteController::setGroup(const OxGlobalObjectDesignatorList& entities) const {
    sendGroupChange(*this, entities, -1, entities.designatorCount(), ListUse::Add, "setGroup");
}

void OxLookoutRemoteController::addToGroup(const OxGlobalObjectDesignatorList& entities) const {
    sendGroupChange(*this, entities, 0, entities.designatorCount(), ListUse::Add, "addToGroup");
}

void OxLookoutRemoteController::removeFromGroup(const OxGlobalObjectDesignatorList& entities) const {
    sendGroupChange(*this, entities, entities.designatorCount(), 0, ListUse::Remove, "removeFromGroup");
}

void OxLookoutRemoteController::reset() const {
    OxOutgoingStorage storage;
    OxMoveVCPdu message(storage.holder());
    message.setReset(true);
    message.setIgnoreFlags(OxIgnoreEverything);
    send(message);
}

void OxLookoutRemoteController::moveEyepoint(Direction direction) const {
    sendMove(*this, &OxMoveVCPdu::setMove, direction, OxMoveVCPdu::Move.ignore);
}

void OxLookoutRemoteController::turnEyepoint(Direction direction) const {
    sendMove(*this, &OxMoveVCPdu::setTurn, direction, OxMoveVCPdu::Turn.ignore);
}

void OxLookoutRemoteController::set(const OxVector64* position, const OxTaitBryan* orientation) const {
    if (!position && !orientation) return;
    ModeMessage<OxMoveVCPdu> move;
    move.give(position, OxMoveVCPdu::Position, &OxMoveVCPdu::setPosition);
    move.give(orientation, OxMoveVCPdu::Orientation, &OxMoveVCPdu::setOrientation);
    move.sendThrough(*this);
}

void OxLookoutRemoteController::setMode(OxViewerCommand mode, const OxVector64* position,
                                        const OxTaitBryan* orientation) const {
    switch (mode) {
    case OxViewerAbsolute: setAbsoluteMode(nullptr, nullptr); break;
    case OxViewerTether: setTetherMode(nullptr, nullptr, nullptr); break;
    case OxViewerCompass: setCompassMode(nullptr, nullptr, nullptr, nullptr); break;
    case OxViewerMimic: setMimicMode(nullptr, nullptr); break;
    case OxViewerOrbit: setOrbitMode(nullptr, nullptr, nullptr, nullptr, nullptr); break;
    case OxViewerTrack: setTrackMode(nullptr, nullptr); break;
    case OxViewerTetherTrack: setTetherTrackMode(nullptr, nullptr, nullptr); break;
    case OxViewerMimicTrack: setMimicTrackMode(nullptr, nullptr, nullptr); break;
    case OxViewerGroup: setGroupMode(nullptr, nullptr, nullptr, nullptr); break;
    case OxViewerPivot: setPivotMode(nullptr, nullptr, nullptr, nullptr); break;
    default: OxDumpEnum("Cannot change mode to ", OxEnumString(mode), mode); break;
    }
    set(position, orientation);
}

void OxLookoutRemoteController::setAbsoluteMode(const OxVector64* location, const OxTaitBryan* orientation) const {
    ModeMessage<OxAbsoluteVCPdu> mode;
    mode.give(location, OxAbsoluteVCPdu::WorldLocation, &OxAbsoluteVCPdu::setWorldLocation);
    mode.give(orientation, OxAbsoluteVCPdu::Orientation, &OxAbsoluteVCPdu::setOrientation);
    mode.sendThrough(*this);
}

void OxLookoutRemoteController::setCompassMode(const OxEntityIdentifier* attach, const float* radius,
                                               const float* bodyHeading, const float* pitch) const {
    ModeMessage<OxCompassVCPdu> mode;
    mode.give(attach, OxCompassVCPdu::AttachId, &OxCompassVCPdu::setAttachId);
    mode.give(radius, OxCompassVCPdu::Radius, &OxCompassVCPdu::setRadius);
    mode.give(bodyHeading, OxCompassVCPdu::BodyHeading, &OxCompassVCPdu::setBodyHeading);
    mode.give(pitch, OxCompassVCPdu::Pitch, &OxCompassVCPdu::setPitch);
    mode.sendThrough(*this);
}

void OxLookoutRemoteController::setMimicMode(const OxEntityIdentifier* attach, const OxVector64* offset) const {
    ModeMessage<OxMimicVCPdu> mode;
    mode.give(attach, OxMimicVCPdu::AttachId, &OxMimicVCPdu::setAttachId);
    mode.give(offset, OxMimicVCPdu::Offset, &OxMimicVCPdu::setOffset);
    mode.sendThrough(*this);
}

void OxLookoutRemoteController::setTurretMode(const OxEntityIdentifier* attach, const OxVector64* offset) const {
    ModeMessage<OxOffsetMimicVCPdu> mode;
    mode.give(attach, OxOffsetMimicVCPdu::AttachId, &OxOffsetMimicVCPdu::setAttachId);
    mode.give(offset, OxOffsetMimicVCPdu::Offset, &OxOffsetMimicVCPdu::setOffset);
    mode.sendThrough(*this);
}

void OxLookoutRemoteController::setOrbitMode(const OxEntityIdentifier* attach, const float* radius,
                                             const float* heading, const float* pitch,
                                             const float* azimuthRate) const {
    ModeMessage<OxOrbitVCPdu> mode;
    mode.give(attach, OxOrbitVCPdu::AttachId, &OxOrbitVCPdu::setAttachId);
    mode.give(radius, OxOrbitVCPdu::Radius, &OxOrbitVCPdu::setRadius);
    mode.give(heading, OxOrbitVCPdu::Heading, &OxOrbitVCPdu::setHeading);
    mode.give(pitch, OxOrbitVCPdu::Pitch, &OxOrbitVCPdu::setPitch);
    mode.give(azimuthRate, OxOrbitVCPdu::AzimuthRate, &OxOrbitVCPdu::setAzimuthRate);
    mode.sendThrough(*this);
}

void OxLookoutRemoteController::setPivotMode(const OxVector64* pivotPoint, const float* radius,
                                             const float* bodyHeading, const float* pitch) const {
    ModeMessage<OxPivotVCPdu> mode;
    mode.give(pivotPoint, OxPivotVCPdu::PivotPoint, &OxPivotVCPdu::setPivotPoint);
    mode.give(radius, OxPivotVCPdu::Radius, &OxPivotVCPdu::setRadius);
    mode.give(bodyHeading, OxPivotVCPdu::BodyHeading, &OxPivotVCPdu::setBodyHeading);
    mode.give(pitch, OxPivotVCPdu::Pitch, &OxPivotVCPdu::setPitch);
    mode.sendThrough(*this);
}

void OxLookoutRemoteController::setTetherMode(const OxEntityIdentifier* attach, const OxVector64* topoUpOffset,
                                              const OxTaitBryan* orientation) const {
    ModeMessage<OxTetherVCPdu> mode;
    mode.give(attach, OxTetherVCPdu::AttachId, &OxTetherVCPdu::setAttachId);
    mode.give(topoUpOffset, OxTetherVCPdu::TopoUpOffset, &OxTetherVCPdu::setTopoUpOffset);
    mode.give(orientation, OxTetherVCPdu::Orientation, &OxTetherVCPdu::setOrientation);
    mode.sendThrough(*this);
}

void OxLookoutRemoteController::setTrackMode(const OxEntityIdentifier* track, const OxVector64* worldLocation) const {
    ModeMessage<OxTrackVCPdu> mode;
    mode.give(track, OxTrackVCPdu::TrackId, &OxTrackVCPdu::setTrackId);
    mode.give(worldLocation, OxTrackVCPdu::WorldLocation, &OxTrackVCPdu::setWorldLocation);
    mode.sendThrough(*this);
}

void OxLookoutRemoteController::setMimicTrackMode(const OxEntityIdentifier* attach, const OxEntityIdentifier* track,
                                                  const OxVector64* offset) const {
    ModeMessage<OxMimicTrackVCPdu> mode;
    mode.give(attach, OxMimicTrackVCPdu::AttachId, &OxMimicTrackVCPdu::setAttachId);
    mode.give(track, OxMimicTrackVCPdu::TrackId, &OxMimicTrackVCPdu::setTrackId);
    mode.give(offset, OxMimicTrackVCPdu::Offset, &OxMimicTrackVCPdu::setOffset);
    mode.sendThrough(*this);
}

void OxLookoutRemoteController::setTetherTrackMode(const OxEntityIdentifier* attach, const OxEntityIdentifier* track,
                                                   const OxVector64* offset) const {
    ModeMessage<OxTetherTrackVCPdu> mode;
    mode.give(attach, OxTetherTrackVCPdu::AttachId, &OxTetherTrackVCPdu::setAttachId);
    mode.give(track, OxTetherTrackVCPdu::TrackId, &OxTetherTrackVCPdu::setTrackId);
    mode.give(offset, OxTetherTrackVCPdu::Offset, &OxTetherTrackVCPdu::setOffset);
    mode.sendThrough(*this);
}

void OxLookoutRemoteController::setGroupMode(const OxGlobalObjectDesignatorList* entities, const float* radialOffset,
                                             const float* headingOffset, const float* pitchOffset) const {
    sendGroupPdu(entities, radialOffset, headingOffset, pitchOffset, 0);
}

void OxLookoutRemoteController::setWideGroupMode(const OxGlobalObjectDesignatorList* entities,
                                                 const float* radialOffset, const float* headingOffset,
                                                 const float* pitchOffset) const {
    sendGroupPdu(entities, radialOffset, headingOffset, pitchOffset, 1);
}

void OxLookoutRemoteController::sendGroupPdu(const OxGlobalObjectDesignatorList* entities, const float* radialOffset,
                                             const float* headingOffset, const float* pitchOffset,
                                             int groupCmd) const {
    ModeMessage<OxGroupVCPdu> mode;
    mode.message.setGroupCmd(groupCmd);
    mode.give(radialOffset, OxGroupVCPdu::RadialOffset, &OxGroupVCPdu::setRadialOffset);
    mode.give(headingOffset, OxGroupVCPdu::HeadingOffset, &OxGroupVCPdu::setHeadingOffset);
    mode.give(pitchOffset, OxGroupVCPdu::PitchOffset, &OxGroupVCPdu::setPitchOffset);
    // A list replaces the whole group (remove -1) and clears no bit.
    if (entities) {
        mode.message.setNumEntitiesToAdd(entities->designatorCount());
        mode.message.setNumEntitiesToRemove(-1);
        if (mode.message.numEntitiesToAdd() != entities->designatorCount()) {
            warnListTooLong(groupCmd ? "setWideGroupMode" : "setGroupMode", entities->designatorCount());
            return;
        }
        copyEntities(mode.message, *entities, ListUse::Add);
    } else {
        mode.message.setNumEntitiesToAdd(0);
        mode.message.setNumEntitiesToRemove(0);
    }
    mode.sendThrough(*this);
}
