// SPDX-License-Identifier: MIT
#ifndef TSHLA_VALUETEXT_H
#define TSHLA_VALUETEXT_H

#include <tsHLA/fomModel.h>

#include <cstddef>
#include <string>

// The text of an attribute or parameter value decoded by its FOM datatype
// (HLA encodings: basic types in their byte order, simple and enumerated
// types, fixed and variable arrays, fixed and variant records, each element
// on its octet boundary). A value of an unknown type, or whose bytes do not
// fit its type (too few, or more than it takes), is shown as hex:
// "0x0102... (n bytes)". Never reads past the bytes given; an array element
// that takes no bytes ends its array, so the work stays bounded by the bytes.
std::string OxHlaValueText(const OxFomModel& model, const std::string& datatype, const unsigned char* bytes,
                           std::size_t count);

// "0x" and two lower-case hex digits per byte, then " (n bytes)".
std::string OxHlaHexText(const unsigned char* bytes, std::size_t count);

// The text with control and non-ASCII bytes written as \xNN, so that a
// received name cannot drive a terminal.
std::string OxHlaPrintable(const std::string& text);

#endif
