// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxLayerPdu.h>

#include <ts/dump.h>

#include <cstdio>

namespace {
// Longest name word read from text. The buffer is one byte larger for the terminator and must
// match the %255s width.
constexpr int maxWordLength = 255;
}

OxGfxLayerPduBase::OxGfxLayerPduBase(int version, OxBufferPlaceHolder* holder) {
    initNewRecord(RecordLength, version, OxGfxLayer, holder);
}

// The name is stored as trailing text, with its length kept at NameLengthOffset.
void OxGfxLayerPduBase::setName(OxString name) { setTrailingText(name, NameLengthOffset, NameOffset); }

OxString OxGfxLayerPduBase::name() const { return trailingText(NameLengthOffset, NameOffset); }

void OxGfxLayerPduBase::printData() const {
    OxLookoutDrawControlPdu::printData();
    OxDumpString("Name:", name().c_str());
}

const char* OxGfxLayerPduBase::string() const { return formatText("%u %s", hostObjectId(), name().c_str()); }

// Reads the object id and one blank-free word as the name, so "3 my layer" names the layer "my". A
// line without a name sets an empty one, and null text gives object 0 and an empty name.
void OxGfxLayerPduBase::setFromString(const char* text) {
    unsigned int object = 0;
    char word[maxWordLength + 1] = {};
    std::sscanf(text ? text : "", "%u %255s", &object, word);
    setObjectId(OxNetU32(object));
    setName(OxString(word));
}
