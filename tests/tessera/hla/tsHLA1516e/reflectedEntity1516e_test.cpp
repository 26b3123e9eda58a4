// SPDX-License-Identifier: MIT
// The entity list gives each entity's identifier, type and Spatial values as
// another federate last published them, and places it where the Spatial's
// dead-reckoning algorithm puts it now; a Spatial that gives no finite
// place leaves it where it was.
#include <tsHLA/exerciseConn.h>
#include <tsHLA/publishedObject.h>
#include <tsHLA/reflectedObjectList.h>

#include <ts/deadReckoning.h>

#include "deadReckoningReference.h"
#include "hlaPump.h"
#include "rtiNode.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {
// Same join as in the TCP test, in federation "TestEntities", with no shutdown callback.
std::unique_ptr<OxExerciseConn> join(const char* type) {
    OxExerciseConn::InitializationStatus status;
    std::unique_ptr<OxExerciseConn> conn(new OxExerciseConn("TestEntities", "", type,
                                                            OxString("RPR_FOM_v2.0_1516-2010.xml"), nullptr,
                                                            OxString(), {}, &status));
    EXPECT_EQ(status, OxExerciseConn::OxConnectionGood) << conn->statusText();
    return conn;
}
}

TEST(ReflectedEntity1516e, ValuesAsLastPublished) {
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    node.exportUrl();
    auto publisher = join("publisher");
    auto watcher = join("watcher");
    // The list is built on the watcher before the plane is registered, so it sees the discovery.
    OxReflectedEntityList entities(watcher.get());

    OxHlaPublishedObject plane(publisher.get(), "Aircraft", OxString("Plane 1"));
    ASSERT_TRUE(plane.registered());
    OxRprEntityIdentifier id;
    id.site = 1;
    id.application = 4242;
    id.entity = 7;
    OxRprEntityType type;
    type.kind = 1;
    type.domain = 2;
    type.country = 225;
    OxRprSpatial spatial;
    // Algorithm 4 (RVW in the table below), moving only along x at 40 m/s; the half and quarter
    // metres in the location check that it comes back exactly, not rounded.
    spatial.algorithm = 4;
    spatial.location = OxVector64(-2700000.5, -4300000.25, 3700000.0);
    spatial.velocity[0] = 40.0f;
    ASSERT_TRUE(plane.update({{"EntityIdentifier", OxRprEncode(id)},
                              {"EntityType", OxRprEncode(type)},
                              {"Spatial", OxRprEncode(spatial)}}));
    // Discovery alone leaves a zero location, so waiting for a non-zero one waits for the Spatial
    // itself to be reflected.
    ASSERT_TRUE(pumpUntil({publisher.get(), watcher.get()}, [&] {
        return entities.first() && entities.first()->location() != OxVector64();
    }));
    OxReflectedEntity* entity = entities.lookup(OxString("Plane 1"));
    // Lookup by name and the head of the list agree, and next() is null, so there is exactly one
    // entity.
    ASSERT_EQ(entity, entities.first());
    EXPECT_EQ(entity->next(), nullptr);
    // The identifier prints as site:application:entity.
    EXPECT_STREQ(entity->entityId().string(), "1:4242:7");
    EXPECT_EQ(entity->entityType().country, 225);
    EXPECT_EQ(entity->spatial().location, spatial.location);
    EXPECT_EQ(entity->spatial().algorithm, 4);
    EXPECT_EQ(entity->velocity(), OxVector64(40.0, 0.0, 0.0));

    // A Spatial value cut short gives no place: the entity keeps the last
    // one, and the update is counted as malformed.
    long malformed = watcher->malformedCount();
    // Dropping the last byte makes the encoding too short to decode.
    OxHlaValue cut = OxRprEncode(spatial);
    cut.pop_back();
    ASSERT_TRUE(plane.update({{"Spatial", cut}}));
    // Waiting on the counter, not on a value, since a malformed update changes nothing visible.
    ASSERT_TRUE(pumpUntil({publisher.get(), watcher.get()}, [&] { return watcher->malformedCount() > malformed; }));
    EXPECT_EQ(entity->spatial().location, spatial.location);
    EXPECT_EQ(entity->velocity(), OxVector64(40.0, 0.0, 0.0));
    EXPECT_STREQ(entity->entityId().string(), "1:4242:7");
}

