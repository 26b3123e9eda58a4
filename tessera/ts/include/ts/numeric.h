#ifndef TS_NUMERIC_H
#define TS_NUMERIC_H

inline double OxRad2Deg(double x) { return x / 3.141592653589793 * 180.0; }

template <typename T> inline T OxSquare(T x) { return x * x; }
template <typename T> inline T OxAbs(T x) { return x >= 0 ? x : -x; }
template <typename T> inline T OxMax(T a, T b) { return a > b ? a : b; }

// Narrows to single precision; beyond the float range the IEEE result (+-inf)
// is given explicitly, since the plain conversion is undefined there.
inline float OxNarrowToFloat(double x) {
    constexpr double floatMax = 3.4028234663852886e38;
    if (x > floatMax) return __builtin_inff();
    if (x < -floatMax) return -__builtin_inff();
    return float(x);
}

#endif
