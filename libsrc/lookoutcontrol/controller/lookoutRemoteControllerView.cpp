// SPDX-License-Identifier: MIT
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
// A record with entity lists (group) takes the larger storage.
template <typename Message, typename Storage = OxModeRecordStorage>
class ModeMessage {
public:
    // The setter is a template argument, so that its call is direct and inline.
    template <auto Setter, typename Value, typename Wire>
    void give(const Value* value, const OxRecordField<Wire>& field) {
        // A null pointer leaves the field at its default and its ignore bits set.
        if (!value) return;
        (message.*Setter)(*value);
        // field.ignore comes from the field's descriptor. For example, OxTetherVCPdu::TopoUpOffset
        // carries OxIgnoreTopoUpOffset, so giving a tether offset clears exactly that bit.
        mask &= ~field.ignore;
    }
    void sendThrough(const OxLookoutRemoteController& controller) {
        // The mask is written once, after every give(), so it matches the fields that were
        // actually set.
        message.setIgnoreFlags(mask);
        controller.send(message);
    }
    Storage storage;
    // Built afresh each time: its header takes the byte order in force now.
    Message message{storage.holder()};
    // Because the mask starts fully set, a call with every pointer null sends the mode change with
    // all of its fields ignored.
    unsigned long mask = OxIgnoreEverything;
};

// A list is never sent cut short: the viewer would take it for the whole.
void warnListTooLong(const char* operation, int count) {
    // The count shown is the one the caller asked for, not the capacity of the record.
    OxWarn->printf("%s: a list of %d entities does not fit into one message; nothing was sent.\n", operation, count);
}

// Sizes the modeless lists; false (with a warning) when the record cannot hold them.
bool sizeLists(OxModelessVCPdu& message, int toRemove, int toAdd, const char* operation) {
    // The setters may not hold a count the record has no room for, so the counts are read back to
    // check them. setGroup's -1 removal count must also read back as -1.
    message.setNumEntitiesToRemove(toRemove);
    message.setNumEntitiesToAdd(toAdd);
    if (message.numEntitiesToRemove() == toRemove && message.numEntitiesToAdd() == toAdd) return true;
    // The warning reports the larger count. For example, remove 0 and add 40 reports 40.
    warnListTooLong(operation, toRemove > toAdd ? toRemove : toAdd);
    return false;
}

enum class ListUse { Add, Remove };

// Copies the entries in index order; the count is asked again on every pass.
template <typename Message>
void copyEntities(Message& message, const OxGlobalObjectDesignatorList& entities, ListUse use) {
    // The count is read again on each pass, so the list must not change while it is copied.
    // Indices start at 0, matching the slots that sizeLists() opened.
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
    // The lists are sized before copying, because copyEntities() writes into the slots those
    // counts create.
    if (!sizeLists(message, toRemove, toAdd, operation)) return;
    copyEntities(message, entities, use);
    // The attach and track ids stay ignored, so only the entity lists take effect.
    message.setIgnoreFlags(OxIgnoreAttachId | OxIgnoreTrackId);
    controller.send(message);
}

void sendModeless(const OxLookoutRemoteController& controller, const OxEntityIdentifier* primary,
                  const OxEntityIdentifier* secondary, unsigned long mask) {
    OxOutgoingStorage storage;
    OxModelessVCPdu message(storage.holder());
    // A null id is not written; the caller's mask keeps its bit set.
    if (primary) message.setPrimary(*primary);
    if (secondary) message.setSecondary(*secondary);
    message.setIgnoreFlags(mask);
    controller.send(message);
}

// The controller's directions are the move message's, value for value.
using ControllerDirection = OxLookoutRemoteController::Direction;
// The values are compared as ints, so the two enumerations may be different types but must have
// equal values.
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
    // Only the given bit is cleared. For example, moveEyepoint clears Move.ignore and leaves Turn
    // ignored.
    message.setIgnoreFlags(OxIgnoreEverything & ~bit);
    controller.send(message);
}

}  // namespace

// The identifier argument is not used. The request goes to the target viewer id that send() stamps
// in.
void OxLookoutRemoteController::requestCurrentViewMode(const OxEntityIdentifier&) const {
    OxOutgoingStorage storage;
    OxRequestStateVCPdu message(storage.holder());
    send(message);
}

void OxLookoutRemoteController::setPrimary(const OxEntityIdentifier& primary) const {
    // Masking the track id shows that the primary travels in the attach-id slot; the entity lists
    // stay ignored.
    sendModeless(*this, &primary, nullptr, OxIgnoreEntityLists | OxIgnoreTrackId);
}

void OxLookoutRemoteController::setSecondary(const OxEntityIdentifier& secondary) const {
    // The secondary travels in the track-id slot, so the attach id stays ignored.
    sendModeless(*this, nullptr, &secondary, OxIgnoreEntityLists | OxIgnoreAttachId);
}

