// SPDX-License-Identifier: MIT
#ifndef TS_WIDETEXT_H
#define TS_WIDETEXT_H

#include <string>

// Wide text for the RTI interfaces that take and give std::wstring.

// Widens character by character (null gives an empty text).
std::wstring OxToWString(const char* text);
std::wstring OxToWString(const std::string& text);

// Narrows character by character; characters outside printable ASCII
// become '?', so RTI texts are safe to print on a terminal.
std::string OxToNarrowString(const std::wstring& text);

#endif
