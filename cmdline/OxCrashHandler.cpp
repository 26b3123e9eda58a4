// SPDX-License-Identifier: MIT
#include "OxCrashHandler.h"

#include <ts/process.h>

#include <cstring>
#include <execinfo.h>
#include <signal.h>

namespace {
// The handler's own stack: a stack overflow leaves none on the thread's.
// Large enough for backtrace_symbols_fd and for the sanitizers' frames.
constexpr std::size_t theAltStackSize = 256 * 1024;
alignas(16) char theAltStack[theAltStackSize];
}

void OxInstallCrashHandler() {
    // glibc's first backtrace loads libgcc, which allocates: done here,
    // never in the handler.
    void* frame[1];
    (void)::backtrace(frame, 1);

    stack_t stack;
    std::memset(&stack, 0, sizeof stack);
    stack.ss_sp = theAltStack;
    stack.ss_size = theAltStackSize;
    sigaltstack(&stack, nullptr);

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = &OxMiniDumper::printCallStack;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, nullptr);
}
