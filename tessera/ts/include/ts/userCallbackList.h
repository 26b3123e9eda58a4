// SPDX-License-Identifier: MIT
#ifndef TS_USERCALLBACKLIST_H
#define TS_USERCALLBACKLIST_H

// Callbacks with their user data, called in registration order with the
// event's arguments and then the user data. A null callback is not
// registered; remove takes the first registration of the callback with
// that user data, removeAll every one. Adding and removing during a call
// is safe: one removed is not called again, even later in that call; one
// added waits for the next call (callAdded calls it in the same one).

#include <ts/registrationList.h>

template <typename Callback>
class OxUserCallbackList {
public:
    void add(Callback callback, void* user) {
        if (callback) myList.add({callback, user});
    }
    void remove(Callback callback, void* user) {
        myList.removeFirst([&](const Registration& r) { return r.callback == callback && r.user == user; });
    }
    void removeAll(Callback callback, void* user) {
        myList.removeAll([&](const Registration& r) { return r.callback == callback && r.user == user; });
    }
    void clear() { myList.clear(); }

    template <typename... Args>
    void call(const Args&... args) {
        myList.dispatch([&](const Registration& r) { r.callback(args..., r.user); });
    }
    // As call, and calls those added during the call too; each call runs
    // inside through(work), a guard.
    template <typename Through, typename... Args>
    void callAdded(Through through, const Args&... args) {
        myList.dispatchAdded([&](const Registration& r) { through([&] { r.callback(args..., r.user); }); });
    }

private:
    struct Registration {
        Callback callback;
        void* user;
    };
    OxRegistrationList<Registration> myList;
};

#endif
