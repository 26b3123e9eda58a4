// SPDX-License-Identifier: MIT
#include <ts/enumString.h>

// A linear search returns the first entry with this value and a non-null name; a null table, a
// count of zero or less, or no match gives "UnknownEnum".
const char* OxEnumText(const OxEnumName* table, int count, long value) {
    for (int i = 0; table && i < count; ++i)
        if (table[i].value == value && table[i].name) return table[i].name;
    return "UnknownEnum";
}
