// SPDX-License-Identifier: MIT
#ifndef TESTS_SUPPORT_ATTRIBUTEIMAGES_H
#define TESTS_SUPPORT_ATTRIBUTEIMAGES_H

// Wire images of current-layout attribute and attribute-update records, as
// the attribute panel objects build them; tests patch further fields at
// their literal offsets.

#include "gfxTestSupport.h"

#include <cstring>
#include <string>

// Attribute record: type at 44, object at 40, attribute group at 168, the
// name's length at 172 and the name from 176.
inline Bytes attributeImage(uint32_t type, uint32_t object, uint32_t group, const std::string& name) {
    Bytes bytes = newRecordImage(176 + int(name.size()), 2570);
    putMarker(bytes);
    putU32(bytes, 40, object);
    putU32(bytes, 44, type);
    putU32(bytes, 168, group);
    putU32(bytes, 172, uint32_t(name.size()));
    std::memcpy(bytes.data() + 176, name.data(), name.size());
    return bytes;
}

// A value-bar template's range: minimum at 152, maximum at 160, and the
// range flag 0x01 in drawFlags at 38.
inline void putRange(Bytes& bytes, double min, double max) {
    bytes[38] |= 0x01;
    putF64(bytes, 152, min);
    putF64(bytes, 160, max);
}

// Update record: x at 48, y at 56, group at 64, the text's length at 68 and
// the text from 72.
inline Bytes updateImage(uint32_t type, uint32_t attribute, uint32_t group, double x, double y,
                         const std::string& text) {
    Bytes bytes = newRecordImage(72 + int(text.size()), 2580);
    putMarker(bytes);
    putU32(bytes, 40, attribute);
    putU32(bytes, 44, type);
    putF64(bytes, 48, x);
    putF64(bytes, 56, y);
    putU32(bytes, 64, group);
    putU32(bytes, 68, uint32_t(text.size()));
    std::memcpy(bytes.data() + 72, text.data(), text.size());
    return bytes;
}

#endif
