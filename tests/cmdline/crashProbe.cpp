// SPDX-License-Identifier: MIT
// A program that installs the crash handler and then crashes, run by the
// crash-handler tests as a child process:
//   crashProbe segv      raises SIGSEGV
//   crashProbe recurse   recurses without end until its stack overflows
// It is linked with its symbols exported, so that the call stack names
// its functions.

#include <OxCrashHandler.h>

#include <csignal>
#include <cstring>

// Never set: the recursion's end that never comes, unknown to the compiler.
volatile bool theRecursionEnds = false;

// Each call keeps a frame of its own, so the recursion is no loop.
extern "C" __attribute__((noinline)) int crashProbeRecurse(int depth) {
    volatile char frame[512];
    frame[depth % sizeof frame] = char(depth);
    if (theRecursionEnds) return frame[0];
    return crashProbeRecurse(depth + 1) + frame[depth % sizeof frame];
}

int main(int argc, char** argv) {
    OxInstallCrashHandler();
    if (argc > 1 && std::strcmp(argv[1], "recurse") == 0) return crashProbeRecurse(0);
    std::raise(SIGSEGV);
    return 0;
}
