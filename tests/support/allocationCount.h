// SPDX-License-Identifier: MIT
// Counts every heap allocation of the test program: include it in exactly one
// source of a program, which then replaces the global operator new.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> theAllocations{0};

void* operator new(std::size_t size) {
    ++theAllocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
