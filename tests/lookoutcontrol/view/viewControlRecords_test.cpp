// SPDX-License-Identifier: MIT
// Every view-control record class against its wire table: the bytes of a
// new message, and each accessor pair at its offset, for full and for short
// received records.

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

#include "recordCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// 1.5, -2 and 0.25 are exact in single precision, so a value stored in a 32-bit field reads back
// equal.
const OxVector64 aVector(1.5, -2, 0.25);
const OxTaitBryan someAngles(1.5, -2, 0.25);
// 772 is 3 * 256 + 4, so its two bytes differ and a swapped byte order would show.
const OxEntityIdentifier anId(1, 2, 772);
// A marking with a blank in it.
const OxString aMarking("Lead 1");

// Describes one record class: a label for the trace, a factory for a new message, and the length
// and command that the message's header must carry.
struct NewRecord {
    const char* name;
    std::function<std::unique_ptr<OxLookoutControlPdu>()> make;
    int length;
    int command;
};

template <class Pdu>
NewRecord newRecord(const char* name, int length, int command) {
    // Each call of make builds a fresh default-constructed message of the chosen class, owned
    // through the base pointer.
    return {name, [] { return std::unique_ptr<OxLookoutControlPdu>(std::make_unique<Pdu>()); }, length, command};
}

// Each record class that can be built here with no arguments, with the full length and command
// that a new message of it must carry.
const NewRecord newRecords[] = {
    newRecord<OxTetherVCPdu>("tether", 130, 1),
    newRecord<OxMimicVCPdu>("mimic", 130, 3),
    newRecord<OxOffsetMimicVCPdu>("turret", 130, 4),
    newRecord<OxCompassVCPdu>("compass", 130, 2),
    newRecord<OxOrbitVCPdu>("orbit", 134, 5),
    newRecord<OxTrackVCPdu>("track", 134, 6),
    newRecord<OxTetherTrackVCPdu>("tether-track", 188, 7),
    newRecord<OxMimicTrackVCPdu>("mimic-track", 188, 8),
    newRecord<OxGroupVCPdu>("group", 68, 9),
    newRecord<OxModelessVCPdu>("modeless", 56, 10),
    newRecord<OxPivotVCPdu>("pivot", 84, 12),
    newRecord<OxMoveVCPdu>("move", 88, 13),
};

TEST(ViewControlRecords, NewRecordIsTheHeaderAndZeroes) {
    for (const NewRecord& record : newRecords) {
        SCOPED_TRACE(record.name);
        std::unique_ptr<OxLookoutControlPdu> pdu = record.make();
        Bytes bytes = bytesOf(*pdu);
        ASSERT_EQ(bytes.size(), std::size_t(record.length));
        // Byte 2 is the record kind, 202 for every class in the table.
        EXPECT_EQ(bytes[2], 202);
        // The length is stored with the most significant byte first, so 130 gives 0x00 and 0x82.
        EXPECT_EQ(slice(bytes, 8, 2), (Bytes{uint8_t(record.length >> 8), uint8_t(record.length)}));
        EXPECT_EQ(slice(bytes, 26, 2), (Bytes{uint8_t(record.command >> 8), uint8_t(record.command)}));
        // From byte 12 on, a new record is all zero except its command field at bytes 26 and 27.
        // Bytes 0 to 11, other than 2, 8 and 9, are not checked.
        for (std::size_t i = 12; i < bytes.size(); ++i) {
            if (i != 26 && i != 27) {
                EXPECT_EQ(bytes[i], 0) << "byte " << i;
            }
        }
    }
}

