// SPDX-License-Identifier: MIT
#include <tsHLA/rtiNode.h>

#include "companionFiles.h"

#include <ts/notify.h>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace {

constexpr int DefaultPort = 14321;
constexpr double StartWaitSeconds = 10.0;
constexpr const char* DefaultIdleSeconds = "60";
// How long a connection waits for the node to answer as an RTI, unless
// OX_RTI_CONNECT_SECONDS says otherwise, and after how long it says that it waits.
constexpr double DefaultConnectSeconds = 10.0;
constexpr double QuietWaitSeconds = 1.0;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool isExecutable(const std::string& path) { return !path.empty() && access(path.c_str(), X_OK) == 0; }

// The per-user folder: created with mode 0700; an existing one must be a
// real folder of this user that no one else may enter.
bool userFolder(std::string& folder, std::string& error) {
    std::string base = environment("XDG_RUNTIME_DIR");
    if (!base.empty())
        folder = base + "/lookout-rti";
    else
        folder = (environment("TMPDIR").empty() ? std::string("/tmp") : environment("TMPDIR")) + "/lookout-rti-" +
                 std::to_string(getuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot make the RTI node folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    struct stat info;
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) {
        error = "the RTI node folder " + folder + " is not a folder of this user";
        return false;
    }
    if ((info.st_mode & 0077) != 0 && chmod(folder.c_str(), 0700) != 0) {
        error = "the RTI node folder " + folder + " is open to others";
        return false;
    }
    return true;
}

OxRtiAddress parse(const std::string& url) {
    OxRtiAddress address;
    address.url = url;
    const std::string pipe = "pipe://", rti = "rti://";
    if (url.compare(0, pipe.size(), pipe) == 0) {
        address.socketPath = url.substr(pipe.size());
        if (address.socketPath.empty() || address.socketPath[0] != '/')
            address.error = "RTI address " + url + " does not name an absolute socket path";
        else if (address.socketPath.size() >= sizeof(sockaddr_un{}.sun_path))
            address.error = "RTI address " + url + " has a socket path too long";
    } else if (url.compare(0, rti.size(), rti) == 0) {
        std::string rest = url.substr(rti.size());
        std::size_t slash = rest.find('/');
        if (slash != std::string::npos) rest = rest.substr(0, slash);
        std::size_t colon = rest.rfind(':');
        address.host = colon == std::string::npos ? rest : rest.substr(0, colon);
        address.port = DefaultPort;
        if (colon != std::string::npos) {
            char* end = nullptr;
            long port = std::strtol(rest.c_str() + colon + 1, &end, 10);
            if (!end || *end || port <= 0 || port > 65535) address.error = "RTI address " + url + " has a bad port";
            address.port = int(port);
        }
        if (address.host.empty()) address.error = "RTI address " + url + " names no host";
        address.url = "rti://" + address.host + ":" + std::to_string(address.port);
    } else {
        address.error = "RTI address " + url + " is neither pipe:///path nor rti://host:port";
    }
    return address;
}

using Clock = std::chrono::steady_clock;

Clock::time_point after(Clock::time_point start, double seconds) {
    return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

double secondsUntil(Clock::time_point deadline) {
    return std::chrono::duration<double>(deadline - Clock::now()).count();
}

// Waits until the descriptor is ready for the events or the deadline passes.
bool readyBy(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        double left = secondsUntil(deadline);
        if (left <= 0) return false;
        pollfd p{fd, events, 0};
        int n = poll(&p, 1, int(left * 1000) + 1);
        if (n > 0) return true;
        if (n < 0 && errno != EINTR) return false;
    }
}

