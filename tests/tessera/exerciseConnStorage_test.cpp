// SPDX-License-Identifier: MIT
// What a connection hands back to the heap is open for the next owner: a
// program with its own operator new[] that gives out a freed array again,
// as it stands, may write all of it. Under the address sanitizer the
// connection keeps its message storage poisoned between messages.
#include <tsDIS/exerciseConn.h>

#include "loopback.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace {

// Arrays of at least Large bytes that this program's operator new[] gave
// out, and those freed since, which it gives out again for the same size.
struct LargeArrays {
    static constexpr std::size_t Large = 4096;
    static constexpr int Slots = 16;
    struct Array {
        void* memory;
        std::size_t size;
    };

    std::mutex mutex;
    Array inUse[Slots] = {};
    Array spare[Slots] = {};

    static Array* find(Array (&arrays)[Slots], void* memory, std::size_t size) {
        for (Array& a : arrays)
            if (memory ? a.memory == memory : (a.memory && a.size == size)) return &a;
        return nullptr;
    }
    static Array* freeSlot(Array (&arrays)[Slots]) {
        for (Array& a : arrays)
            if (!a.memory) return &a;
        return nullptr;
    }
};
LargeArrays theArrays;

}  // namespace

void* operator new[](std::size_t size) {
    std::lock_guard<std::mutex> lock(theArrays.mutex);
    void* memory = nullptr;
    if (LargeArrays::Array* reused = size >= LargeArrays::Large ? LargeArrays::find(theArrays.spare, nullptr, size)
                                                                : nullptr) {
        memory = reused->memory;
        *reused = {};
    } else {
        memory = std::malloc(size ? size : 1);
        if (!memory) throw std::bad_alloc();
    }
    if (size >= LargeArrays::Large)
        if (LargeArrays::Array* slot = LargeArrays::freeSlot(theArrays.inUse)) *slot = {memory, size};
    return memory;
}

void operator delete[](void* memory) noexcept {
    if (!memory) return;
    std::lock_guard<std::mutex> lock(theArrays.mutex);
    if (LargeArrays::Array* given = LargeArrays::find(theArrays.inUse, memory, 0)) {
        if (LargeArrays::Array* slot = LargeArrays::freeSlot(theArrays.spare)) {
            *slot = *given;
            *given = {};
            return;
        }
        *given = {};
    }
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept { operator delete[](memory); }

namespace {

// The bytes no one may touch in the region, or null.
const void* poisonedPart(const void* memory, std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    return __asan_region_is_poisoned(const_cast<void*>(memory), size);
#else
    (void)memory;
    (void)size;
    return nullptr;
#endif
}

void ignore(OxBaseMsg*, void*) {}

TEST(ExerciseConnStorage, WhatAConnectionFreesIsOpenToTheNextOwner) {
#if defined(LOOKOUT_PLAIN_HEAP)
    GTEST_SKIP() << "this build gives each message bytes of its own";
#endif
    {
        OxExerciseConn connection(0, 1, 1, 1, nullptr, false, false, false);
        connection.messageFactory()->addCreator(202, RawPdu::createInHolder);
        connection.addMessageCallback(202, ignore, nullptr);
        const Bytes pdu = pduImage(40);
        ASSERT_TRUE(connection.processDatagram(pdu.data(), int(pdu.size())));
    }
    std::vector<LargeArrays::Array> freed;
    {
        std::lock_guard<std::mutex> lock(theArrays.mutex);
        for (const LargeArrays::Array& a : theArrays.spare)
            if (a.memory) freed.push_back(a);
    }
    ASSERT_FALSE(freed.empty()) << "the connection freed no storage of its own";
    for (const LargeArrays::Array& a : freed) {
        auto* memory = new unsigned char[a.size];
        EXPECT_EQ(static_cast<void*>(memory), a.memory) << "this program's operator new[] gives it out again";
        EXPECT_EQ(poisonedPart(memory, a.size), nullptr) << a.size << " bytes";
        std::memset(memory, 0xA5, a.size);
        delete[] memory;
    }
}

}  // namespace
