// SPDX-License-Identifier: MIT
#ifndef TS_PROCESS_H
#define TS_PROCESS_H

#include <signal.h>

// The process identifier.
int OxGetPid();

// A crash handler for SIGSEGV (installed with SA_SIGINFO): prints the call
// stack on standard error with async-signal-safe calls only, then ends the
// process with the signal's default action instead of returning to the
// faulting instruction.
class OxMiniDumper {
public:
    static void printCallStack(int signal, siginfo_t* info, void* context);
};

#endif
