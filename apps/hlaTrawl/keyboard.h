// SPDX-License-Identifier: MIT
#ifndef APPS_HLATRAWL_KEYBOARD_H
#define APPS_HLATRAWL_KEYBOARD_H

// One poll of the console, never waiting: 0 to go on, -1 to quit. A line
// whose first character is 'q' or 'Q' quits; any other line prints
// "Unrecognized command key <c>" with its first character. Only the first
// character of a line counts.
int keybrdTick();

// The RTI-shutdown handler; user points at the main loop's keepRunning.
// Writes "Shutting down: <reason>" to OxWarn the first time (while
// keepRunning is non-zero), then clears keepRunning.
void OxRtiShutdownHandler(const char* reason, void* user);

#endif
