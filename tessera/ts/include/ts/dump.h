// SPDX-License-Identifier: MIT
#ifndef TS_DUMP_H
#define TS_DUMP_H

#include <string>
#include <vector>

// Labelled dump lines, written to OxInfo. Labels and texts are never used
// as formats; a null label or text prints as "". Control characters, bytes
// outside ASCII and the backslash are written escaped (\x1b, \x0a, \\), so
// one dump call gives one line whatever the text holds.
void OxDumpString(const char* label, const char* text);
void OxDumpEnum(const char* label, const char* name, long value);
void OxDumpFloat(const char* label, double value);
void OxDumpInteger(const char* label, long long value);
void OxDumpBoolean(const char* label, bool value, int indent);
void OxDumpHexBytes(const char* label, const void* bytes, int count);
void OxDumpHexWord(const char* label, unsigned value);

// Test hook: while a recorder is set, every dump line is also recorded as
// (function, label, value text), whatever the notify level.
struct OxDumpRecord {
    std::string function;
    std::string label;
    std::string value;
};
void OxSetDumpRecorder(std::vector<OxDumpRecord>* recorder);

#endif
