// SPDX-License-Identifier: MIT
#ifndef TESTS_LOOKOUTCONTROL_GFXTESTSUPPORT_H
#define TESTS_LOOKOUTCONTROL_GFXTESTSUPPORT_H

// Helpers for the draw-control tests: expected wire images and records
// built around given bytes.

#include "testSupport.h"

#include <tsDIS/pdu.h>

#include <cstdint>
#include <cstring>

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

// Multi-byte values as the wire holds them: big-endian with the toolkit's
// network byte ordering on (network = true), little-endian host order off.
inline void putU32(Bytes& bytes, std::size_t offset, uint32_t value, bool network = true) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + std::size_t(i)] = uint8_t(value >> (network ? 24 - 8 * i : 8 * i));
}

inline void putU16(Bytes& bytes, std::size_t offset, uint16_t value, bool network = true) {
    bytes[offset + (network ? 0 : 1)] = uint8_t(value >> 8);
    bytes[offset + (network ? 1 : 0)] = uint8_t(value);
}

inline uint64_t bitsOf(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline uint32_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A float as the wire holds it.
inline void putF32(Bytes& bytes, std::size_t offset, float value, bool network = true) {
    putU32(bytes, offset, bitsOf(value), network);
}

inline void putVector32(Bytes& bytes, std::size_t offset, float x, float y, float z, bool network = true) {
    putF32(bytes, offset, x, network);
    putF32(bytes, offset + 4, y, network);
    putF32(bytes, offset + 8, z, network);
}

// A double: high word first in network order; host order is the
// little-endian image.
inline void putF64(Bytes& bytes, std::size_t offset, double value, bool network = true) {
    const uint64_t bits = bitsOf(value);
    for (int i = 0; i < 8; ++i)
        bytes[offset + std::size_t(i)] = uint8_t(bits >> (network ? 56 - 8 * i : 8 * i));
}

inline void putVector64(Bytes& bytes, std::size_t offset, double x, double y, double z, bool network = true) {
    putF64(bytes, offset, x, network);
    putF64(bytes, offset + 8, y, network);
    putF64(bytes, offset + 16, z, network);
}

inline void putEntity(Bytes& bytes, std::size_t offset, uint16_t site, uint16_t host, uint16_t entity,
                      bool network = true) {
    putU16(bytes, offset, site, network);
    putU16(bytes, offset + 2, host, network);
    putU16(bytes, offset + 4, entity, network);
}

// The current layout's marker and version 1.
inline void putMarker(Bytes& bytes) {
    putU32(bytes, 32, 0x600DF00D);
    putU16(bytes, 36, 1);
}

// The image of a new record of the layout before its class writes any
// default: header, command and, for version 1, the marker.
inline Bytes newLayoutImage(int length, int command, int version, bool network = true) {
    Bytes bytes = newRecordImage(length, command);
    putU16(bytes, 8, uint16_t(length), network);
    putU16(bytes, 26, uint16_t(command), network);
    if (version == 1) {
        putU32(bytes, 32, 0x600DF00D, network);
        putU16(bytes, 36, 1, network);
    }
    return bytes;
}

// Keeps the header's length field equal to the byte count.
inline void fixLength(Bytes& bytes, bool network = true) { putU16(bytes, 8, uint16_t(bytes.size()), network); }

inline const OxNetViewControlPdu* received(const Bytes& bytes) {
    return reinterpret_cast<const OxNetViewControlPdu*>(bytes.data());
}

#endif
