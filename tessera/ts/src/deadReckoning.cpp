// SPDX-License-Identifier: MIT
#include <ts/deadReckoning.h>

#include <cmath>

namespace {
typedef double Matrix[3][3];

// Below this turn (rate times time, radians) the integrals of the turn take
// their series: their closed forms lose their digits to cancellation.
constexpr double SeriesBelow = 0.1;

void rotation(const OxTaitBryan& o, Matrix r) {
    double cy = std::cos(o.psi()), sy = std::sin(o.psi()), cp = std::cos(o.theta()), sp = std::sin(o.theta());
    double cr = std::cos(o.phi()), sr = std::sin(o.phi());
    r[0][0] = cy * cp; r[0][1] = cy * sp * sr - sy * cr; r[0][2] = cy * sp * cr + sy * sr;
    r[1][0] = sy * cp; r[1][1] = sy * sp * sr + cy * cr; r[1][2] = sy * sp * cr - cy * sr;
    r[2][0] = -sp;     r[2][1] = cp * sr;                r[2][2] = cp * cr;
}

void multiply(const Matrix a, const Matrix b, Matrix out) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
}

// Body axes to world axes with r, and back with its transpose.
OxVector64 toWorld(const Matrix r, const OxVector64& v) {
    return OxVector64(r[0][0] * v[0] + r[0][1] * v[1] + r[0][2] * v[2],
                      r[1][0] * v[0] + r[1][1] * v[1] + r[1][2] * v[2],
                      r[2][0] * v[0] + r[2][1] * v[1] + r[2][2] * v[2]);
}
OxVector64 toBody(const Matrix r, const OxVector64& v) {
    return OxVector64(r[0][0] * v[0] + r[1][0] * v[1] + r[2][0] * v[2],
                      r[0][1] * v[0] + r[1][1] * v[1] + r[2][1] * v[2],
                      r[0][2] * v[0] + r[1][2] * v[1] + r[2][2] * v[2]);
}

OxVector64 plus(const OxVector64& a, const OxVector64& b) { return OxVector64(a[0] + b[0], a[1] + b[1], a[2] + b[2]); }
OxVector64 minus(const OxVector64& a, const OxVector64& b) { return OxVector64(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }
OxVector64 times(double k, const OxVector64& a) { return OxVector64(k * a[0], k * a[1], k * a[2]); }
double dot(const OxVector64& a, const OxVector64& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
OxVector64 cross(const OxVector64& a, const OxVector64& b) {
    return OxVector64(a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]);
}

// A matrix identity * I + skew * [w]x + outer * w w^T, applied to v.
struct TurnIntegral {
    double identity, skew, outer;
    OxVector64 of(const OxVector64& w, const OxVector64& v) const {
        return plus(plus(times(identity, v), times(skew, cross(w, v))), times(outer * dot(w, v), w));
    }
};

// The integrals over dt of the body's turn exp(s [w]x) by the angular
// velocity w: R1, of the turn itself, carries a body-axis velocity, R2, of
// s times the turn, a body-axis acceleration. With x = |w| dt, their terms
// are sin x / x, (1 - cos x) / x^2, (x - sin x) / x^3 and
// (x^2 / 2 + 1 - cos x - x sin x) / x^4, times powers of dt. Without a turn
// they are dt and dt^2 / 2.
struct TurnIntegrals {
    TurnIntegral r1, r2;
};

TurnIntegrals turnIntegrals(const OxVector64& w, double dt) {
    double x = std::sqrt(dot(w, w)) * dt, x2 = x * x;
    double a, b, c, e;
    if (std::fabs(x) < SeriesBelow) {
        a = 1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42));
        b = 0.5 - x2 / 24 * (1 - x2 / 30 * (1 - x2 / 56));
        c = 1.0 / 6 - x2 / 120 * (1 - x2 / 42 * (1 - x2 / 72));
        e = 0.125 - x2 / 144 * (1 - x2 / 40 * (1 - x2 / 70));
    } else {
        double sn = std::sin(x), half = std::sin(x / 2), oneMinusCos = 2 * half * half;
        a = sn / x;
        b = oneMinusCos / x2;
        c = (x - sn) / (x2 * x);
        e = (x2 / 2 + oneMinusCos - x * sn) / (x2 * x2);
    }
    double dt2 = dt * dt;
    return {{dt * a, dt2 * b, dt2 * dt * c}, {dt2 * (a - b), dt2 * dt * (b - c), dt2 * dt2 * e}};
}

