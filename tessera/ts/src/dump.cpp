// SPDX-License-Identifier: MIT
#include <ts/dump.h>
#include <ts/notify.h>

#include <cstdio>
#include <string>

namespace {
// When non-null, every dumped line is also appended here with the dump function's name and the
// escaped label and value; the vector is not owned and OxSetDumpRecorder(nullptr) stops recording.
std::vector<OxDumpRecord>* theRecorder = nullptr;

// Lets callers pass null labels, names and texts, which are then dumped as empty.
const char* safe(const char* text) { return text ? text : ""; }

// Received texts reach the dump as they came: control characters, bytes
// outside ASCII and the backslash itself are written as escapes, so that a
// text can neither forge a line nor talk to the terminal.
std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c >= 0x7F) {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", unsigned(c));
            out += code;
        } else {
            out += char(c);
        }
    }
    return out;
}

// One line: the label padded to a column, then the value.
void dumpLine(const char* function, const char* label, const std::string& value) {
    // Label and value are both escaped before recording, so the recorder holds exactly what the
    // printed line shows.
    const std::string shownLabel = escaped(safe(label)), shownValue = escaped(value);
    if (theRecorder) theRecorder->push_back({function, shownLabel, shownValue});
    // The label is left-aligned in 24 columns; a longer label is not cut and pushes the value to
    // the right.
    OxInfo->printf("%-24s %s\n", shownLabel.c_str(), shownValue.c_str());
}

std::string formatted(const char* format, double value) {
    // Measures with a null buffer first; "%f" of a large double can run to hundreds of characters.
    int needed = std::snprintf(nullptr, 0, format, value);
    // One byte more for snprintf's terminating NUL, which the resize below drops; a failed
    // measurement (negative) yields an empty text.
    std::string text(std::size_t(needed > 0 ? needed : 0) + 1, '\0');
    std::snprintf(&text[0], text.size(), format, value);
    text.resize(text.size() - 1);
    return text;
}
}

void OxSetDumpRecorder(std::vector<OxDumpRecord>* recorder) { theRecorder = recorder; }

void OxDumpString(const char* label, const char* text) { dumpLine("OxDumpString", label, safe(text)); }

void OxDumpEnum(const char* label, const char* name, long value) {
    // For example, name "Red" and value 2 give "Red (2)"; a null name gives " (2)".
    dumpLine("OxDumpEnum", label, std::string(safe(name)) + " (" + std::to_string(value) + ")");
}

void OxDumpFloat(const char* label, double value) { dumpLine("OxDumpFloat", label, formatted("%f", value)); }

void OxDumpInteger(const char* label, long long value) {
    dumpLine("OxDumpInteger", label, std::to_string(value));
}

void OxDumpBoolean(const char* label, bool value, int indent) {
    // An indent outside 1 to 63 adds no spaces; for example, indent 3 with true gives "   true".
    std::string text(indent > 0 && indent < 64 ? std::size_t(indent) : 0, ' ');
    dumpLine("OxDumpBoolean", label, text + (value ? "true" : "false"));
}

void OxDumpHexBytes(const char* label, const void* bytes, int count) {
    std::string text;
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    // Null bytes or a count of zero or less give an empty value; bytes are separated by single
    // spaces, so {0x0a, 0xff} gives "0a ff".
    for (int i = 0; data && i < count; ++i) {
        char pair[4];
        std::snprintf(pair, sizeof pair, i ? " %02x" : "%02x", unsigned(data[i]));
        text += pair;
    }
    dumpLine("OxDumpHexBytes", label, text);
}

void OxDumpHexWord(const char* label, unsigned value) {
    char text[16];
    // Always eight hex digits with leading zeros; for example, 255 gives "0x000000ff".
    std::snprintf(text, sizeof text, "0x%08x", value);
    dumpLine("OxDumpHexWord", label, text);
}
