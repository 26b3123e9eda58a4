#include <ts/deadReckoning.h>

#include <cmath>

namespace {
typedef double Matrix[3][3];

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

bool rotates(OxDeadReckonTypes a) { return a == OxDrRPW || a == OxDrRVW || a == OxDrRPB || a == OxDrRVB; }
bool accelerates(OxDeadReckonTypes a) {
    return a == OxDrRVW || a == OxDrFVW || a == OxDrRVB || a == OxDrFVB;
}
bool finite(const OxVector64& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }
}

OxVector64 OxDeadReckonLocation(OxDeadReckonTypes algorithm, const OxKinematicState& s, double dt) {
    if (algorithm < OxDrFPW || algorithm > OxDrFVB) return s.location;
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

bool OxIsFinite(const OxKinematicState& s) {
    return finite(s.location) && finite(s.velocity) && finite(s.acceleration) && finite(s.angularVelocity) &&
           std::isfinite(s.orientation.psi()) && std::isfinite(s.orientation.theta()) &&
           std::isfinite(s.orientation.phi());
}
