// SPDX-License-Identifier: MIT
#ifndef TESTS_SUPPORT_TESTSUPPORT_H
#define TESTS_SUPPORT_TESTSUPPORT_H

// Small helpers shared by the tests: wire bytes, byte-order and output guards.

#include <ts/baseMsg.h>
#include <ts/byteOrder.h>
#include <ts/dump.h>
#include <ts/notify.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline Bytes bytesOf(const OxBaseMsg& message) {
    return Bytes(message.packet(), message.packet() + message.length());
}

inline Bytes slice(const Bytes& bytes, std::size_t offset, std::size_t count) {
    return Bytes(bytes.begin() + long(offset), bytes.begin() + long(offset + count));
}

// The class of the object behind a pointer or reference, as typeid gives it;
// through a reference, so that typeid's operand is a plain name.
template <class T>
const std::type_info& classOf(const T& object) {
    return typeid(object);
}

// Assigns an object to itself, written so that no compiler mistakes the
// test's intent for a slip.
template <class T>
void assignToItself(T& object) {
    T& same = object;
    object = same;
}

inline Bytes zeros(std::size_t count) { return Bytes(count, 0); }

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// "01 02 0a" for readable failure messages.
inline std::string hex(const Bytes& bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char pair[4];
        std::snprintf(pair, sizeof pair, i ? " %02x" : "%02x", unsigned(bytes[i]));
        text += pair;
    }
    return text;
}

// Sets the network-byte-ordering switch for a scope.
class ByteOrderScope {
public:
    explicit ByteOrderScope(int ordering) : mySaved(OxNetworkByteOrdering()) { OxSetNetworkByteOrdering(ordering); }
    ~ByteOrderScope() { OxSetNetworkByteOrdering(mySaved); }
private:
    int mySaved;
};

// Captures OxInfo and OxWarn text and the dump lines for a scope.
class OutputCapture {
public:
    OutputCapture() {
        OxInfo->setCapture(&info);
        OxWarn->setCapture(&warn);
        OxSetDumpRecorder(&dumps);
    }
    ~OutputCapture() {
        OxInfo->setCapture(nullptr);
        OxWarn->setCapture(nullptr);
        OxSetDumpRecorder(nullptr);
    }
    std::string info;
    std::string warn;
    std::vector<OxDumpRecord> dumps;
};

#endif
