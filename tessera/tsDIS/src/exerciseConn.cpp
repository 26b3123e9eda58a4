#include <tsDIS/exerciseConn.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace {
// Larger than any UDP datagram over IPv4.
constexpr int receiveBufferSize = 65536;

double clockSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Keeps the depth counter right whatever a callback throws.
struct DepthGuard {
    explicit DepthGuard(int& depth) : myDepth(depth) { ++myDepth; }
    ~DepthGuard() { --myDepth; }
    int& myDepth;
};
}

OxExerciseConn::OxExerciseConn(int port, int exercise, int site, int application, InitializationStatus* status,
                               bool flag1, bool flag2, bool flag3) {
    init(port, exercise, site, application, status, flag1, flag2, flag3);
}

OxExerciseConn::OxExerciseConn(int port, const OxInetAddr& destination, int exercise, int site, int application,
                               InitializationStatus* status, bool flag1, bool flag2) {
    init(port, destination, exercise, site, application, status, flag1, flag2);
}

OxExerciseConn::OxExerciseConn(OxInetSocket* socket, int exercise, int site, int application,
                               InitializationStatus* status) {
    init(socket, exercise, site, application, status);
}

OxExerciseConn::~OxExerciseConn() {
    if (mySender >= 0) ::close(mySender);
}

void OxExerciseConn::init(int port, int exercise, int site, int application, InitializationStatus* status,
                          bool flag1, bool flag2, bool flag3) {
    init(port, OxInetAddr::defaultExerciseGroup(), exercise, site, application, status, flag1, flag2);
    myFlags[2] = flag3;
}

void OxExerciseConn::init(int port, const OxInetAddr& destination, int exercise, int site, int application,
                          InitializationStatus* status, bool flag1, bool flag2) {
    myFlags[0] = flag1;
    myFlags[1] = flag2;
    myOwnedSocket.reset(new OxInetSocket(port, destination));
    setUp(myOwnedSocket.get(), exercise, site, application, status);
}

void OxExerciseConn::init(OxInetSocket* socket, int exercise, int site, int application,
                          InitializationStatus* status) {
    setUp(socket, exercise, site, application, status);
}

void OxExerciseConn::setUp(OxInetSocket* receiver, int exercise, int site, int application,
                           InitializationStatus* status) {
    myExercise = exercise & 0xFF;
    myAddress = OxSimulationAddress(uint16_t(site), uint16_t(application));
    myReceiveBuffer.resize(receiveBufferSize);
    if (status) *status = OxConnectionGood;
    if (!receiver) {
        fail(OxConnectionBadAddress, status);
        return;
    }
    myPort = receiver->port();
    myDestination = receiver->destination();
    if (!receiver->valid()) {
        fail(InitializationStatus(receiver->failure()), status);
        return;
    }
    myReceiver = receiver;
    openSender(status);
}

void OxExerciseConn::fail(InitializationStatus reason, InitializationStatus* status) {
    myStatus = reason;
    if (status) *status = reason;
}

bool OxExerciseConn::openSender(InitializationStatus* status) {
    // A socket of its own with a port of its own: that port tells our own
    // datagrams apart from those of other connections on the same port.
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
        fail(OxConnectionSocketFailed, status);
        return false;
    }
    in_addr loopbackInterface{htonl(OxInetAddr::loopback().hostOrder())};
    unsigned char loop = 1, hops = 0;  // stay on this machine
    int on = 1;
    setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &loopbackInterface, sizeof loopbackInterface);
    setsockopt(fd, IPPROTO_IP, IP_MULTICAST_LOOP, &loop, sizeof loop);
    setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &hops, sizeof hops);
    setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    socklen_t size = sizeof local;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0) {
        ::close(fd);
        fail(OxConnectionBindFailed, status);
        return false;
    }
    mySender = fd;
    mySenderPort = ntohs(local.sin_port);
    return true;
}

bool OxExerciseConn::sendMessage(const OxBaseMsg& message) {
    if (mySender < 0 || message.length() < OxNetPduHeader::Size) return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(myPort));
    to.sin_addr.s_addr = htonl(myDestination.hostOrder());
    // The bytes as they are, with this connection's exercise in byte 1; the
    // caller's message is not changed.
    const unsigned char* bytes = message.packet();
    std::size_t count = std::size_t(message.length());
    if (bytes[1] != myExercise) {
        mySendBuffer.assign(bytes, bytes + count);
        mySendBuffer[1] = (unsigned char)myExercise;
        bytes = mySendBuffer.data();
    }
    return ::sendto(mySender, bytes, count, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == ssize_t(count);
}

void OxExerciseConn::addMessageCallback(int kind, OxMessageCallback callback, void* userData) {
    myRegistrations.push_back({kind, callback, userData, false});
}

void OxExerciseConn::removeMessageCallback(int kind, OxMessageCallback callback, void* userData) {
    for (Registration& r : myRegistrations)
        if (!r.removed && r.kind == kind && r.callback == callback && r.userData == userData) r.removed = true;
    if (myDispatchDepth == 0) sweepRemoved();
}

void OxExerciseConn::sweepRemoved() {
    myRegistrations.erase(std::remove_if(myRegistrations.begin(), myRegistrations.end(),
                                         [](const Registration& r) { return r.removed; }),
                          myRegistrations.end());
}

bool OxExerciseConn::fromUs(const void* sourceAddress) const {
    const auto* source = static_cast<const sockaddr_in*>(sourceAddress);
    return ntohs(source->sin_port) == mySenderPort && OxInetAddr(ntohl(source->sin_addr.s_addr)).isLoopback();
}

bool OxExerciseConn::processDatagram(const unsigned char* bytes, int count, double receivedTime) {
    if (!OxPduFactory::lengthIsSound(bytes, count)) {
        ++myMalformed;
        return false;
    }
    if (bytes[1] != myExercise) {
        ++myOtherExercise;
        return false;
    }
    std::unique_ptr<OxBaseMsg> message(myFactory.build(bytes, count));
    if (!message) return false;
    message->setReceivedTime(receivedTime > 0 ? receivedTime : clockSeconds());
    int kind = bytes[2];
    {
        DepthGuard depth(myDispatchDepth);
        // Registrations added during the dispatch wait for the next message.
        std::size_t registered = myRegistrations.size();
        for (std::size_t i = 0; i < registered; ++i) {
            Registration r = myRegistrations[i];
            if (!r.removed && r.kind == kind) r.callback(message.get(), r.userData);
        }
    }
    if (myDispatchDepth == 0) sweepRemoved();
    return true;
}

int OxExerciseConn::processIncoming(double maxWait, double receivedTime) {
    if (!myReceiver) return 0;
    int fd = myReceiver->descriptor();
    if (maxWait > 0 && std::isfinite(maxWait)) {
        pollfd waiting{fd, POLLIN, 0};
        ::poll(&waiting, 1, int(std::min(maxWait, 3600.0) * 1000.0));
    }
    int dispatched = 0;
    for (;;) {
        sockaddr_in source{};
        socklen_t sourceSize = sizeof source;
        ssize_t n = ::recvfrom(fd, myReceiveBuffer.data(), myReceiveBuffer.size(), MSG_DONTWAIT,
                               reinterpret_cast<sockaddr*>(&source), &sourceSize);
        if (n < 0) break;
        if (fromUs(&source)) continue;
        if (processDatagram(myReceiveBuffer.data(), int(n), receivedTime)) ++dispatched;
    }
    return dispatched;
}
