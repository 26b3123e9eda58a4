// The entity list gives each entity's identifier, type and Spatial values as
// another federate last published them, and places it where the Spatial's
// dead-reckoning algorithm puts it now.
#include <tsHLA/exerciseConn.h>
#include <tsHLA/publishedObject.h>
#include <tsHLA/reflectedObjectList.h>

#include <ts/deadReckoning.h>

#include "deadReckoningReference.h"
#include "hlaPump.h"
#include "rtiNode.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {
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
    spatial.algorithm = 4;
    spatial.location = OxVector64(-2700000.5, -4300000.25, 3700000.0);
    spatial.velocity[0] = 40.0f;
    ASSERT_TRUE(plane.update({{"EntityIdentifier", OxRprEncode(id)},
                              {"EntityType", OxRprEncode(type)},
                              {"Spatial", OxRprEncode(spatial)}}));
    ASSERT_TRUE(pumpUntil({publisher.get(), watcher.get()}, [&] {
        return entities.first() && entities.first()->location() != OxVector64();
    }));
    OxReflectedEntity* entity = entities.lookup(OxString("Plane 1"));
    ASSERT_EQ(entity, entities.first());
    EXPECT_EQ(entity->next(), nullptr);
    EXPECT_STREQ(entity->entityId().string(), "1:4242:7");
    EXPECT_EQ(entity->entityType().country, 225);
    EXPECT_EQ(entity->spatial().location, spatial.location);
    EXPECT_EQ(entity->spatial().algorithm, 4);
    EXPECT_EQ(entity->velocity(), OxVector64(40.0, 0.0, 0.0));

    // A Spatial value cut short is not taken for a place.
    OxHlaValue cut = OxRprEncode(spatial);
    cut.pop_back();
    ASSERT_TRUE(plane.update({{"Spatial", cut}}));
    ASSERT_TRUE(pumpUntil({publisher.get(), watcher.get()}, [&] { return entity->location() == OxVector64(); }));
    EXPECT_EQ(entity->velocity(), OxVector64());
    EXPECT_STREQ(entity->entityId().string(), "1:4242:7");
}

namespace {
double seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
double distance(const OxVector64& a, const OxVector64& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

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
    double sent = seconds();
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
        double age = seconds() - sent;
        OxVector64 expected(reported[0] + c.moves * speed * age, reported[1] + c.accelerates * 0.5 * turn * age * age,
                            reported[2]);
        EXPECT_LT(distance(now, expected), 2.0) << c.title << " " << now.string().c_str();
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
    drReference::Vec spin = drReference::turned(drReference::transpose(attitude), drReference::scale(rate, axis));
    drReference::Vec velocity = drReference::turned(attitude, {50, 0, 0});
    std::vector<std::unique_ptr<OxHlaPublishedObject>> planes;
    std::vector<OxRprSpatial> sent;
    for (uint8_t algorithm : {uint8_t(OxDrRPB), uint8_t(OxDrRVB)}) {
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
        drReference::Fields fields{{s.location[0], s.location[1], s.location[2]}, vec(s.velocity), {0, 0, 0},
                                   drReference::bodyToWorld(s.orientation[0], s.orientation[1], s.orientation[2]),
                                   vec(s.angularVelocity)};
        drReference::Pose there = drReference::predict(s.algorithm, fields, age);
        EXPECT_LT(distance(now, OxVector64(there.location[0], there.location[1], there.location[2])), 2.0)
            << int(s.algorithm) << " " << now.string().c_str();
    }
}
