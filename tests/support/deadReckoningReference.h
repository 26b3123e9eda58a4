// SPDX-License-Identifier: MIT
#ifndef TESTS_SUPPORT_DEADRECKONINGREFERENCE_H
#define TESTS_SUPPORT_DEADRECKONINGREFERENCE_H

// What each dead-reckoning algorithm of IEEE 1278.1 assumes of an entity's
// motion, integrated numerically (fourth-order Runge-Kutta in small steps)
// from the fields of one state, with none of the library's closed forms:
// world-axis algorithms move with the velocity (and the world acceleration
// for RVW and FVW); body-axis ones move with the velocity turned into body
// axes (changing by the body-axis acceleration for RVB and FVB), carried by
// the body as it turns (RPB and RVB) or as it stood (FPB and FVB). Rotating
// algorithms turn the body by its angular velocity.

#include <array>
#include <cmath>

namespace drReference {

using Vec = std::array<double, 3>;
using Mat = std::array<Vec, 3>;  // rows

inline Vec add(const Vec& a, const Vec& b, double k = 1) { return {a[0] + k * b[0], a[1] + k * b[1], a[2] + k * b[2]}; }
inline Vec scale(double k, const Vec& a) { return {k * a[0], k * a[1], k * a[2]}; }
inline double norm(const Vec& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }
inline Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline Vec turned(const Mat& m, const Vec& v) {
    Vec out{};
    for (int i = 0; i < 3; ++i) out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return out;
}
inline Mat transpose(const Mat& m) {
    Mat t{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t[i][j] = m[j][i];
    return t;
}
inline Mat multiply(const Mat& a, const Mat& b) {
    Mat out{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) out[i][j] += a[i][k] * b[k][j];
    return out;
}
inline Mat addMat(const Mat& a, const Mat& b, double k) {
    Mat out{};
    for (int i = 0; i < 3; ++i) out[i] = add(a[i], b[i], k);
    return out;
}
inline Mat skew(const Vec& w) { return Mat{Vec{0, -w[2], w[1]}, Vec{w[2], 0, -w[0]}, Vec{-w[1], w[0], 0}}; }

// Body to world: yaw psi about z, then pitch theta about the new y, then
// roll phi about the new x (the DIS Euler angles).
inline Mat bodyToWorld(double psi, double theta, double phi) {
    Mat yaw{Vec{std::cos(psi), -std::sin(psi), 0}, Vec{std::sin(psi), std::cos(psi), 0}, Vec{0, 0, 1}};
    Mat pitch{Vec{std::cos(theta), 0, std::sin(theta)}, Vec{0, 1, 0}, Vec{-std::sin(theta), 0, std::cos(theta)}};
    Mat roll{Vec{1, 0, 0}, Vec{0, std::cos(phi), -std::sin(phi)}, Vec{0, std::sin(phi), std::cos(phi)}};
    return multiply(yaw, multiply(pitch, roll));
}

// The fields of one state: velocity world axes; acceleration world axes for
// algorithms 1 to 5, body axes for 6 to 9; angular velocity body axes.
struct Fields {
    Vec location, velocity, acceleration;
    Mat attitude;  // body to world
    Vec angularVelocity;
};

struct Pose {
    Vec location;
    Mat attitude;
};

// The state integrated: location, the velocity (world axes for the
// world-axis algorithms, body axes for the body-axis ones), the attitude.
struct Motion {
    Vec location, velocity;
    Mat attitude;
};

// Fourth-order Runge-Kutta over dt in steps of at most 2 ms, rate giving
// the motion's derivative.
template <typename Rate>
Motion integrate(Motion m, const Rate& rate, double dt) {
    auto step = [](const Motion& a, const Motion& d, double h) {
        return Motion{add(a.location, d.location, h), add(a.velocity, d.velocity, h),
                      addMat(a.attitude, d.attitude, h)};
    };
    int steps = int(std::ceil(std::fabs(dt) / 0.002)) + 1;
    double h = dt / steps;
    for (int i = 0; i < steps; ++i) {
        Motion k1 = rate(m), k2 = rate(step(m, k1, h / 2)), k3 = rate(step(m, k2, h / 2)), k4 = rate(step(m, k3, h));
        // k1 + 2 k2 + 2 k3 + k4
        Motion sum{add(add(k1.location, k2.location, 2), add(k4.location, k3.location, 2)),
                   add(add(k1.velocity, k2.velocity, 2), add(k4.velocity, k3.velocity, 2)),
                   addMat(addMat(k1.attitude, k2.attitude, 2), addMat(k4.attitude, k3.attitude, 2), 1)};
        m = step(m, sum, h / 6);
    }
    return m;
}

// Where the algorithm puts the entity of these fields dt seconds on, and how it turns it.
inline Pose predict(int algorithm, const Fields& f, double dt) {
    if (algorithm < 2 || algorithm > 9) return {f.location, f.attitude};
    bool body = algorithm >= 6, rotating = algorithm == 3 || algorithm == 4 || algorithm == 7 || algorithm == 8;
    bool accelerating = algorithm == 4 || algorithm == 5 || algorithm == 8 || algorithm == 9;
    Vec acceleration = accelerating ? f.acceleration : Vec{0, 0, 0};
    Mat spin = skew(rotating ? f.angularVelocity : Vec{0, 0, 0});
    auto rate = [&](const Motion& m) {
        return Motion{body ? turned(m.attitude, m.velocity) : m.velocity, acceleration, multiply(m.attitude, spin)};
    };
    Motion start{f.location, body ? turned(transpose(f.attitude), f.velocity) : f.velocity, f.attitude};
    Motion end = integrate(start, rate, dt);
    return {end.location, end.attitude};
}

// The largest difference between two attitudes' elements.
inline double attitudeGap(const Mat& a, const Mat& b) {
    double gap = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) gap = std::fmax(gap, std::fabs(a[i][j] - b[i][j]));
    return gap;
}

}  // namespace drReference

#endif
