// SPDX-License-Identifier: MIT
#include "vehicleSim.h"

#include <lattice/geodesy.h>

#include "loopback.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double pi = 3.141592653589793;
const OxEntityType aircraft(1, 2, 225, 1, 9, 0, 0);

// An aircraft on no connection: it flies, but publishes nothing.
struct Flight {
    // Keeps the simulator's output out of the test log.
    OutputCapture quiet;
    // Both connection pointers are null, so nothing is sent. The last argument is false here and
    // true in the test whose entity has articulated parts.
    OxVehicleSim sim{0.6, -2.1, nullptr, nullptr, OxEntityIdentifier(1, 2, 3), aircraft, "k", "m", OxDrRVW, false};
};

TEST(VehicleFlight, DefaultTurnStaysOnItsCircle) {
    Flight f;
    // With speed 40 and radius -250, the turn rate is 40 / -250 = -0.16 rad/s and the turn
    // acceleration is 40 * -0.16 = -6.4. With the flag true and a roll argument of 0, the roll
    // comes from the turn.
    f.sim.init(OxVector64(0, 0, -1230), 40, 180, -250, 0, true, 0);
    EXPECT_FLOAT_EQ(f.sim.turnRate(), -0.16f);
    EXPECT_FLOAT_EQ(f.sim.turnAcceleration(), -6.4f);
    EXPECT_NEAR(f.sim.roll(), std::atan(-0.8), 1e-6);
    // Flying south and turning left (heading decreasing): the centre lies 250 m east.
    for (int i = 0; i < 100; ++i) f.sim.simTick(0.05);
    const OxVector64& p = f.sim.position();
    // The distance from the centre at (0, 250) stays at the radius.
    EXPECT_NEAR(std::hypot(p[0] - 0, p[1] - 250), 250, 0.5);
    EXPECT_NEAR(f.sim.heading(), pi - 0.8, 1e-5);
    EXPECT_NEAR(std::hypot(f.sim.velocity()[0], f.sim.velocity()[1]), 40, 0.2);  // integrated, it drifts
    // Turning is level, so neither the altitude component nor the vertical speed changes at all.
    EXPECT_EQ(p[2], -1230);
    EXPECT_EQ(f.sim.velocity()[2], 0);
    // 0.8 rad of a 250 m circle from (0, 0): east of the start, still south of it.
    EXPECT_NEAR(p[0], -250 * std::sin(0.8), 0.5);
    EXPECT_NEAR(p[1], 250 - 250 * std::cos(0.8), 0.5);
}

TEST(VehicleFlight, ZeroRadiusFliesStraight) {
    Flight f;
    // A radius of 0 gives no turn rate. A heading of 90 degrees moves only the second component:
    // 20 ticks make 1 s at 40 m/s, which is 40 m.
    f.sim.init(OxVector64(10, 20, -500), 40, 90, 0, 0, true, 0);
    EXPECT_EQ(f.sim.turnRate(), 0.0f);
    EXPECT_EQ(f.sim.roll(), 0.0);
    for (int i = 0; i < 20; ++i) f.sim.simTick(0.05);
    EXPECT_NEAR(f.sim.position()[0], 10, 1e-4);
    EXPECT_NEAR(f.sim.position()[1], 20 + 40, 1e-4);
    EXPECT_NEAR(f.sim.heading(), pi / 2, 1e-12);
}

TEST(VehicleFlight, HeadingCrossingNorthWrapsIntoTheCircle) {
    Flight f;
    // The heading starts at 359 degrees, about 6.266 rad. With a positive radius it rises by 0.16
    // rad/s, so 0.5 s adds 0.08 rad and passes 2 pi (about 6.283). With the flag false, the roll
    // is the given 10 degrees.
    f.sim.init(OxVector64(0, 0, -1230), 40, 359, 250, 0, false, 10);
    EXPECT_NEAR(f.sim.roll(), 10 * pi / 180, 1e-6);
    for (int i = 0; i < 10; ++i) {
        f.sim.simTick(0.05);
        EXPECT_GE(f.sim.heading(), 0.0);
        EXPECT_LT(f.sim.heading(), 2 * pi);
    }
    // The expected heading is wrapped back into [0, 2 pi) by the same modulo.
    EXPECT_NEAR(f.sim.heading(), OxModPerZero(359 * pi / 180 + 0.08, 2 * pi), 1e-5);
}

TEST(VehicleFlight, TurretAndGunSweepOnceTheClockIsPastTwoSeconds) {
    int port = freeUdpPort();
    OxExerciseConn::InitializationStatus status;
    OxExerciseConn connection(port, 1, 1, 2, &status, false, false, false);
    OutputCapture quiet;
    // This entity is built with articulated parts and a real connection, whose clock gates the
    // sweep.
    OxVehicleSim sim(0.6, -2.1, &connection, nullptr, OxEntityIdentifier(1, 2, 3), aircraft, "k", "m", OxDrRVW, true);
    sim.init(OxVector64(0, 0, -1230), 40, 180, -250, 0, true, 0);
    // The connection clock is set directly, without ticking it, and stays below two seconds for
    // these ten ticks.
    connection.connectionClock()->setSimTime(1.0);
    for (int i = 0; i < 10; ++i) sim.simTick(0.05);
    EXPECT_EQ(sim.gunElevation(), 0.0f);
    connection.connectionClock()->setSimTime(2.0);
    // Once the clock reaches two seconds, 20 ticks of 0.05 s (one second of ticking) bring the gun
    // to 5 degrees and the turret to 9 degrees.
    for (int i = 0; i < 20; ++i) sim.simTick(0.05);
    EXPECT_NEAR(sim.gunElevation(), 5.0f, 1e-4);
    EXPECT_NEAR(sim.turretAzimuth(), 9.0f, 1e-4);
    const OxArticulatedPartList& parts = sim.entityPublisher()->esr()->artPartList();
    ASSERT_EQ(parts.parts().size(), 2u);
    // The second part hangs off the first.
    EXPECT_EQ(parts.parts()[1]->attachedTo(), parts.parts()[0].get());
    // The published parameters carry the same angles in radians.
    EXPECT_NEAR(parts.find(4416)->parameters().at(13).value, float(5 * pi / 180), 1e-6);
    EXPECT_NEAR(parts.find(4096)->parameters().at(12).value, float(9 * pi / 180), 1e-6);
}

TEST(VehicleFlight, WithoutPartsNoPartExists) {
    Flight f;
    f.sim.init(OxVector64(0, 0, -1230), 40, 180, -250, 0, true, 0);
    f.sim.simTick(0.05);
    EXPECT_TRUE(f.sim.entityPublisher()->esr()->artPartList().parts().empty());
}

TEST(VehicleFlight, WorldStateFollowsTheTopographicState) {
    Flight f;
    f.sim.init(OxVector64(0, 0, -1230), 40, 180, -250, 0, true, 0);
    f.sim.simTick(0.05);
    OxGeodeticCoord where;
    where.setGeocentric(f.sim.entityPublisher()->esr()->location());
    EXPECT_NEAR(where.altitude(), 1230, 0.01);
    EXPECT_NEAR(where.latitude(), 0.6, 1e-5);
    EXPECT_NEAR(where.longitude(), -2.1, 1e-5);
    const OxVector64& v = f.sim.entityPublisher()->esr()->velocity();
    // Rotating the velocity into the world frame keeps its length of 40.
    EXPECT_NEAR(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 40, 0.01);
}

}  // namespace
