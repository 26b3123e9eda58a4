// SPDX-License-Identifier: MIT
#ifndef TESTS_SUPPORT_RTINODE_H
#define TESTS_SUPPORT_RTINODE_H

// An RTI node of a test's own: rtinode on a Unix socket in a fresh
// temporary folder, or over TCP on a free port of 127.0.0.1, stopped
// (killed) and cleaned up when the object goes. The program path comes from
// the build (OX_TEST_RTINODE).

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

class TestRtiNode {
public:
    enum Transport { Pipe, Tcp };

    explicit TestRtiNode(bool startNow = true, Transport transport = Pipe) : myTransport(transport) {
        char folder[] = "/tmp/oxrti-test-XXXXXX";
        if (mkdtemp(folder)) myFolder = folder;
        mySocket = myFolder + "/node.sock";
        if (startNow) start();
    }
    ~TestRtiNode() {
        stop(SIGKILL);
        if (!myFolder.empty()) std::system(("rm -rf '" + myFolder + "'").c_str());
    }
    TestRtiNode(const TestRtiNode&) = delete;
    TestRtiNode& operator=(const TestRtiNode&) = delete;

    const std::string& folder() const { return myFolder; }
    const std::string& socketPath() const { return mySocket; }
    std::string url() const {
        return myTransport == Tcp ? "rti://127.0.0.1:" + std::to_string(myPort) : "pipe://" + mySocket;
    }
    int port() const { return myPort; }
    std::string envEntry() const { return "OX_RTI_URL=" + url(); }
    // Points this process's connections at the node.
    void exportUrl() const { setenv("OX_RTI_URL", url().c_str(), 1); }
    pid_t pid() const { return myPid; }

    // Starts the node and waits (up to 10 s) until it answers. Over TCP a
    // port that another program took meanwhile is given up for a new one.
    bool start() {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (myTransport == Tcp) myPort = freeTcpPort();
            if (launch()) return true;
            stop(SIGKILL);
        }
        return false;
    }

    // Stops the node with the signal and reaps it.
    void stop(int signal) {
        if (myPid <= 0) return;
        kill(myPid, signal);
        waitpid(myPid, nullptr, 0);
        myPid = -1;
    }

    bool answers() const {
        if (myTransport == Pipe) return answers(mySocket);
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in where = loopback(myPort);
        bool ok = connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0;
        close(fd);
        return ok;
    }

    static bool answers(const std::string& socketPath) {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        std::strncpy(where.sun_path, socketPath.c_str(), sizeof where.sun_path - 1);
        bool ok = connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0;
        close(fd);
        return ok;
    }

    bool waitUntil(bool answering, double seconds) const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (answers() == answering) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return answers() == answering;
    }

private:
    bool launch() {
        myPid = fork();
        if (myPid == 0) {
            int out = open((myFolder + "/node.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            dup2(out, 1);
            dup2(out, 2);
            int in = open("/dev/null", O_RDONLY);
            dup2(in, 0);
            std::string listen = url();
            execl(OX_TEST_RTINODE, "rtinode", "-i", listen.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        if (!waitUntil(true, 10.0)) return false;
        // Over TCP another program may hold the port: then this node has
        // ended at its start.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return waitpid(myPid, nullptr, WNOHANG) == 0;
    }

    static sockaddr_in loopback(int port) {
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(static_cast<uint16_t>(port));
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return where;
    }

    static int freeTcpPort() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in where = loopback(0);
        socklen_t size = sizeof where;
        int port = 0;
        if (bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&where), &size) == 0)
            port = ntohs(where.sin_port);
        close(fd);
        return port;
    }

    Transport myTransport;
    int myPort = 0;
    std::string myFolder;
    std::string mySocket;
    pid_t myPid = -1;
};

#endif
