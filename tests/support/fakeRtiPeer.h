// SPDX-License-Identifier: MIT
#ifndef TESTS_SUPPORT_FAKERTIPEER_H
#define TESTS_SUPPORT_FAKERTIPEER_H

// A program that holds a TCP port of 127.0.0.1 but is no RTI node: it takes
// connections and stays silent, answers them with bytes of another
// protocol, or closes them at once. Served by a thread of its own until the
// object goes.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

class FakeRtiPeer {
public:
    enum Kind { Silent, Garbage, Closing };

    explicit FakeRtiPeer(Kind kind) : myKind(kind) {
        myListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof where;
        if (bind(myListener, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 && listen(myListener, 16) == 0 &&
            getsockname(myListener, reinterpret_cast<sockaddr*>(&where), &size) == 0)
            myPort = ntohs(where.sin_port);
        myThread = std::thread([this] { serve(); });
    }
    ~FakeRtiPeer() {
        myStop = true;
        myThread.join();
        for (int fd : myConnections) close(fd);
        close(myListener);
    }
    FakeRtiPeer(const FakeRtiPeer&) = delete;
    FakeRtiPeer& operator=(const FakeRtiPeer&) = delete;

    int port() const { return myPort; }
    std::string url() const { return "rti://127.0.0.1:" + std::to_string(myPort); }
    std::string envEntry() const { return "OX_RTI_URL=" + url(); }

private:
    void serve() {
        while (!myStop) {
            pollfd p{myListener, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            int fd = accept4(myListener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            if (myKind == Garbage) {
                const char text[] = "HTTP/1.0 400 Bad Request\r\n\r\n";
                (void)!send(fd, text, sizeof text - 1, MSG_NOSIGNAL);
            }
            if (myKind == Closing) close(fd);
            else myConnections.push_back(fd);  // held open, as a busy program would
        }
    }

    Kind myKind;
    int myListener = -1;
    int myPort = 0;
    std::atomic<bool> myStop{false};
    std::vector<int> myConnections;
    std::thread myThread;
};

#endif
