// SPDX-License-Identifier: MIT
#include <ts/string.h>

#include <cstdio>
#include <cstring>

// A null text gives an empty string.
OxString::OxString(const char* text) : myText(text ? text : "") {}

// Copies at most maxLength bytes and stops earlier at a NUL, so the source need not be terminated
// within maxLength.
OxString::OxString(const char* text, std::size_t maxLength)
    : myText(text ? std::string(text, strnlen(text, maxLength)) : std::string()) {}

OxString::OxString(double value) {
    // Measure first: "%f" of a large double runs to hundreds of characters.
    int needed = std::snprintf(nullptr, 0, "%f", value);
    // A failed measurement leaves the text empty.
    if (needed > 0) {
        // One extra byte for snprintf's terminating NUL, which the next resize removes.
        myText.resize(std::size_t(needed) + 1);
        std::snprintf(&myText[0], myText.size(), "%f", value);
        myText.resize(std::size_t(needed));
    }
}

OxString::OxString(int value) : myText(std::to_string(value)) {}

OxString& OxString::operator=(const char* text) {
    myText = text ? text : "";
    return *this;
}

void OxString::snipFront(int n) {
    if (n <= 0) return;
    // An n of zero or less does nothing; an n longer than the text empties it.
    myText.erase(0, std::size_t(n) < myText.size() ? std::size_t(n) : myText.size());
}

void OxString::snipBack(int n) {
    if (n <= 0) return;
    // For example, "abcdef" with n = 2 becomes "abcd"; an n at least the length empties the text.
    myText.resize(std::size_t(n) < myText.size() ? myText.size() - std::size_t(n) : 0);
}

int OxString::find(const char* text) const {
    // A null text is searched for as "", which is found at 0; -1 means not found.
    std::size_t at = myText.find(text ? text : "");
    return at == std::string::npos ? -1 : int(at);
}

OxString operator+(const OxString& a, const OxString& b) {
    OxString result(a);
    result += b;
    return result;
}

OxString operator+(const OxString& a, const char* b) {
    OxString result(a);
    result += b;
    return result;
}

OxString operator+(const char* a, const OxString& b) {
    OxString result(a);
    result += b;
    return result;
}
