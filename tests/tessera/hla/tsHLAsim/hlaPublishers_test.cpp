// SPDX-License-Identifier: MIT
// The HLA entity and emitter publishers against the reflected lists of a
// second connection on a node of the test's own: the entity and its
// values, an emitter system that the discovery condition accepts only once
// its values have come, one that it never accepts, updates and removal.
#include <tsHLA/reflectedObjectList.h>
#include <tsHLAsim/emitterSystemPublisher.h>
#include <tsHLAsim/entityPublisher.h>

#include "hlaPump.h"
#include "rtiNode.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<OxExerciseConn> join(const char* type) {
    OxExerciseConn::InitializationStatus status;
    std::unique_ptr<OxExerciseConn> conn(new OxExerciseConn("Publishers", "", type,
                                                            OxString("RPR_FOM_v2.0_1516-2010.xml"), nullptr,
                                                            OxString(), {}, &status));
    EXPECT_EQ(status, OxExerciseConn::OxConnectionGood) << conn->statusText();
    return conn;
}

struct Watch {
    OxReflectedEntityList* entities = nullptr;
    int additions = 0, removals = 0, updates = 0;
    std::vector<OxReflectedEmitterSystem*> systems;
};

bool carrierKnown(OxReflectedObject* object, void* user) {
    auto* system = dynamic_cast<OxReflectedEmitterSystem*>(object);
    Watch* watch = static_cast<Watch*>(user);
    return system && system->emitterIdNumber() != 0 && watch->entities->lookup(system->emittingEntityName());
}
void onUpdate(OxReflectedEmitterSystem*, void* user) { ++static_cast<Watch*>(user)->updates; }
void onAdded(OxReflectedEmitterSystem* system, void* user) {
    Watch* watch = static_cast<Watch*>(user);
    ++watch->additions;
    watch->systems.push_back(system);
    system->addUpdateCallback(&onUpdate, user);
}
void onRemoved(OxReflectedEmitterSystem* system, void* user) {
    ++static_cast<Watch*>(user)->removals;
    system->removeUpdateCallback(&onUpdate, user);
}

void fill(OxEmitterSystemRepository* system, const OxEntityPublisher& carrier, int idNumber) {
    system->setEmittingEntityId(carrier.entityId());
    system->setEmittingEntityName(carrier.objectName());
    system->setEmitterName(1);
    system->setEmitterIdNumber(idNumber);
    system->setLocationOnEntity(OxVector64(6.4, 0, 0));
}

}  // namespace

