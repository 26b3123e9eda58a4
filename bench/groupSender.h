// SPDX-License-Identifier: MIT
#ifndef BENCH_GROUPSENDER_H
#define BENCH_GROUPSENDER_H

#include <tsDIS/inet.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A socket set up as an exercise connection's sending one: bound to
// loopback, connected to the default group on the port, sending out through
// the loopback interface and no further. -1 when it cannot be set up.
inline int groupSender(int port) {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    in_addr loopbackInterface{htonl(INADDR_LOOPBACK)};
    unsigned char loop = 1, hops = 0;
    ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &loopbackInterface, sizeof loopbackInterface);
    ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_LOOP, &loop, sizeof loop);
    ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &hops, sizeof hops);
    sockaddr_in local{}, to{};
    local.sin_family = to.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(uint16_t(port));
    to.sin_addr.s_addr = htonl(OxInetAddr::defaultExerciseGroup().hostOrder());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

#endif
