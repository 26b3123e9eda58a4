// SPDX-License-Identifier: MIT
#ifndef LATTICE_GEODESY_H
#define LATTICE_GEODESY_H

#include <ts/vector.h>

// An ellipsoid of revolution: equatorial radius (m) and flattening.
class OxEllipsoid {
public:
    OxEllipsoid(double equatorialRadius, double flattening) : myRadius(equatorialRadius), myFlattening(flattening) {}
    double equatorialRadius() const { return myRadius; }
    double flattening() const { return myFlattening; }
private:
    double myRadius;
    double myFlattening;
};

// WGS-84.
const OxEllipsoid& OxGlobalEllipsoid();

// A geodetic position (latitude and longitude in radians, height in metres
// above the ellipsoid) with its geocentric (earth-centred, earth-fixed) form.
class OxGeodeticCoord {
public:
    explicit OxGeodeticCoord(const OxEllipsoid& ellipsoid = OxGlobalEllipsoid());
    OxGeodeticCoord(double latitude, double longitude, double altitude,
                    const OxEllipsoid& ellipsoid = OxGlobalEllipsoid());

    void getGeocentric(OxVector64& geocentric) const;
    void setGeocentric(const OxVector64& geocentric);

    double latitude() const { return myLatitude; }
    double longitude() const { return myLongitude; }
    double altitude() const { return myAltitude; }

private:
    OxEllipsoid myEllipsoid;
    double myLatitude = 0.0;
    double myLongitude = 0.0;
    double myAltitude = 0.0;
};

// The topographic frame at a reference point on the ellipsoid (height 0):
// x north, y east, z down, origin at the reference point.
class OxTopoFrame {
public:
    OxTopoFrame(double latitude, double longitude, const OxEllipsoid& ellipsoid = OxGlobalEllipsoid());

    OxVector64 toWorldLocation(const OxVector64& local) const;
    // A direction (velocity, acceleration) turned into geocentric axes.
    OxVector64 toWorldDirection(const OxVector64& local) const;
    // Heading, pitch and roll against north-east-down (radians) as the
    // angles psi, theta, phi of the same attitude against the geocentric axes.
    OxTaitBryan toWorldOrientation(double heading, double pitch, double roll) const;

private:
    OxVector64 myOrigin;
    double myNedToWorld[3][3];  // columns: north, east, down in geocentric axes
};

double OxDistSqr(const OxVector64& a, const OxVector64& b);
double OxDistance(const OxVector64& a, const OxVector64& b);
// x modulo m in [0, m), also for negative x.
double OxModPerZero(double x, double m);

#endif
