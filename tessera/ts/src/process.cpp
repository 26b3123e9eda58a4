// SPDX-License-Identifier: MIT
#include <ts/process.h>

#include <execinfo.h>
#include <unistd.h>

int OxGetPid() { return int(::getpid()); }

// Signal handler: writes the heading and up to 64 frames straight to descriptor 2 without stdio,
// then restores the default action and raises the signal again so the process ends as that signal
// normally ends it.
void OxMiniDumper::printCallStack(int signal, siginfo_t*, void*) {
    static const char heading[] = "Call stack:\n";
    (void)!::write(2, heading, sizeof heading - 1);
    void* frames[64];
    int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, 2);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}
