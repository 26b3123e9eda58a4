// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_MARKINGTEXT_H
#define LOOKOUTCONTROL_MARKINGTEXT_H

// The marking-text field and the text form shared by every view-control
// message whose record ends with marking texts (tether, mimic, compass,
// orbit, track, tether-track, mimic-track).
//
// Text form: the record's identifiers, numbers and marking texts joined by
// blanks, or by commas when an identifier or marking text holds a blank.
// A text is read in the comma form when it holds any comma. The identifiers
// lead the text; each marking text is the token in its place counted from
// the end, taken only when it is not a number.

#include <ts/entityIdentifier.h>
#include <ts/string.h>

#include <initializer_list>
#include <string>

// A marking text in a record: 64 characters, NUL-padded; a text of 64
// characters or more keeps its first 64 and has no terminator.
class OxNetMarkingText {
public:
    static constexpr int Width = 64;
    OxNetMarkingText& operator=(const OxString& text);
    operator OxString() const { return OxString(myText, Width); }
private:
    char myText[Width];
};
static_assert(sizeof(OxNetMarkingText) == OxNetMarkingText::Width, "wire field layout");

// One field of a text form: an identifier or marking text, or a number
// (written in fixed notation with six decimals).
class OxTextFormField {
public:
    OxTextFormField(const char* text) : myText(text ? text : ""), myNumber(0.0) {}
    OxTextFormField(double number) : myText(nullptr), myNumber(number) {}
    const char* text() const { return myText; }
    double number() const { return myNumber; }
private:
    const char* myText;
    double myNumber;
};

// Writes the fields into buffer (size bytes with the terminator; the text is
// cut there) and returns it.
const char* OxWriteMarkingTextForm(char* buffer, int size, std::initializer_list<OxTextFormField> fields);

// Reads a text form with the given number of leading identifiers and
// trailing marking texts (one or two each). A null text reads as "".
class OxMarkingTextReader {
public:
    OxMarkingTextReader(const char* text, int identifiers, int markings);
    // The scan position points into the reader's own copy of the text.
    OxMarkingTextReader(const OxMarkingTextReader&) = delete;
    OxMarkingTextReader& operator=(const OxMarkingTextReader&) = delete;

    // Identifier i from the front; the null identifier when the text has none.
    const OxEntityIdentifier& identifier(int i) const;
    // Marking text i in form order; "" when its candidate is missing or is a
    // number.
    const OxString& marking(int i) const;

    // Scans the numbers that follow the identifiers into the targets, in
    // order; each target reads as its own type (float or double). A number
    // that the text does not supply is 0.
    template <typename... T>
    void readNumbers(T&... targets) const {
        ((targets = 0), ...);
        const char* position = myNumbers;
        bool more = position != nullptr;
        int index = 0;
        ((more = more && scanNumber(position, targets, index++ == 0)), ...);
    }

private:
    static constexpr int MaxCount = 2;
    bool readCommaForm(int identifiers);
    void readBlankForm(int identifiers);
    void takeCandidates(char separator, int markings);
    // Defined for float and double targets.
    template <typename T>
    bool scanNumber(const char*& position, T& target, bool first) const;

    std::string myText;
    bool myCommaForm = false;
    const char* myNumbers = nullptr;  // inside myText, or null: no numbers
    OxEntityIdentifier myIdentifiers[MaxCount];
    OxString myMarkings[MaxCount];
};

#endif
