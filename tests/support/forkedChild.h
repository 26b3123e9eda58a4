// SPDX-License-Identifier: MIT
#ifndef TESTS_SUPPORT_FORKEDCHILD_H
#define TESTS_SUPPORT_FORKEDCHILD_H

// A function run in a child process, for tests that need a second process
// on the machine (a port thief, a flooder, a receiver). Every wait is
// bounded; a child still running at its deadline is killed.

#include <chrono>
#include <csignal>
#include <thread>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

class ForkedChild {
public:
    // The child runs body and exits with what it returns.
    template <typename Body>
    explicit ForkedChild(Body body) {
        myPid = ::fork();
        if (myPid == 0) {
            int status = 1;
            try {
                status = body();
            } catch (...) {
            }
            ::_exit(status);
        }
    }
    ForkedChild(const ForkedChild&) = delete;
    ForkedChild& operator=(const ForkedChild&) = delete;
    ~ForkedChild() { stop(); }

    bool started() const { return myPid > 0; }
    // The child's exit status once it ended within the time, else -1 (it is
    // killed then).
    int wait(double seconds) {
        if (myPid <= 0) return -1;
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (::waitpid(myPid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= end) {
                stop();
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        myPid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void stop() {
        if (myPid <= 0) return;
        ::kill(myPid, SIGKILL);
        ::waitpid(myPid, nullptr, 0);
        myPid = -1;
    }

private:
    pid_t myPid = -1;
};

// One-way signal between two processes through a pipe: made before fork.
class ProcessSignal {
public:
    ProcessSignal() {
        if (::pipe(myPipe) != 0) myPipe[0] = myPipe[1] = -1;
    }
    ~ProcessSignal() {
        for (int fd : myPipe)
            if (fd >= 0) ::close(fd);
    }
    void send(char value = 'r') { (void)!::write(myPipe[1], &value, 1); }
    // The value sent, or 0 when none came within the time.
    char await(double seconds) {
        pollfd ready{myPipe[0], POLLIN, 0};
        if (::poll(&ready, 1, int(seconds * 1000)) != 1) return 0;
        char value = 0;
        return ::read(myPipe[0], &value, 1) == 1 ? value : 0;
    }

private:
    int myPipe[2];
};

#endif
