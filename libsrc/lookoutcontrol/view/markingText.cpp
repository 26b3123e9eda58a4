// SPDX-License-Identifier: MIT
#include <lookoutcontrol/view/markingText.h>

#include <lookoutcontrol/lookoutControlPdu.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

OxNetMarkingText& OxNetMarkingText::operator=(const OxString& text) {
    std::memset(myText, 0, sizeof myText);
    std::memcpy(myText, text.c_str(), std::size_t(std::min(text.length(), Width)));
    return *this;
}

namespace {
// Appends to a text that is cut at size - 1 characters.
class BoundedText {
public:
    BoundedText(char* buffer, int size) : myBuffer(buffer), mySize(size) { myBuffer[0] = '\0'; }
    void append(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        int room = mySize - myUsed;
        if (room <= 1) return;
        va_list args;
        va_start(args, format);
        int written = std::vsnprintf(myBuffer + myUsed, std::size_t(room), format, args);
        va_end(args);
        if (written > 0) myUsed += std::min(written, room - 1);
        myBuffer[myUsed] = '\0';
    }
private:
    char* myBuffer;
    int mySize;
    int myUsed = 0;
};

bool holdsBlank(const OxTextFormField& field) { return field.text() && std::strchr(field.text(), ' '); }
}

const char* OxWriteMarkingTextForm(char* buffer, int size, std::initializer_list<OxTextFormField> fields) {
    if (!buffer || size <= 0) return "";
    char separator = std::any_of(fields.begin(), fields.end(), holdsBlank) ? ',' : ' ';
    BoundedText text(buffer, size);
    bool first = true;
    for (const OxTextFormField& field : fields) {
        if (!first) text.append("%c", separator);
        if (field.text()) text.append("%s", field.text());
        else text.append("%f", field.number());
        first = false;
    }
    return buffer;
}

OxMarkingTextReader::OxMarkingTextReader(const char* text, int identifiers, int markings)
    : myText(text ? text : "") {
    identifiers = std::clamp(identifiers, 0, MaxCount);
    markings = std::clamp(markings, 0, MaxCount);
    myCommaForm = myText.find(',') != std::string::npos;
    if (myCommaForm) {
        if (readCommaForm(identifiers)) takeCandidates(',', markings);
    } else {
        readBlankForm(identifiers);
        takeCandidates(' ', markings);
    }
}

const OxEntityIdentifier& OxMarkingTextReader::identifier(int i) const {
    return i >= 0 && i < MaxCount ? myIdentifiers[i] : OxEntityIdentifier::nullId();
}

const OxString& OxMarkingTextReader::marking(int i) const {
    static const OxString none;
    return i >= 0 && i < MaxCount ? myMarkings[i] : none;
}

// The identifiers lie before the first comma and between the first and the
// second; the numbers follow the last identifier's comma. Without the second
// comma of a two-identifier text, the rest is the second identifier and the
// text holds neither numbers nor marking texts (false).
bool OxMarkingTextReader::readCommaForm(int identifiers) {
    std::size_t start = 0;
    for (int i = 0; i < identifiers; ++i) {
        std::size_t comma = myText.find(',', start);
        if (comma == std::string::npos) {
            myIdentifiers[i] = OxEntityIdentifier(myText.c_str() + start);
            myNumbers = nullptr;
            return false;
        }
        myIdentifiers[i] = OxEntityIdentifier(myText.substr(start, comma - start).c_str());
        start = comma + 1;
    }
    myNumbers = myText.c_str() + start;
    return true;
}

// The identifiers are the leading white-space separated tokens, as "%s"
// reads them; a missing token ends the scan, so no numbers follow.
void OxMarkingTextReader::readBlankForm(int identifiers) {
    const char* position = myText.c_str();
    for (int i = 0; i < identifiers; ++i) {
        while (std::isspace((unsigned char)*position)) ++position;
        if (!*position) {
            myNumbers = nullptr;
            return;
        }
        const char* token = position;
        while (*position && !std::isspace((unsigned char)*position)) ++position;
        myIdentifiers[i] = OxEntityIdentifier(std::string(token, position).c_str());
    }
    myNumbers = position;
}

// The last marking text is the text after the last separator, the one
// before it lies between the last two; a missing separator means no
// candidate.
void OxMarkingTextReader::takeCandidates(char separator, int markings) {
    std::size_t end = myText.size();
    for (int k = markings - 1; k >= 0; --k) {
        std::size_t cut = end == 0 ? std::string::npos : myText.rfind(separator, end - 1);
        if (cut == std::string::npos) return;
        std::string candidate = myText.substr(cut + 1, end - cut - 1);
        if (!OxLookoutControlPdu::isNumber(candidate.c_str())) myMarkings[k] = candidate;
        end = cut;
    }
}

namespace {
int scanOne(const char* text, double& target, int& consumed) { return std::sscanf(text, "%lf%n", &target, &consumed); }
int scanOne(const char* text, float& target, int& consumed) { return std::sscanf(text, "%f%n", &target, &consumed); }
}

// Numbers follow one another as the record's scan format reads them: in the
// comma form each after exactly one comma, in the blank form after any
// white space.
template <typename T>
bool OxMarkingTextReader::scanNumber(const char*& position, T& target, bool first) const {
    if (myCommaForm && !first) {
        if (*position != ',') return false;
        ++position;
    }
    int consumed = 0;
    if (scanOne(position, target, consumed) != 1 || consumed <= 0) return false;
    position += consumed;
    return true;
}

template bool OxMarkingTextReader::scanNumber(const char*&, double&, bool) const;
template bool OxMarkingTextReader::scanNumber(const char*&, float&, bool) const;
