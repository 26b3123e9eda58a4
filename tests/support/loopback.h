// SPDX-License-Identifier: MIT
#ifndef TESTS_SUPPORT_LOOPBACK_H
#define TESTS_SUPPORT_LOOPBACK_H

// Loopback helpers: a free port, a receiving connection that keeps the bytes
// of every PDU of one kind, and raw datagrams sent to the exercise group.

#include <tsDIS/exerciseConn.h>

#include "testSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>

// A port no UDP socket on this machine uses right now, below the kernel's
// ephemeral range: a port from that range, once its probing socket closes,
// may be handed to any sending socket of a test running beside this one
// before the caller binds it. Ports are drawn at random so that parallel
// test processes rarely probe the same one, and never twice in one process.
// A port is also claimed for the whole life of the process by a lock on a
// file named for it: two test processes that drew the same port in the same
// moment would otherwise share a multicast group and hear each other.
inline bool claimPortForThisProcess(int port) {
    const std::string folder = "/tmp/lookout-test-ports-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    const std::string file = folder + "/" + std::to_string(port);
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true;  // no folder to claim in: the bind probe alone decides
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;  // held until the process ends
    ::close(fd);
    return false;
}

inline int freeUdpPort() {
    static std::mt19937 draw(unsigned(::getpid()) ^ unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));
    static std::set<int> handedOut;
    int ephemeralLow = 32768;
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> ephemeralLow;
    const int low = 20000, high = std::max(low + 1000, ephemeralLow) - 1;
    std::uniform_int_distribution<int> ports(low, high);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        int port = ports(draw);
        if (handedOut.count(port) || !claimPortForThisProcess(port)) continue;
        int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(uint16_t(port));
        bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0;
        ::close(fd);
        if (free) {
            handedOut.insert(port);
            return port;
        }
    }
    return 0;
}

// A plain socket on every address of the port, which keeps exercise
// connections from binding it while it is open. -1 when the port is taken.
inline int bindPortExclusively(int port) {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(uint16_t(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0) return fd;
    ::close(fd);
    return -1;
}

// The sockets this process holds open. Whether a connection opened or closed
// its sockets is told by this count, not by binding its port again: under a
// parallel test run another process may hold the same port by chance.
inline int openSocketCount() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        auto target = std::filesystem::read_symlink(entry.path(), error);
        if (!error && target.string().rfind("socket:", 0) == 0) ++count;
    }
    return count;
}

inline bool portIsFree(int port) {
    int fd = bindPortExclusively(port);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
}

// The bytes of a PDU: a DIS header of the kind and exercise, length bytes in all.
inline Bytes pduImage(int length, int kind = 202, int exercise = 1) {
    Bytes bytes(std::size_t(length), 0);
    bytes[0] = 6;
    bytes[1] = uint8_t(exercise);
    bytes[2] = uint8_t(kind);
    bytes[8] = uint8_t(length >> 8);
    bytes[9] = uint8_t(length);
    for (int i = 12; i < length; ++i) bytes[std::size_t(i)] = uint8_t(i);
    return bytes;
}

// A received PDU kept as it arrived: in storage of its own (create), or in
// the storage the connection offers, as the library's creators keep it
// (createInHolder).
class RawPdu : public OxPdu {
public:
    explicit RawPdu(const OxNetPduHeader* bytes, OxBufferPlaceHolder* holder = nullptr)
        : OxPdu(OxReceivedPdu(bytes), holder) {}
    static OxBaseMsg* create(OxNetPduHeader* header, OxBufferPlaceHolder*, OxPduFactory*) {
        return new RawPdu(header);
    }
    static OxBaseMsg* createInHolder(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory*) {
        return new RawPdu(header, holder);
    }
};

// A connection that keeps the bytes of every PDU of one kind it receives.
class LoopbackReceiver {
public:
    LoopbackReceiver(int port, int exercise = 1, int kind = 202, int site = 90, int application = 91)
        : connection(port, exercise, site, application, &status, false, false, false) {
        keepAll(kind);
    }
    // The same on the caller's socket (not owned), whose queue the test can look at.
    explicit LoopbackReceiver(OxInetSocket* socket, int exercise = 1, int kind = 202, int site = 90,
                              int application = 91)
        : connection(socket, exercise, site, application, &status) {
        keepAll(kind);
    }
    // Drains until count PDUs arrived or the time is up.
    bool waitFor(std::size_t count, double seconds = 2.0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (received.size() < count && std::chrono::steady_clock::now() < end)
            connection.processIncoming(0.02, 0.0);
        return received.size() >= count;
    }
    // Drains whatever arrives within the time.
    void drainFor(double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) connection.processIncoming(0.01, 0.0);
    }
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
    OxExerciseConn connection;
    std::vector<Bytes> received;

private:
    void keepAll(int kind) {
        connection.messageFactory()->addCreator(kind, RawPdu::create);
        connection.addMessageCallback(kind, &LoopbackReceiver::keep, this);
    }
    static void keep(OxBaseMsg* message, void* self) {
        static_cast<LoopbackReceiver*>(self)->received.push_back(bytesOf(*message));
    }
};

// Sends raw bytes to an address of this machine.
inline bool sendRawDatagramTo(const OxInetAddr& address, int port, const Bytes& bytes) {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(port));
    to.sin_addr.s_addr = htonl(address.hostOrder());
    bool sent = ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
                ssize_t(bytes.size());
    ::close(fd);
    return sent;
}

// A receiver and a sending connection on one free port of the loopback
// exercise; the sending connection's simulation address is (site, application).
struct LoopbackExercise {
    explicit LoopbackExercise(int site = 3, int application = 9)
        : port(freeUdpPort()), receiver(port), connection(port, 1, site, application, &status, false, false, false) {}
    bool good() const {
        return receiver.status == OxExerciseConn::OxConnectionGood && status == OxExerciseConn::OxConnectionGood;
    }
    int port;
    LoopbackReceiver receiver;
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
    OxExerciseConn connection;
};

// Sends raw bytes to the default exercise group on the loopback interface.
inline void sendRawDatagram(int port, const Bytes& bytes) {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    in_addr loopbackInterface{htonl(INADDR_LOOPBACK)};
    ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &loopbackInterface, sizeof loopbackInterface);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(port));
    to.sin_addr.s_addr = htonl(OxInetAddr::defaultExerciseGroup().hostOrder());
    ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ::close(fd);
}

#endif
