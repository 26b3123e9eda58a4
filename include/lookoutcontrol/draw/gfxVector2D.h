// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXVECTOR2D_H
#define LOOKOUTCONTROL_GFXVECTOR2D_H

#include <ts/string.h>
#include <ts/vector.h>

#include <ostream>

enum OxGfxVector2DOffset : int { OxGfxVector2DX = 0, OxGfxVector2DY = 1 };

// Two doubles, x then y: screen positions, offsets, sizes and vertices of
// the 2D drawings, and the diameters of a cylinder.
class OxGfxVector2D {
public:
    constexpr OxGfxVector2D() : myXY{0.0, 0.0} {}
    constexpr OxGfxVector2D(const double& x, const double& y) : myXY{x, y} {}
    OxGfxVector2D(const OxGfxVector2D& other) = default;
    OxGfxVector2D& operator=(const OxGfxVector2D& other) = default;
    ~OxGfxVector2D() = default;

    const double& x() const { return myXY[0]; }
    const double& y() const { return myXY[1]; }
    // Index 0 is x; any other index is taken for y, so no index reaches
    // past the two components.
    double operator[](OxGfxVector2DOffset index) const { return myXY[slot(int(index))]; }
    double operator[](int index) const { return myXY[slot(index)]; }
    double& operator[](int index) { return myXY[slot(index)]; }
    // Keeps v[OxGfxVector2DX] on a modifiable vector unambiguous.
    double& operator[](OxGfxVector2DOffset index) { return myXY[slot(int(index))]; }
    operator double*() { return myXY; }
    operator const double*() const { return myXY; }
    // (x, y, 0)
    OxVector64 vector3D() const { return OxVector64(myXY[0], myXY[1], 0.0); }

    double magnitudeSquared() const { return myXY[0] * myXY[0] + myXY[1] * myXY[1]; }
    double dotProduct(const OxGfxVector2D& v) const { return myXY[0] * v.myXY[0] + myXY[1] * v.myXY[1]; }
    // Within 1e-6 of length 1.
    bool isNormalized() const;
    // Leaves a vector whose squared length is exactly 0 or 1 unchanged.
    void normalize();
    bool approxEq(const OxGfxVector2D& v, const double& tolerance) const;
    bool magnitudeIsZero() const { return myXY[0] == 0.0 && myXY[1] == 0.0; }
    bool magnitudeIsZero(double tolerance) const;
    OxGfxVector2D& operator+=(const OxGfxVector2D& v);
    OxGfxVector2D& operator-=(const OxGfxVector2D& v);

    // "{x, y}", each as a default-formatted stream writes a double.
    OxString string() const;
    // "[ x= x y= y ]" with the stream's formatting and no line end.
    std::ostream& printDataToStream(std::ostream& out) const;

    static const OxGfxVector2D& zero();
    static const OxGfxVector2D& i();
    static const OxGfxVector2D& j();
    static const OxGfxVector2D& ones();

private:
    static int slot(int index) { return index == 0 ? 0 : 1; }
    double myXY[2];
};

OxGfxVector2D operator+(const OxGfxVector2D& a, const OxGfxVector2D& b);
OxGfxVector2D operator-(const OxGfxVector2D& a, const OxGfxVector2D& b);
std::ostream& operator<<(std::ostream& out, const OxGfxVector2D& v);

// The result goes to the last argument, which may be an input.
void OxVecNeg(const OxGfxVector2D& v, OxGfxVector2D& out);
void OxVecScale(const OxGfxVector2D& v, double s, OxGfxVector2D& out);
void OxVecSub(const OxGfxVector2D& a, const OxGfxVector2D& b, OxGfxVector2D& out);
// Leaves out untouched for a vector within 1e-9 of length 0, copies one
// within 1e-9 of length 1.
void OxVecNormalize(const OxGfxVector2D& v, OxGfxVector2D& out);
// Not a number when either vector has length 0.
double OxVecCosProd(const OxGfxVector2D& a, const OxGfxVector2D& b);
double OxVecInfNorm(const OxGfxVector2D& v);
double OxDistance(const OxGfxVector2D& a, const OxGfxVector2D& b);
double OxDistSqr(const OxGfxVector2D& a, const OxGfxVector2D& b);

#endif
