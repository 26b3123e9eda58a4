// SPDX-License-Identifier: MIT
// The DIS entity list over loopback: entities found by identifier as they
// come, change and go, each placed where the dead-reckoning algorithm it was
// sent with puts it now; and handed crafted datagrams, the states it drops.
#include <tsDISutil/entityPublisher.h>
#include <tsDISutil/reflectedLists.h>

#include <lattice/geodesy.h>

#include "loopback.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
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

namespace {
OxEntityIdentifier idOf(int i) { return OxEntityIdentifier(1 + i % 3, 10 + i % 7, uint16_t(i)); }

OxEntityStateRepository stateOf(int i, double x) {
    OxEntityStateRepository s;
    s.setEntityId(idOf(i));
    s.setLocation(OxVector64(x, 0, 0));
    return s;
}

// The identifiers from first() through next().
std::vector<int> order(OxReflectedEntityList& entities) {
    std::vector<int> numbers;
    for (OxReflectedEntity* e = entities.first(); e && numbers.size() < 1000; e = e->next())
        numbers.push_back(e->entityId().entityNum());
    return numbers;
}
}  // namespace

// Entities found by identifier as they come, change and go: a later state
// updates its entity in place, a deactivated entity leaves at once (one not
// known is not added), a silent one after the timeout, and one that comes
// back joins at the end.
TEST(ReflectedEntityList, FindsEntitiesByIdentifierAsTheyComeAndGo) {
    EntityExercise x;
    const int count = 300;
    std::vector<int> all;
    for (int i = 1; i <= count; ++i) {
        x.send(stateOf(i, i));
        all.push_back(i);
    }
    ASSERT_TRUE(x.drainUntil([&] { return x.entities.count() == count; }));
    EXPECT_EQ(order(x.entities), all);
    for (int i = 1; i <= count; ++i) {
        OxReflectedEntity* e = x.entities.lookup(idOf(i));
        ASSERT_NE(e, nullptr) << i;
        EXPECT_EQ(e->entityId(), idOf(i));
        EXPECT_EQ(e->esr()->location()[0], i);
    }
    EXPECT_EQ(x.entities.lookup(OxEntityIdentifier(1, 10, 7)), nullptr);  // 7 is 2:10:7

    x.send(stateOf(5, -5));
    OxEntityStateRepository gone = stateOf(7, 7), stranger = stateOf(999, 0);
    gone.setDeactivated(true);
    stranger.setDeactivated(true);
    x.send(gone);
    x.send(stranger);
    ASSERT_TRUE(x.drainUntil([&] { return !x.entities.lookup(idOf(7)); }));
    x.listener.processIncoming(0.05, 0.0);
    EXPECT_EQ(x.entities.lookup(idOf(5))->esr()->location()[0], -5);
    EXPECT_EQ(x.entities.lookup(idOf(999)), nullptr);
    EXPECT_EQ(x.entities.count(), count - 1);
    all.erase(all.begin() + 6);
    EXPECT_EQ(order(x.entities), all);
    EXPECT_EQ(x.entities.lookup(idOf(6))->next(), x.entities.lookup(idOf(8)));

    // Only entity 3 keeps talking; the others fall silent for longer than the timeout.
    x.entities.setTimeoutInterval(1.0);
    double start = seconds();
    while (seconds() - start < 1.3) {
        x.send(stateOf(3, 3));
        x.drainUntil([] { return false; }, 0.1);
    }
    EXPECT_EQ(order(x.entities), std::vector<int>{3});
    EXPECT_EQ(x.entities.lookup(idOf(8)), nullptr);
    x.send(stateOf(7, 7));
    ASSERT_TRUE(x.drainUntil([&] { return x.entities.count() == 2; }));
    EXPECT_EQ(order(x.entities), (std::vector<int>{3, 7}));
}

namespace {
const double notANumber = std::numeric_limits<double>::quiet_NaN(), infinity = std::numeric_limits<double>::infinity();

// One field of an entity state's motion, given a value in one of its components.
struct MotionField {
    const char* title;
    void (*set)(OxEntityStatePdu& pdu, double value);
};

const std::vector<MotionField> motionFields{
    {"location", [](OxEntityStatePdu& p, double v) { p.setLocation(OxVector64(-2700000.0, v, 3700000.0)); }},
    {"velocity", [](OxEntityStatePdu& p, double v) { p.setLinearVelocity(OxVector64(40, 0, v)); }},
    {"acceleration", [](OxEntityStatePdu& p, double v) { p.setLinearAcceleration(OxVector64(v, 1, 0)); }},
    {"angular velocity", [](OxEntityStatePdu& p, double v) { p.setAngularVelocity(OxVector64(0, v, 0.1)); }},
    {"orientation", [](OxEntityStatePdu& p, double v) { p.setOrientation(OxTaitBryan(0.5, v, 0)); }},
};

OxEntityStateRepository turningState(int entity) {
    OxEntityStateRepository s;
    s.setEntityId(OxEntityIdentifier(7, 8, uint16_t(entity)));
    s.setDeadReckoningAlgorithm(OxDrRVW);
    s.setLocation(OxVector64(-2700000.0, -4300000.0, 3700000.0));
    s.setVelocity(OxVector64(40, 0, 0));
    s.setAcceleration(OxVector64(0, 2, 0));
    s.setAngularVelocity(OxVector64(0, 0, 0.1));
    return s;
}

// The state's PDU as a datagram of exercise 1 that the listener is handed.
void receive(EntityExercise& x, const OxEntityStatePdu& pdu) {
    Bytes bytes = bytesOf(pdu);
    bytes[1] = 1;
    ASSERT_TRUE(x.listener.processDatagram(bytes.data(), int(bytes.size())));
}

bool finite(const OxVector64& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }
}  // namespace

