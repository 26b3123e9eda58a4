#ifndef TESTS_SUPPORT_RECEIVEQUEUE_H
#define TESTS_SUPPORT_RECEIVEQUEUE_H

// The receive queue of a UDP socket the test holds, for tests whose counts
// depend on every datagram sent being queued before the first read. A send
// over loopback usually queues its datagram before it returns, but not
// always under load: such a test waits until the queue holds them all.
//
// The queue is measured by the receive memory the kernel has allocated to
// it (SO_MEMINFO). FIONREAD on a UDP socket gives only the first
// datagram's size, and a peek sees only the first datagram.

#include <gtest/gtest.h>

#include <linux/sock_diag.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <thread>

// Seconds a queue has to fill; reached only when something is wrong.
inline constexpr double theQueueDeadline = 10.0;

// The receive buffer room the datagrams queued on the socket take, as the
// kernel counts it; -1 when it does not say.
inline long queuedBytes(int fd) {
    uint32_t memory[SK_MEMINFO_VARS] = {};
    socklen_t size = sizeof memory;
    if (getsockopt(fd, SOL_SOCKET, SO_MEMINFO, memory, &size) != 0 || size <= SK_MEMINFO_RMEM_ALLOC * sizeof(uint32_t))
        return -1;
    return long(memory[SK_MEMINFO_RMEM_ALLOC]);
}

// Polls the socket's queue until it holds at least the bytes, or the time is up.
inline bool waitUntilQueued(int fd, long bytes, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (queuedBytes(fd) < bytes) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The room the one datagram sent to an empty socket takes once it is
// queued; each later datagram of its size takes the same. 0 when none
// came within the time.
inline long firstDatagramRoom(int fd, double seconds) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, int(seconds * 1000)) != 1) return 0;
    return queuedBytes(fd);
}

// Sends count datagrams of one size to the socket, the i-th through
// send(i), which says whether it went out, and waits until the socket
// holds them all. The first goes alone, to measure the room each takes.
template <typename Send>
testing::AssertionResult sendAllQueued(int fd, int count, Send send, double seconds = theQueueDeadline) {
    if (!send(0)) return testing::AssertionFailure() << "datagram 0 was not sent";
    const long room = firstDatagramRoom(fd, seconds);
    if (room <= 0) return testing::AssertionFailure() << "datagram 0 was not queued (" << room << " bytes)";
    int buffer = 0;
    socklen_t size = sizeof buffer;
    if (getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, &size) != 0 || buffer <= count * room)
        return testing::AssertionFailure() << "a receive buffer of " << buffer << " bytes cannot hold " << count
                                           << " datagrams of " << room;
    for (int i = 1; i < count; ++i)
        if (!send(i)) return testing::AssertionFailure() << "datagram " << i << " was not sent";
    if (!waitUntilQueued(fd, count * room, seconds))
        return testing::AssertionFailure() << queuedBytes(fd) << " of " << count * room << " bytes queued";
    return testing::AssertionSuccess();
}

#endif