namespace {
// Only differences of this clock are used; its epoch does not matter.
double seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
double distance(const OxVector64& a, const OxVector64& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// moves and accelerates multiply the velocity and acceleration terms of the expected place, so one
// formula serves every case.
struct SpatialCase {
    const char* title;
    uint8_t algorithm;
    bool frozen;
    double moves, accelerates;  // 1 when the algorithm has the term
};
}  // namespace

// Each entity reported itself once, 1.5 s ago, flying at 15 m/s and turning
// at 4 m/s2; it is now where its algorithm takes it.
TEST(ReflectedEntity1516e, LocationIsDeadReckonedByTheSpatialAlgorithm) {
    // frozen RVW has both terms 0: a frozen entity must stay at its reported place although its
    // algorithm moves.
    const std::vector<SpatialCase> cases{
        {"Static", 1, false, 0, 0}, {"FPW", 2, false, 1, 0}, {"RPW", 3, false, 1, 0}, {"RVW", 4, false, 1, 1},
        {"FVW", 5, false, 1, 1},    {"FVB", 9, false, 1, 1}, {"frozen RVW", 4, true, 0, 0},
    };
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    node.exportUrl();
    auto publisher = join("publisher");
    auto watcher = join("watcher");
    OxReflectedEntityList entities(watcher.get());

    // The expected place has no rotation term, so the 0.06 rad/s angular velocity must shift no
    // case by more than the 2 m tolerance.
    const OxVector64 reported(-2700000.0, -4300000.0, 3700000.0);
    const double speed = 15.0, turn = 4.0;
    std::vector<std::unique_ptr<OxHlaPublishedObject>> planes;
    for (const SpatialCase& c : cases) {
        planes.emplace_back(new OxHlaPublishedObject(publisher.get(), "Aircraft", OxString(c.title)));
        OxRprSpatial spatial;
        spatial.algorithm = c.algorithm;
        spatial.frozen = c.frozen;
        spatial.location = reported;
        spatial.velocity[0] = float(speed);
        spatial.acceleration[1] = float(turn);
        spatial.angularVelocity[2] = 0.06f;
        ASSERT_TRUE(planes.back()->update({{"Spatial", OxRprEncode(spatial)}}));
    }
    // Taken after every update is sent, so ages measured from it are at most the true time since
    // publication.
    double sent = seconds();
    // Waits both for every entity to be reflected with its own algorithm and for 1.5 s to pass.
    ASSERT_TRUE(pumpUntil({publisher.get(), watcher.get()}, [&] {
        for (const SpatialCase& c : cases) {
            OxReflectedEntity* e = entities.lookup(OxString(c.title));
            if (!e || e->spatial().algorithm != c.algorithm) return false;
        }
        return seconds() - sent >= 1.5;
    }));
    for (const SpatialCase& c : cases) {
        OxReflectedEntity* e = entities.lookup(OxString(c.title));
        OxVector64 now = e->location();
        // At age 1.5 s, RVW expects x + 15 × 1.5 = x + 22.5 and y + 0.5 × 4 × 1.5² = y + 4.5, FPW
        // only the x shift, and Static none.
        double age = seconds() - sent;
        OxVector64 expected(reported[0] + c.moves * speed * age, reported[1] + c.accelerates * 0.5 * turn * age * age,
                            reported[2]);
        EXPECT_LT(distance(now, expected), 2.0) << c.title << " " << now.string().c_str();
        // Dead reckoning moves location() only; the Spatial keeps the reported place.
        EXPECT_EQ(e->spatial().location, reported) << c.title;
    }
}

namespace {
drReference::Vec vec(const float (&v)[3]) { return {v[0], v[1], v[2]}; }
}  // namespace

// An aircraft turning at 0.25 rad/s about a world axis at 50 m/s reported
// itself once, 1.5 s ago, in a body-axis Spatial (RPB, and RVB with no
// body-axis acceleration: the turn has none); it is now where the
// standard's model of that Spatial puts it, on its circle.
TEST(ReflectedEntity1516e, BodyAxisTurnIsCarriedAlongItsCircle) {
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    node.exportUrl();
    auto publisher = join("publisher");
    auto watcher = join("watcher");
    OxReflectedEntityList entities(watcher.get());

    const double psi = 0.7, theta = 0.15, phi = 0.9, rate = 0.25;
    drReference::Mat attitude = drReference::bodyToWorld(psi, theta, phi);
    drReference::Vec axis = drReference::scale(1 / std::sqrt(3.0), {1, 1, -1});
    // The world-axis turn, rate times a unit axis, is carried into body axes by the transposed
    // attitude, as a body-axis Spatial holds it.
    drReference::Vec spin = drReference::turned(drReference::transpose(attitude), drReference::scale(rate, axis));
    // 50 m/s along the body x axis, expressed in world axes.
    drReference::Vec velocity = drReference::turned(attitude, {50, 0, 0});
    std::vector<std::unique_ptr<OxHlaPublishedObject>> planes;
    std::vector<OxRprSpatial> sent;
    for (uint8_t algorithm : {uint8_t(OxDrRPB), uint8_t(OxDrRVB)}) {
        // Each plane is named by its algorithm number, which is how the loops below find it.
        planes.emplace_back(new OxHlaPublishedObject(publisher.get(), "Aircraft", OxString(int(algorithm))));
        OxRprSpatial spatial;
        spatial.algorithm = algorithm;
        spatial.location = OxVector64(-2700000.0, -4300000.0, 3700000.0);
        float angles[3] = {float(psi), float(theta), float(phi)};
        for (int i = 0; i < 3; ++i) {
            spatial.orientation[i] = angles[i];
            spatial.velocity[i] = float(velocity[std::size_t(i)]);
            spatial.angularVelocity[i] = float(spin[std::size_t(i)]);
        }
        // Keeps the float values as encoded, so the reference prediction starts from the same
        // rounded values the watcher decoded.
        sent.push_back(spatial);
        ASSERT_TRUE(planes.back()->update({{"Spatial", OxRprEncode(spatial)}}));
    }
    double start = seconds();
    ASSERT_TRUE(pumpUntil({publisher.get(), watcher.get()}, [&] {
        for (const OxRprSpatial& s : sent)
            if (!entities.lookup(OxString(int(s.algorithm)))) return false;
        return seconds() - start >= 1.5;
    }));
    for (const OxRprSpatial& s : sent) {
        OxVector64 now = entities.lookup(OxString(int(s.algorithm)))->location();
        double age = seconds() - start;
        // Acceleration is zero: the turn needs none, and RVB is sent with none.
        drReference::Fields fields{{s.location[0], s.location[1], s.location[2]}, vec(s.velocity), {0, 0, 0},
                                   drReference::bodyToWorld(s.orientation[0], s.orientation[1], s.orientation[2]),
                                   vec(s.angularVelocity)};
        // The reference model gives the pose at the measured age; the watcher's location must lie
        // within 2 m of it.
        drReference::Pose there = drReference::predict(s.algorithm, fields, age);
        EXPECT_LT(distance(now, OxVector64(there.location[0], there.location[1], there.location[2])), 2.0)
            << int(s.algorithm) << " " << now.string().c_str();
    }
}

namespace {
const double notANumber = std::nan(""), infinity = HUGE_VAL;

// A valid RVW Spatial: x velocity 40, y acceleration 2, z angular velocity 0.1. The bad cases each
// alter one copy of it.
OxRprSpatial turning() {
    OxRprSpatial s;
    s.algorithm = 4;  // RVW: every part
    s.location = OxVector64(-2700000.0, -4300000.0, 3700000.0);
    s.velocity[0] = 40.0f;
    s.acceleration[1] = 2.0f;
    s.angularVelocity[2] = 0.1f;
    return s;
}

// Replaces the first encoded byte with the given value and leaves the rest intact.
OxHlaValue withAlgorithm(uint8_t algorithm) {
    OxHlaValue bytes = OxRprEncode(turning());
    bytes[0] = algorithm;
    return bytes;
}

// Removes four bytes from the end, so the value no longer holds a whole Spatial.
OxHlaValue cutShort() {
    OxHlaValue bytes = OxRprEncode(turning());
    bytes.resize(bytes.size() - 4);
    return bytes;
}

enum Outcome { Malformed, NotFinite, Taken };

struct BadSpatial {
    std::string title;
    OxHlaValue value;
    Outcome outcome;
};

// 5 malformed cases plus 5 fields × 4 values make 25 cases. 3.4e38 is just under the largest
// float, so it encodes as a finite number and is Taken; NaN and ±Inf are NotFinite.
std::vector<BadSpatial> badSpatials() {
    std::vector<BadSpatial> cases{
        {"Other", OxRprEncode(OxRprSpatial()), Malformed},
        {"algorithm 10", withAlgorithm(10), Malformed},
        {"algorithm 255", withAlgorithm(255), Malformed},
        {"cut", cutShort(), Malformed},
        {"empty", OxHlaValue(), Malformed},
    };
    struct Field {
        const char* title;
        void (*set)(OxRprSpatial&, double);
    };
    // Each setter changes one component of one part of the motion, so each case tests one part
    // alone.
    const Field fields[] = {
        {"location", [](OxRprSpatial& s, double v) { s.location = OxVector64(s.location[0], v, s.location[2]); }},
        {"velocity", [](OxRprSpatial& s, double v) { s.velocity[2] = float(v); }},
        {"acceleration", [](OxRprSpatial& s, double v) { s.acceleration[0] = float(v); }},
        {"angular velocity", [](OxRprSpatial& s, double v) { s.angularVelocity[1] = float(v); }},
        {"orientation", [](OxRprSpatial& s, double v) { s.orientation[1] = float(v); }},
    };
    const std::pair<const char*, double> values[] = {{"NaN", notANumber}, {"Inf", infinity}, {"-Inf", -infinity}, {"3.4e38", 3.4e38}};
    for (const Field& f : fields)
        for (const auto& v : values) {
            OxRprSpatial s = turning();
            f.set(s, v.second);
            cases.push_back({std::string(f.title) + " " + v.first, OxRprEncode(s), v.second == 3.4e38 ? Taken : NotFinite});
        }
    return cases;
}

bool finite(const OxVector64& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }
}  // namespace

// A Spatial that gives no place (Other, an algorithm the RPR FOM does not
// define, bytes that do not hold it) is counted as malformed, one with NaN
// or an infinity in any part of its motion as not finite; either way an
// entity placed before stays where it was, and one first heard so is not
// placed. The largest floats are a Spatial like any other.
TEST(ReflectedEntity1516e, KeepsItsPlaceThroughASpatialThatGivesNone) {
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    node.exportUrl();
    auto publisher = join("publisher");
    auto watcher = join("watcher");
    OxReflectedEntityList entities(watcher.get());
    const std::vector<BadSpatial> cases = badSpatials();
    std::vector<std::unique_ptr<OxHlaPublishedObject>> known, fresh;
    // Each case has a "known" object placed first by a good Spatial.
    for (const BadSpatial& c : cases) {
        known.emplace_back(new OxHlaPublishedObject(publisher.get(), "Aircraft", OxString(("known " + c.title).c_str())));
        ASSERT_TRUE(known.back()->update({{"Spatial", OxRprEncode(turning())}}));
    }
    auto placed = [&](const std::string& name) {
        OxReflectedEntity* e = entities.lookup(OxString(name.c_str()));
        return e && e->placed();
    };
    ASSERT_TRUE(pumpUntil({publisher.get(), watcher.get()}, [&] {
        for (const BadSpatial& c : cases)
            if (!placed("known " + c.title)) return false;
        return true;
    }));

    long malformed = 0, notFinite = 0;
    for (const BadSpatial& c : cases) {
        // The pointer difference turns the case into its index, which pairs it with its known
        // object.
        ASSERT_TRUE(known[&c - &cases[0]]->update({{"Spatial", c.value}}));
        fresh.emplace_back(new OxHlaPublishedObject(publisher.get(), "Aircraft", OxString(("fresh " + c.title).c_str())));
        ASSERT_TRUE(fresh.back()->update({{"Spatial", c.value}}));
        // Each bad value goes out twice, to its known and to its fresh object, hence 2 per case.
        malformed += c.outcome == Malformed ? 2 : 0;
        notFinite += c.outcome == NotFinite ? 2 : 0;
    }
    // Captures the warnings so the entity list's message can be checked below.
    OutputCapture output;
    ASSERT_TRUE(pumpUntil({publisher.get(), watcher.get()}, [&] {
        for (const BadSpatial& c : cases)
            if (c.outcome == Taken && !placed("fresh " + c.title)) return false;
        // Lower bounds only: a value may be counted again when it is sent once more in answer to
        // the request at discovery.
        return watcher->malformedCount() >= malformed && entities.nonFiniteCount() >= notFinite;
    }));
    // The values of an object come once more in answer to the request for
    // them at its discovery: a bad one is counted with each reflection.
    EXPECT_LE(watcher->malformedCount(), 2 * malformed);
    EXPECT_LE(entities.nonFiniteCount(), 2 * notFinite);
    EXPECT_NE(output.warn.find("Entity list: a Spatial of "), std::string::npos) << output.warn;
    for (const BadSpatial& c : cases) {
        OxReflectedEntity* k = entities.lookup(OxString(("known " + c.title).c_str()));
        OxReflectedEntity* f = entities.lookup(OxString(("fresh " + c.title).c_str()));
        ASSERT_TRUE(k && f) << c.title;
        EXPECT_TRUE(finite(k->location())) << c.title;
        EXPECT_EQ(f->placed(), c.outcome == Taken) << c.title;
        if (c.outcome == Taken) continue;
        EXPECT_EQ(k->spatial().location, turning().location) << c.title;
        EXPECT_EQ(k->velocity(), OxVector64(40, 0, 0)) << c.title;
        // The known entity is dead-reckoned from its last good Spatial, so it may have moved, but
        // only by tens of metres at 40 m/s, well inside 1000 m.
        EXPECT_LT(distance(k->location(), turning().location), 1000.0) << c.title;
        // A fresh entity never given a usable Spatial keeps the zero location.
        EXPECT_EQ(f->location(), OxVector64()) << c.title;
    }
}
