#include <tsDIS/exerciseConn.h>
#include <tsDIS/inet.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

OxInetAddr::OxInetAddr(const char* dotted) {
    in_addr parsed{};
    if (dotted && inet_pton(AF_INET, dotted, &parsed) == 1) myAddress = ntohl(parsed.s_addr);
}

OxInetAddr OxInetAddr::defaultExerciseGroup() { return OxInetAddr(0xEFFF1402u); }  // 239.255.20.2

OxInetAddr OxInetAddr::loopback() { return OxInetAddr(0x7F000001u); }

OxInetSocket::OxInetSocket(int port, const OxInetAddr& destination) : myPort(port), myDestination(destination) {
    if (port <= 0 || port > 65535 || !destination.valid()) {
        myFailure = OxExerciseConn::OxConnectionBadAddress;
        return;
    }
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
        myFailure = OxExerciseConn::OxConnectionSocketFailed;
        return;
    }
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(uint16_t(port));
    // A multicast exercise binds the group, so only its traffic arrives.
    local.sin_addr.s_addr = destination.isMulticast() ? htonl(destination.hostOrder()) : htonl(INADDR_ANY);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd);
        myFailure = OxExerciseConn::OxConnectionBindFailed;
        return;
    }
    if (destination.isMulticast()) {
        ip_mreq membership{};
        membership.imr_multiaddr.s_addr = htonl(destination.hostOrder());
        membership.imr_interface.s_addr = htonl(OxInetAddr::loopback().hostOrder());
        if (setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) != 0) {
            ::close(fd);
            myFailure = OxExerciseConn::OxConnectionGroupFailed;
            return;
        }
    }
    myDescriptor = fd;
}

OxInetSocket::~OxInetSocket() {
    if (myDescriptor >= 0) ::close(myDescriptor);
}
