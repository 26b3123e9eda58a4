// SPDX-License-Identifier: MIT
#include "kiteExercise.h"

#include <lattice/geodesy.h>
#include <tsDISutil/entityPublisher.h>

#include "caseNames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace {

OxVector64 offset(const OxVector64& v, double dx, double dy, double dz) {
    return OxVector64(v[0] + dx, v[1] + dy, v[2] + dz);
}

// Another simulation's entity, published from the peer connection.
void publishEntity(KiteExercise& x, const OxEntityIdentifier& id, const OxVector64& at) {
    OxEntityStateRepository s;
    s.setEntityId(id);
    s.setLocation(at);
    x.peer.sendMessage(OxEntityPublisher::pduOf(s));
}

// Reads the target id from the fire PDU as three big-endian 16-bit fields at bytes 18 to 23.
OxEntityIdentifier targetOf(const Bytes& fire) { return OxEntityIdentifier(fire[18] << 8 | fire[19], fire[20] << 8 | fire[21], fire[22] << 8 | fire[23]); }

TEST(VehicleWeapons, FiresOnceAtTheEarliestOfTheNearestAndDetonatesThere) {
    KiteExercise x;
    OutputCapture out;
    x.sim->simTick(0.05);
    OxVector64 own = x.ownLocation();
    // The three entities lie 500 m, 300 m and 300 m away. Of the two tied at 300 m, 7:8:2 was
    // published first and is the one chosen.
    publishEntity(x, OxEntityIdentifier(7, 8, 1), offset(own, 0, 0, 500));
    publishEntity(x, OxEntityIdentifier(7, 8, 2), offset(own, 0, 300, 0));
    publishEntity(x, OxEntityIdentifier(7, 8, 3), offset(own, 300, 0, 0));
    x.exchange();
    x.setTime(10.0);
    x.sim->fireMunition();
    x.sim->fireMunition();  // one munition at a time
    x.exchange();
    ASSERT_EQ(x.fires.size(), 1u);
    EXPECT_EQ(targetOf(x.fires[0]), OxEntityIdentifier(7, 8, 2));
    EXPECT_EQ(slice(x.fires[0], 64, 8), (Bytes{2, 1, 0, 225, 1, 1, 0, 0}));
    EXPECT_EQ(out.info.find("Sending fire interaction\n") != std::string::npos, true) << out.info;

    x.setTime(13.0);  // not yet: strictly after the flight time
    x.sim->simTick(0.05);
    // 13.01 is past the 3 s flight that started at 10.0, so this tick detonates.
    x.setTime(13.01);
    x.sim->simTick(0.05);
    x.exchange();
    ASSERT_EQ(x.detonations.size(), 1u);
    // The received bytes are read as a PDU header and parsed into a detonation.
    std::unique_ptr<OxDetonationPdu> det(new OxDetonationPdu(reinterpret_cast<const OxNetPduHeader*>(x.detonations[0].data()), nullptr));
    EXPECT_EQ(det->result(), 1);
    EXPECT_EQ(det->munitionType(), OxEntityType(2, 1, 255, 1, 1, 3, 0));
    EXPECT_EQ(det->targetId(), OxEntityIdentifier(7, 8, 2));
    // The munition detonates exactly at the target's location as reported.
    EXPECT_EQ(det->worldLocation(), offset(own, 0, 300, 0));
    EXPECT_NEAR(det->velocity()[1], 100, 1e-3);  // 300 m in the 3 s of flight
    // The detonation clears the munition, so a new one can be fired.
    EXPECT_FALSE(x.sim->munitionInFlight());
    EXPECT_NE(out.info.find("Sending detonation interaction\n"), std::string::npos);
}

