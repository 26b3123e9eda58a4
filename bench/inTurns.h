// SPDX-License-Identifier: MIT
#ifndef BENCH_INTURNS_H
#define BENCH_INTURNS_H

#include <chrono>

// Times two pieces of work that run one after the other, each going first
// in turn, so that both timings come from the same moments of a run.
class InTurns {
public:
    using Clock = std::chrono::steady_clock;

    // Runs a and b once each; the seconds both took.
    template <class A, class B>
    double run(A&& a, B&& b) {
        const Clock::time_point start = Clock::now();
        aFirst ? a() : b();
        const Clock::time_point between = Clock::now();
        aFirst ? b() : a();
        const Clock::time_point end = Clock::now();
        aTime += aFirst ? between - start : end - between;
        bTime += aFirst ? end - between : between - start;
        aFirst = !aFirst;
        return std::chrono::duration<double>(end - start).count();
    }
    // a's time over b's.
    double ratio() const { return double(aTime.count()) / double(bTime.count()); }
    // Each side's nanoseconds per item, over count items.
    double aNanoseconds(double count) const { return nanoseconds(aTime) / count; }
    double bNanoseconds(double count) const { return nanoseconds(bTime) / count; }

private:
    static double nanoseconds(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

    Clock::duration aTime{}, bTime{};
    bool aFirst = true;
};

#endif