// Each case names the class, a field's byte offset, the wire bytes the test value must produce
// there, the test value, the value a new record reads, and the setter and getter. The gaps between
// offsets leave 12 bytes for a single-precision vector or angle triple, 6 for an identifier, 24
// for a double-precision vector and 64 for a marking, which ends any record that has one; for
// example, tether's marking at 66 fills the last 64 of its 130 bytes. A zero move byte reads as
// OxLeft, and OxBackwards and OxForwards are written as 5 and 4.
std::vector<FieldCase> fieldCases() {
    return {
        fieldCase<OxTetherVCPdu>("tether topoUpOffset", 36, vector32Wire(), aVector, OxVector64(),
                                 &OxTetherVCPdu::setTopoUpOffset, &OxTetherVCPdu::topoUpOffset),
        fieldCase<OxTetherVCPdu>("tether orientation", 48, vector32Wire(), someAngles, OxTaitBryan(),
                                 &OxTetherVCPdu::setOrientation, &OxTetherVCPdu::orientation),
        fieldCase<OxTetherVCPdu>("tether attachId", 60, identifierWire(), anId, OxEntityIdentifier(),
                                 &OxTetherVCPdu::setAttachId, &OxTetherVCPdu::attachId),
        fieldCase<OxTetherVCPdu>("tether markingText", 66, markingWire(), aMarking, OxString(),
                                 &OxTetherVCPdu::setMarkingText, &OxTetherVCPdu::markingText),
        fieldCase<OxMimicVCPdu>("mimic offset", 36, vector32Wire(), aVector, OxVector64(), &OxMimicVCPdu::setOffset,
                                &OxMimicVCPdu::offset),
        fieldCase<OxMimicVCPdu>("mimic bodyOrientation", 48, vector32Wire(), someAngles, OxTaitBryan(),
                                &OxMimicVCPdu::setBodyOrientation, &OxMimicVCPdu::bodyOrientation),
        fieldCase<OxMimicVCPdu>("mimic attachId", 60, identifierWire(), anId, OxEntityIdentifier(),
                                &OxMimicVCPdu::setAttachId, &OxMimicVCPdu::attachId),
        fieldCase<OxMimicVCPdu>("mimic markingText", 66, markingWire(), aMarking, OxString(),
                                &OxMimicVCPdu::setMarkingText, &OxMimicVCPdu::markingText),
        fieldCase<OxOffsetMimicVCPdu>("turret offset", 36, vector32Wire(), aVector, OxVector64(),
                                      &OxMimicVCPdu::setOffset, &OxMimicVCPdu::offset),
        fieldCase<OxOffsetMimicVCPdu>("turret markingText", 66, markingWire(), aMarking, OxString(),
                                      &OxMimicVCPdu::setMarkingText, &OxMimicVCPdu::markingText),
        fieldCase<OxCompassVCPdu>("compass radius", 36, float32Wire(), 1.5f, 0.0f, &OxCompassVCPdu::setRadius,
                                  &OxCompassVCPdu::radius),
        fieldCase<OxCompassVCPdu>("compass bodyHeading", 40, float32Wire(), 1.5f, 0.0f,
                                  &OxCompassVCPdu::setBodyHeading, &OxCompassVCPdu::bodyHeading),
        fieldCase<OxCompassVCPdu>("compass pitch", 44, float32Wire(), 1.5f, 0.0f, &OxCompassVCPdu::setPitch,
                                  &OxCompassVCPdu::pitch),
        fieldCase<OxCompassVCPdu>("compass headingOffset", 48, float32Wire(), 1.5f, 0.0f,
                                  &OxCompassVCPdu::setHeadingOffset, &OxCompassVCPdu::headingOffset),
        fieldCase<OxCompassVCPdu>("compass pitchOffset", 52, float32Wire(), 1.5f, 0.0f,
                                  &OxCompassVCPdu::setPitchOffset, &OxCompassVCPdu::pitchOffset),
        fieldCase<OxCompassVCPdu>("compass roll", 56, float32Wire(), 1.5f, 0.0f, &OxCompassVCPdu::setRoll,
                                  &OxCompassVCPdu::roll),
        fieldCase<OxCompassVCPdu>("compass attachId", 60, identifierWire(), anId, OxEntityIdentifier(),
                                  &OxCompassVCPdu::setAttachId, &OxCompassVCPdu::attachId),
        fieldCase<OxCompassVCPdu>("compass markingText", 66, markingWire(), aMarking, OxString(),
                                  &OxCompassVCPdu::setMarkingText, &OxCompassVCPdu::markingText),
        fieldCase<OxOrbitVCPdu>("orbit radius", 36, float32Wire(), 1.5f, 0.0f, &OxOrbitVCPdu::setRadius,
                                &OxOrbitVCPdu::radius),
        fieldCase<OxOrbitVCPdu>("orbit azimuthRate", 40, float32Wire(), 1.5f, 0.0f, &OxOrbitVCPdu::setAzimuthRate,
                                &OxOrbitVCPdu::azimuthRate),
        fieldCase<OxOrbitVCPdu>("orbit heading", 44, float32Wire(), 1.5f, 0.0f, &OxOrbitVCPdu::setHeading,
                                &OxOrbitVCPdu::heading),
        fieldCase<OxOrbitVCPdu>("orbit pitch", 48, float32Wire(), 1.5f, 0.0f, &OxOrbitVCPdu::setPitch,
                                &OxOrbitVCPdu::pitch),
        fieldCase<OxOrbitVCPdu>("orbit headingOffset", 52, float32Wire(), 1.5f, 0.0f,
                                &OxOrbitVCPdu::setHeadingOffset, &OxOrbitVCPdu::headingOffset),
        fieldCase<OxOrbitVCPdu>("orbit pitchOffset", 56, float32Wire(), 1.5f, 0.0f, &OxOrbitVCPdu::setPitchOffset,
                                &OxOrbitVCPdu::pitchOffset),
        fieldCase<OxOrbitVCPdu>("orbit roll", 60, float32Wire(), 1.5f, 0.0f, &OxOrbitVCPdu::setRoll,
                                &OxOrbitVCPdu::roll),
        fieldCase<OxOrbitVCPdu>("orbit attachId", 64, identifierWire(), anId, OxEntityIdentifier(),
                                &OxOrbitVCPdu::setAttachId, &OxOrbitVCPdu::attachId),
        fieldCase<OxOrbitVCPdu>("orbit markingText", 70, markingWire(), aMarking, OxString(),
                                &OxOrbitVCPdu::setMarkingText, &OxOrbitVCPdu::markingText),
        fieldCase<OxTrackVCPdu>("track worldLocation", 40, vector64Wire(), aVector, OxVector64(),
                                &OxTrackVCPdu::setWorldLocation, &OxTrackVCPdu::worldLocation),
        fieldCase<OxTrackVCPdu>("track trackId", 64, identifierWire(), anId, OxEntityIdentifier(),
                                &OxTrackVCPdu::setTrackId, &OxTrackVCPdu::trackId),
        fieldCase<OxTrackVCPdu>("track markingText", 70, markingWire(), aMarking, OxString(),
                                &OxTrackVCPdu::setMarkingText, &OxTrackVCPdu::markingText),
        fieldCase<OxTetherTrackVCPdu>("tether-track offset", 36, vector32Wire(), aVector, OxVector64(),
                                      &OxAttachTrackVCPdu::setOffset, &OxAttachTrackVCPdu::offset),
        fieldCase<OxTetherTrackVCPdu>("tether-track attachId", 48, identifierWire(), anId, OxEntityIdentifier(),
                                      &OxAttachTrackVCPdu::setAttachId, &OxAttachTrackVCPdu::attachId),
        fieldCase<OxTetherTrackVCPdu>("tether-track trackId", 54, identifierWire(), anId, OxEntityIdentifier(),
                                      &OxAttachTrackVCPdu::setTrackId, &OxAttachTrackVCPdu::trackId),
        fieldCase<OxTetherTrackVCPdu>("tether-track attachMarkingText", 60, markingWire(), aMarking, OxString(),
                                      &OxAttachTrackVCPdu::setAttachMarkingText,
                                      &OxAttachTrackVCPdu::attachMarkingText),
        fieldCase<OxTetherTrackVCPdu>("tether-track trackMarkingText", 124, markingWire(), aMarking, OxString(),
                                      &OxAttachTrackVCPdu::setTrackMarkingText,
                                      &OxAttachTrackVCPdu::trackMarkingText),
        fieldCase<OxMimicTrackVCPdu>("mimic-track offset", 36, vector32Wire(), aVector, OxVector64(),
                                     &OxAttachTrackVCPdu::setOffset, &OxAttachTrackVCPdu::offset),
        fieldCase<OxMimicTrackVCPdu>("mimic-track trackId", 54, identifierWire(), anId, OxEntityIdentifier(),
                                     &OxAttachTrackVCPdu::setTrackId, &OxAttachTrackVCPdu::trackId),
        fieldCase<OxMimicTrackVCPdu>("mimic-track trackMarkingText", 124, markingWire(), aMarking, OxString(),
                                     &OxAttachTrackVCPdu::setTrackMarkingText,
                                     &OxAttachTrackVCPdu::trackMarkingText),
        fieldCase<OxGroupVCPdu>("group radialOffset", 36, float32Wire(), 1.5f, 0.0f, &OxGroupVCPdu::setRadialOffset,
                                &OxGroupVCPdu::radialOffset),
        fieldCase<OxGroupVCPdu>("group heading", 40, float32Wire(), 1.5f, 0.0f, &OxGroupVCPdu::setHeading,
                                &OxGroupVCPdu::heading),
        fieldCase<OxGroupVCPdu>("group pitch", 44, float32Wire(), 1.5f, 0.0f, &OxGroupVCPdu::setPitch,
                                &OxGroupVCPdu::pitch),
        fieldCase<OxGroupVCPdu>("group headingOffset", 48, float32Wire(), 1.5f, 0.0f,
                                &OxGroupVCPdu::setHeadingOffset, &OxGroupVCPdu::headingOffset),
        fieldCase<OxGroupVCPdu>("group pitchOffset", 52, float32Wire(), 1.5f, 0.0f, &OxGroupVCPdu::setPitchOffset,
                                &OxGroupVCPdu::pitchOffset),
        fieldCase<OxGroupVCPdu>("group groupCmd", 56, Bytes{0, 0, 0, 1}, 1, 0, &OxGroupVCPdu::setGroupCmd,
                                &OxGroupVCPdu::groupCmd),
        fieldCase<OxModelessVCPdu>("modeless primary", 36, identifierWire(), anId, OxEntityIdentifier(),
                                   &OxModelessVCPdu::setPrimary, &OxModelessVCPdu::primary),
        fieldCase<OxModelessVCPdu>("modeless secondary", 42, identifierWire(), anId, OxEntityIdentifier(),
                                   &OxModelessVCPdu::setSecondary, &OxModelessVCPdu::secondary),
        fieldCase<OxPivotVCPdu>("pivot radius", 36, float32Wire(), 1.5f, 0.0f, &OxPivotVCPdu::setRadius,
                                &OxPivotVCPdu::radius),
        fieldCase<OxPivotVCPdu>("pivot bodyHeading", 40, float32Wire(), 1.5f, 0.0f, &OxPivotVCPdu::setBodyHeading,
                                &OxPivotVCPdu::bodyHeading),
        fieldCase<OxPivotVCPdu>("pivot pitch", 44, float32Wire(), 1.5f, 0.0f, &OxPivotVCPdu::setPitch,
                                &OxPivotVCPdu::pitch),
        fieldCase<OxPivotVCPdu>("pivot headingOffset", 48, float32Wire(), 1.5f, 0.0f,
                                &OxPivotVCPdu::setHeadingOffset, &OxPivotVCPdu::headingOffset),
        fieldCase<OxPivotVCPdu>("pivot pitchOffset", 52, float32Wire(), 1.5f, 0.0f, &OxPivotVCPdu::setPitchOffset,
                                &OxPivotVCPdu::pitchOffset),
        fieldCase<OxPivotVCPdu>("pivot roll", 56, float32Wire(), 1.5f, 0.0f, &OxPivotVCPdu::setRoll,
                                &OxPivotVCPdu::roll),
        fieldCase<OxPivotVCPdu>("pivot pivotPoint", 60, vector64Wire(), aVector, OxVector64(),
                                &OxPivotVCPdu::setPivotPoint, &OxPivotVCPdu::pivotPoint),
        fieldCase<OxMoveVCPdu>("move turn", 36, Bytes{5}, OxMoveVCPdu::OxBackwards, OxMoveVCPdu::OxLeft,
                               &OxMoveVCPdu::setTurn, &OxMoveVCPdu::turn),
        fieldCase<OxMoveVCPdu>("move move", 37, Bytes{4}, OxMoveVCPdu::OxForwards, OxMoveVCPdu::OxLeft,
                               &OxMoveVCPdu::setMove, &OxMoveVCPdu::move),
        fieldCase<OxMoveVCPdu>("move reset", 38, Bytes{1}, true, false, &OxMoveVCPdu::setReset, &OxMoveVCPdu::reset),
        fieldCase<OxMoveVCPdu>("move position", 40, vector64Wire(), aVector, OxVector64(),
                               &OxMoveVCPdu::setPosition, &OxMoveVCPdu::position),
        fieldCase<OxMoveVCPdu>("move orientation", 64, vector64Wire(), someAngles, OxTaitBryan(),
                               &OxMoveVCPdu::setOrientation, &OxMoveVCPdu::orientation),
    };
}