// Two entities reported themselves 1.5 s ago: one 200 m away flying off at
// 150 m/s, one 300 m away turning at 15 m/s on a circle of 250 m. The second
// is the nearer now, and the munition detonates where it is, not where it
// reported itself.
TEST(VehicleWeapons, AimsAndDetonatesWhereTheTargetIsNow) {
    KiteExercise x;
    OutputCapture out;
    x.sim->simTick(0.05);
    OxVector64 own = x.ownLocation();
    OxEntityStateRepository runner;
    runner.setEntityId(OxEntityIdentifier(7, 8, 1));
    runner.setLocation(offset(own, 0, 0, 200));
    runner.setVelocity(OxVector64(0, 0, 150));
    // The turn rate is 15 / 250 = 0.06 rad/s.
    const double speed = 15, radius = 250, rate = speed / radius;
    const OxVector64 start = offset(own, 0, 300, 0), centre = offset(start, radius, 0, 0);
    OxEntityStateRepository target;
    target.setEntityId(OxEntityIdentifier(7, 8, 2));
    target.setDeadReckoningAlgorithm(OxDrRVW);
    target.setLocation(start);
    target.setVelocity(OxVector64(0, speed, 0));
    // The acceleration of 15 * 0.06 = 0.9 m/s² points toward the centre and keeps the target on
    // its circle.
    target.setAcceleration(OxVector64(speed * rate, 0, 0));
    x.peer.sendMessage(OxEntityPublisher::pduOf(runner));
    x.peer.sendMessage(OxEntityPublisher::pduOf(target));
    auto sent = std::chrono::steady_clock::now();
    // After 1.5 s of exchange, the runner extrapolates to about 200 + 150 * 1.5 = 425 m away,
    // while the target is still about 300 m away, so the target is now the nearer.
    x.exchange(1.5);

    x.setTime(10.0);
    x.sim->fireMunition();
    x.setTime(13.01);
    // The age is measured just before the detonating tick, so the expected point matches where the
    // munition finds the target.
    double age = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    x.sim->simTick(0.05);
    x.exchange();
    ASSERT_EQ(x.fires.size(), 1u);
    EXPECT_EQ(targetOf(x.fires[0]), OxEntityIdentifier(7, 8, 2));
    ASSERT_EQ(x.detonations.size(), 1u);
    OxDetonationPdu det(reinterpret_cast<const OxNetPduHeader*>(x.detonations[0].data()), nullptr);
    EXPECT_EQ(det.result(), 1);
    // At age 0 this point is the start. At an age of 1.6 s it is the centre plus (-250 cos 0.096,
    // 250 sin 0.096), about (-248.8, 24.0).
    OxVector64 there = offset(centre, -radius * std::cos(rate * age), radius * std::sin(rate * age), 0);
    EXPECT_LT(OxDistance(det.worldLocation(), there), 3.0) << age;
    EXPECT_GT(OxDistance(det.worldLocation(), start), 20.0);
}

TEST(VehicleWeapons, NoOtherEntityNoFire) {
    KiteExercise x;
    OutputCapture out;
    x.sim->simTick(0.05);
    x.sim->fireMunition();
    x.exchange();
    EXPECT_TRUE(x.fires.empty());
    // Neither a fire line nor a detonation line is logged.
    EXPECT_EQ(out.info.find("Sending"), std::string::npos);
}

TEST(VehicleWeapons, UnknownTargetDetonatesTheFireRangeBelow) {
    KiteExercise x;
    OutputCapture out;
    x.sim->simTick(0.05);
    x.setTime(1.0);
    // Nobody has published 9:9:9, so the munition has no location to fly to.
    x.sim->fireMunition(OxEntityIdentifier(9, 9, 9));
    x.setTime(5.0);
    // munitionTick is called directly, 4 s after firing.
    x.sim->munitionTick();
    x.exchange();
    ASSERT_EQ(x.detonations.size(), 1u);
    OxDetonationPdu det(reinterpret_cast<const OxNetPduHeader*>(x.detonations[0].data()), nullptr);
    EXPECT_EQ(det.result(), 5);
    OxGeodeticCoord at;
    at.setGeocentric(det.worldLocation());
    // The detonation lies 1000 m from the aircraft, at an altitude of 230 m.
    EXPECT_NEAR(at.altitude(), 230, 0.5);
    EXPECT_NEAR(OxDistance(det.worldLocation(), x.ownLocation()), 1000, 0.5);
}

struct HitCase {
    int result;
    bool namesUs;
    double distance;  // from the aircraft, metres
    bool destroyed;
    // The expected log line; when it is empty, no "Going down" line may appear at all.
    const char* line;
};

class DetonationsNearby : public ::testing::TestWithParam<HitCase> {};

