// SPDX-License-Identifier: MIT
#ifndef TS_ENUMSTRING_H
#define TS_ENUMSTRING_H

// One named value of an enumeration.
struct OxEnumName {
    long value;
    const char* name;
};

// The name of value in the table, or "UnknownEnum": never null.
const char* OxEnumText(const OxEnumName* table, int count, long value);

template <int N>
const char* OxEnumText(const OxEnumName (&table)[N], long value) {
    return OxEnumText(table, N, value);
}

#endif
