// SPDX-License-Identifier: MIT
#include <tsHLA/rtiNode.h>

#include "companionFiles.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr int DefaultPort = 14321;
constexpr double StartWaitSeconds = 10.0;
constexpr const char* DefaultIdleSeconds = "60";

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

int connectUnix(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    std::strncpy(where.sun_path, path.c_str(), sizeof where.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int connectTcp(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    int fd = -1;
    for (addrinfo* at = found; at && fd < 0; at = at->ai_next) {
        fd = socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
        if (fd >= 0 && ::connect(fd, at->ai_addr, at->ai_addrlen) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    return fd;
}

int connectTo(const OxRtiAddress& address) {
    return address.socketPath.empty() ? connectTcp(address.host, address.port) : connectUnix(address.socketPath);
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
    std::string idle = idleSeconds();
    std::string log = OxFolderOf(address.socketPath) + "/node.log";
    std::string pidPath = OxFolderOf(address.socketPath) + "/node.pid";
    std::string libraries = OxLibraryFolder();
    std::string libraryPath = environment("LD_LIBRARY_PATH");
    libraryPath = libraries + (libraryPath.empty() ? "" : ":" + libraryPath);
    pid_t child = fork();
    if (child < 0) {
        error = std::string("cannot start rtinode: ") + std::strerror(errno);
        return false;
    }
    if (child == 0) {
        setsid();
        signal(SIGHUP, SIG_IGN);
        if (fork() != 0) _exit(0);
        int in = open("/dev/null", O_RDONLY);
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, 0600);
        if (out < 0) out = open("/dev/null", O_WRONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        for (int fd = 3; fd < 4096; ++fd) close(fd);
        if (chdir("/") != 0) _exit(127);
        setenv("LD_LIBRARY_PATH", libraryPath.c_str(), 1);
        if (!keeper.empty())
            execl(keeper.c_str(), "perUserRtiNode", idle.c_str(), address.socketPath.c_str(), program.c_str(),
                  static_cast<char*>(nullptr));
        std::string listen = "pipe://" + address.socketPath;
        // Its process id beside the socket, for whoever wants to stop it.
        int pidFile = open(pidPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
        if (pidFile >= 0) {
            std::string text = std::to_string(getpid()) + "\n";
            (void)!write(pidFile, text.data(), text.size());
            close(pidFile);
        }
        execl(program.c_str(), "rtinode", "-i", listen.c_str(), static_cast<char*>(nullptr));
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
        if (OxRtiNodeAnswers(address)) return true;
        why = "no RTI node answers at " + address.url;
    } else if (ensurePerUserNode(address, why)) {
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

bool OxRtiNodeWatch::lost(double waitSeconds) {
    if (myLost || myFd < 0) return myLost;
    pollfd p{myFd, POLLIN, 0};
    if (poll(&p, 1, int(waitSeconds * 1000)) <= 0) return false;
    char byte;
    ssize_t n = recv(myFd, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
    if (n > 0) {
        // The node spoke on our idle connection: read it away, it is alive.
        char sink[256];
        while (recv(myFd, sink, sizeof sink, MSG_DONTWAIT) > 0) {
        }
        return false;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return false;
    close(myFd);
    myFd = -1;
    // Closed: gone unless it still takes connections (it only dropped ours).
    myFd = connect();
    myLost = myFd < 0;
    return myLost;
}