bool rotates(OxDeadReckonTypes a) { return a == OxDrRPW || a == OxDrRVW || a == OxDrRPB || a == OxDrRVB; }
bool accelerates(OxDeadReckonTypes a) {
    return a == OxDrRVW || a == OxDrFVW || a == OxDrRVB || a == OxDrFVB;
}
// P0 + R (R1 Vb + R2 Ab), the body turning by the angular velocity for the
// rotating algorithms and not at all for the fixed ones.
OxVector64 bodyAxisLocation(OxDeadReckonTypes algorithm, const OxKinematicState& s, double dt) {
    Matrix r;
    rotation(s.orientation, r);
    OxVector64 w = rotates(algorithm) ? s.angularVelocity : OxVector64();
    TurnIntegrals turn = turnIntegrals(w, dt);
    OxVector64 body = turn.r1.of(w, toBody(r, s.velocity));
    if (accelerates(algorithm)) body = plus(body, turn.r2.of(w, s.acceleration));
    return plus(s.location, toWorld(r, body));
}
}  // namespace

bool OxIsBodyAxisAlgorithm(OxDeadReckonTypes a) { return a >= OxDrFPB && a <= OxDrFVB; }

OxVector64 OxAccelerationField(OxDeadReckonTypes algorithm, const OxVector64& velocity,
                               const OxVector64& worldAcceleration, const OxTaitBryan& orientation,
                               const OxVector64& angularVelocity) {
    if (!OxIsBodyAxisAlgorithm(algorithm)) return worldAcceleration;
    // d(Vb)/dt = R^T A - w x Vb: the body-axis velocity changes by the world
    // acceleration less what the body's own turn does to it.
    Matrix r;
    rotation(orientation, r);
    return minus(toBody(r, worldAcceleration), cross(angularVelocity, toBody(r, velocity)));
}

OxVector64 OxWorldAcceleration(OxDeadReckonTypes algorithm, const OxKinematicState& s) {
    if (!OxIsBodyAxisAlgorithm(algorithm)) return s.acceleration;
    Matrix r;
    rotation(s.orientation, r);
    return toWorld(r, plus(s.acceleration, cross(s.angularVelocity, toBody(r, s.velocity))));
}

OxVector64 OxDeadReckonLocation(OxDeadReckonTypes algorithm, const OxKinematicState& s, double dt) {
    if (algorithm < OxDrFPW || algorithm > OxDrFVB) return s.location;
    if (OxIsBodyAxisAlgorithm(algorithm)) return bodyAxisLocation(algorithm, s, dt);
    double half = accelerates(algorithm) ? 0.5 * dt * dt : 0.0;
    return OxVector64(s.location[0] + s.velocity[0] * dt + s.acceleration[0] * half,
                      s.location[1] + s.velocity[1] * dt + s.acceleration[1] * half,
                      s.location[2] + s.velocity[2] * dt + s.acceleration[2] * half);
}

OxTaitBryan OxDeadReckonOrientation(OxDeadReckonTypes algorithm, const OxKinematicState& s, double dt) {
    const OxVector64& w = s.angularVelocity;
    double rate = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    if (!rotates(algorithm) || rate == 0.0) return s.orientation;
    // Rodrigues' rotation about the body axis w by rate * dt.
    double angle = rate * dt, x = w[0] / rate, y = w[1] / rate, z = w[2] / rate;
    double c = std::cos(angle), sn = std::sin(angle), t = 1 - c;
    Matrix turn = {{t * x * x + c, t * x * y - sn * z, t * x * z + sn * y},
                   {t * x * y + sn * z, t * y * y + c, t * y * z - sn * x},
                   {t * x * z - sn * y, t * y * z + sn * x, t * z * z + c}};
    Matrix start, end;
    rotation(s.orientation, start);
    multiply(start, turn, end);
    double theta = -std::asin(std::fmax(-1.0, std::fmin(1.0, end[2][0])));
    return OxTaitBryan(std::atan2(end[1][0], end[0][0]), theta, std::atan2(end[2][1], end[2][2]));
}

double OxRotationTrace(const OxTaitBryan& a, const OxTaitBryan& b) {
    Matrix ra, rb;
    rotation(a, ra);
    rotation(b, rb);
    double trace = 0;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) trace += ra[k][i] * rb[k][i];
    return trace;
}

bool OxIsFinite(const OxVector64& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

bool OxIsFinite(const OxKinematicState& s) {
    return OxIsFinite(s.location) && OxIsFinite(s.velocity) && OxIsFinite(s.acceleration) &&
           OxIsFinite(s.angularVelocity) && std::isfinite(s.orientation.psi()) &&
           std::isfinite(s.orientation.theta()) && std::isfinite(s.orientation.phi());
}

bool OxDeadReckonsFinitely(OxDeadReckonTypes algorithm, const OxKinematicState& fields, double horizon) {
    return OxIsFinite(fields) && OxIsFinite(OxDeadReckonLocation(algorithm, fields, horizon));
}