TEST(ViewControlRecords, SetterWritesOnlyItsFieldAndGetterReadsItBack) {
    for (const FieldCase& field : fieldCases()) {
        SCOPED_TRACE(field.name);
        std::unique_ptr<OxLookoutControlPdu> pdu = field.make();
        Bytes before = bytesOf(*pdu);
        // A new record must read the neutral value before anything is written.
        EXPECT_TRUE(field.readsNeutral(*pdu));
        field.set(*pdu);
        Bytes after = bytesOf(*pdu);
        ASSERT_EQ(after.size(), before.size());
        // The field's bytes must equal the expected wire form exactly.
        EXPECT_EQ(hex(slice(after, std::size_t(field.offset), field.wire.size())), hex(field.wire));
        // Every byte outside the field must stay unchanged, so a setter that spills into a
        // neighbouring field fails here.
        for (std::size_t i = 0; i < after.size(); ++i) {
            bool inField = i >= std::size_t(field.offset) && i < field.offset + field.wire.size();
            if (!inField) {
                EXPECT_EQ(after[i], before[i]) << "byte " << i;
            }
        }
        EXPECT_TRUE(field.readsValue(*pdu));
        // A message received from the same bytes must read the value too, which checks the
        // received constructor's offsets against the setter's.
        EXPECT_TRUE(field.readsValue(*field.receive(after)));
    }
}

