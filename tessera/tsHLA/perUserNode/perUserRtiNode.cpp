// SPDX-License-Identifier: MIT
// perUserRtiNode, the keeper of the per-user RTI node. A program that finds
// no node on its user's socket starts it, detached; it runs rtinode there
// and ends it once no program has been connected to it for the idle time.
// A node that the user started by hand has no keeper and runs on.
//   perUserRtiNode <idle seconds> <socket path> <rtinode program>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// The socket's entry in /proc/net/unix that listens, as against those of
// the connections it accepted or is about to.
constexpr unsigned long ListeningFlag = 0x10000;
constexpr double LongestStep = 1.0;
// A program that found the node may still be on its way to connect.
constexpr double ConnectingSeconds = 10.0;
constexpr int StopSeconds = 5;

struct Node {
    pid_t pid = -1;
    std::string socketPath, lockPath, pidPath;
    double idleSeconds = 0;
};

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Connections to the socket now, or -1 when the system does not tell.
int connections(const std::string& socketPath) {
    std::ifstream table("/proc/net/unix");
    std::string line;
    if (!std::getline(table, line)) return -1;  // not even its heading
    int count = 0;
    while (std::getline(table, line)) {
        // Num RefCount Protocol Flags Type St Inode Path
        unsigned long flags = 0;
        int path = 0;
        if (std::sscanf(line.c_str(), "%*s %*s %*s %lx %*s %*s %*s %n", &flags, &path) != 1 || path == 0) continue;
        if (!(flags & ListeningFlag) && line.compare(std::size_t(path), std::string::npos, socketPath) == 0) ++count;
    }
    return count;
}

// Seconds since a program last found the node (it touches the lock file).
double sinceFound(const std::string& lockPath) {
    struct stat info;
    timespec now;
    if (stat(lockPath.c_str(), &info) != 0 || clock_gettime(CLOCK_REALTIME, &now) != 0) return 1e9;
    return double(now.tv_sec - info.st_mtim.tv_sec) + double(now.tv_nsec - info.st_mtim.tv_nsec) / 1e9;
}

// In use, or perhaps: when the system does not tell, the node is kept.
bool busy(const Node& node) {
    return connections(node.socketPath) != 0 ||
           sinceFound(node.lockPath) < std::min(ConnectingSeconds, node.idleSeconds);
}

// Waits up to the seconds given for a child to end (SIGCHLD is blocked).
bool nodeEnded(const Node& node, double seconds) {
    sigset_t childEnded;
    sigemptyset(&childEnded);
    sigaddset(&childEnded, SIGCHLD);
    timespec wait{time_t(seconds), long((seconds - double(time_t(seconds))) * 1e9)};
    sigtimedwait(&childEnded, nullptr, &wait);
    return waitpid(node.pid, nullptr, WNOHANG) == node.pid;
}

void removePidFile(const Node& node) {
    std::ifstream file(node.pidPath);
    pid_t recorded = 0;
    if (file >> recorded && recorded == node.pid) unlink(node.pidPath.c_str());
}

// Under the starters' lock, so that no program finds the node between the
// last look and its end; the socket goes first, so that none connects.
bool endIfStillIdle(const Node& node) {
    int lock = open(node.lockPath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (lock < 0) return false;
    bool idle = flock(lock, LOCK_EX) == 0 && !busy(node);
    if (idle) {
        unlink(node.socketPath.c_str());
        kill(node.pid, SIGTERM);
        auto asked = Clock::now();
        while (!nodeEnded(node, 0.1))
            if (since(asked) > StopSeconds) {
                kill(node.pid, SIGKILL);
                waitpid(node.pid, nullptr, 0);
                break;
            }
        removePidFile(node);
    }
    close(lock);
    return idle;
}

// The node, with its process id beside the socket for whoever wants to
// stop it; it ends with its keeper.
pid_t startNode(const Node& node, const std::string& program) {
    pid_t keeper = getpid();
    pid_t child = fork();
    if (child != 0) return child;
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != keeper) _exit(1);
    int pidFile = open(node.pidPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (pidFile >= 0) {
        std::string text = std::to_string(getpid()) + "\n";
        (void)!write(pidFile, text.data(), text.size());
        close(pidFile);
    }
    std::string listen = "pipe://" + node.socketPath;
    execl(program.c_str(), "rtinode", "-i", listen.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

}  // namespace

int main(int argc, char** argv) {
    Node node;
    char* end = nullptr;
    if (argc == 4) node.idleSeconds = std::strtod(argv[1], &end);
    if (argc != 4 || !end || *end || !(node.idleSeconds > 0) || argv[2][0] != '/') {
        std::fprintf(stderr, "usage: perUserRtiNode <idle seconds> <socket path> <rtinode program>\n");
        return 2;
    }
    node.socketPath = argv[2];
    node.lockPath = folderOf(node.socketPath) + "/node.lock";
    node.pidPath = folderOf(node.socketPath) + "/node.pid";
    // Blocked, so that the keeper hears its node end at once (sigtimedwait).
    sigset_t childEnded;
    sigemptyset(&childEnded);
    sigaddset(&childEnded, SIGCHLD);
    sigprocmask(SIG_BLOCK, &childEnded, nullptr);
    node.pid = startNode(node, argv[3]);
    if (node.pid < 0) {
        std::perror("perUserRtiNode: cannot start rtinode");
        return 1;
    }
    const double step = std::min(LongestStep, node.idleSeconds / 4);
    auto lastBusy = Clock::now();
    while (!nodeEnded(node, step)) {
        if (busy(node)) {
            lastBusy = Clock::now();
        } else if (since(lastBusy) >= node.idleSeconds) {
            if (endIfStillIdle(node)) {
                std::printf("perUserRtiNode: no program for %g s: the node at %s ended\n", node.idleSeconds,
                            node.socketPath.c_str());
                return 0;
            }
            lastBusy = Clock::now();
        }
    }
    removePidFile(node);  // ended by itself or by whoever stopped it
    return 0;
}
