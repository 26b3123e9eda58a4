// SPDX-License-Identifier: MIT
#include <ts/entityType.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

// The result of parse is discarded; on a bad text parse assigns nothing to *this.
OxEntityType::OxEntityType(const char* text) { parse(text, *this); }

bool OxEntityType::parse(const char* text, OxEntityType& type) {
    if (!text) return false;
    // Upper bound of each field in wire order (kind, domain, country, category, subcategory,
    // specific, extra); only country is 16-bit.
    static const long limits[7] = {255, 255, 65535, 255, 255, 255, 255};
    long values[7];
    const char* p = text;
    for (int i = 0; i < 7; ++i) {
        // Each field must begin with a digit, which rejects the signs and leading spaces that
        // strtol would accept.
        if (*p < '0' || *p > '9') return false;
        char* end = nullptr;
        errno = 0;
        values[i] = std::strtol(p, &end, 10);
        if (errno != 0 || values[i] > limits[i]) return false;
        p = end;
        // Exactly one colon follows each of the first six fields and none follows the seventh.
        if (i < 6 && *p++ != ':') return false;
    }
    // Trailing text fails the parse, and type is assigned only on success; "1:2:225:1:1:3:0"
    // parses, while "1:2:225:1:1:3" does not.
    if (*p != '\0') return false;
    type = OxEntityType(int(values[0]), int(values[1]), int(values[2]), int(values[3]), int(values[4]),
                        int(values[5]), int(values[6]));
    return true;
}

OxString OxEntityType::string() const {
    char text[40];
    std::snprintf(text, sizeof text, "%d:%d:%d:%d:%d:%d:%d", kind(), domain(), country(), category(), subcategory(),
                  specific(), extra());
    return OxString(text);
}