TEST(ViewControlRecords, HostOrderWhenTheSwitchIsOff) {
    // With the byte-order switch set to 0 for this scope, fields are written in host order. The
    // expected bytes are 1.5f and the identifier's first part, 1, each with the least significant
    // byte first.
    ByteOrderScope hostOrder(0);
    OxTetherVCPdu pdu;
    pdu.setTopoUpOffset(OxVector64(1.5, 0, 0));
    pdu.setAttachId(OxEntityIdentifier(1, 0, 0));
    Bytes bytes = bytesOf(pdu);
    EXPECT_EQ(slice(bytes, 36, 4), (Bytes{0x00, 0x00, 0xC0, 0x3F}));
    EXPECT_EQ(slice(bytes, 60, 2), (Bytes{0x01, 0x00}));
    // Reading uses the same order, so the value still comes back unchanged.
    EXPECT_EQ(pdu.topoUpOffset(), OxVector64(1.5, 0, 0));
}

// A received record that ends one byte inside a field reads the neutral
// value there and ignores writes to it.
TEST(ViewControlRecords, FieldCutByTheRecordEndReadsNeutralAndIgnoresWrites) {
    for (const FieldCase& field : fieldCases()) {
        SCOPED_TRACE(field.name);
        std::unique_ptr<OxLookoutControlPdu> full = field.make();
        field.set(*full);
        Bytes bytes = bytesOf(*full);
        // Cuts the record one byte before the field ends; for example, a tether attachId at 60
        // whose 6 bytes end at 66 leaves a 65-byte record.
        bytes.resize(field.offset + field.wire.size() - 1);
        std::unique_ptr<OxLookoutControlPdu> cut = field.receive(bytes);
        // The received message reports the cut length, not the class's full length.
        ASSERT_EQ(cut->length(), int(bytes.size()));
        EXPECT_TRUE(field.readsNeutral(*cut));
        Bytes before = bytesOf(*cut);
        field.set(*cut);
        // A write into a field the record does not fully hold must change no byte.
        EXPECT_EQ(bytesOf(*cut), before);
    }
}

