// SPDX-License-Identifier: MIT
// Entity State, Fire, Detonation and Emission PDUs against the byte layout
// of IEEE 1278.1 (literal offsets), and the checks of received bytes.

#include <tsDISutil/emissionPdu.h>
#include <tsDISutil/entityPublisher.h>
#include <tsDIS/warfarePdus.h>

#include "testSupport.h"

#include <gtest/gtest.h>

namespace {

// Each float and double used by the sample records is one of these six values, so every field can
// be checked against a constant byte sequence.
const Bytes f15{0x3F, 0xC0, 0x00, 0x00};         // 1.5f
const Bytes fm2{0xC0, 0x00, 0x00, 0x00};         // -2.0f
const Bytes f025{0x3E, 0x80, 0x00, 0x00};        // 0.25f
const Bytes d15{0x3F, 0xF8, 0, 0, 0, 0, 0, 0};   // 1.5
const Bytes dm2{0xC0, 0x00, 0, 0, 0, 0, 0, 0};   // -2.0
const Bytes d1e6{0x41, 0x2E, 0x84, 0x80, 0, 0, 0, 0};  // 1e6

// The guise equals the entity type, and each vector reuses 1.5, -2, 0.25 or 1e6 in a different
// order, so a field written at the wrong offset or in the wrong axis order shows up as a mismatch.
OxEntityStateRepository sampleState() {
    OxEntityStateRepository s;
    s.setEntityId(OxEntityIdentifier(1, 2, 3));
    s.setForceId(1);
    s.setEntityType(OxEntityType(1, 2, 225, 1, 9, 0, 0));
    s.setGuise(OxEntityType(1, 2, 225, 1, 9, 0, 0));
    s.setVelocity(OxVector64(1.5, -2, 0.25));
    s.setLocation(OxVector64(1.5, -2, 1e6));
    s.setOrientation(OxTaitBryan(0.25, 1.5, -2));
    s.setDeadReckoningAlgorithm(4);
    s.setAcceleration(OxVector64(-2, 0.25, 1.5));
    s.setAngularVelocity(OxVector64(0.25, 0.25, -2));
    s.setMarkingText("ZOT-Tessera-Kite");
    return s;
}

TEST(EntityStatePdu, FieldsLieAtTheirOffsets) {
    OxEntityStateRepository s = sampleState();
    Bytes b = bytesOf(OxEntityPublisher::pduOf(s));
    // With no articulated parts the PDU is the fixed 144 bytes, and the length field at offset 8
    // must agree with it.
    ASSERT_EQ(b.size(), 144u);
    EXPECT_EQ(slice(b, 0, 4), (Bytes{7, 1, 1, 1}));  // version 7, exercise 1, kind 1, family 1
    EXPECT_EQ(slice(b, 8, 4), (Bytes{0x00, 0x90, 0, 0}));
    // Offset 19 is the count of parameter records; the received-record table below also reads the
    // count there.
    EXPECT_EQ(slice(b, 12, 8), (Bytes{0, 1, 0, 2, 0, 3, 1, 0}));  // id, force 1, no parameters
    EXPECT_EQ(slice(b, 20, 8), (Bytes{1, 2, 0x00, 0xE1, 1, 9, 0, 0}));
    EXPECT_EQ(slice(b, 28, 8), (Bytes{1, 2, 0x00, 0xE1, 1, 9, 0, 0}));
    EXPECT_EQ(slice(b, 36, 12), f15 + fm2 + f025);
    EXPECT_EQ(slice(b, 48, 24), d15 + dm2 + d1e6);
    EXPECT_EQ(slice(b, 72, 12), f025 + f15 + fm2);
    EXPECT_EQ(slice(b, 84, 4), zeros(4));
    // The algorithm number is the first byte of this 16-byte block, and the remaining 15 bytes
    // stay zero.
    EXPECT_EQ(slice(b, 88, 16), Bytes{4} + zeros(15));
    EXPECT_EQ(slice(b, 104, 12), fm2 + f025 + f15);
    EXPECT_EQ(slice(b, 116, 12), f025 + f025 + fm2);
    // The marking field is 12 bytes: a leading byte, then only the first 11 characters of the
    // 16-character text, which is why the read-back gives "ZOT-Tessera".
    EXPECT_EQ(slice(b, 128, 12), (Bytes{1, 'Z', 'O', 'T', '-', 'T', 'e', 's', 's', 'e', 'r', 'a'}));
    EXPECT_EQ(slice(b, 140, 4), zeros(4));
}

TEST(EntityStatePdu, DamageAppearanceAndArticulatedParts) {
    OxEntityStateRepository s = sampleState();
    s.setDamageState(3);
    s.setSmokeState(1);
    s.setFlamesPresent(1);
    // Each part record's two-byte type is the part number plus the parameter number: 4096 + 11
    // gives 0x100B and 4416 + 13 gives 0x114D in the records below.
    OxArticulatedPart* turret = s.artPartList().part(4096);
    OxArticulatedPart* gun = s.artPartList().part(4416);
    s.artPartList().attach(gun, turret, 0);
    turret->setParameter(11, 1.5f, 1);
    turret->setParameter(12, 0.25f, 1);
    gun->setParameter(13, -2.0f, 1);
    // Setting parameter 13 again replaces its value rather than adding a record, so the gun
    // contributes one record, holding 1.5.
    gun->setParameter(13, 1.5f, 1);  // a change
    Bytes b = bytesOf(OxEntityPublisher::pduOf(s));
    // Three 16-byte records on the 144-byte base give 3 × 16 + 144 = 192.
    ASSERT_EQ(b.size(), 192u);
    EXPECT_EQ(slice(b, 8, 2), (Bytes{0x00, 0xC0}));
    // The count byte now says three records: two for the turret and one for the gun.
    EXPECT_EQ(b[19], 3);
    // The appearance word carries the damage, smoke and flames settings; the bytes are compared as
    // a whole rather than bit by bit.
    EXPECT_EQ(slice(b, 84, 4), (Bytes{0x00, 0x00, 0x80, 0x38}));
    EXPECT_EQ(slice(b, 144, 16), (Bytes{0, 0, 0, 0, 0x00, 0x00, 0x10, 0x0B}) + f15 + zeros(4));
    EXPECT_EQ(slice(b, 160, 16), (Bytes{0, 0, 0, 0, 0x00, 0x00, 0x10, 0x0C}) + f025 + zeros(4));
    EXPECT_EQ(slice(b, 176, 16), (Bytes{0, 1, 0, 1, 0x00, 0x00, 0x11, 0x4D}) + f15 + zeros(4));
}

TEST(EntityStatePdu, ReadBackGivesTheState) {
    OxEntityStateRepository s = sampleState(), back;
    OxEntityStatePdu pdu = OxEntityPublisher::pduOf(s);
    // Only the identity, location, velocity and marking are compared here; the acceleration round
    // trip is checked per algorithm below.
    OxEntityPublisher::readPdu(pdu, back);
    EXPECT_EQ(back.entityId(), s.entityId());
    EXPECT_EQ(back.location(), s.location());
    EXPECT_EQ(back.velocity(), s.velocity());
    EXPECT_EQ(std::string(back.markingText()), "ZOT-Tessera");
}

// The acceleration field is the world acceleration for the world-axis
// algorithms (and those the library does not know), and the rate of change
// of the body-axis velocity for the body-axis ones: here, with the body
// level and facing north, the world acceleration (-2, 0.25, 1.5) less the
// angular velocity (0.25, 0.25, -2) crossed with the velocity
// (1.5, -2, 0.25), that is (1.9375, 3.3125, 2.375). A receiver reads
// either back into the same world acceleration.
TEST(EntityStatePdu, AccelerationFieldHasTheAlgorithmsAxes) {
    const Bytes world = fm2 + f025 + f15;
    const Bytes body{0x3F, 0xF8, 0, 0, 0x40, 0x54, 0, 0, 0x40, 0x18, 0, 0};
    // Algorithm 10 lies outside the known ones, so by the comment above it is sent with world
    // axes.
    for (int algorithm = 0; algorithm <= 10; ++algorithm) {
        OxEntityStateRepository s = sampleState(), back;
        // With a level body facing north, body and world axes coincide, so the body-axis field
        // reduces to the world acceleration less ω × v.
        s.setOrientation(OxTaitBryan(0, 0, 0));
        s.setDeadReckoningAlgorithm(algorithm);
        OxEntityStatePdu pdu = OxEntityPublisher::pduOf(s);
        Bytes b = bytesOf(pdu);
        EXPECT_EQ(b[88], algorithm);
        EXPECT_EQ(slice(b, 36, 12), f15 + fm2 + f025) << algorithm;
        // Only algorithms 6 through 9 use body axes, and the velocity and angular velocity fields
        // are the same for every algorithm.
        EXPECT_EQ(slice(b, 104, 12), algorithm >= 6 && algorithm <= 9 ? body : world) << algorithm;
        EXPECT_EQ(slice(b, 116, 12), f025 + f025 + fm2) << algorithm;
        OxEntityPublisher::readPdu(pdu, back);
        // Exact equality is required, so the conversion to the body-axis field and back must lose
        // nothing for these values.
        EXPECT_EQ(back.acceleration(), s.acceleration()) << algorithm;
        EXPECT_EQ(back.angularVelocity(), s.angularVelocity()) << algorithm;
    }
}

// A received PDU is checked before anything reads it.
struct SoundCase {
    int kind;
    int length;           // the datagram's size and length field
    int countOffset;      // where a record count lives, or -1
    int count;
    // The kind's own soundness check, called with the datagram's bytes and size.
    bool (*check)(const unsigned char*, int);
    bool sound;
};

class ReceivedRecords : public ::testing::TestWithParam<SoundCase> {};

TEST_P(ReceivedRecords, ShortOrOvercountedBytesAreRefused) {
    const SoundCase& c = GetParam();
    // The datagram is all zeros except for the version, the kind at offset 2, the big-endian
    // length at offsets 8–9 and an optional count, so only size and count decide the outcome.
    Bytes b(std::size_t(c.length), 0);
    b[0] = 7;
    b[2] = (uint8_t)c.kind;
    b[8] = uint8_t(c.length >> 8);
    b[9] = uint8_t(c.length);
    // A count offset of -1, or one past the end of a short datagram, leaves every byte after the
    // header zero.
    if (c.countOffset >= 0 && c.countOffset < c.length) b[std::size_t(c.countOffset)] = (uint8_t)c.count;
    EXPECT_EQ(c.check(b.data(), int(b.size())), c.sound);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReceivedRecords,
    ::testing::Values(SoundCase{1, 144, 19, 0, OxEntityStatePdu::isSound, true},
                      SoundCase{1, 143, -1, 0, OxEntityStatePdu::isSound, false},
                      SoundCase{1, 160, 19, 1, OxEntityStatePdu::isSound, true},
                      SoundCase{1, 160, 19, 2, OxEntityStatePdu::isSound, false},
                      SoundCase{2, 96, -1, 0, OxFirePdu::isSound, true},
                      SoundCase{2, 95, -1, 0, OxFirePdu::isSound, false},
                      SoundCase{3, 104, 101, 0, OxDetonationPdu::isSound, true},
                      SoundCase{3, 103, -1, 0, OxDetonationPdu::isSound, false},
                      SoundCase{3, 104, 101, 1, OxDetonationPdu::isSound, false},
                      SoundCase{23, 28, 25, 0, OxEmissionPdu::isSound, true},
                      SoundCase{23, 27, -1, 0, OxEmissionPdu::isSound, false},
                      SoundCase{23, 28, 25, 1, OxEmissionPdu::isSound, false},
                      SoundCase{2, 144, 19, 0, OxEntityStatePdu::isSound, false}));

TEST(ReceivedRecords, LengthFieldBeyondTheDatagramIsRefused) {
    Bytes b(144, 0);
    b[2] = 1;
    b[8] = 0x00;
    b[9] = 0xA0;  // claims 160
    // The length field claims 160 while the datagram has 144 bytes, so the check must not trust
    // the claim.
    EXPECT_FALSE(OxEntityStatePdu::isSound(b.data(), 144));
}

OxFirePdu sampleFire() {
    OxFirePdu fire;
    fire.setAttackerId(OxEntityIdentifier(1, 2, 3));
    fire.setTargetId(OxEntityIdentifier(4, 5, 6));
    // The null munition id appears as six zero bytes between the target and the event in the
    // layout below.
    fire.setMunitionId(OxEntityIdentifier::nullId());
    fire.setEventId(OxEntityIdentifier(1, 2, 9));
    fire.setFireMissionIndex(0);
    fire.setLocation(OxVector64(1.5, -2, 1e6));
    fire.setMunitionType(OxEntityType(2, 1, 225, 1, 1, 0, 0));
    fire.setWarhead(0);
    fire.setFuse(0);
    fire.setQuantity(1);
    fire.setRate(0);
    fire.setVelocity(OxVector64(0.25, 1.5, -2));
    fire.setRange(1.5f);
    return fire;
}

TEST(FirePdu, FieldsLieAtTheirOffsets) {
    Bytes b = bytesOf(sampleFire());
    ASSERT_EQ(b.size(), 96u);
    EXPECT_EQ(slice(b, 0, 4), (Bytes{7, 1, 2, 2}));
    EXPECT_EQ(slice(b, 8, 2), (Bytes{0, 96}));
    EXPECT_EQ(slice(b, 12, 24), (Bytes{0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 9}));
    // The fire mission index of zero takes these four bytes.
    EXPECT_EQ(slice(b, 36, 4), zeros(4));
    EXPECT_EQ(slice(b, 40, 24), d15 + dm2 + d1e6);
    EXPECT_EQ(slice(b, 64, 16), (Bytes{2, 1, 0, 0xE1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(slice(b, 80, 12), f025 + f15 + fm2);
    EXPECT_EQ(slice(b, 92, 4), f15);
}

TEST(DetonationPdu, CopiesTheFireAndLaysOutItsFields) {
    // A detonation built from the fire keeps its attacker, target, munition and event ids, which
    // is why the bytes at 12–36 match the fire's.
    OxDetonationPdu det(sampleFire());
    det.setMunitionType(OxEntityType(2, 1, 255, 1, 1, 3, 0));
    det.setVelocity(OxVector64(1.5, 1.5, 1.5));
    det.setWorldLocation(OxVector64(-2, 1.5, 1e6));
    det.setEntityLocation(OxVector64(0, 0, 0));
    det.setResult(OxDetonationEntityImpact);
    Bytes b = bytesOf(det);
    ASSERT_EQ(b.size(), 104u);
    EXPECT_EQ(slice(b, 0, 4), (Bytes{7, 1, 3, 2}));
    EXPECT_EQ(slice(b, 8, 2), (Bytes{0, 104}));
    EXPECT_EQ(slice(b, 12, 24), (Bytes{0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 9}));
    EXPECT_EQ(slice(b, 36, 12), f15 + f15 + f15);
    EXPECT_EQ(slice(b, 48, 24), dm2 + d15 + d1e6);
    EXPECT_EQ(slice(b, 72, 16), (Bytes{2, 1, 0, 0xFF, 1, 1, 3, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
    // The entity location set to zeros fills 12 bytes ahead of the result at offset 100.
    EXPECT_EQ(slice(b, 88, 12), zeros(12));
    EXPECT_EQ(slice(b, 100, 4), (Bytes{1, 0, 0, 0}));
}

TEST(EmissionPdu, OneSystemWithOneBeam) {
    OxEmitterSystemRepository system;
    system.setEmitterName(1);
    system.setEmitterFunction(0);
    system.setEmitterIdNumber(5);
    system.setLocationOnEntity(OxVector64(1.5, 0.25, -2));
    OxEmitterBeam* beam = system.addBeam(1, 1, 0);
    beam->setParameterIndex(5);
    beam->setFrequency(1.5f);
    beam->setFrequencyRange(0.25f);
    beam->setEffectiveRadiatedPower(-2.0f);
    beam->setAzimuthCenter(0.0f);
    beam->setAzimuthSweep(1.5f);
    beam->setElevationCenter(0.25f);
    beam->setElevationSweep(-2.0f);
    // The PDU is built from the address of the system, which the later read-back compares against.
    OxEmissionPdu pdu({&system});
    pdu.setEmittingEntityId(OxEntityIdentifier(1, 2, 3));
    pdu.setEventId(OxEntityIdentifier(1, 2, 4));
    pdu.setStateUpdateIndicator(1);
    Bytes b = bytesOf(pdu);
    ASSERT_EQ(b.size(), 100u);
    EXPECT_EQ(slice(b, 0, 4), (Bytes{7, 1, 23, 6}));
    EXPECT_EQ(slice(b, 8, 2), (Bytes{0, 100}));
    EXPECT_EQ(slice(b, 12, 16), (Bytes{0, 1, 0, 2, 0, 3, 0, 1, 0, 2, 0, 4, 1, 1, 0, 0}));
    EXPECT_EQ(slice(b, 28, 8), (Bytes{18, 1, 0, 0, 0, 1, 0, 5}));
    EXPECT_EQ(slice(b, 36, 12), f15 + f025 + fm2);
    EXPECT_EQ(slice(b, 48, 4), (Bytes{13, 1, 0, 5}));
    EXPECT_EQ(slice(b, 52, 20), f15 + f025 + fm2 + zeros(8));
    EXPECT_EQ(slice(b, 72, 20), zeros(4) + f15 + f025 + fm2 + zeros(4));
    // The result is 100 bytes: 28 of header and ids, then the system and its one beam.
    EXPECT_EQ(slice(b, 92, 8), (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(OxEmissionPdu::isSound(b.data(), int(b.size())));
    std::vector<OxEmitterSystemRepository> read = pdu.systems();
    ASSERT_EQ(read.size(), 1u);
    // A system read from the PDU carries the PDU's emitting entity id, so the comparison uses a
    // copy with that id set.
    EXPECT_TRUE(read[0].sameAs([&] { OxEmitterSystemRepository r(system); r.setEmittingEntityId(OxEntityIdentifier(1, 2, 3)); return r; }()));
}

TEST(EmissionPdu, NestedLengthsThatDisagreeAreRefused) {
    OxEmitterSystemRepository system;
    system.addBeam(1, 1, 0);
    Bytes good = bytesOf(OxEmissionPdu({&system}));
    struct Damage { std::size_t offset; uint8_t value; } damages[] = {
        {28, 17}, {28, 19}, {29, 2}, {48, 12}, {48, 255}, {93, 1}};  // a target the beam has no room for
    for (const Damage& d : damages) {
        Bytes b = good;
        b[d.offset] = d.value;
        // Each change is made to a fresh copy, so every refusal comes from that single byte.
        EXPECT_FALSE(OxEmissionPdu::isSound(b.data(), int(b.size()))) << d.offset << "=" << int(d.value);
    }
    // The undamaged bytes pass, so the refusals above are caused by the damage and not by the PDU
    // itself.
    EXPECT_TRUE(OxEmissionPdu::isSound(good.data(), int(good.size())));
}

}  // namespace
