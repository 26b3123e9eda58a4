// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_RETURNSLOT_H
#define LOOKOUTCONTROL_RETURNSLOT_H

#include <new>
#include <optional>
#include <type_traits>
#include <utility>

// Where an accessor keeps the value that it returns by reference. Every
// such accessor writes the slot before it returns it, so a message is made
// without building its slots: one is made for every received datagram. A
// copy carries what the slot holds. What a keep returned, and a text's
// characters, stay as they are until the next keep: an assignment of the
// message (from itself, or from one whose slot was never written) leaves
// the slot alone, and so does a move, which copies.
template <class T, bool = std::is_trivially_copyable<T>::value && std::is_trivially_destructible<T>::value>
class OxReturnSlot {
public:
    OxReturnSlot() {}
    OxReturnSlot(const OxReturnSlot&) = default;
    OxReturnSlot& operator=(const OxReturnSlot&) { return *this; }

    // Keeps value; the reference stays valid until the next keep.
    const T& keep(const T& value) { return *::new (static_cast<void*>(&myValue)) T(value); }

private:
    union {
        T myValue;
    };
};

// A value with a destructor (a text) or a copy of its own (an identifier,
// whose copy leaves its text behind) is built by its first keep and lives
// as long as the slot.
template <class T>
class OxReturnSlot<T, false> {
public:
    OxReturnSlot() = default;
    OxReturnSlot(const OxReturnSlot&) = default;
    OxReturnSlot& operator=(const OxReturnSlot&) { return *this; }

    const T& keep(T value) {
        if (myValue) *myValue = std::move(value);
        else myValue.emplace(std::move(value));
        return *myValue;
    }

private:
    std::optional<T> myValue;
};

#endif