TEST(ViewControlRecords, ReceivedRecordKeepsItsCommand) {
    OxOffsetMimicVCPdu turret;
    // Setting the status flag turns command 4 into 504. A message read from those bytes as the
    // plain mimic class keeps both 504 and the flag.
    turret.setStatusCommand(true);
    OxMimicVCPdu received(reinterpret_cast<const OxNetViewControlPdu*>(turret.packet()), nullptr, nullptr);
    EXPECT_EQ(received.viewerCommand(), 504);
    EXPECT_TRUE(received.statusCommand());
}

TEST(ViewControlRecords, TrackLocationIsDoublePrecisionTheTwoEntityOffsetSingle) {
    OxTrackVCPdu track;
    track.setWorldLocation(OxVector64(0.1, 0, 0));
    // The track location is stored as doubles, so 0.1 reads back exactly. The tether-track offset
    // is narrowed to float and reads back as 0.1f widened.
    EXPECT_EQ(track.worldLocation().x(), 0.1);
    OxTetherTrackVCPdu tetherTrack;
    tetherTrack.setOffset(OxVector64(0.1, 0, 0));
    EXPECT_EQ(tetherTrack.offset().x(), double(0.1f));
}

TEST(ViewControlRecords, AttachAndTrackIdentifiersShareOneCache) {
    OxMimicTrackVCPdu pdu;
    pdu.setAttachId(OxEntityIdentifier(1, 1, 1));
    pdu.setTrackId(OxEntityIdentifier(2, 2, 2));
    // attachId() returns a reference into storage that trackId() also fills, so after the
    // trackId() call the same reference shows 2:2:2. Copy the value if it must outlive the next
    // identifier read.
    const OxEntityIdentifier& attach = pdu.attachId();
    EXPECT_EQ(attach, OxEntityIdentifier(1, 1, 1));
    pdu.trackId();
    EXPECT_EQ(attach, OxEntityIdentifier(2, 2, 2));
}

