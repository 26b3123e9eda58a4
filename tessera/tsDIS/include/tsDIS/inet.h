#ifndef TSDIS_INET_H
#define TSDIS_INET_H

#include <cstdint>

// An IPv4 address.
class OxInetAddr {
public:
    OxInetAddr() = default;
    // Dotted-quad text; anything else gives the invalid address 0.0.0.0.
    explicit OxInetAddr(const char* dotted);
    // An address in host byte order.
    explicit OxInetAddr(uint32_t hostOrderAddress) : myAddress(hostOrderAddress) {}

    uint32_t hostOrder() const { return myAddress; }
    bool valid() const { return myAddress != 0; }
    bool isMulticast() const { return (myAddress >> 28) == 0xE; }
    bool isLoopback() const { return (myAddress >> 24) == 127; }

    // The default exercise destination: a multicast group that connections on
    // this machine join on the loopback interface.
    static OxInetAddr defaultExerciseGroup();
    static OxInetAddr loopback();

private:
    uint32_t myAddress = 0;
};

// A UDP socket bound to a port, with the destination its exercise sends to.
class OxInetSocket {
public:
    // Binds the port (shared with other sockets on it) and, for a multicast
    // destination, joins the group on the loopback interface. Check valid().
    OxInetSocket(int port, const OxInetAddr& destination);
    OxInetSocket(const OxInetSocket&) = delete;
    OxInetSocket& operator=(const OxInetSocket&) = delete;
    ~OxInetSocket();

    bool valid() const { return myDescriptor >= 0; }
    // 0 when the socket came up, else the reason (OxExerciseConn::InitializationStatus).
    int failure() const { return myFailure; }
    int descriptor() const { return myDescriptor; }
    int port() const { return myPort; }
    const OxInetAddr& destination() const { return myDestination; }

private:
    int myDescriptor = -1;
    int myFailure = 0;
    int myPort;
    OxInetAddr myDestination;
};

#endif
