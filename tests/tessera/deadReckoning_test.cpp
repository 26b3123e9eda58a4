// SPDX-License-Identifier: MIT
// Dead reckoning against an independent reference: each algorithm's own
// assumption of the motion integrated numerically from the fields of one
// state, and the true motion of entities that an algorithm follows exactly.
// The fields are filled by a publisher's entity state from the entity's
// world motion, and read back by a receiver's.

#include <tsutil/entityStateRepository.h>

#include "deadReckoningReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace drReference;

constexpr double pi = 3.141592653589793;
constexpr double degrees = pi / 180;
constexpr double gravity = 9.80665;

// An entity's true motion in world terms: its velocity turned about a
// world axis and pushed along itself, gravity, and its body turning with
// the velocity or spinning about a body axis.
struct TrueMotion {
    const char* title;
    double psi, theta, phi;
    Vec bodyVelocity;  // at the start
    Vec worldTurn;     // rad/s; turns the velocity and the body
    double thrust;     // m/s2 along the velocity
    Vec fall;          // m/s2, world axes
    Vec bodySpin;      // rad/s, body axes
    std::vector<int> followedBy;  // the algorithms that carry it exactly

    Mat attitude() const { return bodyToWorld(psi, theta, phi); }
    Vec velocity() const { return turned(attitude(), bodyVelocity); }
    Vec angularVelocity() const { return add(turned(transpose(attitude()), worldTurn), bodySpin); }
    Motion rate(const Motion& m) const {
        Vec push = scale(thrust / norm(m.velocity), m.velocity);
        return Motion{m.velocity, add(add(cross(worldTurn, m.velocity), push), fall),
                      addMat(multiply(skew(worldTurn), m.attitude), multiply(m.attitude, skew(bodySpin)), 1)};
    }
    Motion after(double dt) const {
        return integrate(Motion{{-2700000.0, -4300000.0, 3700000.0}, velocity(), attitude()},
                         [this](const Motion& m) { return rate(m); }, dt);
    }
    bool followed(int algorithm) const {
        for (int a : followedBy)
            if (a == algorithm) return true;
        return false;
    }
};

const double turnRate = 0.2;

const std::vector<TrueMotion>& motions() {
    static const std::vector<TrueMotion> all{
        {"climbing coordinated turn", 30 * degrees, 10 * degrees, std::atan(100 * turnRate / gravity), {100, 0, 0},
         {0, 0, turnRate}, 0, {0, 0, 0}, {0, 0, 0}, {OxDrRPB, OxDrRVB}},
        {"straight accelerated flight", -120 * degrees, 5 * degrees, 0, {60, 0, 0}, {0, 0, 0}, 4, {0, 0, 0},
         {0, 0, 0}, {OxDrRVW, OxDrFVW, OxDrRVB, OxDrFVB}},
        {"rolling entity", 75 * degrees, -20 * degrees, 40 * degrees, {250, 0, 0}, {0, 0, 0}, 20, {0, 0, 0},
         {1.5, 0, 0}, {OxDrRVW, OxDrRVB}},
        {"tumbling in a fall", 200 * degrees, 35 * degrees, -60 * degrees, {30, -10, 5}, {0, 0, 0}, 0,
         {0, 0, gravity}, {0.3, -0.5, 0.8}, {OxDrRVW}},
        {"gentle turn", 300 * degrees, 0, std::atan(40 * 0.001 / gravity), {40, 0, 0}, {0, 0, 0.001}, 0, {0, 0, 0},
         {0, 0, 0}, {OxDrRPB, OxDrRVB}},
    };
    return all;
}

Vec vec(const OxVector64& v) { return {v[0], v[1], v[2]}; }
OxVector64 ox(const Vec& v) { return OxVector64(v[0], v[1], v[2]); }
Mat attitudeOf(const OxTaitBryan& o) { return bodyToWorld(o.psi(), o.theta(), o.phi()); }
double gap(const Vec& a, const Vec& b) { return norm(add(a, b, -1)); }

// What a publisher of the algorithm holds at the start of the motion.
OxEntityStateRepository publisherState(const TrueMotion& m, int algorithm) {
    OxEntityStateRepository s;
    s.setDeadReckoningAlgorithm(algorithm);
    Motion start = m.after(0);
    s.setLocation(ox(start.location));
    s.setVelocity(ox(start.velocity));
    s.setAcceleration(ox(m.rate(start).velocity));
    s.setOrientation(OxTaitBryan(m.psi, m.theta, m.phi));
    s.setAngularVelocity(ox(m.angularVelocity()));
    return s;
}

// The fields as the standard defines them, from the true motion: the
// body-axis acceleration is the rate of change of the velocity seen in the
// body's axes, taken here by central differences.
Fields referenceFields(const TrueMotion& m, int algorithm) {
    Motion start = m.after(0);
    Vec acceleration = m.rate(start).velocity;
    if (algorithm >= 6) {
        const double h = 1e-3;
        Motion ahead = m.after(h), behind = m.after(-h);
        Vec a = turned(transpose(ahead.attitude), ahead.velocity);
        Vec b = turned(transpose(behind.attitude), behind.velocity);
        acceleration = scale(1 / (2 * h), add(a, b, -1));
    }
    return {start.location, start.velocity, acceleration, start.attitude, m.angularVelocity()};
}

const double times[] = {0.05, 1, 2, 5};

}  // namespace