TEST_P(DetonationsNearby, OnlyHitsAndNearDetonationsDestroy) {
    const HitCase& c = GetParam();
    KiteExercise x;
    OutputCapture out;
    x.sim->simTick(0.05);
    OxDetonationPdu det;
    det.setResult(c.result);
    // 1:2:3 is the simulator's own id, so namesUs makes the detonation target this aircraft.
    det.setTargetId(c.namesUs ? OxEntityIdentifier(1, 2, 3) : OxEntityIdentifier(7, 8, 1));
    det.setWorldLocation(offset(x.ownLocation(), 0, 0, c.distance));
    x.setTime(42.0);
    // "Received Detonation!" goes to stdout, which OutputCapture does not hold, so it is captured
    // separately.
    testing::internal::CaptureStdout();
    x.peer.sendMessage(det);
    x.exchange();
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "Received Detonation!\n");
    EXPECT_EQ(x.sim->isDestroyed(), c.destroyed);
    if (*c.line) EXPECT_NE(out.info.find(c.line), std::string::npos) << out.info;
    else EXPECT_EQ(out.info.find("Going down"), std::string::npos) << out.info;
    if (c.destroyed) {
        EXPECT_EQ(x.sim->timeDestroyed(), 42.0);
        EXPECT_EQ(x.sim->speed(), 0.0f);
        x.states.clear();
        OxVector64 before = x.sim->position();
        x.sim->simTick(0.05);
        x.exchange();
        // A destroyed aircraft stays where it is on later ticks, while it still publishes its
        // state.
        EXPECT_EQ(x.sim->position(), before);
        ASSERT_FALSE(x.states.empty());
        EXPECT_EQ(slice(x.states.back(), 84, 4), (Bytes{0x00, 0x00, 0x80, 0x38}));
    }
}

// Results 1 and 2 that name this aircraft destroy it even 500 m away. Results 2 and 5 that name
// another entity destroy it at 10 m and 19.5 m, within the lethal range of 20 m. Results 3, 4, 0,
// 6 and 255 in these rows spare it, even at 0 or 1 m.
INSTANTIATE_TEST_SUITE_P(
    Table, DetonationsNearby,
    ::testing::Values(HitCase{1, true, 500, true, "Direct hit!  Going down!\n"},
                      HitCase{2, true, 500, true, "Direct hit!  Going down!\n"},
                      HitCase{2, false, 10, true, "Indirect hit only 10 m away!  Going down!\n"},
                      HitCase{5, false, 19.5, true, "Indirect hit only 19.5 m away!  Going down!\n"},
                      HitCase{3, true, 500, false, ""},
                      HitCase{4, false, 30, false, ""},
                      HitCase{0, true, 0, false, ""},
                      HitCase{6, true, 0, false, ""},
                      HitCase{255, false, 1, false, ""}),
    CaseIndexName());

TEST(VehicleWeapons, DetonationExactlyAtTheLethalRangeSpares) {
    KiteExercise x;
    OutputCapture out;
    x.sim->simTick(0.05);
    OxDetonationPdu det;
    det.setResult(5);
    det.setWorldLocation(offset(x.ownLocation(), 0, 0, 20));
    double d = OxDistance(det.worldLocation(), x.ownLocation());
    // The lethal range is static, so it is shared across tests and must be reset to 20.0
    // afterwards. Setting it to the exact distance shows that a detonation exactly at the range
    // does not destroy.
    OxVehicleSim::setLethalDetonationRange(d);
    testing::internal::CaptureStdout();
    x.peer.sendMessage(det);
    x.exchange();
    // The captured stdout is only discarded here.
    testing::internal::GetCapturedStdout();
    OxVehicleSim::setLethalDetonationRange(20.0);
    EXPECT_FALSE(x.sim->isDestroyed());
}

TEST(VehicleWeapons, LaterHitMovesTheTimeOfDestruction) {
    KiteExercise x;
    OutputCapture out;
    x.sim->simTick(0.05);
    x.setTime(5.0);
    // Damage at 5.0 and again at 8.0 keeps the later time.
    x.sim->reactToDamage();
    x.setTime(8.0);
    x.sim->reactToDamage();
    EXPECT_EQ(x.sim->timeDestroyed(), 8.0);
}

}  // namespace
