// SPDX-License-Identifier: MIT
#include <lookoutcontrol/view/absoluteVcPdu.h>

#include <ts/dump.h>

#include <cstdio>

// Reads the field with a default vector as the fallback. myLocation keeps the value and returns a
// reference to it, which the next call overwrites.
const OxVector64& OxAbsoluteVCPdu::worldLocation() const {
    return myLocation.keep(get(WorldLocation, OxVector64()));
}

// Works in the same way as worldLocation, using its own cache, myOrientation.
const OxTaitBryan& OxAbsoluteVCPdu::orientation() const {
    return myOrientation.keep(get(Orientation, OxTaitBryan()));
}

void OxAbsoluteVCPdu::setWorldLocation(const OxVector64& location) {
    set(WorldLocation, location);
}

void OxAbsoluteVCPdu::setOrientation(const OxTaitBryan& orientation) {
    set(Orientation, orientation);
}

void OxAbsoluteVCPdu::printData() const {
    OxLookoutControlPdu::printData();
    OxDumpString("Location:", worldLocation().string().c_str());
    OxDumpString("Orientation:", orientation().string().c_str());
}

// The location is written with %lf as doubles, and the angles with %f in psi, theta, phi order,
// matching setFromString.
const char* OxAbsoluteVCPdu::string() const {
    const OxVector64& location = worldLocation();
    const OxTaitBryan& angles = orientation();
    return formatText("%lf %lf %lf %f %f %f", location.x(), location.y(), location.z(), angles.psi(),
                      angles.theta(), angles.phi());
}

void OxAbsoluteVCPdu::setFromString(const char* text) {
    // The zero starts matter: sscanf stops at the first mismatch, and every value it has not
    // reached stays 0.
    double x = 0, y = 0, z = 0;
    float psi = 0, theta = 0, phi = 0;
    // A null text is read as empty, which leaves all six values at zero.
    std::sscanf(text ? text : "", "%lf %lf %lf %f %f %f", &x, &y, &z, &psi, &theta, &phi);
    setWorldLocation(OxVector64(x, y, z));
    setOrientation(OxTaitBryan(psi, theta, phi));
}
