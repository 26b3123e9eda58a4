// SPDX-License-Identifier: MIT
#ifndef TS_NUMERIC_H
#define TS_NUMERIC_H

inline double OxRad2Deg(double x) { return x / 3.141592653589793 * 180.0; }

template <typename T> inline T OxSquare(T x) { return x * x; }
template <typename T> inline T OxAbs(T x) { return x >= 0 ? x : -x; }
template <typename T> inline T OxMax(T a, T b) { return a > b ? a : b; }

// Narrows to single precision with the IEEE result (round to nearest):
// beyond the float range, where the plain conversion is undefined, values
// within half a unit of the largest float give that float, larger ones +-inf.
inline float OxNarrowToFloat(double x) {
    constexpr double floatMax = 3.4028234663852886e38;
    constexpr double roundsToInfinity = 3.4028235677973366e38;  // floatMax plus half a unit
    if (x >= roundsToInfinity) return __builtin_inff();
    if (x <= -roundsToInfinity) return -__builtin_inff();
    if (x > floatMax) return float(floatMax);
    if (x < -floatMax) return -float(floatMax);
    return float(x);
}

#endif
