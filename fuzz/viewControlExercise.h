// SPDX-License-Identifier: MIT
#ifndef FUZZ_VIEWCONTROLEXERCISE_H
#define FUZZ_VIEWCONTROLEXERCISE_H

#include "parseAs.h"

// The class-specific accessors of the view-control messages with entities,
// lists or steps (tether to move), for the fuzz target: every getter, every
// setter fed with what the getters gave, and list resizing from received
// counts.

#include <lookoutcontrol/view/compassVcPdu.h>
#include <lookoutcontrol/view/groupVcPdu.h>
#include <lookoutcontrol/view/mimicTrackVcPdu.h>
#include <lookoutcontrol/view/mimicVcPdu.h>
#include <lookoutcontrol/view/modelessVcPdu.h>
#include <lookoutcontrol/view/moveVcPdu.h>
#include <lookoutcontrol/view/orbitVcPdu.h>
#include <lookoutcontrol/view/pivotVcPdu.h>
#include <lookoutcontrol/view/tetherTrackVcPdu.h>
#include <lookoutcontrol/view/tetherVcPdu.h>
#include <lookoutcontrol/view/trackVcPdu.h>

#include <climits>
#include <string>

namespace viewControlFuzz {

// Reads every field into a local before the first setter runs, so each setter gets the value as
// received; the marking is written back with text appended.
inline void exerciseTether(OxTetherVCPdu& m) {
    OxVector64 offset = m.topoUpOffset();
    OxTaitBryan orientation = m.orientation();
    OxEntityIdentifier id = m.attachId();
    OxString marking = m.markingText();
    m.setTopoUpOffset(offset);
    m.setOrientation(orientation);
    m.setAttachId(id);
    m.setMarkingText(marking + "Tether");
}

inline void exerciseMimic(OxMimicVCPdu& m) {
    OxVector64 offset = m.offset();
    OxTaitBryan orientation = m.bodyOrientation();
    OxEntityIdentifier id = m.attachId();
    OxString marking = m.markingText();
    m.setOffset(offset);
    m.setBodyOrientation(orientation);
    m.setAttachId(id);
    // Doubles the marking: a received 40-character text is written back as 80 characters.
    m.setMarkingText(marking + marking);
}

// Each setter gets its own getter's value unchanged; only the marking grows.
inline void exerciseCompass(OxCompassVCPdu& m) {
    m.setRadius(m.radius());
    m.setBodyHeading(m.bodyHeading());
    m.setPitch(m.pitch());
    m.setHeadingOffset(m.headingOffset());
    m.setPitchOffset(m.pitchOffset());
    m.setRoll(m.roll());
    OxEntityIdentifier id = m.attachId();
    m.setAttachId(id);
    m.setMarkingText(m.markingText() + " compass");
}

inline void exerciseOrbit(OxOrbitVCPdu& m) {
    m.setRadius(m.radius());
    m.setAzimuthRate(m.azimuthRate());
    m.setHeading(m.heading());
    m.setPitch(m.pitch());
    m.setHeadingOffset(m.headingOffset());
    m.setPitchOffset(m.pitchOffset());
    m.setRoll(m.roll());
    OxEntityIdentifier id = m.attachId();
    m.setAttachId(id);
    m.setMarkingText(m.markingText() + "orbit");
}

inline void exerciseTrack(OxTrackVCPdu& m) {
    OxVector64 location = m.worldLocation();
    OxEntityIdentifier id = m.trackId();
    m.setWorldLocation(location);
    m.setTrackId(id);
    m.setMarkingText(m.markingText() + "track");
}

// Covers the tether-track and mimic-track messages through the record they share.
inline void exerciseAttachTrack(OxAttachTrackVCPdu& m) {
    OxVector64 offset = m.offset();
    // attachId() and trackId() share one cache, so each identifier is copied into a local before
    // the other getter overwrites it.
    OxEntityIdentifier attach = m.attachId();
    OxEntityIdentifier track = m.trackId();
    OxString attachMarking = m.attachMarkingText();
    OxString trackMarking = m.trackMarkingText();
    m.setOffset(offset);
    // Writes the two identifiers, and below the two markings, crosswise, so each field receives
    // the other's value.
    m.setAttachId(track);
    m.setTrackId(attach);
    m.setAttachMarkingText(trackMarking + " a");
    m.setTrackMarkingText(attachMarking + "t");
}

// Works on any class with the remove and add lists of entities, here the group and modeless
// messages.
template <class Lists>
void exerciseLists(Lists& m) {
    // Runs from -1 to the held count itself, so with 3 entries held it reads and writes indexes
    // -1, 0, 1, 2 and 3: the first and last are out of range.
    for (int i = -1, n = m.removeEntriesHeld(); i <= n; ++i) m.setEntityToRemove(i, OxEntityIdentifier(m.entityToRemove(i)));
    for (int i = -1, n = m.addEntriesHeld(); i <= n; ++i) m.setEntityToAdd(i, OxEntityIdentifier(m.entityToAdd(i)));
    // A lookup at the largest index, far past any list.
    m.entityToRemove(INT_MAX);
    m.entityToAdd(INT_MAX);
    // First writes back the counts as received, then grows each list past what it holds, then
    // shrinks it to zero, and once to -1.
    int remove = m.numEntitiesToRemove(), add = m.numEntitiesToAdd();
    m.setNumEntitiesToRemove(remove);
    m.setNumEntitiesToAdd(add);
    m.setNumEntitiesToRemove(m.removeEntriesHeld() + 1);
    m.setNumEntitiesToAdd(m.addEntriesHeld() + 2);
    m.setNumEntitiesToRemove(0);
    m.setNumEntitiesToRemove(-1);
    m.setNumEntitiesToAdd(0);
}

inline void exerciseGroup(OxGroupVCPdu& m) {
    m.setRadialOffset(m.radialOffset());
    m.setHeading(m.heading());
    m.setPitch(m.pitch());
    m.setHeadingOffset(m.headingOffset());
    m.setPitchOffset(m.pitchOffset());
    // The group command is written back as an int.
    m.setGroupCmd(int(m.groupCmd()));
    // Round-trips the text form through a copy, so the parse cannot change m before the list
    // exercise below.
    std::string text = m.string();
    OxGroupVCPdu copy(m);
    copy.setFromString(text.c_str());
    exerciseLists(m);
}

inline void exerciseModeless(OxModelessVCPdu& m) {
    // Both identifiers are copied before either setter runs, so the swap keeps both values.
    OxEntityIdentifier primary = m.primary();
    OxEntityIdentifier secondary = m.secondary();
    m.setPrimary(secondary);
    m.setSecondary(primary);
    exerciseLists(m);
}

inline void exercisePivot(OxPivotVCPdu& m) {
    m.setRadius(m.radius());
    m.setBodyHeading(m.bodyHeading());
    m.setPitch(m.pitch());
    m.setHeadingOffset(m.headingOffset());
    m.setPitchOffset(m.pitchOffset());
    m.setRoll(m.roll());
    OxVector64 point = m.pivotPoint();
    m.setPivotPoint(point);
}

inline void exerciseMove(OxMoveVCPdu& m) {
    m.setTurn(m.turn());
    m.setMove(m.move());
    m.setReset(m.reset());
    m.setPosition(m.position());
    m.setOrientation(m.orientation());
}

// The tests are independent, not else-chained: a message whose class derives from more than one of
// these gets every matching exercise.
inline void exerciseViewControl(OxLookoutControlPdu& message) {
    if (auto* m = dynamic_cast<OxTetherVCPdu*>(&message)) exerciseTether(*m);
    if (auto* m = dynamic_cast<OxMimicVCPdu*>(&message)) exerciseMimic(*m);
    if (auto* m = dynamic_cast<OxCompassVCPdu*>(&message)) exerciseCompass(*m);
    if (auto* m = dynamic_cast<OxOrbitVCPdu*>(&message)) exerciseOrbit(*m);
    if (auto* m = dynamic_cast<OxTrackVCPdu*>(&message)) exerciseTrack(*m);
    if (auto* m = dynamic_cast<OxAttachTrackVCPdu*>(&message)) exerciseAttachTrack(*m);
    if (auto* m = dynamic_cast<OxGroupVCPdu*>(&message)) exerciseGroup(*m);
    if (auto* m = dynamic_cast<OxModelessVCPdu*>(&message)) exerciseModeless(*m);
    if (auto* m = dynamic_cast<OxPivotVCPdu*>(&message)) exercisePivot(*m);
    if (auto* m = dynamic_cast<OxMoveVCPdu*>(&message)) exerciseMove(*m);
}

using fuzzSupport::parseAs;

// Each class parses the same text into a fresh message, so text shaped for one class is also fed
// to every other.
inline void parseEveryViewControlClass(const std::string& text) {
    parseAs<OxTetherVCPdu>(text);
    parseAs<OxMimicVCPdu>(text);
    parseAs<OxCompassVCPdu>(text);
    parseAs<OxOrbitVCPdu>(text);
    parseAs<OxTrackVCPdu>(text);
    parseAs<OxTetherTrackVCPdu>(text);
    parseAs<OxGroupVCPdu>(text);
    parseAs<OxModelessVCPdu>(text);
    parseAs<OxPivotVCPdu>(text);
    parseAs<OxMoveVCPdu>(text);
}

}  // namespace viewControlFuzz

#endif
