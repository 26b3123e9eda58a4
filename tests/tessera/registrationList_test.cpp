// SPDX-License-Identifier: MIT
// The registration list: order, registrations added and removed by the
// callbacks themselves (nested dispatches too; those added called in the
// same dispatch when it says so), a callback that throws, and a dispatch a
// call ends.
#include <ts/registrationList.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

struct Registration {
    int id;
};

// A list whose callbacks record the ids they were called with; a test
// gives an id work to do when it is called.
struct Scene {
    OxRegistrationList<Registration> list;
    std::string calls;
    std::function<void(int)> then = [](int) {};
    void dispatch() {
        list.dispatch([this](const Registration& r) {
            calls += char('0' + r.id);
            then(r.id);
        });
        calls += '|';
    }
    void add(std::initializer_list<int> ids) {
        for (int id : ids) list.add({id});
    }
    auto is(int id) {
        return [id](const Registration& r) { return r.id == id; };
    }
};

TEST(RegistrationList, CallsInOrderAndWhatACallbackAddsWaitsForTheNextDispatch) {
    Scene scene;
    scene.add({1, 2, 3});
    scene.then = [&](int id) {
        if (id == 2) scene.list.add({4});
    };
    scene.dispatch();
    scene.then = [](int) {};
    scene.dispatch();
    EXPECT_EQ(scene.calls, "123|1234|");
}

// For an event whose callbacks register more for the same event; the
// registrations added are many, so that the list moves under the dispatch.
TEST(RegistrationList, DispatchAddedCallsWhatACallbackAddsInTheSameDispatch) {
    Scene scene;
    scene.add({1, 2, 3});
    scene.then = [&](int id) {
        if (id == 2) {
            scene.list.removeAll(scene.is(3));
            for (int i = 0; i < 64; ++i) scene.list.add({i == 0 ? 4 : 9});
            scene.list.removeAll(scene.is(9));
        }
        if (id == 4) scene.list.add({5});
    };
    scene.list.dispatchAdded([&](const Registration& r) {
        scene.calls += char('0' + r.id);
        scene.then(r.id);
    });
    EXPECT_EQ(scene.calls, "1245");
}

// Cleared from inside a call: none after it is called, and the list is empty after.
TEST(RegistrationList, ClearedDuringADispatchCallsNoneAfter) {
    Scene scene;
    scene.add({1, 2, 3});
    scene.then = [&](int id) {
        if (id == 2) scene.list.clear();
    };
    scene.dispatch();
    EXPECT_TRUE(scene.list.empty());
    scene.list.add({4});
    scene.dispatch();
    EXPECT_EQ(scene.calls, "12|4|");
}

TEST(RegistrationList, WhatACallbackRemovesIsNeverCalledAgain) {
    struct Case {
        int at, removes;
        const char* calls;
    };
    const Case cases[] = {
        {2, 2, "123|13|"},   // itself
        {1, 3, "12|12|"},    // one still to come
        {3, 1, "123|23|"},   // one already called
        {2, 9, "123|123|"},  // none
    };
    for (const Case& c : cases) {
        Scene scene;
        scene.add({1, 2, 3});
        bool once = true;
        scene.then = [&](int id) {
            if (id == c.at && once) {
                once = false;
                scene.list.removeAll(scene.is(c.removes));
            }
        };
        scene.dispatch();
        scene.dispatch();
        EXPECT_EQ(scene.calls, c.calls) << c.at << " removes " << c.removes;
    }
}

TEST(RegistrationList, ANestedDispatchLeavesTheOuterOneItsPlace) {
    Scene scene;
    scene.add({1, 2, 3, 4});
    int depth = 0;
    scene.then = [&](int id) {
        // The first callback dispatches again; inside, the second removes
        // the first and itself. The outer dispatch goes on with the third.
        if (id == 1 && depth == 0) {
            ++depth;
            scene.dispatch();
            --depth;
        }
        if (id == 2 && depth == 1) {
            scene.list.removeAll(scene.is(1));
            scene.list.removeAll(scene.is(2));
        }
    };
    scene.dispatch();
    EXPECT_TRUE(scene.list.any(scene.is(3)));
    EXPECT_FALSE(scene.list.any(scene.is(1)));
    scene.dispatch();
    EXPECT_EQ(scene.calls, "1" "1234|" "34|" "34|");
}

TEST(RegistrationList, ACallbackThatThrowsLeavesTheListWhole) {
    Scene scene;
    scene.add({1, 2, 3});
    scene.then = [&](int id) {
        if (id == 2) {
            scene.list.removeAll(scene.is(1));
            throw std::runtime_error("callback failed");
        }
    };
    EXPECT_THROW(scene.dispatch(), std::runtime_error);
    EXPECT_FALSE(scene.list.dispatching());
    scene.then = [](int) {};
    scene.dispatch();
    EXPECT_EQ(scene.calls, "12" "23|");
    // Swept at the throw: a removal now is immediate, and the list still empties.
    EXPECT_EQ(scene.list.removeAll([](const Registration&) { return true; }), 2);
    EXPECT_TRUE(scene.list.empty());
}

TEST(RegistrationList, RemovalTakesTheFirstOrEveryMatch) {
    Scene scene;
    scene.add({1, 2, 1, 1});
    EXPECT_TRUE(scene.list.removeFirst(scene.is(1)));
    scene.dispatch();
    EXPECT_EQ(scene.list.removeAll(scene.is(1)), 2);
    EXPECT_EQ(scene.list.removeAll(scene.is(1)), 0);
    EXPECT_FALSE(scene.list.removeFirst(scene.is(7)));
    scene.dispatch();
    EXPECT_EQ(scene.calls, "211|2|");
}

TEST(RegistrationList, ACallThatReturnsFalseEndsTheDispatch) {
    OxRegistrationList<Registration> list;
    for (int id : {1, 2, 3}) list.add({id});
    std::string calls;
    list.dispatch([&](const Registration& r) {
        calls += char('0' + r.id);
        return r.id != 2;
    });
    EXPECT_EQ(calls, "12");
    EXPECT_FALSE(list.empty());
}

}  // namespace
