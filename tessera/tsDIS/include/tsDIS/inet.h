// SPDX-License-Identifier: MIT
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
    // The limited broadcast 255.255.255.255 or the broadcast address of one
    // of this machine's interfaces.
    bool isBroadcast() const;
    // Several sockets of this machine may share a port with this
    // destination: a multicast group or a broadcast address.
    bool isShared() const { return isMulticast() || isBroadcast(); }

    // The default exercise destination: a multicast group that connections on
    // this machine join on the loopback interface.
    static OxInetAddr defaultExerciseGroup();
    static OxInetAddr loopback();

private:
    uint32_t myAddress = 0;
};

// A UDP socket bound to a port, with the destination its exercise sends to.
//
// It binds no wider than the destination needs: a multicast destination
// binds the group and hears only the group joined on the loopback
// interface; a broadcast destination binds every address; a unicast
// destination binds the loopback address when it is on loopback, else the
// local address that reaches it. Only multicast and broadcast ports are
// shared with other sockets: a unicast port that another socket holds is
// refused (OxConnectionBindFailed and a line on OxWarn), and while this
// socket holds it no other socket can take it.
class OxInetSocket {
public:
    // The receive buffer asked of the kernel unless the caller says otherwise.
    static constexpr int DefaultReceiveBufferSize = 4 * 1024 * 1024;

    // Check valid().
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
    // The address the socket is bound to.
    const OxInetAddr& boundAddress() const { return myBound; }

    // Asks the kernel for a receive buffer of that many bytes (beyond the
    // system's limit where the process may). Returns the size granted, or
    // -1 without a socket. The kernel's figure counts its own bookkeeping
    // too, so it is about twice the bytes asked.
    int setReceiveBufferSize(int bytes);
    int receiveBufferSize() const;

private:
    int myDescriptor = -1;
    int myFailure = 0;
    int myPort;
    OxInetAddr myDestination;
    OxInetAddr myBound;
};

#endif