// A stream connection made by the deadline (a host that does not answer
// cannot hold it longer), blocking once made; -1 when none.
int connectBy(int family, const sockaddr* where, socklen_t size, Clock::time_point deadline) {
    int fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    int error = 0;
    socklen_t length = sizeof error;
    bool made = ::connect(fd, where, size) == 0 ||
                ((errno == EINPROGRESS || errno == EAGAIN) && readyBy(fd, POLLOUT, deadline) &&
                 getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0);
    if (!made || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int connectUnix(const std::string& path, Clock::time_point deadline) {
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    std::strncpy(where.sun_path, path.c_str(), sizeof where.sun_path - 1);
    return connectBy(AF_UNIX, reinterpret_cast<sockaddr*>(&where), sizeof where, deadline);
}

int connectTcp(const std::string& host, int port, Clock::time_point deadline) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    int fd = -1;
    for (addrinfo* at = found; at && fd < 0; at = at->ai_next)
        fd = connectBy(at->ai_family, at->ai_addr, at->ai_addrlen, deadline);
    freeaddrinfo(found);
    return fd;
}

// How long a connection waits for its node (OX_RTI_CONNECT_SECONDS).
double connectSeconds() {
    std::string given = environment("OX_RTI_CONNECT_SECONDS");
    char* end = nullptr;
    double seconds = given.empty() ? 0.0 : std::strtod(given.c_str(), &end);
    return seconds > 0 && end && !*end ? seconds : DefaultConnectSeconds;
}

int connectTo(const OxRtiAddress& address, Clock::time_point deadline) {
    return address.socketPath.empty() ? connectTcp(address.host, address.port, deadline)
                                      : connectUnix(address.socketPath, deadline);
}

int connectTo(const OxRtiAddress& address) {
    return connectTo(address, after(Clock::now(), connectSeconds()));
}

// OpenRTI's connection begins with an exchange of option lists, each led by
// the 8 bytes "OpenRTI\0" and the packet's size. An empty list (it names no
// protocol version) is answered at once by an OpenRTI node with such a
// packet that carries an error, and the node closes; nothing joins. Another
// program at the address answers otherwise or not at all.
constexpr unsigned char theHello[16] = {'O', 'p', 'e', 'n', 'R', 'T', 'I', 0, 0, 0, 0, 16, 0, 0, 0, 0};

// True when the program at the address answers as an RTI node by the bound;
// says so once the answer takes long.
bool answersAsRti(const OxRtiAddress& address, std::string& why) {
    const double bound = connectSeconds();
    const Clock::time_point start = Clock::now(), deadline = after(start, bound);
    char boundText[32];
    std::snprintf(boundText, sizeof boundText, "%g", bound);
    int fd = connectTo(address, deadline);
    if (fd < 0) {
        why = "no RTI node answers at " + address.url;
        return false;
    }
    (void)!send(fd, theHello, sizeof theHello, MSG_NOSIGNAL);
    const Clock::time_point quietEnd = std::min(deadline, after(start, QuietWaitSeconds));
    bool said = false;
    unsigned char header[sizeof theHello / 2];
    std::size_t have = 0;
    while (have < sizeof header) {
        if (!readyBy(fd, POLLIN, said ? deadline : quietEnd)) {
            if (!said && Clock::now() < deadline) {
                said = true;
                OxWarn->printf("Waiting for the RTI node at %s to answer (up to %s s, OX_RTI_CONNECT_SECONDS) ...\n",
                               address.url.c_str(), boundText);
                continue;
            }
            why = "no RTI node answered at " + address.url + " within " + boundText +
                  " s: the program there takes connections but does not answer as an RTI node";
            break;
        }
        ssize_t n = recv(fd, header + have, sizeof header - have, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) {
            why = "the program at " + address.url + " closed the connection without answering as an RTI node";
            break;
        }
        have += std::size_t(n);
        if (std::memcmp(header, theHello, have) != 0) {
            why = "the program at " + address.url + " is no RTI node: its answer is not OpenRTI's protocol";
            break;
        }
    }
    close(fd);
    return have == sizeof header && why.empty();
}

// The seconds without a program after which a node we started ends.
std::string idleSeconds() {
    std::string given = environment("OX_RTI_IDLE_SECONDS");
    char* end = nullptr;
    double seconds = given.empty() ? 0.0 : std::strtod(given.c_str(), &end);
    return seconds > 0 && end && !*end ? given : DefaultIdleSeconds;
}

// The rtinode of the installed OpenRTI that this build took (none when the
// build made its own, which an install carries in the package's folder of
// the programs only it runs).
#ifdef OX_OPENRTI_RTINODE
constexpr const char* theOpenRtiNode = OX_OPENRTI_RTINODE;
#else
constexpr const char* theOpenRtiNode = nullptr;
#endif

std::string onPath(const std::string& name) {
    std::string path = environment("PATH");
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        std::string candidate = path.substr(start, end - start) + "/" + name;
        if (end > start && isExecutable(candidate)) return candidate;
        start = end + 1;
    }
    return std::string();
}

