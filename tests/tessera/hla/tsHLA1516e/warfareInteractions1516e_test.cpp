// SPDX-License-Identifier: MIT
// WeaponFire and MunitionDetonation: parameters in the RPR encodings, the
// detonation made from a fire, and detonations received over a node of the
// test's own.
#include <tsHLA/exerciseConn.h>
#include <tsHLA/valueText.h>
#include <tsHLA/warfareInteractions.h>

#include "hlaPump.h"
#include "rtiNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each int is narrowed to unsigned char, so the test can write bytes as plain literals, including
// characters and hex values.
OxHlaValue bytesOf(std::initializer_list<int> values) {
    OxHlaValue out;
    for (int v : values) out.push_back(static_cast<unsigned char>(v));
    return out;
}

// Only the country and specific fields vary between the munitions the tests build. The country is
// a 16-bit field, so 225 later shows up as the two bytes 0x00 0xe1.
OxRprEntityType munition(int country, int specific) {
    OxRprEntityType type;  // 2:1:country:1:1:specific:0
    type.kind = 2;
    type.domain = 1;
    type.country = uint16_t(country);
    type.category = 1;
    type.subcategory = 1;
    type.specific = uint8_t(specific);
    return type;
}

// Every field of the fire is set, so each parameter has an encoding to check. The event text "3
// HLA_A 1" is split into event count 3 and issuer "HLA_A 1". The empty munition id encodes as a
// single zero byte.
OxFireInteraction aFire() {
    OxFireInteraction fire;
    fire.setAttackerId(OxString("HLA_A 1"));
    fire.setTargetId(OxString("B"));
    fire.setMunitionId(OxString(""));
    fire.setRange(1000.0f);
    fire.setFireMissionIndex(0);
    fire.setQuantity(1);
    fire.setWarhead(0);
    fire.setFuse(0);
    fire.setEventId(OxString("3 HLA_A 1"));
    fire.setLocation(OxVector64(1.0, 2.0, -1.0));
    fire.setVelocity(OxVector64(0.5, 0.0, 0.0));
    fire.setMunitionType(munition(225, 0));
    return fire;
}

// Filled only through onDetonation, which reaches it through the void* user pointer given to
// addCallback.
struct Received {
    std::vector<OxDetonationInteraction> detonations;
};
void onDetonation(OxDetonationInteraction* detonation, void* user) {
    // The delivered detonation is copied into the vector, so the test reads its own copy after the
    // callback has returned.
    static_cast<Received*>(user)->detonations.push_back(*detonation);
}

// Both federates join under the federation name "TestWarfare" and differ only by type. A failed
// status is reported with EXPECT, not ASSERT, so the connection is still returned.
std::unique_ptr<OxExerciseConn> join(const char* type) {
    OxExerciseConn::InitializationStatus status;
    std::unique_ptr<OxExerciseConn> conn(new OxExerciseConn("TestWarfare", "", type,
                                                            OxString("RPR_FOM_v2.0_1516-2010.xml"), nullptr,
                                                            OxString(), {}, &status));
    EXPECT_EQ(status, OxExerciseConn::OxConnectionGood) << conn->statusText();
    return conn;
}

}  // namespace

