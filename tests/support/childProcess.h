// SPDX-License-Identifier: MIT
#ifndef TESTS_CMDLINE_CHILDPROCESS_H
#define TESTS_CMDLINE_CHILDPROCESS_H

// Runs a program as a child process with pipes on its standard streams, for
// tests that check what a program prints and how it ends. Every wait is
// bounded; a child still running at its deadline is killed.

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

class ChildProcess {
public:
    // What the child gets as standard input.
    enum class Input { Pipe, DevNull, Closed };

    struct Result {
        std::string out;
        std::string err;
        int status = -1;        // exit status, when exited
        bool exited = false;    // ended through exit, not a signal or our kill
        bool timedOut = false;  // killed at the deadline
        int signal = 0;         // the signal that ended it, when one did
    };

    // argv[0] is the text the program sees as its name; path is what runs.
    // env holds "NAME=value" entries added to this process's environment.
    ChildProcess(const std::string& path, const std::vector<std::string>& argv,
                 const std::vector<std::string>& env = {}, Input input = Input::Pipe) {
        std::signal(SIGPIPE, SIG_IGN);  // writing to a child that has ended
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        int in[2] = {-1, -1}, out[2], err[2];
        if (input == Input::Pipe) {
            pipe2(in, O_CLOEXEC);
            posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        } else if (input == Input::DevNull) {
            posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        } else {
            posix_spawn_file_actions_addclose(&actions, 0);
        }
        pipe2(out, O_CLOEXEC);
        pipe2(err, O_CLOEXEC);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);

        std::vector<std::string> environment = env;
        for (char** entry = environ; *entry; ++entry)
            if (std::strncmp(*entry, "PROBE_", 6) != 0) environment.push_back(*entry);
        std::vector<char*> args = pointers(argv), envp = pointers(environment);
        myStarted = posix_spawn(&myPid, path.c_str(), &actions, nullptr, args.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);

        if (in[0] >= 0) close(in[0]);
        close(out[1]);
        close(err[1]);
        myIn = in[1];
        myOut = out[0];
        myErr = err[0];
    }

    ~ChildProcess() {
        if (myStarted && !myReaped) {
            kill(myPid, SIGKILL);
            waitpid(myPid, nullptr, 0);
        }
        closeFd(myIn);
        closeFd(myOut);
        closeFd(myErr);
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return myStarted; }
    pid_t pid() const { return myPid; }
    const std::string& output() const { return myResult.out; }

    void writeInput(const std::string& text) {
        if (myIn >= 0) (void)!write(myIn, text.data(), text.size());
    }

    // Ends the child's standard input (a piped one).
    void closeInput() { closeFd(myIn); }

    // Reads until standard output holds `text` or the time is up.
    bool waitForOutput(const std::string& text, std::chrono::milliseconds limit = theLimit) {
        return waitFor(myResult.out, text, limit);
    }
    // The same for standard error.
    bool waitForErrorOutput(const std::string& text, std::chrono::milliseconds limit = theLimit) {
        return waitFor(myResult.err, text, limit);
    }

    bool running() {
        if (!myStarted || myReaped) return false;
        int status = 0;
        if (waitpid(myPid, &status, WNOHANG) == 0) return true;
        record(status);
        return false;
    }

    // Reads both streams to their end and waits for the child to end.
    Result finish(std::chrono::milliseconds limit = theLimit) {
        auto deadline = Clock::now() + limit;
        while ((myOut >= 0 || myErr >= 0) && readSome(deadline)) {
        }
        if (myOut >= 0 || myErr >= 0) {
            kill(myPid, SIGKILL);
            myResult.timedOut = true;
        }
        if (myStarted && !myReaped) {
            int status = 0;
            waitpid(myPid, &status, 0);
            record(status);
        }
        return myResult;
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds theLimit{20000};

    static std::vector<char*> pointers(const std::vector<std::string>& texts) {
        std::vector<char*> result;
        for (const std::string& text : texts) result.push_back(const_cast<char*>(text.c_str()));
        result.push_back(nullptr);
        return result;
    }

    static void closeFd(int& fd) {
        if (fd >= 0) close(fd);
        fd = -1;
    }

    bool waitFor(const std::string& stream, const std::string& text, std::chrono::milliseconds limit) {
        auto deadline = Clock::now() + limit;
        while (stream.find(text) == std::string::npos) {
            if (!readSome(deadline)) return false;
        }
        return true;
    }

    // One poll of both streams; false when the time is up or both have ended.
    bool readSome(Clock::time_point deadline) {
        pollfd fds[2] = {{myOut, POLLIN, 0}, {myErr, POLLIN, 0}};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || (myOut < 0 && myErr < 0)) return false;
        if (poll(fds, 2, int(left)) <= 0) return Clock::now() < deadline;
        drain(fds[0], myOut, myResult.out);
        drain(fds[1], myErr, myResult.err);
        return true;
    }

    static void drain(const pollfd& ready, int& fd, std::string& text) {
        if (fd < 0 || !ready.revents) return;
        char chunk[4096];
        ssize_t count = read(fd, chunk, sizeof chunk);
        if (count > 0) text.append(chunk, std::size_t(count));
        else closeFd(fd);
    }

    void record(int status) {
        myReaped = true;
        myResult.exited = WIFEXITED(status);
        if (myResult.exited) myResult.status = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) myResult.signal = WTERMSIG(status);
    }

    pid_t myPid = -1;
    bool myStarted = false;
    bool myReaped = false;
    int myIn = -1, myOut = -1, myErr = -1;
    Result myResult;
};

#endif
