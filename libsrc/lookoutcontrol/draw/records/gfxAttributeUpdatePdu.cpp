// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxAttributeUpdatePdu.h>

#include <ts/dump.h>

#include <cstdio>

namespace {
// Longest name word setFromString reads for a text update. The buffer adds one byte for the
// terminator, and the %255s width in the scan must stay equal to this value.
constexpr int maxWordLength = 255;
}

// The record is laid out at RecordLength in the given version under the OxGfxAttributeUpdate
// family, with holder passed straight to initNewRecord.
OxGfxAttributeUpdatePduBase::OxGfxAttributeUpdatePduBase(int version, OxBufferPlaceHolder* holder) {
    initNewRecord(RecordLength, version, OxGfxAttributeUpdate, holder);
}

void OxGfxAttributeUpdatePduBase::setText(OxString text) { setTrailingText(text, TextLength, TextOffset); }

OxString OxGfxAttributeUpdatePduBase::text() const { return trailingText(TextLength, TextOffset); }

OxNetU32 OxGfxAttributeUpdatePduBase::groupId() const { return get(GroupId, OxNetU32()); }

void OxGfxAttributeUpdatePduBase::setGroupId(OxNetU32 id) { set(GroupId, id); }

double OxGfxAttributeUpdatePduBase::valueX() const { return get(ValueX, 0.0); }

double OxGfxAttributeUpdatePduBase::valueY() const { return get(ValueY, 0.0); }

void OxGfxAttributeUpdatePduBase::setValueX(double x) { set(ValueX, x); }

void OxGfxAttributeUpdatePduBase::setValueY(double y) { set(ValueY, y); }

// Only the type that carries values dumps them: ValueSet shows X and Y, ValueSetText shows the
// text, and any other type shows just the group id after the base fields.
void OxGfxAttributeUpdatePduBase::printData() const {
    OxLookoutDrawControlPdu::printData();
    OxDumpInteger("GroupId:", uint32_t(groupId()));
    const int code = hostType();
    if (code == OxGfxAttributeValueSet) {
        OxDumpFloat("ValueX:", valueX());
        OxDumpFloat("ValueY:", valueY());
    } else if (code == OxGfxAttributeValueSetText) {
        OxDumpString("Text:", text().c_str());
    }
}

// Each form starts with object id and type, for example "7 <type> 1.500000 2.000000" for a
// ValueSet with x 1.5 and y 2. Any other type returns textBuffer() as it stands, with nothing
// formatted into it.
const char* OxGfxAttributeUpdatePduBase::string() const {
    switch (hostType()) {
    case OxGfxAttributeValueSet:
        return formatText("%u %d %f %f", hostObjectId(), hostType(), valueX(), valueY());
    case OxGfxAttributeValueReset:
        return formatText("%u %d", hostObjectId(), hostType());
    case OxGfxAttributeValueSetText:
        return formatText("%u %d %s", hostObjectId(), hostType(), text().c_str());
    default:
        return textBuffer();
    }
}

// Null text counts as empty, giving object 0 and type 0. The line is scanned once for object and
// type, then again from its start for the type's extra fields. Fields the line lacks leave x and y
// at 0 or the text empty, and the group id is never read from text.
void OxGfxAttributeUpdatePduBase::setFromString(const char* text) {
    const char* line = text ? text : "";
    unsigned int object = 0;
    int type = 0;
    std::sscanf(line, "%u %d", &object, &type);
    setObjectId(OxNetU32(object));
    setType(OxNetU32(uint32_t(type)));
    // The branch follows the type as stored by setType, not the raw scanned int.
    const int code = hostType();
    if (code == OxGfxAttributeValueSet) {
        double x = 0.0, y = 0.0;
        std::sscanf(line, "%u %d %lf %lf", &object, &type, &x, &y);
        setValueX(x);
        setValueY(y);
    } else if (code == OxGfxAttributeValueSetText) {
        char word[maxWordLength + 1] = {};
        std::sscanf(line, "%u %d %255s", &object, &type, word);
        setText(OxString(word));
    }
}
