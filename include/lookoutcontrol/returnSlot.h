#ifndef LOOKOUTCONTROL_RETURNSLOT_H
#define LOOKOUTCONTROL_RETURNSLOT_H

#include <new>
#include <optional>
#include <type_traits>
#include <utility>

// Where an accessor keeps the value that it returns by reference. Every
// such accessor writes the slot before it returns it, so a message is made
// without building its slots: one is made for every received datagram. A
// copy carries what the slot holds.
template <class T, bool = std::is_trivially_copyable<T>::value && std::is_trivially_destructible<T>::value>
class OxReturnSlot {
public:
    OxReturnSlot() {}
    OxReturnSlot(const OxReturnSlot&) = default;
    OxReturnSlot& operator=(const OxReturnSlot&) = default;

    // Keeps value; the reference stays valid until the next keep.
    const T& keep(const T& value) { return *::new (static_cast<void*>(&myValue)) T(value); }

private:
    union {
        T myValue;
    };
};

// A value with a destructor (a text) or a copy of its own (an identifier,
// whose copy leaves its text behind) is built by its first keep.
template <class T>
class OxReturnSlot<T, false> {
public:
    const T& keep(T value) {
        if (myValue) *myValue = std::move(value);
        else myValue.emplace(std::move(value));
        return *myValue;
    }

private:
    std::optional<T> myValue;
};

#endif