// A state with NaN or an infinity in any field of its motion is dropped and
// counted: a known entity keeps its last state where it was, an entity
// first heard so is not in the list until a good state comes. A huge
// finite value (the largest floats) is a state like any other, and its
// dead-reckoned place stays finite. A state that says the entity leaves
// takes it out whatever its motion.
TEST(ReflectedEntityList, DropsAStateWhoseMotionIsNotFinite) {
    EntityExercise x;
    struct Bad {
        const char* title;
        double value;
        bool dropped;
    };
    const std::vector<Bad> values{{"NaN", notANumber, true}, {"Inf", infinity, true}, {"-Inf", -infinity, true},
                                  {"3.4e38", 3.4e38, false}};
    OutputCapture output;
    long dropped = 0;
    int entity = 0;
    for (const MotionField& field : motionFields)
        for (const Bad& bad : values) {
            std::string title = std::string(field.title) + " " + bad.title;
            int known = ++entity, fresh = 1000 + entity;
            OxEntityStateRepository good = turningState(known);
            receive(x, OxEntityPublisher::pduOf(good));
            OxEntityStatePdu sent = OxEntityPublisher::pduOf(good);
            field.set(sent, bad.value);
            receive(x, sent);
            sent.setEntityId(OxEntityIdentifier(7, 8, uint16_t(fresh)));
            receive(x, sent);
            if (bad.dropped) dropped += 2;
            EXPECT_EQ(x.entities.nonFiniteCount(), dropped) << title;

            OxReflectedEntity* e = x.entities.lookup(OxEntityIdentifier(7, 8, uint16_t(known)));
            ASSERT_NE(e, nullptr) << title;
            EXPECT_TRUE(OxIsFinite(e->esr()->kinematicState())) << title;
            EXPECT_TRUE(finite(e->location())) << title << " " << e->location().string().c_str();
            EXPECT_EQ(x.entities.lookup(OxEntityIdentifier(7, 8, uint16_t(fresh))) != nullptr, !bad.dropped) << title;
            if (bad.dropped) {
                EXPECT_EQ(e->esr()->location(), good.location()) << title;
                EXPECT_EQ(e->esr()->velocity(), good.velocity()) << title;
                EXPECT_LT(OxDistance(e->location(), good.location()), 100.0) << title;
            }
        }
    // An entity first heard with a bad state joins with its first good one.
    receive(x, OxEntityPublisher::pduOf(turningState(1001)));
    EXPECT_NE(x.entities.lookup(OxEntityIdentifier(7, 8, 1001)), nullptr);
    // One that leaves needs no place.
    OxEntityStateRepository gone = turningState(1);
    gone.setDeactivated(true);
    OxEntityStatePdu last = OxEntityPublisher::pduOf(gone);
    last.setLinearVelocity(OxVector64(notANumber, 0, 0));
    receive(x, last);
    EXPECT_EQ(x.entities.lookup(OxEntityIdentifier(7, 8, 1)), nullptr);
    EXPECT_EQ(x.entities.nonFiniteCount(), dropped);
}

// The drops are said on OxWarn as the send failures are: the first, then
// each whose count is a power of two, with the count since the last one said.
TEST(ReflectedEntityList, SaysTheFirstDropThenEachPowerOfTwo) {
    EntityExercise x;
    OxEntityStatePdu bad = OxEntityPublisher::pduOf(turningState(5));
    bad.setLinearVelocity(OxVector64(notANumber, 0, 0));
    OutputCapture output;
    for (int i = 0; i < 9; ++i) receive(x, bad);
    EXPECT_EQ(x.entities.nonFiniteCount(), 9);
    EXPECT_EQ(output.warn,
              "Entity list: a state of entity 7:8:5 is not finite; dropped.\n"
              "Entity list: a state of entity 7:8:5 is not finite; dropped (2 states dropped so far, 1 since the "
              "last report).\n"
              "Entity list: a state of entity 7:8:5 is not finite; dropped (4 states dropped so far, 2 since the "
              "last report).\n"
              "Entity list: a state of entity 7:8:5 is not finite; dropped (8 states dropped so far, 4 since the "
              "last report).\n");
}
