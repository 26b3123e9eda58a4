// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxAttributePdu.h>

#include "draw/gfxTextFields.h"

#include <ts/dump.h>

#include <cstdio>
#include <string>

namespace {
// The longest name word setFromString reads, matching its %255s; the buffer adds one byte for the
// terminator.
constexpr int maxWordLength = 255;
}  // namespace

// A non-null holder follows the same path; initNewRecord receives it together with the length,
// version and OxGfxAttribute type.
OxGfxAttributePduBase::OxGfxAttributePduBase(int version, OxBufferPlaceHolder* holder) {
    initNewRecord(RecordLength, version, OxGfxAttribute, holder);
}

// The name is stored as trailing text, placed by the NameLength and NameOffset fields.
void OxGfxAttributePduBase::setName(OxString name) { setTrailingText(name, NameLength, NameOffset); }

OxString OxGfxAttributePduBase::name() const { return trailingText(NameLength, NameOffset); }

OxNetU32 OxGfxAttributePduBase::attributeGroupId() const { return get(AttributeGroupId, OxNetU32()); }

void OxGfxAttributePduBase::setAttributeGroupId(OxNetU32 id) { set(AttributeGroupId, id); }

bool OxGfxAttributePduBase::hasRange() const { return drawFlag(OxGfxFlagRange); }

double OxGfxAttributePduBase::rangeMin() const { return get(RangeMin, 0.0); }

double OxGfxAttributePduBase::rangeMax() const { return get(RangeMax, 0.0); }

// Both bounds are always written before the flag is raised. printData shows the bounds only when
// the flag is set, but rangeMin and rangeMax read them either way.
void OxGfxAttributePduBase::setRange(double min, double max) {
    set(RangeMin, min);
    set(RangeMax, max);
    setDrawFlag(OxGfxFlagRange, true);
}

void OxGfxAttributePduBase::printData() const {
    OxGfxAttachablePdu::printData();
    OxDumpInteger("Attribute group:", uint32_t(attributeGroupId()));
    if (hasRange()) {
        OxDumpString("Range:", "");
        OxDumpFloat(" Min:", rangeMin());
        OxDumpFloat(" Max:", rangeMax());
    }
    OxDumpString("Name:", name().c_str());
}

// After the attachment text come the group, a name flag, the name or a 0 placeholder, the range
// flag, min and max. The placeholder keeps the field count the same: group 7 with no name and no
// range gives "... 7 0 0 0 0.000000 0.000000".
const char* OxGfxAttributePduBase::string() const {
    // The attachment text lives in the buffer this text is written into.
    const std::string attachment = OxGfxAttachablePdu::string();
    const OxString text = name();
    const uint32_t group = attributeGroupId();
    const int range = hasRange() ? 1 : 0;
    if (text.length() > 0)
        return formatText("%s %u 1 %s %d %f %f", attachment.c_str(), group, text.c_str(), range, rangeMin(),
                          rangeMax());
    return formatText("%s %u 0 0 %d %f %f", attachment.c_str(), group, range, rangeMin(), rangeMax());
}

void OxGfxAttributePduBase::setFromString(const char* text) {
    OxGfxAttachablePdu::setFromString(text);
    // Skips the attachment's TextFields blanks to reach the group.
    const char* values = OxGfxAfterBlanks(text, TextFields);
    unsigned int group = 0;
    int nameFlag = 0, rangeFlag = 0;
    char word[maxWordLength + 1] = {};
    double min = 0.0, max = 0.0;
    std::sscanf(values, "%u %d %255s %d %lf %lf", &group, &nameFlag, word, &rangeFlag, &min, &max);
    // The name and the range are applied only when their flags are set. A text without a range
    // leaves the record's range flag as it was.
    if (nameFlag != 0) setName(OxString(word));
    setAttributeGroupId(OxNetU32(group));
    if (rangeFlag != 0) setRange(min, max);
}
