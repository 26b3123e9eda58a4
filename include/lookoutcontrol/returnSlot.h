#ifndef LOOKOUTCONTROL_RETURNSLOT_H
#define LOOKOUTCONTROL_RETURNSLOT_H

#include <new>
#include <optional>
#include <type_traits>
#include <utility>

// Where an accessor keeps the value that it returns by reference. Every
// such accessor writes the slot before it returns it, so nothing reads a
// slot that was not written: a message is made without building its slots
// (one is made for every received datagram), and a copy does not carry
// them over.
template <class T, bool = std::is_trivially_destructible<T>::value>
class OxReturnSlot {
public:
    OxReturnSlot() {}
    OxReturnSlot(const OxReturnSlot&) {}
    OxReturnSlot& operator=(const OxReturnSlot&) { return *this; }

    // Keeps value; the reference stays valid until the next keep.
    const T& keep(const T& value) { return *::new (static_cast<void*>(&myValue)) T(value); }

private:
    union {
        T myValue;
    };
};

// A value with a destructor (a text) is built by its first keep.
template <class T>
class OxReturnSlot<T, false> {
public:
    OxReturnSlot() = default;
    OxReturnSlot(const OxReturnSlot&) {}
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