void OxLookoutRemoteController::setPrimarySecondary(const OxEntityIdentifier& primary,
                                                    const OxEntityIdentifier& secondary) const {
    sendModeless(*this, &primary, &secondary, OxIgnoreEntityLists);
}

void OxLookoutRemoteController::setGroup(const OxGlobalObjectDesignatorList& entities) const {
    // A removal count of -1 replaces the whole group with the given entities.
    sendGroupChange(*this, entities, -1, entities.designatorCount(), ListUse::Add, "setGroup");
}

void OxLookoutRemoteController::addToGroup(const OxGlobalObjectDesignatorList& entities) const {
    // A removal count of 0 adds the entities to the current group.
    sendGroupChange(*this, entities, 0, entities.designatorCount(), ListUse::Add, "addToGroup");
}

void OxLookoutRemoteController::removeFromGroup(const OxGlobalObjectDesignatorList& entities) const {
    // The entities fill the removal list, and nothing is added.
    sendGroupChange(*this, entities, entities.designatorCount(), 0, ListUse::Remove, "removeFromGroup");
}

void OxLookoutRemoteController::reset() const {
    OxOutgoingStorage storage;
    OxMoveVCPdu message(storage.holder());
    message.setReset(true);
    // Every ignore bit stays set, so no move, turn, position or orientation applies; only the
    // reset flag is set.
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
    // Nothing is sent when both position and orientation are null.
    if (!position && !orientation) return;
    ModeMessage<OxMoveVCPdu> move;
    move.give<&OxMoveVCPdu::setPosition>(position, OxMoveVCPdu::Position);
    move.give<&OxMoveVCPdu::setOrientation>(orientation, OxMoveVCPdu::Orientation);
    move.sendThrough(*this);
}

void OxLookoutRemoteController::setMode(OxViewerCommand mode, const OxVector64* position,
                                        const OxTaitBryan* orientation) const {
    // Each case sends a mode message with every field ignored, and then set() sends a separate
    // move record. Turret, modeless, options and any other value fall to default, where a notice
    // is dumped, yet set() still runs.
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
    mode.give<&OxAbsoluteVCPdu::setWorldLocation>(location, OxAbsoluteVCPdu::WorldLocation);
    mode.give<&OxAbsoluteVCPdu::setOrientation>(orientation, OxAbsoluteVCPdu::Orientation);
    mode.sendThrough(*this);
}

void OxLookoutRemoteController::setCompassMode(const OxEntityIdentifier* attach, const float* radius,
                                               const float* bodyHeading, const float* pitch) const {
    ModeMessage<OxCompassVCPdu> mode;
    mode.give<&OxCompassVCPdu::setAttachId>(attach, OxCompassVCPdu::AttachId);
    mode.give<&OxCompassVCPdu::setRadius>(radius, OxCompassVCPdu::Radius);
    mode.give<&OxCompassVCPdu::setBodyHeading>(bodyHeading, OxCompassVCPdu::BodyHeading);
    mode.give<&OxCompassVCPdu::setPitch>(pitch, OxCompassVCPdu::Pitch);
    mode.sendThrough(*this);
}

void OxLookoutRemoteController::setMimicMode(const OxEntityIdentifier* attach, const OxVector64* offset) const {
    ModeMessage<OxMimicVCPdu> mode;
    mode.give<&OxMimicVCPdu::setAttachId>(attach, OxMimicVCPdu::AttachId);
    mode.give<&OxMimicVCPdu::setOffset>(offset, OxMimicVCPdu::Offset);
    mode.sendThrough(*this);
}

void OxLookoutRemoteController::setTurretMode(const OxEntityIdentifier* attach, const OxVector64* offset) const {
    ModeMessage<OxOffsetMimicVCPdu> mode;
    mode.give<&OxOffsetMimicVCPdu::setAttachId>(attach, OxOffsetMimicVCPdu::AttachId);
    mode.give<&OxOffsetMimicVCPdu::setOffset>(offset, OxOffsetMimicVCPdu::Offset);
    mode.sendThrough(*this);
}

void OxLookoutRemoteController::setOrbitMode(const OxEntityIdentifier* attach, const float* radius,
                                             const float* heading, const float* pitch,
                                             const float* azimuthRate) const {
    ModeMessage<OxOrbitVCPdu> mode;
    mode.give<&OxOrbitVCPdu::setAttachId>(attach, OxOrbitVCPdu::AttachId);
    mode.give<&OxOrbitVCPdu::setRadius>(radius, OxOrbitVCPdu::Radius);
    mode.give<&OxOrbitVCPdu::setHeading>(heading, OxOrbitVCPdu::Heading);
    mode.give<&OxOrbitVCPdu::setPitch>(pitch, OxOrbitVCPdu::Pitch);
    mode.give<&OxOrbitVCPdu::setAzimuthRate>(azimuthRate, OxOrbitVCPdu::AzimuthRate);
    mode.sendThrough(*this);
}