TEST(HlaPublishers, EntityAndEmitterSystemReachTheListsOfAnotherFederate) {
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    node.exportUrl();
    auto publisher = join("publisher");
    auto watcher = join("watcher");

    Watch watch;
    OxReflectedEntityList entities(watcher.get(), false, nullptr);
    watch.entities = &entities;
    OxReflectedEmitterSystemList systems(watcher.get(), true, nullptr, OxString());
    systems.setDiscoveryCondition(&carrierKnown, &watch);
    systems.addAdditionCallback(&onAdded, &watch);
    systems.addRemovalCallback(&onRemoved, &watch);

    OxEntityPublisher aircraft(OxEntityType(1, 2, 225, 1, 9, 0, 0), publisher.get(), "HLA_Kite 1");
    ASSERT_TRUE(aircraft.registered());
    EXPECT_EQ(aircraft.name(), OxString("HLA_Kite 1"));
    EXPECT_NE(aircraft.objectName(), aircraft.name());  // the RTI refused the "HLA" name and gave one
    aircraft.esr()->setEntityId(OxEntityIdentifier(4, 9, 1));
    aircraft.esr()->setLocation(OxVector64(-2696546.5, -4430408.25, 3701905.0));
    ASSERT_TRUE(aircraft.tick());
    EXPECT_FALSE(aircraft.tick());  // nothing changed, the time threshold not reached
    ASSERT_TRUE(pumpUntil({publisher.get(), watcher.get()}, [&] {
        return entities.first() && entities.first()->entityId() == OxEntityIdentifier(4, 9, 1);
    }));
    EXPECT_EQ(entities.first()->objectName(), aircraft.objectName());
    EXPECT_EQ(entities.first()->location(), OxVector64(-2696546.5, -4430408.25, 3701905.0));

    // An emitter numbered 0 is never accepted; the other once its values are in.
    OxEmitterSystemPublisher silent(publisher.get(), "Emitter 0");
    fill(silent.esr(), aircraft, 0);
    ASSERT_TRUE(silent.tick());
    std::unique_ptr<OxEmitterSystemPublisher> radar(new OxEmitterSystemPublisher(publisher.get(), "Emitter 5"));
    fill(radar->esr(), aircraft, 5);
    radar->esr()->addBeam(1, 1, 0)->setFrequency(5.0f);
    ASSERT_TRUE(radar->tick());
    ASSERT_TRUE(pumpUntil({publisher.get(), watcher.get()}, [&] { return watch.additions > 0; }));
    EXPECT_EQ(watch.additions, 1);
    EXPECT_EQ(systems.count(), 1);
    OxReflectedEmitterSystem* seen = watch.systems.at(0);
    EXPECT_EQ(seen->objectName(), radar->objectName());
    EXPECT_EQ(seen->emittingEntityId(), OxEntityIdentifier(4, 9, 1));
    EXPECT_EQ(seen->emittingEntityName(), aircraft.objectName());
    EXPECT_EQ(seen->emitterName(), 1);
    EXPECT_EQ(seen->emitterIdNumber(), 5);
    EXPECT_NEAR(seen->locationOnEntity()[0], 6.4, 1e-6);

    int before = watch.updates;
    radar->esr()->setEmitterFunction(2);
    ASSERT_TRUE(radar->tick());
    ASSERT_TRUE(pumpUntil({publisher.get(), watcher.get()}, [&] { return watch.updates > before; }));
    EXPECT_EQ(seen->emitterFunction(), 2);
    EXPECT_EQ(systems.count(), 1);  // still not the silent one

    radar.reset();
    ASSERT_TRUE(pumpUntil({publisher.get(), watcher.get()}, [&] { return watch.removals > 0; }));
    EXPECT_EQ(systems.count(), 0);
}

// A federate that discovers the entity asks for its values: it gets the
// entity's state as it is now, not the state last sent, since receivers
// dead-reckon from the time a state arrives.
TEST(HlaPublishers, AskedForItsValuesTheEntitySendsItsCurrentState) {
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    node.exportUrl();
    auto publisher = join("publisher");
    auto early = join("early watcher");
    OxReflectedEntityList earlyEntities(early.get(), false, nullptr);

    OxEntityPublisher aircraft(OxEntityType(1, 2, 225, 1, 9, 0, 0), publisher.get(), "Kite");
    const OxVector64 sentThere(-2696546.5, -4430408.25, 3701905.0), nowHere(-2696500.5, -4430408.25, 3701905.0);
    aircraft.esr()->setLocation(sentThere);
    ASSERT_TRUE(aircraft.tick());
    ASSERT_TRUE(pumpUntil({publisher.get(), early.get()}, [&] {
        return earlyEntities.first() && earlyEntities.first()->location() == sentThere;
    }));
    aircraft.esr()->setLocation(nowHere);  // moved, not sent yet

    auto late = join("late watcher");
    OxReflectedEntityList lateEntities(late.get(), false, nullptr);
    ASSERT_TRUE(pumpUntil({publisher.get(), early.get(), late.get()}, [&] {
        return lateEntities.first() && lateEntities.first()->spatial().algorithm != 0;
    }));
    EXPECT_EQ(lateEntities.first()->location(), nowHere);
    ASSERT_TRUE(pumpUntil({publisher.get(), early.get(), late.get()},
                          [&] { return earlyEntities.first()->location() == nowHere; }));
    EXPECT_FALSE(aircraft.tick());  // what went out is the state the rule compares with
}
