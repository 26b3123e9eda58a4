// The entity list gives each entity's identifier, type and Spatial values as
// another federate last published them.
#include <tsHLA/exerciseConn.h>
#include <tsHLA/publishedObject.h>
#include <tsHLA/reflectedObjectList.h>

#include "hlaPump.h"
#include "rtiNode.h"

#include <gtest/gtest.h>

#include <memory>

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
    EXPECT_EQ(entity->location(), spatial.location);
    EXPECT_EQ(entity->velocity(), OxVector64(40.0, 0.0, 0.0));

    // A Spatial value cut short is not taken for a place.
    OxHlaValue cut = OxRprEncode(spatial);
    cut.pop_back();
    ASSERT_TRUE(plane.update({{"Spatial", cut}}));
    ASSERT_TRUE(pumpUntil({publisher.get(), watcher.get()}, [&] { return entity->location() == OxVector64(); }));
    EXPECT_EQ(entity->velocity(), OxVector64());
    EXPECT_STREQ(entity->entityId().string(), "1:4242:7");
}