// What an accessor returns by reference is read from the record's own bytes
// at each call: a copy reads its own, and making or dropping a copy leaves
// what the original returned as it was.
TEST(ViewControlRecords, CopiesReadTheirOwnBytesAndLeaveReturnedValuesAlone) {
    OxOrbitVCPdu original;
    original.setAttachId(OxEntityIdentifier(1, 2, 3));
    original.setMarkingText(OxString("first"));
    // These references are taken from the original before any copy exists. They must still read
    // the original's values after a copy is changed, assigned from and destroyed.
    const OxString& marking = original.markingText();
    const OxEntityIdentifier& id = original.attachId();
    {
        OxOrbitVCPdu copy(original);
        copy.setMarkingText(OxString("second"));
        copy.setAttachId(OxEntityIdentifier(4, 5, 6));
        EXPECT_EQ(copy.markingText(), OxString("second"));
        EXPECT_EQ(copy.attachId(), OxEntityIdentifier(4, 5, 6));
        OxOrbitVCPdu assigned;
        // Assignment carries over the copy's bytes, so the assigned message reads the copy's
        // marking.
        assigned = copy;
        EXPECT_EQ(assigned.markingText(), OxString("second"));
    }
    EXPECT_EQ(marking, OxString("first"));
    EXPECT_EQ(id, OxEntityIdentifier(1, 2, 3));
    EXPECT_EQ(original.markingText(), OxString("first"));
}

