#ifndef TESTS_LOOKOUTCONTROL_GFXTESTSUPPORT_H
#define TESTS_LOOKOUTCONTROL_GFXTESTSUPPORT_H

// Helpers for the draw-control tests: expected wire images and records
// built around given bytes.

#include "testSupport.h"

#include <tsDIS/pdu.h>

#include <cstdint>

// The bytes a new record of this length and command starts with: the DIS
// header (version 6, exercise 1, kind 202, the length) and the command at 26.
inline Bytes newRecordImage(int length, int command) {
    Bytes bytes(std::size_t(length), 0);
    bytes[0] = 6;
    bytes[1] = 1;
    bytes[2] = 202;
    bytes[8] = uint8_t(length >> 8);
    bytes[9] = uint8_t(length);
    bytes[26] = uint8_t(command >> 8);
    bytes[27] = uint8_t(command);
    return bytes;
}

inline void putU32(Bytes& bytes, std::size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + std::size_t(i)] = uint8_t(value >> (24 - 8 * i));
}

inline void putU16(Bytes& bytes, std::size_t offset, uint16_t value) {
    bytes[offset] = uint8_t(value >> 8);
    bytes[offset + 1] = uint8_t(value);
}

// The current layout's marker and version 1.
inline void putMarker(Bytes& bytes) {
    putU32(bytes, 32, 0x600DF00D);
    putU16(bytes, 36, 1);
}

// Keeps the header's length field equal to the byte count.
inline void fixLength(Bytes& bytes) { putU16(bytes, 8, uint16_t(bytes.size())); }

inline const OxNetViewControlPdu* received(const Bytes& bytes) {
    return reinterpret_cast<const OxNetViewControlPdu*>(bytes.data());
}

#endif
