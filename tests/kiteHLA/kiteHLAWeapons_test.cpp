// SPDX-License-Identifier: MIT
// The aircraft of the HLA builds (here on IEEE 1516-2000) against the
// entities of another federate, on a node of the test's own: it aims at the
// entity nearest now, and its munition detonates where the target is, not
// where the target last reported itself.
#include "vehicleSim.h"

#include <lattice/geodesy.h>

#include "childProcess.h"
#include "hlaPump.h"
#include "rtiNode.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <tsHLA/classDescRegistry.h>
#include <tsHLAutil/rprCoder.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Joins the "KiteWeapons" exercise as federate type `type` with the ZOT-RPR2-1-10.xml object
// model. A bad status fails the test, but the connection is still returned, so the caller goes on
// with it.
std::unique_ptr<OxExerciseConn> join(const char* type) {
    OxExerciseConn::InitializationStatus status;
    std::unique_ptr<OxExerciseConn> conn(new OxExerciseConn("KiteWeapons", "", type, OxString("ZOT-RPR2-1-10.xml"),
                                                            nullptr, OxString(), {}, &status));
    EXPECT_EQ(status, OxExerciseConn::OxConnectionGood) << conn->statusText();
    return conn;
}

// Reads the steady clock in seconds. The tests only subtract two readings, so the epoch does not
// matter.
double seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Adds the offsets component by component: offset(own, 0, 300, 0) is 300 m from own along the
// second axis.
OxVector64 offset(const OxVector64& v, double dx, double dy, double dz) {
    return OxVector64(v[0] + dx, v[1] + dy, v[2] + dz);
}

// The shooting kite's simulation, flying its turn and published once.
std::unique_ptr<OxVehicleSim> shooterSim(OxExerciseConn* connection, OxReflectedEntityList* entities) {
    auto sim = std::make_unique<OxVehicleSim>(0.6, -2.1, connection, entities, OxEntityIdentifier(1, 2, 3),
                                              OxEntityType(1, 2, 225, 1, 9, 0, 0), "Shooter", "ZOT", OxDrRVW,
                                              false);
    sim->init(OxVector64(0, 0, -1230), 40, 180, -250, 0, true, 0);
    sim->simTick(0.05);
    return sim;
}

// One detonation as the other federate received it: the target's RTI name, the world location and
// the result code.
struct Detonation {
    OxString target;
    OxVector64 at;
    int result;
};

// Detonation callback. `user` must point at the test's std::vector<Detonation>, which fills in
// arrival order, so the first detonation heard is element 0.
void keep(OxDetonationInteraction* detonation, void* user) {
    static_cast<std::vector<Detonation>*>(user)->push_back(
        {detonation->targetId(), detonation->worldLocation(), detonation->result()});
}

// Encodes an RPR spatial record with the given dead-reckoning algorithm. The location keeps double
// precision, while velocity and acceleration are narrowed to float.
OxHlaValue spatialOf(uint8_t algorithm, const OxVector64& at, const OxVector64& velocity,
                     const OxVector64& acceleration) {
    OxRprSpatial spatial;
    spatial.algorithm = algorithm;
    spatial.location = at;
    for (int i = 0; i < 3; ++i) {
        spatial.velocity[i] = float(velocity[i]);
        spatial.acceleration[i] = float(acceleration[i]);
    }
    return OxRprEncode(spatial);
}

