// SPDX-License-Identifier: MIT
#include <lattice/geodesy.h>

#include <GeographicLib/Geocentric.hpp>

#include <cmath>
#include <vector>

namespace {
// Multiplying radians by this gives degrees, the unit GeographicLib's Geocentric takes, and
// dividing turns degrees back into radians; for example, 0.5 rad is about 28.65 degrees.
constexpr double degreesPerRadian = 180.0 / 3.141592653589793;

GeographicLib::Geocentric earth(const OxEllipsoid& e) {
    // A new converter is built for the given ellipsoid on every call, so each conversion below
    // uses its own ellipsoid.
    return GeographicLib::Geocentric(e.equatorialRadius(), e.flattening());
}

// Body-to-reference rotation of the angles psi (z), theta (y), phi (x).
void rotation(double psi, double theta, double phi, double r[3][3]) {
    double cy = std::cos(psi), sy = std::sin(psi), cp = std::cos(theta), sp = std::sin(theta);
    double cr = std::cos(phi), sr = std::sin(phi);
    // The matrix is Rz(psi)·Ry(theta)·Rx(phi), and column 0 is the body x axis in reference axes.
    // With all three angles at 0 it is the identity.
    r[0][0] = cy * cp;
    r[0][1] = cy * sp * sr - sy * cr;
    r[0][2] = cy * sp * cr + sy * sr;
    r[1][0] = sy * cp;
    r[1][1] = sy * sp * sr + cy * cr;
    r[1][2] = sy * sp * cr - cy * sr;
    r[2][0] = -sp;
    r[2][1] = cp * sr;
    r[2][2] = cp * cr;
}
}

const OxEllipsoid& OxGlobalEllipsoid() {
    // Built once on the first call from GeographicLib's WGS84 constants; every default ellipsoid
    // argument refers to this one object.
    static const OxEllipsoid wgs84(GeographicLib::Constants::WGS84_a(), GeographicLib::Constants::WGS84_f());
    return wgs84;
}

OxGeodeticCoord::OxGeodeticCoord(const OxEllipsoid& ellipsoid) : myEllipsoid(ellipsoid) {}

OxGeodeticCoord::OxGeodeticCoord(double latitude, double longitude, double altitude, const OxEllipsoid& ellipsoid)
    : myEllipsoid(ellipsoid), myLatitude(latitude), myLongitude(longitude), myAltitude(altitude) {}

void OxGeodeticCoord::getGeocentric(OxVector64& geocentric) const {
    double x, y, z;
    // Latitude and longitude go in as degrees and height in metres, and the result comes out in
    // metres.
    earth(myEllipsoid).Forward(myLatitude * degreesPerRadian, myLongitude * degreesPerRadian, myAltitude, x, y, z);
    geocentric = OxVector64(x, y, z);
}

void OxGeodeticCoord::setGeocentric(const OxVector64& geocentric) {
    double lat, lon, h;
    earth(myEllipsoid).Reverse(geocentric.x(), geocentric.y(), geocentric.z(), lat, lon, h);
    // Latitude and longitude come back in degrees and are turned into radians; the height is kept
    // as metres.
    myLatitude = lat / degreesPerRadian;
    myLongitude = lon / degreesPerRadian;
    myAltitude = h;
}

OxTopoFrame::OxTopoFrame(double latitude, double longitude, const OxEllipsoid& ellipsoid) {
    double x, y, z;
    std::vector<double> enu(9);  // row-major, geocentric = M * (east, north, up)
    // The origin is placed at height 0 on the ellipsoid, so it depends only on latitude and
    // longitude.
    earth(ellipsoid).Forward(latitude * degreesPerRadian, longitude * degreesPerRadian, 0.0, x, y, z, enu);
    myOrigin = OxVector64(x, y, z);
    for (int row = 0; row < 3; ++row) {
        // Reorders GeographicLib's east, north, up columns into north, east, down, negating up so
        // that local z points down.
        myNedToWorld[row][0] = enu[std::size_t(row * 3 + 1)];   // north
        myNedToWorld[row][1] = enu[std::size_t(row * 3 + 0)];   // east
        myNedToWorld[row][2] = -enu[std::size_t(row * 3 + 2)];  // down
    }
}

OxVector64 OxTopoFrame::toWorldDirection(const OxVector64& local) const {
    OxVector64 world;
    for (int row = 0; row < 3; ++row)
        world[row] = myNedToWorld[row][0] * local[0] + myNedToWorld[row][1] * local[1] + myNedToWorld[row][2] * local[2];
    return world;
}

OxVector64 OxTopoFrame::toWorldLocation(const OxVector64& local) const {
    OxVector64 offset = toWorldDirection(local);
    // Rotates, then adds the origin; for example, local (0, 0, -100) lies 100 m above the
    // reference point.
    return OxVector64(myOrigin[0] + offset[0], myOrigin[1] + offset[1], myOrigin[2] + offset[2]);
}

OxTaitBryan OxTopoFrame::toWorldOrientation(double heading, double pitch, double roll) const {
    double body[3][3], world[3][3];
    // Builds the body-to-NED rotation, then multiplies by NED-to-world to get the
    // body-to-geocentric matrix.
    rotation(heading, pitch, roll, body);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            world[i][j] = myNedToWorld[i][0] * body[0][j] + myNedToWorld[i][1] * body[1][j] +
                          myNedToWorld[i][2] * body[2][j];
    // In this matrix element [2][0] equals -sin(theta). Clamping it to [-1, 1] keeps asin defined
    // when rounding pushes it just past 1. Near ±90 degrees of pitch the atan2 arguments for psi
    // and phi tend to zero, so those two angles cannot be separated.
    double theta = -std::asin(std::fmax(-1.0, std::fmin(1.0, world[2][0])));
    double psi = std::atan2(world[1][0], world[0][0]);
    double phi = std::atan2(world[2][1], world[2][2]);
    return OxTaitBryan(psi, theta, phi);
}

double OxDistSqr(const OxVector64& a, const OxVector64& b) {
    // Squared distance, which compares like OxDistance but needs no square root.
    double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

double OxDistance(const OxVector64& a, const OxVector64& b) { return std::sqrt(OxDistSqr(a, b)); }

double OxModPerZero(double x, double m) {
    // fmod keeps the sign of x, so a negative remainder gets m added; for example, x = -1 and m =
    // 360 gives 359.
    double r = std::fmod(x, m);
    if (r < 0) r += m;
    // Adding m to a tiny negative remainder can round to exactly m; for example, -1e-20 + 360
    // gives 360. Returning 0 then keeps the result in [0, m).
    return r >= m ? 0.0 : r;
}
