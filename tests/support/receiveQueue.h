// SPDX-License-Identifier: MIT
#ifndef TESTS_SUPPORT_RECEIVEQUEUE_H
#define TESTS_SUPPORT_RECEIVEQUEUE_H

// The receive queue of a UDP socket the test holds, for tests whose counts
// depend on every datagram sent having reached the socket before the first
// read. A send over loopback usually queues its datagram, or has the
// kernel drop it when the buffer is full, before it returns, but not
// always under load: such a test waits until every one has reached it.
//
// The queue is measured by the receive memory the kernel has allocated to
// it, and the drops by the kernel's count of them (SO_MEMINFO both).
// FIONREAD on a UDP socket gives only the first datagram's size, and a
// peek sees only the first datagram.

#include <gtest/gtest.h>

#include <linux/sock_diag.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <thread>

// Seconds a queue has to fill; reached only when something is wrong.
inline constexpr double theQueueDeadline = 10.0;

// Polls until done() holds, or the time is up.
template <typename Done>
bool pollUntil(Done done, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// One of the kernel's figures for the socket's memory (SK_MEMINFO_...);
// -1 when it does not say.
inline long memoryFigure(int fd, int which) {
    uint32_t memory[SK_MEMINFO_VARS] = {};
    socklen_t size = sizeof memory;
    if (getsockopt(fd, SOL_SOCKET, SO_MEMINFO, memory, &size) != 0 || size <= which * sizeof(uint32_t)) return -1;
    return long(memory[which]);
}

// The receive buffer room the datagrams queued on the socket take, as the
// kernel counts it; -1 when it does not say.
inline long queuedBytes(int fd) { return memoryFigure(fd, SK_MEMINFO_RMEM_ALLOC); }

// The datagrams the kernel dropped on the socket since it was opened; -1
// when it does not say.
inline long kernelDrops(int fd) { return memoryFigure(fd, SK_MEMINFO_DROPS); }

// Polls the socket's queue until it holds at least the bytes, or the time is up.
inline bool waitUntilQueued(int fd, long bytes, double seconds) {
    return pollUntil([&] { return queuedBytes(fd) >= bytes; }, seconds);
}

// Waits until the socket has a datagram queued, or the time is up.
inline bool waitUntilReadable(int fd, double seconds) {
    pollfd ready{fd, POLLIN, 0};
    return ::poll(&ready, 1, int(seconds * 1000)) == 1;
}

// The room the one datagram sent to an empty socket takes once it is
// queued; each later datagram of its size takes the same. 0 when none
// came within the time.
inline long firstDatagramRoom(int fd, double seconds) { return waitUntilReadable(fd, seconds) ? queuedBytes(fd) : 0; }

// Sends datagram 0 of a run of one size, through send(0), which says
// whether it went out, to the socket, which holds none yet; room is what
// it takes once queued.
template <typename Send>
testing::AssertionResult sendTheFirst(int fd, Send& send, double seconds, long& room) {
    if (!send(0)) return testing::AssertionFailure() << "datagram 0 was not sent";
    room = firstDatagramRoom(fd, seconds);
    if (room <= 0) return testing::AssertionFailure() << "datagram 0 was not queued (" << room << " bytes)";
    return testing::AssertionSuccess();
}

// Sends datagrams 1 to count - 1 of the run.
template <typename Send>
testing::AssertionResult sendTheRest(int count, Send& send) {
    for (int i = 1; i < count; ++i)
        if (!send(i)) return testing::AssertionFailure() << "datagram " << i << " was not sent";
    return testing::AssertionSuccess();
}

// Sends count datagrams of one size to the socket, the i-th through
// send(i), which says whether it went out, and waits until the socket
// holds them all. The first goes alone, to measure the room each takes.
template <typename Send>
testing::AssertionResult sendAllQueued(int fd, int count, Send send, double seconds = theQueueDeadline) {
    long room = 0;
    if (testing::AssertionResult first = sendTheFirst(fd, send, seconds, room); !first) return first;
    int buffer = 0;
    socklen_t size = sizeof buffer;
    if (getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, &size) != 0 || buffer <= count * room)
        return testing::AssertionFailure() << "a receive buffer of " << buffer << " bytes cannot hold " << count
                                           << " datagrams of " << room;
    if (testing::AssertionResult rest = sendTheRest(count, send); !rest) return rest;
    if (!waitUntilQueued(fd, count * room, seconds))
        return testing::AssertionFailure() << queuedBytes(fd) << " of " << count * room << " bytes queued";
    return testing::AssertionSuccess();
}

// As sendAllQueued, to a socket that need not hold them all: waits until
// every one has reached it, queued or dropped by the kernel, so that what
// the socket took and what it dropped are settled before the first read.
template <typename Send>
testing::AssertionResult sendAllArrived(int fd, int count, Send send, double seconds = theQueueDeadline) {
    const long dropsBefore = kernelDrops(fd);
    if (dropsBefore < 0) return testing::AssertionFailure() << "the kernel does not say what it dropped";
    long room = 0;
    if (testing::AssertionResult first = sendTheFirst(fd, send, seconds, room); !first) return first;
    if (testing::AssertionResult rest = sendTheRest(count, send); !rest) return rest;
    auto arrived = [&] { return kernelDrops(fd) - dropsBefore + queuedBytes(fd) / room; };
    if (!pollUntil([&] { return arrived() >= count; }, seconds))
        return testing::AssertionFailure() << arrived() << " of " << count << " datagrams queued or dropped";
    return testing::AssertionSuccess();
}

#endif
