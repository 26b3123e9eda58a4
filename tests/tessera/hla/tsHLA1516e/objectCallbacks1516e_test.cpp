// SPDX-License-Identifier: MIT
// A discovered object's reflect and remove callbacks that add and remove
// callbacks, and delete a list that follows the object, while the object
// calls them. The RTI's callbacks are scripted on the connection's
// federate ambassador, with an instance handle of an object the
// connection registered itself.
#include <tsHLA/exerciseConn.h>
#include <tsHLA/hlaObject.h>
#include <tsHLA/reflectedObjectList.h>
#include <tsHLA1516e/tsrFederateAmbassador.h>

#include "rtiNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A callback's user data: the letter it writes, and what it does once, at
// its first call.
struct Recorder {
    char letter;
    std::string* calls;
    std::function<void(OxHlaObject*)> once;
};
void record(OxHlaObject* object, void* user) {
    Recorder* r = static_cast<Recorder*>(user);
    *r->calls += r->letter;
    if (r->once) {
        auto work = std::move(r->once);
        r->once = nullptr;
        work(object);
    }
}
void recordReflect(const OxStateMsg&, OxHlaObject* object, void* user) { record(object, user); }
void recordListRemoval(OxReflectedObject* object, void* user) { record(object->hlaObject(), user); }

struct Scene {
    std::string calls;
    OxHlaObject* object = nullptr;
    std::vector<Recorder*> reflects, removes;
};
void onDiscover(OxHlaObject* object, void* user) {
    Scene* scene = static_cast<Scene*>(user);
    scene->object = object;
    for (Recorder* r : scene->reflects) object->addReflectCb(&recordReflect, r);
    for (Recorder* r : scene->removes) object->addRemoveCb(&record, r);
}

}  // namespace

// At an update: one removed is not called (removal takes the first
// registration only), one added is called for that update. At the
// removal: a remove callback deletes a list that follows the object,
// whose own remove callback comes later and is not called; one added is
// called, and a reflect callback added then never is.
TEST(ObjectCallbacks1516e, AddedAndRemovedWhileTheObjectCallsThem) {
    TestRtiNode node;
    ASSERT_TRUE(node.answers());
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
    OxExerciseConn conn("Callbacks1516e", "", "callbacks", OxString("RPR_FOM_v2.0_1516-2010.xml"), nullptr,
                        OxString(node.url()), {}, &status);
    ASSERT_EQ(status, OxExerciseConn::OxConnectionGood) << conn.statusText();
    rti1516e::RTIambassador* rti = conn.rtiAmb();
    rti1516e::ObjectClassHandle aircraft = rti->getObjectClassHandle(L"Aircraft");
    // Of the class the list subscribes, which the object is discovered as.
    rti1516e::AttributeHandle idHandle = rti->getAttributeHandle(aircraft, L"EntityIdentifier");
    rti->publishObjectClassAttributes(aircraft, {idHandle});
    rti1516e::ObjectInstanceHandle instance = rti->registerObjectInstance(aircraft);

    Scene scene;
    Recorder a{'a', &scene.calls, nullptr}, b{'b', &scene.calls, nullptr}, c{'c', &scene.calls, nullptr},
        d{'d', &scene.calls, nullptr};
    a.once = [&](OxHlaObject* object) {
        object->removeReflectCb(&recordReflect, &c);
        object->addReflectCb(&recordReflect, &d);
    };
    b.once = [&](OxHlaObject* object) { object->removeReflectCb(&recordReflect, &b); };
    scene.reflects = {&a, &b, &c, &c};
    Recorder r{'r', &scene.calls, nullptr}, s{'s', &scene.calls, nullptr}, t{'t', &scene.calls, nullptr},
        u{'u', &scene.calls, nullptr}, late{'!', &scene.calls, nullptr}, listed{'L', &scene.calls, nullptr};
    std::unique_ptr<OxReflectedEntityList> entities;
    r.once = [&](OxHlaObject* object) {
        object->removeRemoveCb(&record, &s);
        object->addRemoveCb(&record, &u);
        entities.reset();
    };
    t.once = [&](OxHlaObject* object) { object->addReflectCb(&recordReflect, &late); };
    scene.removes = {&r, &s, &t};
    conn.addDiscoverObjectCb(rti1516e::ObjectClassHandle(), &onDiscover, &scene);
    entities.reset(new OxReflectedEntityList(&conn));
    entities->addRemovalCallback(&recordListRemoval, &listed);
    OxTsrFederateAmbassador* federate = conn.fedAmb();

    federate->discoverObjectInstance(instance, aircraft, L"Juggler");
    ASSERT_NE(scene.object, nullptr);
    ASSERT_EQ(entities->count(), 1);
    rti1516e::AttributeHandleValueMap values;
    values[idHandle] = rti1516e::VariableLengthData("\0\1\0\2\0\3", 6);
    rti1516e::SupplementalReflectInfo info;
    info.hasProducingFederate = info.hasSentRegions = false;
    for (int update = 0; update < 2; ++update) {
        federate->reflectAttributeValues(instance, values, rti1516e::VariableLengthData(), rti1516e::RECEIVE,
                                         rti1516e::RELIABLE, info);
        scene.calls += '|';
    }
    EXPECT_EQ(scene.calls, "abcd|acd|");
    scene.calls.clear();
    federate->removeObjectInstance(instance, rti1516e::VariableLengthData(), rti1516e::RECEIVE,
                                   rti1516e::SupplementalRemoveInfo());
    EXPECT_EQ(scene.calls, "rtu");
    EXPECT_EQ(entities, nullptr);
}
