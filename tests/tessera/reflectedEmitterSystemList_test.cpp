// SPDX-License-Identifier: MIT
// The DIS emitter-system list over loopback: its addition, update and
// removal callbacks in their order, with callbacks that add and remove
// others during a call.
#include <tsDISutil/emissionPdu.h>
#include <tsDISutil/reflectedLists.h>

#include "loopback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

double seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// A callback's user data: the letter it writes, and what it does once, at
// its first call.
struct Recorder {
    char letter;
    std::string* calls;
    std::function<void(OxReflectedEmitterSystem*)> once;
};
void record(OxReflectedEmitterSystem* system, void* user) {
    Recorder* r = static_cast<Recorder*>(user);
    *r->calls += r->letter;
    if (r->once) {
        auto work = std::move(r->once);
        r->once = nullptr;
        work(system);
    }
}

struct EmitterExercise {
    int port = freeUdpPort();
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
    OxExerciseConn listener{port, 1, 1, 2, &status, false, false, false};
    OxReflectedEmitterSystemList systems{&listener, 8};
    OxExerciseConn peer{port, 1, 7, 8, &status, false, false, false};
    std::string calls;

    Recorder recorder(char letter) { return Recorder{letter, &calls, nullptr}; }
    // System number n of the carrier 7:8:1, with or without a beam.
    void send(int number, bool beam = true) {
        OxEmitterSystemRepository s;
        s.setEmittingEntityId(carrier());
        s.setEmitterIdNumber(number);
        if (beam) s.addBeam(1, 1, 0);
        OxEmissionPdu pdu({&s});
        pdu.setEmittingEntityId(carrier());
        peer.sendMessage(pdu);
    }
    static OxEntityIdentifier carrier() { return OxEntityIdentifier(7, 8, 1); }
    // Drains the listener until the calls are as many as the count or the time is up.
    std::string drainFor(std::size_t count) {
        double end = seconds() + 5.0;
        while (calls.size() < count && seconds() < end) listener.processIncoming(0.005, 0.0);
        return calls;
    }
};

}  // namespace

// Removed during a call (every registration of the callback with that user
// data): not called in it, though it was there when the call began. Added
// during a call: called from the next on.
TEST(ReflectedEmitterSystemList, AdditionCallbacksAddedAndRemovedDuringACall) {
    EmitterExercise x;
    Recorder a = x.recorder('a'), b = x.recorder('b'), c = x.recorder('c'), d = x.recorder('d');
    a.once = [&](OxReflectedEmitterSystem*) {
        x.systems.removeAdditionCallback(&record, &c);
        x.systems.addAdditionCallback(&record, &d);
    };
    for (Recorder* r : {&a, &b, &c, &c}) x.systems.addAdditionCallback(&record, r);
    x.send(1);
    EXPECT_EQ(x.drainFor(2), "ab");
    x.send(2);
    EXPECT_EQ(x.drainFor(5), "ababd");
    EXPECT_EQ(x.systems.count(), 2);
}

// An update callback that removes the next, then a removal callback that
// removes itself and the next, and takes the system's update callbacks away.
TEST(ReflectedEmitterSystemList, UpdateAndRemovalCallbacksRemovedDuringACall) {
    EmitterExercise x;
    Recorder u = x.recorder('u'), v = x.recorder('v'), w = x.recorder('w');
    Recorder r = x.recorder('r'), s = x.recorder('s'), t = x.recorder('t');
    u.once = [&](OxReflectedEmitterSystem* system) { system->removeUpdateCallback(&record, &v); };
    r.once = [&](OxReflectedEmitterSystem* system) {
        x.systems.removeRemovalCallback(&record, &r);
        x.systems.removeRemovalCallback(&record, &s);
        for (Recorder* each : {&u, &w}) system->removeUpdateCallback(&record, each);
    };
    Recorder joined = x.recorder('+');
    joined.once = [&](OxReflectedEmitterSystem* system) {
        for (Recorder* each : {&u, &v, &w}) system->addUpdateCallback(&record, each);
    };
    x.systems.addAdditionCallback(&record, &joined);
    for (Recorder* each : {&r, &s, &t}) x.systems.addRemovalCallback(&record, each);

    x.send(3);
    EXPECT_EQ(x.drainFor(1), "+");
    x.send(3);
    EXPECT_EQ(x.drainFor(3), "+uw");
    x.send(3);
    EXPECT_EQ(x.drainFor(5), "+uwuw");
    x.send(3, false);
    EXPECT_EQ(x.drainFor(7), "+uwuwrt");
    EXPECT_EQ(x.systems.count(), 0);
    x.send(3);
    x.send(3, false);
    EXPECT_EQ(x.drainFor(9), "+uwuwrt+t");
}
