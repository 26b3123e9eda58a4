// SPDX-License-Identifier: MIT
#ifndef OXCMDLINE_OXCRASHHANDLER_H
#define OXCMDLINE_OXCRASHHANDLER_H

// The programs' crash handler: a SIGSEGV prints the call stack on standard
// error and ends the program with the signal instead of hanging. A program
// installs it before anything else.
void OxInstallCrashHandler();

#endif