// The program in the first of the places that OxRtiNodeProgram names.
std::string findProgram(const std::string& name, OxCompanion companion, const char* elsewhere) {
    std::string program = OxProgramFolder();
    if (!program.empty() && isExecutable(program + "/" + name)) return program + "/" + name;
    std::string ours = OxCompanionPath(companion);
    if (isExecutable(ours)) return ours;
    if (elsewhere && isExecutable(elsewhere)) return elsewhere;
    return onPath(name);
}

// The texts of a program's start, made before the fork: a process with
// other threads may call only async-signal-safe functions between fork and
// exec, so nothing is allocated or formatted there.
struct Launch {
    std::vector<std::string> words;
    std::vector<std::string> environment;
    std::vector<char*> argv, envp;

    Launch(std::vector<std::string> programWords, const std::string& libraryPath) : words(std::move(programWords)) {
        const std::string key = "LD_LIBRARY_PATH=";
        for (char** entry = environ; entry && *entry; ++entry)
            if (std::strncmp(*entry, key.c_str(), key.size()) != 0) environment.push_back(*entry);
        environment.push_back(key + libraryPath);
        for (std::string& word : words) argv.push_back(&word[0]);
        argv.push_back(nullptr);
        for (std::string& entry : environment) envp.push_back(&entry[0]);
        envp.push_back(nullptr);
    }
};

// Closes every descriptor from 3 on: close_range where the kernel has it,
// else one by one up to the limit found before the fork.
void closeInherited(int limit) {
#ifdef SYS_close_range
    if (syscall(SYS_close_range, 3U, ~0U, 0U) == 0) return;
#endif
    for (int fd = 3; fd < limit; ++fd) close(fd);
}

// A fork that is async-signal-safe itself (no fork handlers run), for the
// child of a process that may have had other threads.
pid_t forkInChild() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    return _Fork();
#else
    return fork();
#endif
}

int descriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > (1U << 20))
        return 1 << 20;
    return int(limit.rlim_cur);
}

// The number as decimal text and a newline, without allocating.
std::size_t decimalLine(long value, char (&text)[24]) {
    char digits[22];
    std::size_t count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < sizeof digits);
    for (std::size_t i = 0; i < count; ++i) text[i] = digits[count - 1 - i];
    text[count] = '\n';
    return count + 1;
}

