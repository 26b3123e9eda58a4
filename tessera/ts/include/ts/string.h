// SPDX-License-Identifier: MIT
#ifndef TS_STRING_H
#define TS_STRING_H

#include <cstddef>
#include <string>

namespace TCLAP {
struct StringLike;
}

// The toolkit's text string.
class OxString {
public:
    // Command-line parsing takes a value as the whole word, blanks included,
    // instead of reading it with operator>>.
    typedef TCLAP::StringLike ValueCategory;

    OxString() = default;
    OxString(const char* text);                 // null gives ""
    OxString(const char* text, std::size_t maxLength); // stops at a NUL or maxLength
    OxString(const std::string& text) : myText(text) {}
    explicit OxString(double value);            // decimal text, "%f"
    explicit OxString(int value);
    OxString(const OxString&) = default;
    OxString& operator=(const OxString&) = default;
    OxString& operator=(const char* text);
    OxString& operator=(const std::string& text) { myText = text; return *this; }

    OxString& operator+=(const OxString& other) { myText += other.myText; return *this; }
    OxString& operator+=(const char* text) { if (text) myText += text; return *this; }
    OxString& operator+=(char c) { myText += c; return *this; }

    const char* string() const { return myText.c_str(); }
    const char* c_str() const { return myText.c_str(); }
    int length() const { return int(myText.size()); }
    const std::string& stdString() const { return myText; }

    // Removes n characters from the front or the back (clamped to the length).
    void snipFront(int n);
    void snipBack(int n);

    // Position of the first occurrence of text, or -1 when it does not
    // occur (an empty or null text occurs at 0).
    int find(const char* text) const;
    int find(const OxString& text) const { return find(text.c_str()); }

    bool operator==(const OxString& other) const { return myText == other.myText; }
    bool operator!=(const OxString& other) const { return myText != other.myText; }
    bool operator<(const OxString& other) const { return myText < other.myText; }

private:
    std::string myText;
};

OxString operator+(const OxString& a, const OxString& b);
OxString operator+(const OxString& a, const char* b);
OxString operator+(const char* a, const OxString& b);

#endif
