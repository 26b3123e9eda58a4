// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/gfxVector2D.h>

#include <cmath>
#include <sstream>

namespace {
// The constants live in an unnamed namespace for the whole program, which lets the accessors below
// hand out references to them.
constexpr OxGfxVector2D theZero(0.0, 0.0);
constexpr OxGfxVector2D theI(1.0, 0.0);
constexpr OxGfxVector2D theJ(0.0, 1.0);
constexpr OxGfxVector2D theOnes(1.0, 1.0);
}

const OxGfxVector2D& OxGfxVector2D::zero() { return theZero; }
const OxGfxVector2D& OxGfxVector2D::i() { return theI; }
const OxGfxVector2D& OxGfxVector2D::j() { return theJ; }
const OxGfxVector2D& OxGfxVector2D::ones() { return theOnes; }

// Compares the squared magnitude with 1 within 1e-6, so (0.6, 0.8) counts as normalized.
bool OxGfxVector2D::isNormalized() const { return std::fabs(magnitudeSquared() - 1.0) <= 1e-6; }

void OxGfxVector2D::normalize() {
    const double m = magnitudeSquared();
    // A zero vector is left as it is, which avoids dividing by zero. An exact unit vector is
    // skipped. For (3, 4), m is 25, length 5, and the result is (0.6, 0.8).
    if (m == 0.0 || m == 1.0) return;
    const double length = std::sqrt(m);
    myXY[0] /= length;
    myXY[1] /= length;
}

// The tolerance is applied to each component on its own, inclusively, not to the Euclidean
// distance.
bool OxGfxVector2D::approxEq(const OxGfxVector2D& v, const double& tolerance) const {
    return std::fabs(myXY[0] - v.myXY[0]) <= tolerance && std::fabs(myXY[1] - v.myXY[1]) <= tolerance;
}

// Uses the same per-component test against zero, so (1e-7, -1e-7) passes at a tolerance of 1e-6.
bool OxGfxVector2D::magnitudeIsZero(double tolerance) const {
    return std::fabs(myXY[0]) <= tolerance && std::fabs(myXY[1]) <= tolerance;
}

OxGfxVector2D& OxGfxVector2D::operator+=(const OxGfxVector2D& v) {
    myXY[0] += v.myXY[0];
    myXY[1] += v.myXY[1];
    return *this;
}

OxGfxVector2D& OxGfxVector2D::operator-=(const OxGfxVector2D& v) {
    myXY[0] -= v.myXY[0];
    myXY[1] -= v.myXY[1];
    return *this;
}

OxString OxGfxVector2D::string() const {
    std::ostringstream text;
    text << "{" << myXY[0] << ", " << myXY[1] << "}";
    return OxString(text.str());
}

std::ostream& OxGfxVector2D::printDataToStream(std::ostream& out) const {
    return out << "[ x= " << myXY[0] << " y= " << myXY[1] << " ]";
}

// Builds the sum by copying a and applying +=, so the two operators cannot disagree.
OxGfxVector2D operator+(const OxGfxVector2D& a, const OxGfxVector2D& b) {
    OxGfxVector2D sum(a);
    return sum += b;
}

OxGfxVector2D operator-(const OxGfxVector2D& a, const OxGfxVector2D& b) {
    OxGfxVector2D difference(a);
    return difference -= b;
}

std::ostream& operator<<(std::ostream& out, const OxGfxVector2D& v) { return v.printDataToStream(out); }

void OxVecNeg(const OxGfxVector2D& v, OxGfxVector2D& out) { out = OxGfxVector2D(-v.x(), -v.y()); }

void OxVecScale(const OxGfxVector2D& v, double s, OxGfxVector2D& out) { out = OxGfxVector2D(v.x() * s, v.y() * s); }

void OxVecSub(const OxGfxVector2D& a, const OxGfxVector2D& b, OxGfxVector2D& out) {
    out = OxGfxVector2D(a.x() - b.x(), a.y() - b.y());
}

void OxVecNormalize(const OxGfxVector2D& v, OxGfxVector2D& out) {
    const double m = v.magnitudeSquared();
    // A squared magnitude within 1e-9 of zero leaves out untouched, so the caller keeps whatever
    // out held before.
    if (std::fabs(m) <= 1e-9) return;
    // A vector already within 1e-9 of unit length is copied as it is, with no rounding from a
    // square root.
    if (std::fabs(m - 1.0) <= 1e-9) {
        out = v;
        return;
    }
    const double length = std::sqrt(m);
    out = OxGfxVector2D(v.x() / length, v.y() / length);
}

double OxVecCosProd(const OxGfxVector2D& a, const OxGfxVector2D& b) {
    return a.dotProduct(b) / (std::sqrt(a.magnitudeSquared()) * std::sqrt(b.magnitudeSquared()));
}

// Returns the largest absolute component: (-3, 2) gives 3.
double OxVecInfNorm(const OxGfxVector2D& v) {
    const double x = std::fabs(v.x()), y = std::fabs(v.y());
    return x > y ? x : y;
}

double OxDistance(const OxGfxVector2D& a, const OxGfxVector2D& b) { return std::sqrt(OxDistSqr(a, b)); }

// Squares the distance as the dot product of the difference with itself: (1, 1) and (4, 5) give
// 25.
double OxDistSqr(const OxGfxVector2D& a, const OxGfxVector2D& b) {
    const OxGfxVector2D d = a - b;
    return d.dotProduct(d);
}
