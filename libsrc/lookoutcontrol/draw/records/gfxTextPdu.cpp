// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxTextPdu.h>

#include "draw/gfxTextFields.h"

#include <ts/dump.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {
constexpr unsigned char theDefaultRelativeLocation = 50;
}

OxGfxTextPduBase::OxGfxTextPduBase(int version, OxBufferPlaceHolder* holder) {
    initNewRecord(RecordLength, version, OxGfxText, holder);
    if (holder) return;
    setRelativeLocation(theDefaultRelativeLocation, 0);
    setRelativeLocation(theDefaultRelativeLocation, 1);  // the same byte in version 0
}

void OxGfxTextPduBase::setText(OxString text) { setTrailingText(text, TextLength, TextOffset); }

OxString OxGfxTextPduBase::text() const { return trailingText(TextLength, TextOffset); }

void OxGfxTextPduBase::printData() const {
    OxGfxAttachablePdu::printData();
    OxDumpString("Text:", text().c_str());
}

const char* OxGfxTextPduBase::string() const {
    // The base writes into the same buffer: copy its text out first.
    const std::string attachment = OxGfxAttachablePdu::string();
    return formatText("%s %s", attachment.c_str(), text().c_str());
}

void OxGfxTextPduBase::setFromString(const char* text) {
    const char* line = text ? text : "";
    OxGfxAttachablePdu::setFromString(line);
    // Among the words after the attachment's fields only: a line that stops
    // before them supplies no text.
    const char* own = OxGfxAfterBlanks(line, TextFields);
    const char* lastBlank = std::strrchr(own, ' ');
    char word[256] = {};
    std::sscanf(lastBlank ? lastBlank + 1 : own, "%255s", word);
    setText(OxString(word));
}
