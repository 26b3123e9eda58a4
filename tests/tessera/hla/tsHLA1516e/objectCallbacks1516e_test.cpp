// SPDX-License-Identifier: MIT
// A discovered object's reflect and remove callbacks that add and remove
// callbacks, and delete a list that follows the object, while the object
// calls them; the callbacks of the lists of reflected objects that remove
// and add others while a list calls them. The RTI's callbacks are scripted
// on the connection's federate ambassador.
#include <tsHLA/hlaObject.h>
#include <tsHLA/reflectedObjectList.h>

#include "scriptedObject1516e.h"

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
void recordListed(OxReflectedObject* object, void* user) { record(object->hlaObject(), user); }
void recordSystem(OxReflectedEmitterSystem* system, void* user) { record(system->hlaObject(), user); }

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
    // Of the class the list subscribes, which the object is discovered as.
    ScriptedObject1516e scripted("Callbacks1516e", L"Aircraft", L"EntityIdentifier");
    ASSERT_TRUE(scripted.joined()) << scripted.conn().statusText();
    OxExerciseConn& conn = scripted.conn();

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
    entities->addRemovalCallback(&recordListed, &listed);

    scripted.discover(L"Juggler");
    ASSERT_NE(scene.object, nullptr);
    ASSERT_EQ(entities->count(), 1);
    for (int update = 0; update < 2; ++update) {
        scripted.reflect(std::string("\0\1\0\2\0\3", 6));
        scene.calls += '|';
    }
    EXPECT_EQ(scene.calls, "abcd|acd|");
    scene.calls.clear();
    scripted.remove();
    EXPECT_EQ(scene.calls, "rtu");
    EXPECT_EQ(entities, nullptr);
}

// Each of an emitter-system list's callback lists (the addition and removal
// callbacks of any list, those of emitter systems, a system's update
// callbacks): a callback removes the one registered after it, which is
// then not called in that call. One added during a call waits for the next.
TEST(ObjectCallbacks1516e, ListCallbacksRemovedDuringACallAreNotCalledInIt) {
    ScriptedObject1516e scripted("ListCallbacks1516e", L"EmitterSystem", L"EmitterIndex");
    ASSERT_TRUE(scripted.joined()) << scripted.conn().statusText();

    std::string calls;
    auto recorder = [&calls](char letter) { return Recorder{letter, &calls, nullptr}; };
    Recorder listedIn = recorder('a'), listedInLater = recorder('b'), late = recorder('!'),
             systemIn = recorder('c'), systemInLater = recorder('d'), update = recorder('e'),
             updateLater = recorder('f'), listedOut = recorder('g'), listedOutLater = recorder('h'),
             systemOut = recorder('i'), systemOutLater = recorder('j');
    OxReflectedEmitterSystemList systems(&scripted.conn());
    listedIn.once = [&](OxHlaObject*) {
        systems.removeAdditionCallback(&recordListed, &listedInLater);
        systems.addAdditionCallback(&recordListed, &late);
    };
    systemIn.once = [&](OxHlaObject*) { systems.removeAdditionCallback(&recordSystem, &systemInLater); };
    listedOut.once = [&](OxHlaObject*) { systems.removeRemovalCallback(&recordListed, &listedOutLater); };
    systemOut.once = [&](OxHlaObject*) { systems.removeRemovalCallback(&recordSystem, &systemOutLater); };
    systems.addAdditionCallback(&recordListed, &listedIn);
    systems.addAdditionCallback(&recordListed, &listedInLater);
    systems.addAdditionCallback(&recordSystem, &systemIn);
    systems.addAdditionCallback(&recordSystem, &systemInLater);
    systems.addRemovalCallback(&recordListed, &listedOut);
    systems.addRemovalCallback(&recordListed, &listedOutLater);
    systems.addRemovalCallback(&recordSystem, &systemOut);
    systems.addRemovalCallback(&recordSystem, &systemOutLater);

    scripted.discover(L"Beacon");
    ASSERT_EQ(systems.count(), 1);
    calls += '|';
    auto* system = static_cast<OxReflectedEmitterSystem*>(systems.first());
    update.once = [&](OxHlaObject*) { system->removeUpdateCallback(&recordSystem, &updateLater); };
    system->addUpdateCallback(&recordSystem, &update);
    system->addUpdateCallback(&recordSystem, &updateLater);
    scripted.reflect("\3");
    calls += '|';
    scripted.remove();
    EXPECT_EQ(calls, "ac|e|gi");
    EXPECT_EQ(systems.count(), 0);
}