// Wire bytes of the move record hold any value; a direction keeps its byte
// and the reset flag is any non-zero byte.
TEST(ViewControlRecords, MoveBytesReadBackAsTheyAre) {
    OxMoveVCPdu move;
    Bytes bytes = bytesOf(move);
    // 7 and 255 are not among the named directions, and 2 is not 1; the received message must
    // still return each of them as it is.
    bytes[36] = 7;
    bytes[37] = 255;
    bytes[38] = 2;
    auto received = receive<OxMoveVCPdu>(bytes);
    EXPECT_EQ(int(received->turn()), 7);
    EXPECT_EQ(int(received->move()), 255);
    EXPECT_TRUE(received->reset());
    // An out-of-range direction is also stored unchanged when set.
    received->setTurn(OxMoveVCPdu::Direction(6));
    EXPECT_EQ(int(received->turn()), 6);
}

TEST(ViewControlRecords, MoveResetIsWrittenFalseIntoAHolder) {
    unsigned char storage[100];
    // Fills the buffer with 0xEE so that any byte the message writes stands out.
    std::memset(storage, 0xEE, sizeof storage);
    OxBufferPlaceHolder holder(storage, sizeof storage);
    // Builds a move message in the holder's storage instead of its own buffer.
    OxMoveVCPdu move(&holder);
    EXPECT_EQ(move.packet(), storage);
    // The constructor writes the reset flag at byte 38 as 0, even though the storage held 0xEE
    // there.
    EXPECT_EQ(storage[38], 0);
    EXPECT_FALSE(move.reset());
    // Byte 88, the first past the 88-byte move record, is left alone.
    EXPECT_EQ(storage[88], 0xEE);
}

// The pivot point lies on no 8-byte boundary; it reads the same from any
// buffer alignment.
TEST(ViewControlRecords, PivotPointAtAnyBufferAlignment) {
    // The pivot point starts at offset 60, which is 4 past a multiple of 8, so shifting the buffer
    // start by 0 to 7 places it at every alignment. A 90-byte holder at any shift up to 7 still
    // fits inside the 100 bytes.
    alignas(8) unsigned char storage[100];
    for (int shift = 0; shift < 8; ++shift) {
        OxBufferPlaceHolder holder(storage + shift, 90);
        OxPivotVCPdu pivot(&holder);
        pivot.setPivotPoint(OxVector64(1.5, -2, 0.25));
        EXPECT_EQ(hex(slice(bytesOf(pivot), 60, 24)), hex(vector64Wire()));
        EXPECT_EQ(pivot.pivotPoint(), OxVector64(1.5, -2, 0.25));
    }
}

TEST(ViewControlRecords, SinglePrecisionFieldsNarrowAndWiden) {
    OxMimicVCPdu mimic;
    mimic.setOffset(OxVector64(0.1, 0, 0));
    // 0.1 is narrowed to 0.1f when written and widened back when read.
    EXPECT_EQ(mimic.offset().x(), double(0.1f));
    mimic.setOffset(OxVector64(1e300, -1e300, 0));
    // 1e300 lies beyond float range, so the narrowed values become positive and negative infinity.
    EXPECT_EQ(mimic.offset(), OxVector64(HUGE_VAL, -HUGE_VAL, 0));
}

}  // namespace
