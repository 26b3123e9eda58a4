// SPDX-License-Identifier: MIT
#ifndef TS_NETFIELDS_H
#define TS_NETFIELDS_H

// Wire field types: plain byte images placed inside a wire buffer at any
// (unaligned) offset. Each read and write asks OxNetworkByteOrdering();
// copying one field into another copies the bytes without conversion.

#include <ts/byteOrder.h>

#include <arpa/inet.h>
#include <cstdint>
#include <cstring>

class OxNetU16 {
public:
    OxNetU16() : myBytes{0, 0} {}
    OxNetU16(uint16_t value) { *this = value; }
    OxNetU16(const OxNetU16&) = default;
    OxNetU16& operator=(const OxNetU16&) = default;
    OxNetU16& operator=(uint16_t value) {
        uint16_t wire = OxNetworkByteOrdering() == 1 ? htons(value) : value;
        std::memcpy(myBytes, &wire, sizeof wire);
        return *this;
    }
    operator uint16_t() const {
        uint16_t wire;
        std::memcpy(&wire, myBytes, sizeof wire);
        return OxNetworkByteOrdering() == 1 ? ntohs(wire) : wire;
    }
private:
    unsigned char myBytes[2];
};

class OxNetU32 {
public:
    OxNetU32() = default;
    OxNetU32(uint32_t value) : myHalves{} { *this = value; }
    OxNetU32(const OxNetU32&) = default;
    OxNetU32& operator=(const OxNetU32&) = default;
    OxNetU32& operator=(uint32_t value) {
        uint32_t wire = OxNetworkByteOrdering() == 1 ? htonl(value) : value;
        std::memcpy(static_cast<void*>(myHalves), &wire, sizeof wire);
        return *this;
    }
    operator uint32_t() const {
        uint32_t wire;
        std::memcpy(&wire, static_cast<const void*>(myHalves), sizeof wire);
        return OxNetworkByteOrdering() == 1 ? ntohl(wire) : wire;
    }
private:
    OxNetU16 myHalves[2];
};

// A 32-bit value of type T (int32_t or float) carried as the bit pattern of
// an OxNetU32.
template <typename T>
class OxNetBits32 {
    static_assert(sizeof(T) == 4, "a 32-bit value");
public:
    OxNetBits32() : myBits() {}
    OxNetBits32(T value) { *this = value; }
    OxNetBits32& operator=(T value) {
        uint32_t pattern;
        std::memcpy(&pattern, &value, sizeof pattern);
        myBits = pattern;
        return *this;
    }
    operator T() const {
        uint32_t pattern = myBits;
        T value;
        std::memcpy(&value, &pattern, sizeof value);
        return value;
    }
private:
    OxNetU32 myBits;
};

using OxNetInt32 = OxNetBits32<int32_t>;
using OxNetFloat32 = OxNetBits32<float>;

// Switch on: the big-endian image of the double (high word first).
// Switch off: low word at +0, high word at +4, both raw.
class OxNetFloat64 {
public:
    OxNetFloat64() : myWords() {}
    OxNetFloat64(double value) { *this = value; }
    OxNetFloat64& operator=(double value) {
        uint64_t pattern;
        std::memcpy(&pattern, &value, sizeof pattern);
        uint32_t high = uint32_t(pattern >> 32), low = uint32_t(pattern);
        bool network = OxNetworkByteOrdering() == 1;
        myWords[0] = network ? high : low;
        myWords[1] = network ? low : high;
        return *this;
    }
    operator double() const {
        bool network = OxNetworkByteOrdering() == 1;
        uint64_t high = uint32_t(myWords[network ? 0 : 1]);
        uint64_t low = uint32_t(myWords[network ? 1 : 0]);
        uint64_t pattern = (high << 32) | low;
        double value;
        std::memcpy(&value, &pattern, sizeof value);
        return value;
    }
private:
    OxNetU32 myWords[2];
};

class OxNet32Vector {
public:
    OxNet32Vector() = default;
    // Element i, four bytes apart; the index is not checked.
    OxNetFloat32& operator[](int i) { return myElements[i]; }
    const OxNetFloat32& operator[](int i) const { return myElements[i]; }
private:
    OxNetFloat32 myElements[3];
};

static_assert(sizeof(OxNetU16) == 2 && alignof(OxNetU16) == 1, "wire field layout");
static_assert(sizeof(OxNetU32) == 4 && alignof(OxNetU32) == 1, "wire field layout");
static_assert(sizeof(OxNetInt32) == 4 && sizeof(OxNetFloat32) == 4, "wire field layout");
static_assert(sizeof(OxNetFloat64) == 8 && alignof(OxNetFloat64) == 1, "wire field layout");
static_assert(sizeof(OxNet32Vector) == 12, "wire field layout");

#endif
