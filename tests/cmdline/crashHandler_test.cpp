// SPDX-License-Identifier: MIT
// The programs' crash handler: a segmentation fault prints the call stack on
// standard error and ends the program with the signal, instead of hanging.
#include <OxCrashHandler.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(CrashHandler, SegmentationFaultPrintsTheCallStackAndEndsWithTheSignal) {
    int err[2];
    ASSERT_EQ(::pipe(err), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(err[1], 2);
        OxInstallCrashHandler();
        ::raise(SIGSEGV);
        ::_exit(0);
    }
    ::close(err[1]);
    std::string text;
    char buffer[4096];
    pollfd readable{err[0], POLLIN, 0};
    // The child closes its end when it ends; 10 s bound it.
    for (int pass = 0; pass < 100 && ::poll(&readable, 1, 100) >= 0;) {
        if (!(readable.revents & (POLLIN | POLLHUP))) {
            ++pass;
            continue;
        }
        ssize_t n = ::read(err[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, std::size_t(n));
    }
    ::close(err[0]);
    // The pipe closes before the child has quite ended: give it 5 s.
    int status = 0;
    pid_t ended = 0;
    for (int pass = 0; pass < 500 && (ended = ::waitpid(child, &status, WNOHANG)) == 0; ++pass) ::usleep(10000);
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the child still ran";
    }
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_EQ(text.rfind("Call stack:\n", 0), 0u) << text;
}
