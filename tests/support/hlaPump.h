// SPDX-License-Identifier: MIT
#ifndef TESTS_SUPPORT_HLAPUMP_H
#define TESTS_SUPPORT_HLAPUMP_H

// Drains HLA connections until a condition holds or the time is up.

#include <chrono>
#include <functional>
#include <initializer_list>
#include <thread>

template <typename Conn>
bool pumpUntil(std::initializer_list<Conn*> conns, const std::function<bool()>& done, double seconds = 10.0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        for (Conn* conn : conns) conn->processIncoming(-1.0, 0.0);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

#endif
