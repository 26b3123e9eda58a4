// SPDX-License-Identifier: MIT
#ifndef TS_REGISTRATIONLIST_H
#define TS_REGISTRATIONLIST_H

// Registered callbacks, called in the order they were added. A callback may
// add and remove registrations while the list dispatches: a removed one is
// only marked, and is never called again, so that the dispatch's loop stays
// valid; the marks are swept once no dispatch of the list runs, however it
// ended. One added during a dispatch waits for the next dispatch, unless
// the list dispatches with dispatchAdded (the event's callbacks may register
// more for the same event).
// Registration is a small value (a function pointer, user data, a key):
// each is copied before its call, since a callback that adds may move the
// list.

#include <algorithm>
#include <type_traits>
#include <vector>

template <class Registration>
class OxRegistrationList {
public:
    void add(const Registration& registration) { myEntries.push_back({registration, true}); }

    // Removes every registration the predicate matches; the number removed.
    template <class Match>
    int removeAll(Match match) {
        return remove(match, false);
    }
    // Removes the first registration the predicate matches; false when none does.
    template <class Match>
    bool removeFirst(Match match) {
        return remove(match, true) > 0;
    }

    // Calls call(registration) for each registration that was there when
    // the dispatch began and is still there when its turn comes. A call
    // that returns false (when it returns a value) ends the dispatch.
    template <class Call>
    void dispatch(Call call) {
        run(call, false);
    }
    // As dispatch, and calls those added while it runs too, after the others.
    template <class Call>
    void dispatchAdded(Call call) {
        run(call, true);
    }

    // Removes every registration.
    void clear() {
        removeAll([](const Registration&) { return true; });
    }

    // True when a registration that is there matches the predicate.
    template <class Match>
    bool any(Match match) const {
        return std::any_of(myEntries.begin(), myEntries.end(),
                           [&match](const Entry& e) { return e.live && match(e.registration); });
    }
    bool empty() const {
        return !any([](const Registration&) { return true; });
    }
    // True while a dispatch of this list runs.
    bool dispatching() const { return myDepth > 0; }

private:
    struct Entry {
        Registration registration;
        bool live;
    };
    // Counts the dispatches under way whatever a callback throws, and
    // sweeps when the outermost ends.
    struct Dispatching {
        explicit Dispatching(OxRegistrationList& list) : myList(list) { ++myList.myDepth; }
        ~Dispatching() {
            if (--myList.myDepth == 0 && myList.mySweepDue) myList.sweep();
        }
        OxRegistrationList& myList;
    };

    template <class Call>
    void run(Call& call, bool added) {
        const Dispatching dispatching(*this);
        const std::size_t registered = myEntries.size();
        for (std::size_t i = 0; i < (added ? myEntries.size() : registered); ++i) {
            if (!myEntries[i].live) continue;
            const Registration registration = myEntries[i].registration;
            if constexpr (std::is_void_v<decltype(call(registration))>)
                call(registration);
            else if (!call(registration))
                break;
        }
    }

    template <class Match>
    int remove(Match match, bool firstOnly) {
        int removed = 0;
        for (Entry& e : myEntries)
            if (e.live && match(e.registration)) {
                e.live = false;
                ++removed;
                if (firstOnly) break;
            }
        if (removed) {
            mySweepDue = true;
            if (myDepth == 0) sweep();
        }
        return removed;
    }
    void sweep() {
        mySweepDue = false;
        myEntries.erase(std::remove_if(myEntries.begin(), myEntries.end(), [](const Entry& e) { return !e.live; }),
                        myEntries.end());
    }

    std::vector<Entry> myEntries;
    int myDepth = 0;
    bool mySweepDue = false;
};

#endif
