// SPDX-License-Identifier: MIT
#ifndef OXCMDLINE_OXCRASHHANDLER_H
#define OXCMDLINE_OXCRASHHANDLER_H

// The programs' crash handler: a SIGSEGV prints the call stack on standard
// error and ends the program with the signal instead of hanging. It runs on
// a stack of its own, so that a stack overflow (unbounded recursion) prints
// its call stack too. A program installs it before anything else, from its
// main thread: the handler's stack is that thread's.
void OxInstallCrashHandler();

#endif
