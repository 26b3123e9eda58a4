// SPDX-License-Identifier: MIT
#include "OxCrashHandler.h"

#include <ts/process.h>

#include <cstring>
#include <signal.h>

void OxInstallCrashHandler() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = &OxMiniDumper::printCallStack;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, nullptr);
}