// Writes two lowercase hex digits per byte, in order, so {0x05, 0xAB} gives "05ab". This is the
// form written to the probe's input after "Spatial=" and "HostObjectIdentifier=".
std::string hexOf(const OxHlaValue& bytes) {
    std::string text;
    for (unsigned char byte : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

// Every TargetObjectIdentifier received, by class (rootless).
struct Targets {
    std::vector<OxHlaValue> fires, detonations;
};

// Receives every interaction class. Matching a substring of the class name catches the name with
// or without its root prefix. An interaction without a TargetObjectIdentifier parameter is
// ignored.
void keepTarget(OxInteraction* interaction, void* user) {
    Targets* targets = static_cast<Targets*>(user);
    const OxHlaValue* target = interaction->parameter("TargetObjectIdentifier");
    const std::string& cls = interaction->interactionClassName();
    if (!target) return;
    if (cls.find("WeaponFire") != std::string::npos) targets->fires.push_back(*target);
    if (cls.find("MunitionDetonation") != std::string::npos) targets->detonations.push_back(*target);
}

}  // namespace

// Two entities reported themselves 1.5 s ago: one 200 m away flying off at
// 150 m/s, one 300 m away turning at 15 m/s on a circle of 250 m. The
// second is the nearer now, and the detonation is where it is.
TEST(KiteHLAWeapons, AimsAndDetonatesWhereTheTargetIsNow) {
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    node.exportUrl();
    auto shooter = join("shooter");
    auto others = join("others");
    OutputCapture out;
    // The reflected entities are kept on the shooter's connection, and the shooter's sim is given
    // this list to aim from.
    OxReflectedEntityList entities(shooter.get(), false, nullptr);
    std::unique_ptr<OxVehicleSim> shooting = shooterSim(shooter.get(), &entities);
    OxVehicleSim& sim = *shooting;
    std::vector<Detonation> detonations;
    // The detonation is heard by the other federate, so what is checked is what crossed the RTI.
    OxDetonationInteraction::addCallback(others.get(), &keep, &detonations);

    // All positions are laid out relative to the shooter's published location.
    const OxVector64 own = sim.entityPublisher()->esr()->location();
    // The angular rate is 15 / 250 = 0.06 rad/s. The acceleration speed * rate = 0.9 m/s² equals
    // 15² / 250, the centripetal value for this circle.
    const double speed = 15, radius = 250, rate = speed / radius;
    // The centre lies 250 m along the first axis from the start, so at t = 0 the target is on the
    // circle, moving along the second axis, tangent to it.
    const OxVector64 start = offset(own, 0, 300, 0), centre = offset(start, radius, 0, 0);
    OxHlaPublishedObject runner(others.get(), "Aircraft", OxString("Runner"));
    OxHlaPublishedObject target(others.get(), "Aircraft", OxString("Target"));
    // The runner is reported 200 m away, nearer than the target at that moment. Flying straight
    // away at 150 m/s, it is 200 + 225 = 425 m off after 1.5 s, while the target stays about 300 m
    // away.
    ASSERT_TRUE(runner.update(
        {{"Spatial", spatialOf(OxDrFPW, offset(own, 0, 0, 200), OxVector64(0, 0, 150), OxVector64(0, 0, 0))}}));
    ASSERT_TRUE(target.update(
        {{"Spatial", spatialOf(OxDrRVW, start, OxVector64(0, speed, 0), OxVector64(speed * rate, 0, 0))}}));
    // Report age is measured from here, since both spatial updates were sent just before.
    double sent = seconds();
    // Waits until both entities are reflected with a spatial algorithm set and at least 1.5 s have
    // passed, so where they are now differs from where they reported.
    ASSERT_TRUE(pumpUntil({shooter.get(), others.get()}, [&] {
        OxReflectedEntity* a = entities.lookup(runner.rtiName());
        OxReflectedEntity* b = entities.lookup(target.rtiName());
        return a && b && a->spatial().algorithm && b->spatial().algorithm && seconds() - sent >= 1.5;
    }));

    // Sim time is set so that 3.01 s of it separate the fire from the next tick; the detonation is
    // awaited after that tick.
    shooter->connectionClock()->setSimTime(10.0);
    sim.fireMunition();
    shooter->connectionClock()->setSimTime(13.01);
    // The report age at the tick, on the same clock as `sent`, which gives the expected position.
    double age = seconds() - sent;
    sim.simTick(0.05);
    ASSERT_TRUE(pumpUntil({shooter.get(), others.get()}, [&] { return !detonations.empty(); }));
    EXPECT_EQ(detonations[0].target, target.rtiName());
    EXPECT_EQ(detonations[0].result, 1);
    // This is where the target is now on its circle. At age 1.5 s the angle is 0.09 rad, so the
    // point is start + (250·(1 − cos 0.09), 250·sin 0.09) ≈ start + (1.01, 22.47) m.
    OxVector64 there = offset(centre, -radius * std::cos(rate * age), radius * std::sin(rate * age), 0);
    EXPECT_LT(OxDistance(detonations[0].at, there), 3.0) << age;
    // After 1.5 s the target is about 22.5 m from its start, so this rules out a detonation at the
    // last reported position.
    EXPECT_GT(OxDistance(detonations[0].at, start), 20.0);
    // Unregisters before `detonations` goes out of scope.
    OxDetonationInteraction::removeCallback(others.get(), &keep, &detonations);
}

// A peer (a probe process) whose aircraft's name holds a backslash and a
// control byte: the kite takes its emitter, whose HostObjectIdentifier
// names that aircraft, and names it in its fire and detonation, byte for
// byte as the RTI gave it.
TEST(KiteHLAWeapons, NamesAPeerAsTheRtiNamedIt) {
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    node.exportUrl();
    auto shooter = join("shooter");
    auto listener = join("listener");
    OutputCapture out;
    OxReflectedEntityList entities(shooter.get(), false, nullptr);
    std::unique_ptr<OxVehicleSim> shooting = shooterSim(shooter.get(), &entities);
    OxVehicleSim& sim = *shooting;
    Targets targets;
    // The listener subscribes to both classes itself so that its receive callback hears the
    // shooter's fire and detonation.
    OxClassDescRegistry* registry = listener->classDescRegistry();
    registry->interactionClassDescByName("WeaponFire")->subscribe();
    registry->interactionClassDescByName("MunitionDetonation")->subscribe();
    listener->addReceiveInteractionCb({}, &keepTarget, &targets);

    // Seven bytes: 'T', 'P', a backslash, 'T', 'g', 't' and byte 0x01.
    const std::string name = "TP\\Tgt\x01";
    // A separate probe process joins the same exercise and registers an aircraft under that name;
    // the test goes on only after its "registered" line.
    ChildProcess peer(OX_TEST_PROBE, {"hlaProbe", "probe", name, "KiteWeapons", "ZOT-RPR2-1-10.xml"});
    ASSERT_TRUE(peer.waitForOutput("registered " + name + "\n")) << peer.output();
    const OxVector64 own = sim.entityPublisher()->esr()->location();
    OxHlaValue spatial = spatialOf(OxDrFPW, offset(own, 0, 300, 0), OxVector64(0, 0, 0), OxVector64(0, 0, 0));
    peer.writeInput("update Spatial=" + hexOf(spatial) + "\n");
    ASSERT_TRUE(peer.waitForOutput("updated\n")) << peer.output();
    // Waits until the shooter reflects the peer's aircraft under exactly that name and has placed
    // it.
    ASSERT_TRUE(pumpUntil({shooter.get(), listener.get()}, [&] {
        OxReflectedEntity* target = entities.lookup(OxString(name));
        return target && target->placed();
    }));

    // Encodes the name as an RPR object identifier, so the emitter's host field names the peer's
    // aircraft.
    OxRprEncoder host;
    host.objectId(name);
    peer.writeInput("emitter HostObjectIdentifier=" + hexOf(host.bytes()) + " EmitterIndex=05\n");
    ASSERT_TRUE(peer.waitForOutput("emitter updated\n")) << peer.output();
    // The shooter's sim must take the peer's emitter; its object name is the aircraft name with
    // ".emitter" appended.
    ASSERT_TRUE(pumpUntil({shooter.get(), listener.get()}, [&] { return sim.emitterList()->count() == 1; }));
    EXPECT_EQ(sim.emitterList()->first()->hlaObject()->name(), OxString(name + ".emitter"));

    shooter->connectionClock()->setSimTime(10.0);
    sim.fireMunition();
    shooter->connectionClock()->setSimTime(13.01);
    sim.simTick(0.05);
    ASSERT_TRUE(pumpUntil({shooter.get(), listener.get()},
                          [&] { return !targets.fires.empty() && !targets.detonations.empty(); }));
    // The seven name bytes followed by one zero byte, which both interactions must carry.
    const OxHlaValue wire{'T', 'P', '\\', 'T', 'g', 't', 0x01, 0};
    EXPECT_EQ(targets.fires[0], wire);
    EXPECT_EQ(targets.detonations[0], wire);
    // Unregisters before `targets` leaves scope, then asks the probe to quit and expects exit
    // status 0.
    listener->removeReceiveInteractionCb({}, &keepTarget, &targets);
    peer.writeInput("quit\n");
    EXPECT_EQ(peer.finish().status, 0);
}
