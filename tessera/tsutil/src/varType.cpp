// SPDX-License-Identifier: MIT
#include <tsutil/varType.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <strings.h>

// Accepts a base-10 integer with optional spaces or tabs around it; blank text, trailing junk or a
// value outside the 32-bit int range returns false and leaves value unchanged.
bool OxReadInt(const std::string& text, int& value) {
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return false;
    char* end = nullptr;
    // errno is cleared first because strtol only sets it, so a stale ERANGE from an earlier call
    // would otherwise reject a good number.
    errno = 0;
    long v = std::strtol(text.c_str() + start, &end, 10);
    while (*end == ' ' || *end == '\t') ++end;
    // end equal to the start means no digits were read, as for "-" or "abc"; the range check
    // matters where long is 64 bits, so "3000000000" fails here instead of wrapping in the int
    // cast.
    if (errno != 0 || *end != '\0' || end == text.c_str() + start || v < -2147483647L - 1 || v > 2147483647L)
        return false;
    value = int(v);
    return true;
}

bool OxReadDouble(const std::string& text, double& value) {
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str() + start, &end);
    while (*end == ' ' || *end == '\t') ++end;
    // Underflow also sets ERANGE but leaves a tiny result, so only a large magnitude is refused:
    // "1e-400" reads as a value near zero, while "1e400" fails.
    if (errno == ERANGE && std::fabs(v) > 1.0) return false;
    // The finiteness check also refuses "inf" and "nan", which strtod accepts.
    if (*end != '\0' || end == text.c_str() + start || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool OxReadBool(const std::string& text, bool& value) {
    // Matching ignores case but not surrounding blanks, so "YES" reads as true and " yes" fails.
    static const char* const truths[] = {"true", "1", "yes", "on"};
    static const char* const falsehoods[] = {"false", "0", "no", "off"};
    for (const char* t : truths)
        if (strcasecmp(text.c_str(), t) == 0) return value = true, true;
    for (const char* f : falsehoods)
        if (strcasecmp(text.c_str(), f) == 0) return value = false, true;
    return false;
}

// Splits on commas, spaces and tabs into exactly three doubles: "1, 2, 3" and "1 2 3" both
// succeed, while "1,,2,3" fails at the second comma because no word stands between the two.
bool OxReadVector(const std::string& text, OxVector64& value) {
    std::string parts[3];
    int n = 0;
    std::string current;
    bool inWord = false;
    // The appended space pushes the last word through the same separator path, so it is stored
    // like the others.
    for (char c : text + " ") {
        bool separator = c == ',' || c == ' ' || c == '\t';
        if (!separator) {
            current += c;
            inWord = true;
            continue;
        }
        if (c == ',' && !inWord && (n > 0 || !current.empty())) return false;  // empty component
        if (inWord) {
            // A fourth word fails at once, as in "1 2 3 4".
            if (n == 3) return false;
            parts[n++] = current;
            current.clear();
            inWord = false;
        }
    }
    if (n != 3) return false;
    OxVector64 v;
    for (int i = 0; i < 3; ++i)
        if (!OxReadDouble(parts[i], v[i])) return false;
    // value is written only after all three components parse, so a failure leaves it as it was.
    value = v;
    return true;
}

// Tries precisions 1 to 16 and returns the first text that reads back as exactly the same double,
// so 0.1 gives "0.1" instead of "0.10000000000000001"; the 17-digit text is the fallback.
OxString OxDoubleText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    // The shortest form that reads back the same value.
    for (int digits = 1; digits < 17; ++digits) {
        char shorter[32];
        std::snprintf(shorter, sizeof shorter, "%.*g", digits, value);
        bool exponent = std::strchr(shorter, 'e') != nullptr;
        // Exponent forms are skipped for magnitudes in [1e-4, 1e15): for 100, "%.1g" and "%.2g"
        // give "1e+02", which reads back as 100 but is passed over, so "100" from "%.3g" is
        // returned.
        bool plainRange = std::fabs(value) >= 1e-4 && std::fabs(value) < 1e15;
        if (std::strtod(shorter, nullptr) == value && !(exponent && plainRange)) return OxString(shorter);
    }
    return OxString(text);
}

OxString OxVectorText(const OxVector64& value) {
    return OxDoubleText(value[0]) + "," + OxDoubleText(value[1]) + "," + OxDoubleText(value[2]);
}

namespace {
template <typename T, typename Read>
std::istream& readChecked(std::istream& in, OxCheckedArg<T>& arg, Read read) {
    // All remaining stream text becomes one word, so the blanks inside a vector such as "1 2 3"
    // reach OxReadVector, which splits it itself.
    std::string word((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    T value;
    // On failure arg keeps its previous value and only the failbit tells the caller.
    if (read(word, value)) arg.value = value;
    else in.setstate(std::ios::failbit);
    return in;
}
}

std::istream& operator>>(std::istream& in, OxCheckedArg<OxVector64>& arg) { return readChecked(in, arg, OxReadVector); }
std::istream& operator>>(std::istream& in, OxCheckedArg<bool>& arg) { return readChecked(in, arg, OxReadBool); }
std::istream& operator>>(std::istream& in, OxCheckedArg<int>& arg) { return readChecked(in, arg, OxReadInt); }
std::istream& operator>>(std::istream& in, OxCheckedArg<double>& arg) { return readChecked(in, arg, OxReadDouble); }

// Adds a "simpleType" object, then names it through a second environment whose root is the new
// node, so the "name" attribute lands on that node.
OxEnvValuePtr OxCreateSchemaType(OxEnvironment environment, const char* typeName) {
    OxEnvValuePtr node = environment.addObject("simpleType");
    OxEnvironment at(environment);
    at.setRoot(node);
    at.addAttribute("name", typeName);
    return node;
}