TEST(WarfareInteractions, FireParametersInTheirEncodings) {
    const OxFireInteraction fire = aFire();
    EXPECT_EQ(fire.interactionClassName(), "WeaponFire");
    EXPECT_EQ(*fire.parameter("FiringObjectIdentifier"), bytesOf({'H', 'L', 'A', '_', 'A', ' ', '1', 0}));
    EXPECT_EQ(*fire.parameter("TargetObjectIdentifier"), bytesOf({'B', 0}));
    EXPECT_EQ(*fire.parameter("MunitionObjectIdentifier"), bytesOf({0}));
    // 1000.0f is sent as a big-endian IEEE single, 0x447a0000.
    EXPECT_EQ(*fire.parameter("FireControlSolutionRange"), bytesOf({0x44, 0x7a, 0x00, 0x00}));
    // The mission index takes four bytes, while QuantityFired takes two: 1 becomes {0, 1}.
    EXPECT_EQ(*fire.parameter("FireMissionIndex"), bytesOf({0, 0, 0, 0}));
    EXPECT_EQ(*fire.parameter("QuantityFired"), bytesOf({0, 1}));
    // The event count goes first as a big-endian u16, then the issuer as a zero-terminated
    // identifier.
    EXPECT_EQ(*fire.parameter("EventIdentifier"), bytesOf({0, 3, 'H', 'L', 'A', '_', 'A', ' ', '1', 0}));
    // Eight bytes: kind, domain, the country as a big-endian u16 (225 = 0x00e1), category,
    // subcategory, specific, and a last byte of 0.
    EXPECT_EQ(*fire.parameter("MunitionType"), bytesOf({2, 1, 0x00, 0xe1, 1, 1, 0, 0}));
    const OxHlaValue& location = *fire.parameter("FiringLocation");
    // Three big-endian doubles. Only x (1.0) and z (-1.0) are checked here, and the middle eight
    // bytes for y are skipped.
    ASSERT_EQ(location.size(), 24u);
    EXPECT_EQ(OxHlaValue(location.begin(), location.begin() + 8), bytesOf({0x3f, 0xf0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(OxHlaValue(location.begin() + 16, location.end()), bytesOf({0xbf, 0xf0, 0, 0, 0, 0, 0, 0}));
    // The velocity is three floats, not doubles: 12 bytes, with 0.5f as 0x3f000000 at the front.
    EXPECT_EQ(*fire.parameter("InitialVelocityVector"), bytesOf({0x3f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // The getters decode the stored parameters back to the values that were set.
    EXPECT_EQ(fire.attackerId(), OxString("HLA_A 1"));
    EXPECT_EQ(fire.eventId(), OxString("3 HLA_A 1"));
    EXPECT_EQ(fire.location(), OxVector64(1.0, 2.0, -1.0));
    EXPECT_EQ(fire.range(), 1000.0f);
    EXPECT_EQ(fire.munitionType().country, 225);
}

TEST(WarfareInteractions, DetonationTakesTheFiresIdentifiersEventAndMunition) {
    const OxFireInteraction fire = aFire();
    // Building a detonation from a fire copies the identifiers, the event and the quantity.
    // Parameters that belong only to the fire, such as the firing location and range, are left
    // absent.
    OxDetonationInteraction detonation(fire);
    EXPECT_EQ(detonation.interactionClassName(), "MunitionDetonation");
    EXPECT_EQ(detonation.attackerId(), OxString("HLA_A 1"));
    EXPECT_EQ(detonation.targetId(), OxString("B"));
    EXPECT_EQ(detonation.eventId(), OxString("3 HLA_A 1"));
    EXPECT_EQ(detonation.quantity(), 1);
    EXPECT_EQ(detonation.parameter("FiringLocation"), nullptr);
    EXPECT_EQ(detonation.parameter("FireControlSolutionRange"), nullptr);

    // Country 255 encodes as 0x00 0xff, and specific 3 lands in the seventh byte.
    detonation.setMunitionType(munition(255, 3));
    detonation.setWorldLocation(OxVector64(10.0, 20.0, 30.0));
    detonation.setVelocity(OxVector64(0.0, 0.0, 2.0));
    detonation.setEntityLocation(OxVector64());
    detonation.setResult(5);
    EXPECT_EQ(*detonation.parameter("DetonationResultCode"), bytesOf({5}));
    EXPECT_EQ(*detonation.parameter("MunitionType"), bytesOf({2, 1, 0x00, 0xff, 1, 1, 3, 0}));
    // The zero vector still gives a full 12-byte value, three floats.
    EXPECT_EQ(detonation.parameter("RelativeDetonationLocation")->size(), 12u);
    EXPECT_EQ(detonation.worldLocation(), OxVector64(10.0, 20.0, 30.0));
    EXPECT_EQ(detonation.velocity(), OxVector64(0.0, 0.0, 2.0));
    EXPECT_EQ(detonation.result(), 5);
}

TEST(WarfareInteractions, MalformedReceivedParametersGiveNeutralValues) {
    // The detonation is built from a plain interaction, as a received one would be. Each parameter
    // has the wrong size or lacks its terminator.
    OxInteraction received("HLAinteractionRoot.MunitionDetonation");
    received.setParameter("DetonationResultCode", bytesOf({1, 0}));
    received.setParameter("TargetObjectIdentifier", bytesOf({'H', 'L', 'A'}));  // no zero byte
    received.setParameter("DetonationLocation", bytesOf({0x3f, 0xf0, 0, 0}));
    received.setParameter("EventIdentifier", bytesOf({0}));
    OxDetonationInteraction detonation(received);
    // Two bytes where one is expected give result 0. "HLA" without a zero byte gives an empty
    // target. Four of the 24 location bytes give the zero vector. A lone zero byte is too short
    // for the u16 event count, so the event id is empty.
    EXPECT_EQ(detonation.result(), 0);
    EXPECT_EQ(detonation.targetId(), OxString(""));
    EXPECT_EQ(detonation.worldLocation(), OxVector64());
    EXPECT_EQ(detonation.eventId(), OxString(""));
    EXPECT_EQ(detonation.quantity(), 0);  // absent
}

TEST(WarfareInteractions, DetonationsReachTheCallbackOverANode) {
    TestRtiNode node;
    // The node must answer before either connection is created.
    ASSERT_TRUE(node.answers());
    node.exportUrl();
    auto shooter = join("shooter");
    auto target = join("target");

    Received received;
    // The callback is registered on the receiving connection before the send, so the first
    // delivery is caught.
    OxDetonationInteraction::addCallback(target.get(), &onDetonation, &received);
    OxDetonationInteraction detonation(aFire());
    detonation.setWorldLocation(OxVector64(10.0, 20.0, 30.0));
    detonation.setResult(1);
    ASSERT_TRUE(shooter->sendMessage(detonation));
    // Both connections are pumped, so the shooter's send and the target's delivery both make
    // progress.
    ASSERT_TRUE(pumpUntil({shooter.get(), target.get()}, [&] { return !received.detonations.empty(); }));
    ASSERT_EQ(received.detonations.size(), 1u);
    const OxDetonationInteraction& got = received.detonations[0];
    EXPECT_EQ(got.result(), 1);
    EXPECT_EQ(got.targetId(), OxString("B"));
    EXPECT_EQ(got.worldLocation(), OxVector64(10.0, 20.0, 30.0));
    // The FOM's own decoding reads the values as they were meant.
    const OxHlaValue* event = got.parameter("EventIdentifier");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(OxHlaValueText(target->fomModel(), "EventIdentifierStruct", event->data(), event->size()),
              "{EventCount=3, IssuingObjectIdentifier=\"HLA_A 1\"}");

    // After removal, a second send must add nothing. The pump runs with a predicate that is always
    // false, bounded by 0.5, and its result is ignored.
    OxDetonationInteraction::removeCallback(target.get(), &onDetonation, &received);
    ASSERT_TRUE(shooter->sendMessage(detonation));
    pumpUntil({shooter.get(), target.get()}, [] { return false; }, 0.5);
    EXPECT_EQ(received.detonations.size(), 1u);
}
