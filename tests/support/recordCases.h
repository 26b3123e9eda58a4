// SPDX-License-Identifier: MIT
#ifndef TESTS_LOOKOUTCONTROL_RECORDCASES_H
#define TESTS_LOOKOUTCONTROL_RECORDCASES_H

// Table helpers for the view-control record tests: received records built
// from bytes, and one accessor pair checked against its wire bytes.

#include <lookoutcontrol/lookoutControlPdu.h>

#include "testSupport.h"

#include <functional>
#include <memory>
#include <string>

// A received record of class Pdu over the given bytes; the length field is
// set to their count, as the connection has checked it.
template <class Pdu>
std::unique_ptr<Pdu> receive(Bytes bytes) {
    bytes[8] = uint8_t(bytes.size() >> 8);
    bytes[9] = uint8_t(bytes.size());
    return std::make_unique<Pdu>(reinterpret_cast<const OxNetViewControlPdu*>(bytes.data()), nullptr, nullptr);
}

// Wire images of the values the accessor table uses.
inline Bytes float32Wire() { return {0x3F, 0xC0, 0x00, 0x00}; }  // 1.5f
inline Bytes vector32Wire() { return Bytes{0x3F, 0xC0, 0, 0} + Bytes{0xC0, 0, 0, 0} + Bytes{0x3E, 0x80, 0, 0}; }
inline Bytes vector64Wire() {
    return Bytes{0x3F, 0xF8, 0, 0, 0, 0, 0, 0} + Bytes{0xC0, 0, 0, 0, 0, 0, 0, 0} + Bytes{0x3F, 0xD0, 0, 0, 0, 0, 0, 0};
}
inline Bytes identifierWire() { return {0x00, 0x01, 0x00, 0x02, 0x03, 0x04}; }  // 1:2:772
inline Bytes markingWire() { return Bytes{'L', 'e', 'a', 'd', ' ', '1'} + zeros(58); }

// One accessor pair of one class: the setter writes wire at offset, the
// getter reads the value back; a record that does not hold the field reads
// neutral and ignores the setter.
struct FieldCase {
    std::string name;
    int offset;
    Bytes wire;
    std::function<std::unique_ptr<OxLookoutControlPdu>()> make;
    std::function<std::unique_ptr<OxLookoutControlPdu>(const Bytes&)> receive;
    std::function<void(OxLookoutControlPdu&)> set;
    std::function<bool(const OxLookoutControlPdu&)> readsValue;
    std::function<bool(const OxLookoutControlPdu&)> readsNeutral;
};

template <class Pdu, class Owner, class Value, class SetArg, class Get>
FieldCase fieldCase(std::string name, int offset, Bytes wire, Value value, Value neutral,
                    void (Owner::*setter)(SetArg), Get (Owner::*getter)() const) {
    auto reads = [getter](const OxLookoutControlPdu& pdu, const Value& expected) {
        return Value((static_cast<const Pdu&>(pdu).*getter)()) == expected;
    };
    return FieldCase{
        name,
        offset,
        wire,
        [] { return std::unique_ptr<OxLookoutControlPdu>(std::make_unique<Pdu>()); },
        [](const Bytes& bytes) { return std::unique_ptr<OxLookoutControlPdu>(::receive<Pdu>(bytes)); },
        [setter, value](OxLookoutControlPdu& pdu) { (static_cast<Pdu&>(pdu).*setter)(value); },
        [reads, value](const OxLookoutControlPdu& pdu) { return reads(pdu, value); },
        [reads, neutral](const OxLookoutControlPdu& pdu) { return reads(pdu, neutral); },
    };
}

#endif
