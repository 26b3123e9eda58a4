// SPDX-License-Identifier: MIT
// The programs' crash handler: a segmentation fault prints the call stack on
// standard error and ends the program with the signal, instead of hanging;
// a stack overflow too, the handler having a stack of its own.

#include "caseNames.h"
#include "childProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

namespace {

struct CrashCase {
    const char* title;
    const char* how;       // crashProbe's argument
    const char* inStack;   // a function the call stack names, or ""
};

class CrashHandler : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashHandler, PrintsTheCallStackAndEndsWithTheSignal) {
    const CrashCase& c = GetParam();
    ChildProcess probe(CRASH_PROBE_PATH, {"crashProbe", c.how}, {}, ChildProcess::Input::DevNull);
    ASSERT_TRUE(probe.started());
    ChildProcess::Result r = probe.finish(std::chrono::seconds(30));
    EXPECT_FALSE(r.timedOut);
    EXPECT_FALSE(r.exited);
    EXPECT_EQ(r.signal, SIGSEGV);
    EXPECT_EQ(r.err.rfind("Call stack:\n", 0), 0u) << r.err;
    // The heading and at least one frame, one per line.
    EXPECT_GT(r.err.find('\n', sizeof "Call stack:"), sizeof "Call stack:") << r.err;
    EXPECT_NE(r.err.find(c.inStack), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Table, CrashHandler,
                         ::testing::Values(CrashCase{"raised segmentation fault", "segv", "main"},
                                           CrashCase{"unbounded recursion", "recurse", "crashProbeRecurse"}),
                         CaseIndexName());

}  // namespace
