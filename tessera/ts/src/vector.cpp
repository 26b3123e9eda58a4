// SPDX-License-Identifier: MIT
#include <ts/numeric.h>
#include <ts/vector.h>

#include <cstdio>
#include <string>

namespace {
// "{a, b, c}" in fixed notation, sized to the text (large values are long).
OxString bracedTriple(double a, double b, double c) {
    const char* format = "{%f, %f, %f}";
    int needed = std::snprintf(nullptr, 0, format, a, b, c);
    // A failed measurement gives an empty text; the extra byte is for snprintf's NUL and is
    // trimmed below.
    std::string text(std::size_t(needed > 0 ? needed : 0) + 1, '\0');
    std::snprintf(&text[0], text.size(), format, a, b, c);
    text.resize(text.size() - 1);
    return OxString(text);
}
}

template <>
OxString OxVectorT<double>::string() const {
    // Only the first three components are printed.
    return bracedTriple(myValues[0], myValues[1], myValues[2]);
}

// Printed in the order psi, theta, phi.
OxString OxTaitBryan::string() const { return bracedTriple(myPsi, myTheta, myPhi); }

// Each angle is narrowed to float for the wire; the source angles are returned rather than *this,
// so a chained assignment keeps full precision.
OxTaitBryan OxNetEulerAngles::operator=(const OxTaitBryan& angles) {
    psi = OxNarrowToFloat(angles.psi());
    theta = OxNarrowToFloat(angles.theta());
    phi = OxNarrowToFloat(angles.phi());
    return angles;
}
