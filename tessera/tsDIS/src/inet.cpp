// SPDX-License-Identifier: MIT
#include <tsDIS/exerciseConn.h>
#include <tsDIS/inet.h>

#include <ts/notify.h>

#include <arpa/inet.h>
#include <cerrno>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

OxInetAddr::OxInetAddr(const char* dotted) {
    in_addr parsed{};
    // Null or unparsable text leaves the address as it was initialized.
    if (dotted && inet_pton(AF_INET, dotted, &parsed) == 1) myAddress = ntohl(parsed.s_addr);
}

OxInetAddr OxInetAddr::defaultExerciseGroup() { return OxInetAddr(0xEFFF1402u); }  // 239.255.20.2

OxInetAddr OxInetAddr::loopback() { return OxInetAddr(0x7F000001u); }

bool OxInetAddr::isBroadcast() const {
    // All-ones is the limited broadcast address. Any other address counts as broadcast only if it
    // equals the broadcast address of some IPv4 interface, and a failed getifaddrs answers false.
    if (myAddress == 0xFFFFFFFFu) return true;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool found = false;
    // The loop stops at the first interface whose broadcast address matches.
    for (ifaddrs* i = interfaces; i && !found; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_BROADCAST) || !i->ifa_broadaddr)
            continue;
        const auto* broadcast = reinterpret_cast<const sockaddr_in*>(i->ifa_broadaddr);
        found = ntohl(broadcast->sin_addr.s_addr) == myAddress;
    }
    freeifaddrs(interfaces);
    return found;
}

namespace {
sockaddr_in socketAddress(const OxInetAddr& address, int port) {
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(uint16_t(port));
    at.sin_addr.s_addr = htonl(address.hostOrder());
    return at;
}

// The local address this machine sends from to reach the destination, or
// the any-address when there is no route.
OxInetAddr localAddressFor(const OxInetAddr& destination, int port) {
    // Connecting a UDP socket sends nothing, but it makes the kernel choose a route, and
    // getsockname then reads that route's source address. Any failed step returns the default
    // address.
    int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (probe < 0) return OxInetAddr();
    sockaddr_in to = socketAddress(destination, port);
    sockaddr_in local{};
    socklen_t size = sizeof local;
    OxInetAddr found;
    if (::connect(probe, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 &&
        getsockname(probe, reinterpret_cast<sockaddr*>(&local), &size) == 0)
        found = OxInetAddr(ntohl(local.sin_addr.s_addr));
    ::close(probe);
    return found;
}

// Where a receiving socket binds for a destination (see the class comment).
OxInetAddr receiveAddressFor(const OxInetAddr& destination, int port) {
    // The socket binds to the group itself, so only that group's datagrams arrive. A broadcast
    // destination binds to the any-address, so broadcasts can reach the socket.
    if (destination.isMulticast()) return destination;
    if (destination.isBroadcast()) return OxInetAddr();
    if (destination.isLoopback()) return OxInetAddr::loopback();
    return localAddressFor(destination, port);
}

std::string dotted(const OxInetAddr& address) {
    in_addr raw{htonl(address.hostOrder())};
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &raw, text, sizeof text);
    return text;
}
}

OxInetSocket::OxInetSocket(int port, const OxInetAddr& destination) : myPort(port), myDestination(destination) {
    // Bad input is recorded in myFailure before any socket exists, so the descriptor stays unset
    // and receiveBufferSize returns -1.
    if (port <= 0 || port > 65535 || !destination.valid()) {
        myFailure = OxExerciseConn::OxConnectionBadAddress;
        return;
    }
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        myFailure = OxExerciseConn::OxConnectionSocketFailed;
        return;
    }
    int on = 1, off = 0;
    // Sharing the port is the point of a group or a broadcast, and only there.
    if (destination.isShared()) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // SO_REUSEADDR must already be set when bind runs, so it comes before the bound address is
    // chosen and bound.
    myBound = receiveAddressFor(destination, port);
    sockaddr_in local = socketAddress(myBound, port);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        int reason = errno;
        ::close(fd);
        myFailure = OxExerciseConn::OxConnectionBindFailed;
        // Only an address already in use produces a warning; other bind errors just record the
        // failure.
        if (reason == EADDRINUSE)
            OxWarn->printf("Exercise connection: UDP port %d on %s is already taken; not sharing it.\n", port,
                           dotted(myBound).c_str());
        return;
    }
    if (destination.isMulticast()) {
        ip_mreq membership{};
        membership.imr_multiaddr.s_addr = htonl(destination.hostOrder());
        // The group is joined on the loopback interface, the same interface the connection's
        // sender uses for group traffic.
        membership.imr_interface.s_addr = htonl(OxInetAddr::loopback().hostOrder());
        if (setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) != 0) {
            ::close(fd);
            myFailure = OxExerciseConn::OxConnectionGroupFailed;
            return;
        }
        // Only the group this socket joined, on the interface it joined it on.
        setsockopt(fd, IPPROTO_IP, IP_MULTICAST_ALL, &off, sizeof off);
    }
    // Each received datagram tells how many the kernel dropped for want of room.
    setsockopt(fd, SOL_SOCKET, SO_RXQ_OVFL, &on, sizeof on);
    myDescriptor = fd;
    // The buffer size is set last because setReceiveBufferSize does nothing until the descriptor
    // is stored.
    setReceiveBufferSize(DefaultReceiveBufferSize);
}

OxInetSocket::~OxInetSocket() {
    if (myDescriptor >= 0) ::close(myDescriptor);
}

int OxInetSocket::setReceiveBufferSize(int bytes) {
    if (myDescriptor < 0) return -1;
    // A size of zero or less changes nothing and only reports the current size.
    if (bytes > 0) {
        // Past the system's limit where the process may; else up to the limit.
        if (setsockopt(myDescriptor, SOL_SOCKET, SO_RCVBUFFORCE, &bytes, sizeof bytes) != 0)
            setsockopt(myDescriptor, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
    }
    return receiveBufferSize();
}

int OxInetSocket::receiveBufferSize() const {
    int size = -1;
    socklen_t length = sizeof size;
    // This reports what the kernel holds, which on Linux is twice the size that was asked for.
    if (myDescriptor < 0 || getsockopt(myDescriptor, SOL_SOCKET, SO_RCVBUF, &size, &length) != 0) return -1;
    return size;
}