// Every algorithm, on every motion: the publisher's fields are the
// standard's, and the location and orientation after 1, 2 and 5 s (and a
// frame) are where the algorithm's own motion, integrated, puts them; the
// algorithms that follow a motion exactly put the entity where it truly is.
TEST(DeadReckoning, EachAlgorithmMovesAsItsReferenceMotion) {
    for (const TrueMotion& m : motions()) {
        for (int algorithm = OxDrStatic; algorithm <= OxDrFVB; ++algorithm) {
            std::string title = std::string(m.title) + ", algorithm " + std::to_string(algorithm);
            OxKinematicState fields = publisherState(m, algorithm).kinematicState();
            Fields expected = referenceFields(m, algorithm);
            EXPECT_LT(gap(vec(fields.acceleration), expected.acceleration), 1e-5) << title;
            for (double t : times) {
                OxDeadReckonTypes a = OxDeadReckonTypes(algorithm);
                Vec location = vec(OxDeadReckonLocation(a, fields, t));
                Mat attitude = attitudeOf(OxDeadReckonOrientation(a, fields, t));
                Pose reference = predict(algorithm, expected, t);
                EXPECT_LT(gap(location, reference.location), 0.001) << title << " at " << t;
                EXPECT_LT(attitudeGap(attitude, reference.attitude), 1e-9) << title << " at " << t;
                if (!m.followed(algorithm)) continue;
                Motion truth = m.after(t);
                EXPECT_LT(gap(location, truth.location), 0.001) << title << " at " << t;
                EXPECT_LT(attitudeGap(attitude, truth.attitude), 1e-9) << title << " at " << t;
            }
        }
    }
}

// A receiver reads the fields of any algorithm back into the same world
// motion; the world-axis algorithms' fields are the motion itself.
TEST(DeadReckoning, ReceivedFieldsGiveBackTheWorldMotion) {
    for (const TrueMotion& m : motions()) {
        for (int algorithm = OxDrOther; algorithm <= OxDrFVB + 1; ++algorithm) {
            OxEntityStateRepository sent = publisherState(m, algorithm), received;
            received.setDeadReckoningAlgorithm(algorithm);
            received.setKinematicState(sent.kinematicState());
            EXPECT_LT(gap(vec(received.acceleration()), vec(sent.acceleration())), 1e-9) << m.title << " " << algorithm;
            if (!OxIsBodyAxisAlgorithm(OxDeadReckonTypes(algorithm))) {
                EXPECT_EQ(sent.kinematicState().acceleration, sent.acceleration()) << m.title << " " << algorithm;
            }
        }
    }
}

// The series of the turn's integrals meets their closed forms: a body
// turning at rates each side of where one hands over to the other is
// carried as its reference motion.
TEST(DeadReckoning, TurnIntegralsAreContinuousAtTheSeriesBound) {
    const double dt = 1.0;
    for (double rate : {0.0, 1e-9, 1e-6, 0.0999, 0.1, 0.1001, 0.2}) {
        Fields f{{1000, -2000, 3000}, {80, -30, 12}, {1.5, -2.5, 0.5}, bodyToWorld(0.4, -0.3, 1.1),
                 scale(rate / std::sqrt(3.0), {1, -1, 1})};
        OxKinematicState state{ox(f.location), ox(f.velocity), ox(f.acceleration), OxTaitBryan(0.4, -0.3, 1.1),
                               ox(f.angularVelocity)};
        for (int algorithm : {OxDrRPB, OxDrRVB})
            EXPECT_LT(gap(vec(OxDeadReckonLocation(OxDeadReckonTypes(algorithm), state, dt)),
                          predict(algorithm, f, dt).location),
                      1e-9)
                << rate << " " << algorithm;
    }
}

// A receiver takes a state only when it and the place its algorithm carries
// it to within the hour are finite: the largest floats in every field are
// such a state, while a place at the edge of what a double holds, or an
// angular velocity whose square is beyond it, is carried to no place.
TEST(DeadReckoning, ATakenStateIsFiniteAndSoIsWhereItGoes) {
    const double big = 3.4e38, nan = std::nan("");
    const OxKinematicState steady{OxVector64(-2.7e6, -4.3e6, 3.7e6), OxVector64(40, 0, 0), OxVector64(0, 2, 0),
                                  OxTaitBryan(0.5, 0.1, 0), OxVector64(0, 0, 0.1)};
    struct Case {
        const char* title;
        OxDeadReckonTypes algorithm;
        OxKinematicState state;
        bool taken;
    };
    OxKinematicState largest{OxVector64(big, -big, big), OxVector64(big, big, -big), OxVector64(-big, big, big),
                             OxTaitBryan(big, big, big), OxVector64(big, -big, big)};
    OxKinematicState notANumber = steady, atTheEdge = steady, spinning = steady;
    notANumber.angularVelocity = OxVector64(0, nan, 0);
    atTheEdge.location = OxVector64(1.79e308, 0, 0);
    atTheEdge.velocity = OxVector64(1e305, 0, 0);
    spinning.angularVelocity = OxVector64(1e300, 0, 0);
    const std::vector<Case> cases{
        {"steady RVB", OxDrRVB, steady, true},           {"largest floats FVW", OxDrFVW, largest, true},
        {"largest floats RVB", OxDrRVB, largest, true},  {"NaN, static", OxDrStatic, notANumber, false},
        {"edge FPW", OxDrFPW, atTheEdge, false},         {"edge static", OxDrStatic, atTheEdge, true},
        {"spinning RPB", OxDrRPB, spinning, false},
    };
    for (const Case& c : cases) EXPECT_EQ(OxDeadReckonsFinitely(c.algorithm, c.state), c.taken) << c.title;
}
