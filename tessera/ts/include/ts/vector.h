// SPDX-License-Identifier: MIT
#ifndef TS_VECTOR_H
#define TS_VECTOR_H

#include <ts/netFields.h>
#include <ts/string.h>

enum OxVectorOffset : int { OxVectorX = 0, OxVectorY = 1, OxVectorZ = 2 };

// Three components; index 0 is x, 1 y, 2 z (not range-checked).
template <typename T>
class OxVectorT {
public:
    OxVectorT() : myValues{T(), T(), T()} {}
    OxVectorT(T x, T y, T z) : myValues{x, y, z} {}
    OxVectorT(const OxVectorT&) = default;
    OxVectorT& operator=(const OxVectorT&) = default;

    T operator[](int i) const { return myValues[i]; }
    T& operator[](int i) { return myValues[i]; }
    T operator[](OxVectorOffset i) const { return myValues[int(i)]; }
    T operator[](OxVectorOffset i) { return myValues[int(i)]; }
    T x() const { return myValues[0]; }
    T y() const { return myValues[1]; }
    T z() const { return myValues[2]; }

    // "{x, y, z}" with six digits after the point.
    OxString string() const;

    bool operator==(const OxVectorT& o) const {
        return myValues[0] == o.myValues[0] && myValues[1] == o.myValues[1] && myValues[2] == o.myValues[2];
    }
    bool operator!=(const OxVectorT& o) const { return !(*this == o); }

private:
    T myValues[3];
};

class OxVector64 : public OxVectorT<double> {
public:
    using OxVectorT<double>::OxVectorT;
    OxVector64() = default;
    OxVector64(const OxVectorT<double>& v) : OxVectorT<double>(v) {}
};

// Orientation: psi, theta, phi in radians.
class OxTaitBryan {
public:
    OxTaitBryan() = default;
    OxTaitBryan(double psi, double theta, double phi) : myPsi(psi), myTheta(theta), myPhi(phi) {}
    OxTaitBryan(const OxTaitBryan&) = default;
    OxTaitBryan& operator=(const OxTaitBryan&) = default;
    double psi() const { return myPsi; }
    double theta() const { return myTheta; }
    double phi() const { return myPhi; }
    // "{psi, theta, phi}" with six digits after the point.
    OxString string() const;
    bool operator==(const OxTaitBryan& o) const {
        return myPsi == o.myPsi && myTheta == o.myTheta && myPhi == o.myPhi;
    }

private:
    double myPsi = 0.0;
    double myTheta = 0.0;
    double myPhi = 0.0;
};

// Twelve wire bytes: psi, theta, phi as single-precision floats.
class OxNetEulerAngles {
public:
    OxNetEulerAngles() = default;
    // Narrows each angle to float (out-of-range values become +-inf).
    OxTaitBryan operator=(const OxTaitBryan& angles);
    operator OxTaitBryan() const { return OxTaitBryan(psi, theta, phi); }
    OxNetFloat32 psi;
    OxNetFloat32 theta;
    OxNetFloat32 phi;
};
static_assert(sizeof(OxNetEulerAngles) == 12, "wire field layout");

#endif