void OxLookoutRemoteController::setPivotMode(const OxVector64* pivotPoint, const float* radius,
                                             const float* bodyHeading, const float* pitch) const {
    ModeMessage<OxPivotVCPdu> mode;
    mode.give<&OxPivotVCPdu::setPivotPoint>(pivotPoint, OxPivotVCPdu::PivotPoint);
    mode.give<&OxPivotVCPdu::setRadius>(radius, OxPivotVCPdu::Radius);
    mode.give<&OxPivotVCPdu::setBodyHeading>(bodyHeading, OxPivotVCPdu::BodyHeading);
    mode.give<&OxPivotVCPdu::setPitch>(pitch, OxPivotVCPdu::Pitch);
    mode.sendThrough(*this);
}

void OxLookoutRemoteController::setTetherMode(const OxEntityIdentifier* attach, const OxVector64* topoUpOffset,
                                              const OxTaitBryan* orientation) const {
    ModeMessage<OxTetherVCPdu> mode;
    mode.give<&OxTetherVCPdu::setAttachId>(attach, OxTetherVCPdu::AttachId);
    mode.give<&OxTetherVCPdu::setTopoUpOffset>(topoUpOffset, OxTetherVCPdu::TopoUpOffset);
    mode.give<&OxTetherVCPdu::setOrientation>(orientation, OxTetherVCPdu::Orientation);
    mode.sendThrough(*this);
}

void OxLookoutRemoteController::setTrackMode(const OxEntityIdentifier* track, const OxVector64* worldLocation) const {
    ModeMessage<OxTrackVCPdu> mode;
    mode.give<&OxTrackVCPdu::setTrackId>(track, OxTrackVCPdu::TrackId);
    mode.give<&OxTrackVCPdu::setWorldLocation>(worldLocation, OxTrackVCPdu::WorldLocation);
    mode.sendThrough(*this);
}

void OxLookoutRemoteController::setMimicTrackMode(const OxEntityIdentifier* attach, const OxEntityIdentifier* track,
                                                  const OxVector64* offset) const {
    ModeMessage<OxMimicTrackVCPdu> mode;
    mode.give<&OxMimicTrackVCPdu::setAttachId>(attach, OxMimicTrackVCPdu::AttachId);
    mode.give<&OxMimicTrackVCPdu::setTrackId>(track, OxMimicTrackVCPdu::TrackId);
    mode.give<&OxMimicTrackVCPdu::setOffset>(offset, OxMimicTrackVCPdu::Offset);
    mode.sendThrough(*this);
}

void OxLookoutRemoteController::setTetherTrackMode(const OxEntityIdentifier* attach, const OxEntityIdentifier* track,
                                                   const OxVector64* offset) const {
    ModeMessage<OxTetherTrackVCPdu> mode;
    mode.give<&OxTetherTrackVCPdu::setAttachId>(attach, OxTetherTrackVCPdu::AttachId);
    mode.give<&OxTetherTrackVCPdu::setTrackId>(track, OxTetherTrackVCPdu::TrackId);
    mode.give<&OxTetherTrackVCPdu::setOffset>(offset, OxTetherTrackVCPdu::Offset);
    mode.sendThrough(*this);
}

void OxLookoutRemoteController::setGroupMode(const OxGlobalObjectDesignatorList* entities, const float* radialOffset,
                                             const float* headingOffset, const float* pitchOffset) const {
    // groupCmd 0 selects the ordinary group; setWideGroupMode passes 1.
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
    ModeMessage<OxGroupVCPdu, OxOutgoingStorage> mode;
    // groupCmd is set directly because it has no ignore bit to clear.
    mode.message.setGroupCmd(groupCmd);
    mode.give<&OxGroupVCPdu::setRadialOffset>(radialOffset, OxGroupVCPdu::RadialOffset);
    mode.give<&OxGroupVCPdu::setHeadingOffset>(headingOffset, OxGroupVCPdu::HeadingOffset);
    mode.give<&OxGroupVCPdu::setPitchOffset>(pitchOffset, OxGroupVCPdu::PitchOffset);
    // A list replaces the whole group (remove -1) and clears no bit.
    if (entities) {
        // The add count is checked by reading it back. For example, a list longer than the record
        // can hold reads back a different number, a warning is given and nothing is sent.
        mode.message.setNumEntitiesToAdd(entities->designatorCount());
        mode.message.setNumEntitiesToRemove(-1);
        if (mode.message.numEntitiesToAdd() != entities->designatorCount()) {
            warnListTooLong(groupCmd ? "setWideGroupMode" : "setGroupMode", entities->designatorCount());
            return;
        }
        // The entities are copied only after the count was accepted.
        copyEntities(mode.message, *entities, ListUse::Add);
    } else {
        // With no list, both counts are 0, so the group's membership is left as it is.
        mode.message.setNumEntitiesToAdd(0);
        mode.message.setNumEntitiesToRemove(0);
    }
    // Sent only once the lists are consistent; the early return above skips the send.
    mode.sendThrough(*this);
}
