// SPDX-License-Identifier: MIT
#ifndef TSHLA_CALLBACKHOLD_H
#define TSHLA_CALLBACKHOLD_H

// Where the RTI's callbacks run. The program's callbacks run only inside
// processIncoming and may call the RTI from there. While the connection
// waits for one answer of the RTI outside the drain (a name reservation,
// the close's answers), the RTI hands it every other callback too; and the
// HLA 1.3 interface lets no service be called while it ticks. The
// connection then holds (Holding), and the callbacks are kept, each with a
// copy of its arguments, for the drain. Until those are handed on, later
// callbacks queue behind them: the order stays the RTI's. It also counts
// the program's callbacks under way (Inside), so that a drain called from
// one does nothing.

#include "guarded.h"

#include <chrono>
#include <deque>
#include <functional>

class OxHlaCallbackHold {
public:
    // Counts itself in for its lifetime, whatever ends it.
    class Counted {
    public:
        explicit Counted(int& count) : myCount(count) { ++myCount; }
        ~Counted() { --myCount; }
        Counted(const Counted&) = delete;
        Counted& operator=(const Counted&) = delete;

    private:
        int& myCount;
    };
    class Holding : Counted {
    public:
        explicit Holding(OxHlaCallbackHold& hold) : Counted(hold.myHolding) {}
    };
    class Inside : Counted {
    public:
        explicit Inside(OxHlaCallbackHold& hold) : Counted(hold.myDepth) {}
    };

    bool holding() const { return myHolding > 0 || (!myHeld.empty() && !myReplaying); }
    bool holdsCallbacks() const { return !myHeld.empty(); }
    // True while a drain or one of the program's callbacks runs.
    bool inside() const { return myDepth > 0; }

    // Runs a callback of the RTI, work(args...), guarded as what; while
    // holding, keeps it with a copy of its arguments for the drain. One
    // that cannot be kept (no memory) is lost: nothing thrown here reaches
    // the RTI.
    template <typename Work, typename... Args>
    void deliver(const char* what, Work work, const Args&... args) noexcept {
        if (!holding()) return OxHlaGuarded(what, [&] { work(args...); });
        try {
            myHeld.push_back({what, [=] { work(args...); }});
        } catch (...) {
            // the one loss allowed: the RTI must not see our exception
        }
    }
    // Hands on the callbacks kept, in their order (from the drain).
    void deliverHeld();

    // The one wait for an answer of the RTI outside the drain: holding,
    // calls evoke() (which evokes the RTI for a short slice, false when the
    // RTI is gone) until answered() or the deadline. True when answered.
    bool await(const std::function<bool()>& answered, const std::function<bool()>& evoke,
               std::chrono::steady_clock::time_point deadline);
    static std::chrono::steady_clock::time_point deadlineIn(double seconds) {
        return std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    }

private:
    struct Held {
        const char* what;
        std::function<void()> work;
    };
    int myHolding = 0;
    int myDepth = 0;
    bool myReplaying = false;
    std::deque<Held> myHeld;
};

#endif