// Starts the node detached from this process: its own session, standard
// streams on /dev/null (its messages in node.log beside the socket), no
// descriptor of ours, and the folder of our libraries (where an installed
// OpenRTI is) on its library path. Its keeper runs it and ends it once no
// program has used it for a while; without a keeper it runs on.
bool startNode(const OxRtiAddress& address, std::string& error) {
    std::string program = OxRtiNodeProgram();
    if (program.empty()) {
        error = "no rtinode program found to start the RTI node at " + address.url;
        return false;
    }
    std::string keeper = findProgram("perUserRtiNode", OxCompanion::NodeKeeper, nullptr);
    std::string log = OxFolderOf(address.socketPath) + "/node.log";
    std::string pidPath = OxFolderOf(address.socketPath) + "/node.pid";
    std::string libraryPath = environment("LD_LIBRARY_PATH");
    libraryPath = OxLibraryFolder() + (libraryPath.empty() ? "" : ":" + libraryPath);
    Launch keeping({"perUserRtiNode", idleSeconds(), address.socketPath, program}, libraryPath);
    Launch node({"rtinode", "-i", "pipe://" + address.socketPath}, libraryPath);
    const int limit = descriptorLimit();
    pid_t child = fork();
    if (child < 0) {
        error = std::string("cannot start rtinode: ") + std::strerror(errno);
        return false;
    }
    if (child == 0) {
        setsid();
        signal(SIGHUP, SIG_IGN);
        if (forkInChild() != 0) _exit(0);
        int in = open("/dev/null", O_RDONLY);
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, 0600);
        if (out < 0) out = open("/dev/null", O_WRONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        closeInherited(limit);
        if (chdir("/") != 0) _exit(127);
        if (!keeper.empty()) execve(keeper.c_str(), keeping.argv.data(), keeping.envp.data());
        // Its process id beside the socket, for whoever wants to stop it.
        int pidFile = open(pidPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
        if (pidFile >= 0) {
            char text[24];
            (void)!write(pidFile, text, decimalLine(long(getpid()), text));
            close(pidFile);
        }
        execve(program.c_str(), node.argv.data(), node.envp.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(StartWaitSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (OxRtiNodeAnswers(address)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    error = "the RTI node started at " + address.url + " (" + program + ") does not answer; see " + log;
    return false;
}

// One starter at a time, and none while the node's keeper ends it: the
// others find its node. Whoever finds it touches the lock file, which tells
// the keeper that a program is on its way to connect.
bool ensurePerUserNode(const OxRtiAddress& address, std::string& why) {
    std::string lockPath = OxFolderOf(address.socketPath) + "/node.lock";
    int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0 || flock(lock, LOCK_EX) != 0) {
        if (lock >= 0) close(lock);
        why = "cannot lock " + lockPath;
        return false;
    }
    bool found = OxRtiNodeAnswers(address);
    if (!found) {
        unlink(address.socketPath.c_str());  // a socket file left by a node that ended
        found = startNode(address, why);
    }
    if (found) futimens(lock, nullptr);
    close(lock);
    return found;
}

}  // namespace

OxRtiAddress OxResolveRtiAddress(const std::string& given) {
    if (!given.empty()) return parse(given);
    std::string configured = environment("OX_RTI_URL");
    if (!configured.empty()) return parse(configured);
    OxRtiAddress address;
    std::string folder;
    if (!userFolder(folder, address.error)) return address;
    address.socketPath = folder + "/node.sock";
    address.url = "pipe://" + address.socketPath;
    address.perUser = true;
    if (address.socketPath.size() >= sizeof(sockaddr_un{}.sun_path))
        address.error = "the RTI node socket path " + address.socketPath + " is too long";
    return address;
}

bool OxRtiNodeAnswers(const OxRtiAddress& address) {
    if (!address.valid()) return false;
    int fd = connectTo(address);
    if (fd < 0) return false;
    close(fd);
    return true;
}

bool OxEnsureRtiNode(const OxRtiAddress& address, std::string* error) {
    std::string why;
    if (!address.valid()) {
        why = address.error;
    } else if (!address.perUser) {
        if (answersAsRti(address, why)) return true;
    } else if (ensurePerUserNode(address, why) && answersAsRti(address, why)) {
        return true;
    }
    if (error) *error = why;
    return false;
}

std::string OxRtiNodeProgram() { return findProgram("rtinode", OxCompanion::RtiNode, theOpenRtiNode); }

OxRtiNodeWatch::~OxRtiNodeWatch() {
    if (myFd >= 0) close(myFd);
}

int OxRtiNodeWatch::connect() const { return connectTo(myAddress); }

bool OxRtiNodeWatch::start(const OxRtiAddress& address) {
    myAddress = address;
    if (myFd >= 0) close(myFd);
    myFd = connect();
    myLost = myFd < 0;  // no node to watch: it is gone already
    return !myLost;
}

namespace {
// Reads away what the node said on our idle connection; true when it
// closed that connection.
bool closedByNode(int fd) {
    char sink[256];
    for (;;) {
        ssize_t n = recv(fd, sink, sizeof sink, MSG_DONTWAIT);
        if (n > 0) continue;
        if (n == 0) return true;
        return errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
    }
}
}  // namespace

bool OxRtiNodeWatch::lost(double waitSeconds) {
    const Clock::time_point deadline = after(Clock::now(), std::max(0.0, waitSeconds));
    bool reconnected = false;
    while (!myLost && myFd >= 0) {
        double left = secondsUntil(deadline);
        // Past the wait, one look at a connection made in this call is enough.
        if (reconnected && left <= 0) return false;
        pollfd p{myFd, POLLIN, 0};
        int n = poll(&p, 1, left > 0 ? int(left * 1000) + 1 : 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // quiet: alive
        if (!closedByNode(myFd)) {
            if (secondsUntil(deadline) <= 0) return false;
            continue;  // it spoke, and may close yet within the wait
        }
        close(myFd);
        // Closed: gone unless it still takes connections. A node that is
        // ending may take one while it closes the rest: watched, that one
        // closes too.
        myFd = connect();
        myLost = myFd < 0;
        reconnected = true;
    }
    return myLost;
}
