// SPDX-License-Identifier: MIT
#include <lattice/geodesy.h>
#include <tsutil/topoView.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;         // WGS-84 equatorial radius
constexpr double b = 6356752.314245179; // WGS-84 polar radius

// The origin maps to x = a and the pole to z = b on the axis; at longitude pi/2 with altitude 1000
// the point lies on the y axis at a + 1000.
TEST(Geodesy, KnownGeocentricPositions) {
    OxVector64 v;
    OxGeodeticCoord(0, 0, 0).getGeocentric(v);
    EXPECT_NEAR(v[0], a, 1e-6);
    EXPECT_NEAR(v[1], 0, 1e-6);
    OxGeodeticCoord(pi / 2, 0, 0).getGeocentric(v);
    EXPECT_NEAR(v[2], b, 1e-6);
    EXPECT_NEAR(std::hypot(v[0], v[1]), 0, 1e-6);
    OxGeodeticCoord(0, pi / 2, 1000).getGeocentric(v);
    EXPECT_NEAR(v[1], a + 1000, 1e-6);
}

// A geodetic point taken to geocentric and back must return within 1e-12 rad in angle and 1e-6 m
// in altitude.
TEST(Geodesy, GeocentricToGeodeticAndBack) {
    OxGeodeticCoord start(35.69976 * pi / 180, -121.326577 * pi / 180, 1230);
    OxVector64 v;
    start.getGeocentric(v);
    OxGeodeticCoord back;
    back.setGeocentric(v);
    EXPECT_NEAR(back.latitude(), start.latitude(), 1e-12);
    EXPECT_NEAR(back.longitude(), start.longitude(), 1e-12);
    EXPECT_NEAR(back.altitude(), 1230, 1e-6);
}

TEST(Geodesy, ModPerZeroWrapsIntoTheInterval) {
    // The last case matters most: 2π − 1e-18 rounds to 2π in double, so the function must still
    // return 0 to keep the result below m.
    struct Case { double x, m, expected; } cases[] = {
        {7.0, 2 * pi, 7.0 - 2 * pi}, {-0.5, 2 * pi, 2 * pi - 0.5}, {0.0, 2 * pi, 0.0}, {2 * pi, 2 * pi, 0.0},
        {-1e-18, 2 * pi, 0.0}};
    for (const Case& c : cases) {
        double r = OxModPerZero(c.x, c.m);
        EXPECT_NEAR(r, c.expected, 1e-12) << c.x;
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, c.m);
    }
}

// At latitude 0, longitude 0, local z points down, so z = −1000 is 1000 m up along world x. Local
// north maps to world z and local east to world y.
TEST(TopoFrame, LocalAxesPointNorthEastDown) {
    OxTopoFrame frame(0, 0);
    OxVector64 up = frame.toWorldLocation(OxVector64(0, 0, -1000));
    EXPECT_NEAR(up[0], a + 1000, 1e-6);
    OxVector64 north = frame.toWorldDirection(OxVector64(1, 0, 0));
    EXPECT_NEAR(north[2], 1, 1e-12);
    OxVector64 east = frame.toWorldDirection(OxVector64(0, 1, 0));
    EXPECT_NEAR(east[1], 1, 1e-12);
}

TEST(TopoFrame, LevelFlightEastAtTheEquatorHasTheStandardEulerAngles) {
    OxTaitBryan o = OxTopoFrame(0, 0).toWorldOrientation(pi / 2, 0, 0);
    EXPECT_NEAR(o.psi(), pi / 2, 1e-12);
    EXPECT_NEAR(o.theta(), 0, 1e-12);
    EXPECT_NEAR(o.phi(), -pi / 2, 1e-12);
}

// The local offset (100, 0, −1230) means 100 m north and 1230 m up. The velocity (0, 0, 10) points
// down.
TEST(TopoView, WritesWorldStateAtOnce) {
    OxEntityStateRepository state;
    double lat = 35.69976 * pi / 180, lon = -121.326577 * pi / 180;
    OxTopoView view(&state, lat, lon);
    view.setLocation(OxVector64(100, 0, -1230));
    OxGeodeticCoord where;
    where.setGeocentric(state.location());
    EXPECT_NEAR(where.altitude(), 1230, 0.01);
    EXPECT_GT(where.latitude(), lat);  // 100 m north
    EXPECT_NEAR(where.longitude(), lon, 1e-9);
    view.setVelocity(OxVector64(0, 0, 10));  // falling
    // The velocity is projected on the unit vector towards the geocentric reference point. That
    // vector is close to the local vertical but not equal to it, hence the 0.05 tolerance.
    OxVector64 ref;
    OxGeodeticCoord(lat, lon, 0).getGeocentric(ref);
    const OxVector64& v = state.velocity();
    double radial = (v[0] * ref[0] + v[1] * ref[1] + v[2] * ref[2]) / std::sqrt(OxDistSqr(ref, OxVector64()));
    EXPECT_NEAR(radial, -10, 0.05);
}

}  // namespace
