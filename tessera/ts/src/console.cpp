// SPDX-License-Identifier: MIT
#include <ts/console.h>

#include <cerrno>
#include <ctime>
#include <string>

#include <poll.h>
#include <unistd.h>

namespace {

constexpr int theInputFd = 0;
constexpr std::size_t theLineLimit = 4096;
constexpr double theLongestSleep = 1e9;

// Bytes read from standard input that no line has taken yet.
std::string thePending;

enum class Readiness { Nothing, Readable, Ended };

Readiness pollInput() {
    pollfd request{theInputFd, POLLIN, 0};
    int ready = ::poll(&request, 1, 0);
    if (ready == 0 || (ready < 0 && errno == EINTR)) return Readiness::Nothing;
    if (ready < 0 || (request.revents & POLLNVAL)) return Readiness::Ended;
    return Readiness::Readable;  // data, end of input or an error: read tells which
}

// Reads what is waiting (one read, so it never blocks after the poll).
// Returns false once standard input has ended, failed or is closed.
bool readAvailable() {
    Readiness readiness = pollInput();
    if (readiness == Readiness::Nothing) return true;
    if (readiness == Readiness::Ended) return false;
    char chunk[theLineLimit];
    ssize_t count = ::read(theInputFd, chunk, sizeof chunk);
    if (count > 0) {
        thePending.append(chunk, std::size_t(count));
        return true;
    }
    return count < 0 && (errno == EINTR || errno == EAGAIN);
}

bool takeLine(std::size_t length, OxString& line) {
    line = thePending.substr(0, length);
    thePending.erase(0, length);
    return true;
}

bool takeReadyLine(OxString& line) {
    std::size_t end = thePending.find('\n');
    if (end != std::string::npos && end < theLineLimit) return takeLine(end + 1, line);
    if (thePending.size() >= theLineLimit) return takeLine(theLineLimit, line);
    return false;
}

}  // namespace

bool OxPollBlockingInputChar() {
    return !thePending.empty() || pollInput() != Readiness::Nothing;
}

bool OxPollBlockingInputLine(OxString& line) {
    if (takeReadyLine(line)) return true;
    bool open = readAvailable();
    if (takeReadyLine(line)) return true;
    if (!open && !thePending.empty()) return takeLine(thePending.size(), line);
    return false;
}

void OxSleep(double seconds) {
    if (!(seconds > 0)) return;  // also NaN
    if (seconds > theLongestSleep) seconds = theLongestSleep;
    timespec left;
    left.tv_sec = std::time_t(seconds);
    left.tv_nsec = long((seconds - double(left.tv_sec)) * 1e9);
    if (left.tv_nsec > 999999999L) left.tv_nsec = 999999999L;
    while (::nanosleep(&left, &left) == -1 && errno == EINTR) {
    }
}
