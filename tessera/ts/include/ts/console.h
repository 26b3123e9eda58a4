// SPDX-License-Identifier: MIT
#ifndef TS_CONSOLE_H
#define TS_CONSOLE_H

#include <ts/string.h>

// Console services for programs that poll their keyboard inside a loop.
//
// Both polls look at standard input without ever waiting and without
// changing its file flags (standard input is often shared with the parent
// shell, so O_NONBLOCK is never set). They share one buffer: bytes that the
// line poll has read but not yet handed out count as waiting input. On a
// terminal in line mode, typed keys reach the program when Enter is pressed.

// True when reading standard input would return at once: a key is waiting,
// or the input has ended, failed or is closed. In each of these cases
// waiting for a key is pointless, so a "press any key" loop ends. Reads
// nothing.
bool OxPollBlockingInputChar();

// Hands out one complete line, with its '\n', and returns true. Returns
// false, leaving `line` alone, while no complete line has arrived. A line
// longer than 4096 bytes is handed out in pieces of 4096 bytes. When the
// input ends with an unterminated line, that text is handed out once
// without '\n'; after that, and whenever standard input has ended or is
// closed, the poll returns false.
bool OxPollBlockingInputLine(OxString& line);

// Sleeps for the given number of seconds, resuming after signals. Zero,
// negative and NaN return at once; more than 1e9 seconds is cut to 1e9.
void OxSleep(double seconds);

#endif
