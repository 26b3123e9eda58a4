// The DIS entity list over loopback: each entity placed where the
// dead-reckoning algorithm it was sent with puts it now.
#include <tsDISutil/entityPublisher.h>
#include <tsDISutil/reflectedLists.h>

#include <lattice/geodesy.h>

#include "loopback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

namespace {

double seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

struct EntityExercise {
    int port = freeUdpPort();
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
    OxExerciseConn listener{port, 1, 1, 2, &status, false, false, false};
    OxReflectedEntityList entities{&listener, false, false, 503};
    OxExerciseConn peer{port, 1, 7, 8, &status, false, false, false};

    void send(const OxEntityStateRepository& state) { peer.sendMessage(OxEntityPublisher::pduOf(state)); }
    // Drains the listener until the condition holds or the time is up.
    bool drainUntil(const std::function<bool()>& done, double limit = 5.0) {
        double end = seconds() + limit;
        while (!done() && seconds() < end) listener.processIncoming(0.005, 0.0);
        return done();
    }
};

struct DeadReckoningCase {
    const char* title;
    OxDeadReckonTypes algorithm;
    double moves, accelerates;  // 1 when the algorithm has the term
};

}  // namespace

// Each entity reported itself once, 1.5 s ago, flying at 15 m/s and turning
// at 4 m/s2; it is now where its algorithm takes it, and its last reported
// state stays as it came.
TEST(ReflectedEntityList, LocationIsDeadReckonedByTheAlgorithmSent) {
    const std::vector<DeadReckoningCase> cases{
        {"Other", OxDrOther, 0, 0}, {"Static", OxDrStatic, 0, 0}, {"FPW", OxDrFPW, 1, 0}, {"RPW", OxDrRPW, 1, 0},
        {"RVW", OxDrRVW, 1, 1},     {"FVW", OxDrFVW, 1, 1},       {"FVB", OxDrFVB, 1, 1},
    };
    EntityExercise x;
    const OxVector64 reported(-2700000.0, -4300000.0, 3700000.0);
    const double speed = 15.0, turn = 4.0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        OxEntityStateRepository s;
        s.setEntityId(OxEntityIdentifier(7, 8, uint16_t(i + 1)));
        s.setDeadReckoningAlgorithm(cases[i].algorithm);
        s.setLocation(reported);
        s.setVelocity(OxVector64(speed, 0, 0));
        s.setAcceleration(OxVector64(0, turn, 0));
        s.setAngularVelocity(OxVector64(0, 0, 0.06));
        x.send(s);
    }
    double sent = seconds();
    ASSERT_TRUE(x.drainUntil([&] { return x.entities.count() == int(cases.size()) && seconds() - sent >= 1.5; }));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const DeadReckoningCase& c = cases[i];
        OxReflectedEntity* e = x.entities.lookup(OxEntityIdentifier(7, 8, uint16_t(i + 1)));
        ASSERT_NE(e, nullptr) << c.title;
        OxVector64 now = e->location();
        double age = seconds() - sent;
        OxVector64 expected(reported[0] + c.moves * speed * age, reported[1] + c.accelerates * 0.5 * turn * age * age,
                            reported[2]);
        EXPECT_LT(OxDistance(now, expected), 2.0) << c.title << " " << now.string().c_str();
        EXPECT_EQ(e->esr()->location(), reported) << c.title;
    }
}
