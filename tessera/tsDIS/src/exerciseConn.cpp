// SPDX-License-Identifier: MIT
#include <tsDIS/exerciseConn.h>

#include <tsDIS/exerciseConnInitializer.h>
#include <ts/notify.h>

#include "addressSanitizer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <linux/filter.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
// Larger than any UDP datagram over IPv4.
constexpr int datagramCapacity = 65536;

double clockSeconds(clockid_t clock = CLOCK_REALTIME) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Keeps the depth counter right whatever a callback throws.
struct DepthGuard {
    explicit DepthGuard(int& depth) : myDepth(depth) { ++myDepth; }
    ~DepthGuard() { --myDepth; }
    int& myDepth;
};

// Waits until the descriptor is readable or the time is up; infinity waits
// as long as it takes.
void waitReadable(int fd, double maxWait) {
    if (!(maxWait > 0)) return;
    const bool forever = std::isinf(maxWait);
    const double end = forever ? 0.0 : clockSeconds(CLOCK_MONOTONIC) + maxWait;
    for (;;) {
        int timeout = -1;
        if (!forever) {
            double left = end - clockSeconds(CLOCK_MONOTONIC);
            if (left <= 0) return;
            timeout = int(std::min(std::ceil(left * 1000.0), 3600000.0));
        }
        pollfd waiting{fd, POLLIN, 0};
        int ready = ::poll(&waiting, 1, timeout);
        if (ready > 0 || (ready < 0 && errno != EINTR)) return;
    }
}

bool inRange(int value, int low, int high) { return value >= low && value <= high; }
}

// Datagrams read together by one recvmmsg call, each into a slot of its own
// that is large enough for any datagram, with the kernel's drop count. The
// datagrams are taken one by one, and the PDUs of each one after another;
// what is not yet taken, down to the rest of a datagram, waits for the next
// drain.
struct OxExerciseConn::ReceiveBatch {
    static constexpr int Size = 64;
    using Control = unsigned char[CMSG_SPACE(sizeof(uint32_t))];

    ReceiveBatch() : bytes(new unsigned char[std::size_t(Size) * datagramCapacity]) {
        for (int i = 0; i < Size; ++i) {
            vectors[i] = {bytes.get() + std::size_t(i) * datagramCapacity, datagramCapacity};
            msghdr& header = headers[i].msg_hdr;
            header = msghdr{};
            header.msg_name = &sources[i];
            header.msg_iov = &vectors[i];
            header.msg_iovlen = 1;
            header.msg_control = controls[i];
            header.msg_namelen = sizeof sources[i];
            header.msg_controllen = sizeof controls[i];
        }
    }

    // Reads up to count datagrams without waiting, once every one read
    // before is taken; the number read, or 0.
    int receive(int fd, int count) {
        // The kernel writes back the sizes of the headers it fills and no
        // others: those of the last call are the only ones to set again.
        for (int i = 0; i < held; ++i) {
            headers[i].msg_hdr.msg_namelen = sizeof sources[i];
            headers[i].msg_hdr.msg_controllen = sizeof controls[i];
        }
        int n = ::recvmmsg(fd, headers, unsigned(count), MSG_DONTWAIT, nullptr);
        next = 0;
        held = n > 0 ? n : 0;
        return held;
    }
    bool pending() const { return next < held; }
    // True while the datagram in hand has PDUs left.
    bool partway() const { return at > 0; }
    // Done with the datagram in hand: the next one comes next.
    void finish() {
        ++next;
        at = 0;
    }
    const unsigned char* datagram(int i) const { return bytes.get() + std::size_t(i) * datagramCapacity; }
    int length(int i) const { return int(headers[i].msg_len); }
    // The kernel's count of datagrams dropped on this socket, when the
    // datagram carries it.
    bool dropCount(int i, uint32_t& count) {
        msghdr& header = headers[i].msg_hdr;
        for (cmsghdr* c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c))
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SO_RXQ_OVFL) {
                std::memcpy(&count, CMSG_DATA(c), sizeof count);
                return true;
            }
        return false;
    }

    std::unique_ptr<unsigned char[]> bytes;
    mmsghdr headers[Size];
    iovec vectors[Size];
    sockaddr_in sources[Size];
    alignas(cmsghdr) Control controls[Size];
    // The datagram in hand, or the next one to take, and where in it the
    // next PDU starts (0 while none of it is taken).
    int next = 0;
    int at = 0;
    int held = 0;
};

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

OxExerciseConn::OxExerciseConn(const OxExerciseConnInitializer& initializer, InitializationStatus* status) {
    init(initializer.port(), initializer.exerciseId(), initializer.siteId(), initializer.applicationNumber(), status,
         false, false, false);
    myVersionToSend = initializer.disVersionToSend();
    myTimeStampType = initializer.timeStampType();
}

void OxExerciseConn::setConnectionClock(OxClock* clock) {
    if (clock && clock != myClock.get()) myClock.reset(clock);
}

OxEntityIdentifier OxExerciseConn::eventId() {
    if (++myEventNumber == 0) myEventNumber = 1;
    return OxEntityIdentifier(myAddress.siteId(), myAddress.applicationId(), myEventNumber);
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
    // Kept even when no socket comes of it, so that a failure can name it.
    myPort = port;
    // Numbers that the wire cannot carry open no socket.
    if (inRange(exercise, 0, 255) && inRange(site, 0, 65535) && inRange(application, 0, 65535))
        myOwnedSocket.reset(new OxInetSocket(port, destination));
    setUp(myOwnedSocket.get(), exercise, site, application, status);
}

void OxExerciseConn::init(OxInetSocket* socket, int exercise, int site, int application,
                          InitializationStatus* status) {
    if (socket) myPort = socket->port();
    setUp(socket, exercise, site, application, status);
}

void OxExerciseConn::setUp(OxInetSocket* receiver, int exercise, int site, int application,
                           InitializationStatus* status) {
    if (status) *status = OxConnectionGood;
    if (!inRange(exercise, 0, 255) || !inRange(site, 0, 65535) || !inRange(application, 0, 65535)) {
        OxWarn->printf("Exercise connection: exercise %d, site %d or application %d is out of range.\n", exercise,
                       site, application);
        fail(OxConnectionBadNumber, status);
        return;
    }
    myExercise = exercise;
    myAddress = OxSimulationAddress(uint16_t(site), uint16_t(application));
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
    myReceiveBuffer = receiver->receiveBufferSize();
    if (openSender(status) && receiver == myOwnedSocket.get()) filterOwnDatagrams();
}

void OxExerciseConn::fail(InitializationStatus reason, InitializationStatus* status) {
    myStatus = reason;
    if (status) *status = reason;
}

bool OxExerciseConn::openSender(InitializationStatus* status) {
    // A socket of its own with a port of its own: that port tells our own
    // datagrams apart from those of other connections on the same port.
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        fail(OxConnectionSocketFailed, status);
        return false;
    }
    in_addr loopbackInterface{htonl(OxInetAddr::loopback().hostOrder())};
    unsigned char loop = 1, hops = 0;  // stay on this machine
    int on = 1, smallest = 1;
    setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &loopbackInterface, sizeof loopbackInterface);
    setsockopt(fd, IPPROTO_IP, IP_MULTICAST_LOOP, &loop, sizeof loop);
    setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &hops, sizeof hops);
    setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    // It only sends: the kernel keeps the least for it to read.
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &smallest, sizeof smallest);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // Groups go out on the loopback interface, so they too leave from loopback.
    if (myDestination.isLoopback() || myDestination.isMulticast())
        local.sin_addr.s_addr = htonl(OxInetAddr::loopback().hostOrder());
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(myPort));
    to.sin_addr.s_addr = htonl(myDestination.hostOrder());
    socklen_t size = sizeof local;
    // Connected to the destination, it takes in only what the destination's
    // own port sends, which for a group or broadcast address is nothing.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0) {
        ::close(fd);
        fail(OxConnectionBindFailed, status);
        return false;
    }
    mySender = fd;
    mySenderPort = ntohs(local.sin_port);
    return true;
}

// Off the sending path proper: only a send that failed comes here.
[[gnu::cold, gnu::noinline]] void OxExerciseConn::noteSendFailure(std::size_t count, long sent, int error) {
    if (!mySendFailures.note()) return;
    char shortSend[64];
    std::snprintf(shortSend, sizeof shortSend, "only %ld bytes went out", sent);
    char text[200];
    std::snprintf(text, sizeof text, "Exercise connection on port %d: a PDU of %zu bytes was not sent: %s", myPort,
                  count, sent < 0 ? std::strerror(error) : shortSend);
    mySendFailures.say(OxWarn, text, "sends failed");
}

bool OxExerciseConn::sendMessage(const OxBaseMsg& message) {
    if (mySender < 0 || message.length() < OxNetPduHeader::Size) return false;
    // The bytes as they are, with this connection's exercise in byte 1; the
    // caller's message is not changed.
    const unsigned char* bytes = message.packet();
    std::size_t count = std::size_t(message.length());
    bool restamp = myTimeStampType == 0 || myTimeStampType == 1;
    if (bytes[1] != myExercise || (myVersionToSend > 0 && bytes[0] != myVersionToSend) || restamp) {
        mySendBuffer.assign(bytes, bytes + count);
        mySendBuffer[1] = (unsigned char)myExercise;
        if (myVersionToSend > 0) mySendBuffer[0] = (unsigned char)myVersionToSend;
        if (restamp) {
            auto* header = reinterpret_cast<OxNetPduHeader*>(mySendBuffer.data());
            header->timeStamp.setTime(std::fmod(clockSeconds(), 3600.0));
            header->timeStamp.setType(OxTimeStampType(myTimeStampType));
        }
        bytes = mySendBuffer.data();
    }
    // Counted before it goes out: the kernel may count its drop before the
    // send returns, and a drain on another thread must not take it for a
    // datagram lost on the way in.
    if (myOwnDatagramsFiltered) myOwnFiltered.fetch_add(1, std::memory_order_relaxed);
    ssize_t sent = ::send(mySender, bytes, count, 0);
    // A unicast destination that had no listener a moment ago answered
    // through the connected socket; the error is consumed, so try once more.
    if (sent < 0 && errno == ECONNREFUSED) sent = ::send(mySender, bytes, count, 0);
    if (sent != ssize_t(count)) {
        if (myOwnDatagramsFiltered) myOwnFiltered.fetch_sub(1, std::memory_order_relaxed);
        noteSendFailure(count, sent, sent < 0 ? errno : 0);
        return false;
    }
    return true;
}

void OxExerciseConn::addMessageCallback(int kind, OxMessageCallback callback, void* userData) {
    myRegistrations.add({kind, callback, userData});
}

void OxExerciseConn::removeMessageCallback(int kind, OxMessageCallback callback, void* userData) {
    myRegistrations.removeAll([&](const Registration& r) {
        return r.kind == kind && r.callback == callback && r.userData == userData;
    });
}

void OxExerciseConn::attach(std::unique_ptr<OxConnectionAttachment> attachment) {
    if (attachment) myAttachments.push_back(std::move(attachment));
}

void OxExerciseConn::detach(const OxConnectionAttachment* attachment) {
    auto found = std::find_if(myAttachments.begin(), myAttachments.end(),
                              [attachment](const auto& kept) { return kept.get() == attachment; });
    if (found != myAttachments.end()) myAttachments.erase(found);
}

void OxExerciseConn::filterOwnDatagrams() {
    // The kernel drops, before they are queued, the datagrams that fromUs()
    // would skip: from the sending port on a loopback address. The UDP
    // header comes first; the IP header is reached through the network offset.
    enum : uint32_t { Accept = 0xFFFFFFFFu, Drop = 0 };
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_H | BPF_ABS, 0),  // UDP source port
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, mySenderPort, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, uint32_t(SKF_NET_OFF + 12)),  // IP source address
        BPF_STMT(BPF_ALU | BPF_AND | BPF_K, 0xFF000000u),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, OxInetAddr::loopback().hostOrder() & 0xFF000000u, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, Accept),
        BPF_STMT(BPF_RET | BPF_K, Drop),
    };
    sock_fprog filter{(unsigned short)(sizeof program / sizeof program[0]), program};
    if (setsockopt(myReceiver->descriptor(), SOL_SOCKET, SO_ATTACH_FILTER, &filter, sizeof filter) != 0) return;
    // Those the receiving socket hears: sent from loopback to the group it
    // joined or to the address it is bound to. The kernel counts them as drops.
    myOwnDatagramsFiltered =
        myDestination.isMulticast() ||
        (myDestination.isLoopback() && myDestination.hostOrder() == myReceiver->boundAddress().hostOrder());
}

bool OxExerciseConn::fromUs(const void* sourceAddress) const {
    const auto* source = static_cast<const sockaddr_in*>(sourceAddress);
    return ntohs(source->sin_port) == mySenderPort && OxInetAddr(ntohl(source->sin_addr.s_addr)).isLoopback();
}

namespace {
// The part of a message storage that one message may use: all of it, or
// under the address sanitizer exactly its record's bytes, opened for as long
// as the message lives. The rest, and all of it between messages, stays
// poisoned, so that a read past the record, or a use of its bytes after the
// message, is seen; a message that grows moves to storage of its own.
class StorageInUse {
public:
    StorageInUse(unsigned char* storage, int recordLength)
        : myStorage(storage), myLength(OxAddressSanitizerBuild ? recordLength : datagramCapacity) {
        if (OxAddressSanitizerBuild && myStorage) OxUnpoison(myStorage, std::size_t(myLength));
    }
    ~StorageInUse() {
        if (OxAddressSanitizerBuild && myStorage) OxPoison(myStorage, std::size_t(myLength));
    }
    StorageInUse(const StorageInUse&) = delete;
    StorageInUse& operator=(const StorageInUse&) = delete;
    OxBufferPlaceHolder holder() const { return OxBufferPlaceHolder(myStorage, myLength); }

private:
    unsigned char* myStorage;
    int myLength;
};
}  // namespace

// The message keeps its bytes in storage reused from one datagram to the
// next; a drain nested in a callback takes the storage of its depth, so that
// the outer message keeps its own. A build on the plain heap gives each
// message bytes of its own (null here), exactly as many as its record.
inline unsigned char* OxExerciseConn::messageStorage() {
    if (OxPlainHeapBuild) return nullptr;
    const std::size_t depth = std::size_t(myDispatchDepth);
    if (depth < myMessageStorage.size())
        if (unsigned char* storage = myMessageStorage[depth].get()) return storage;
    return addMessageStorage();
}

// Written into the drain's loop: it runs for every PDU. Its length is
// checked; the caller counts the dispatch depth.
[[gnu::always_inline]] inline bool OxExerciseConn::dispatchPdu(const unsigned char* bytes, int length,
                                                               double receivedTime, unsigned char* storage) {
    if (bytes[1] != myExercise) {
        ++myOtherExercise;
        return false;
    }
    const StorageInUse inUse(storage, length);
    OxBufferPlaceHolder reused = inUse.holder();
    // The length is checked: the kind's creator builds the message as the
    // factory would.
    const OxPduCreator create = myFactory.creator(bytes[2]);
    auto* header = reinterpret_cast<OxNetPduHeader*>(const_cast<unsigned char*>(bytes));
    std::unique_ptr<OxBaseMsg> message(create ? create(header, storage ? &reused : nullptr, &myFactory) : nullptr);
    if (!message) {
        ++myUnhandled;
        return false;
    }
    message->setReceivedTime(receivedTime > 0 ? receivedTime : clockSeconds());
    const int kind = bytes[2];
    OxBaseMsg* const received = message.get();
    myRegistrations.dispatch([kind, received](const Registration& r) {
        if (r.kind == kind) r.callback(received, r.userData);
    });
    return true;
}

// The next PDU of the datagram in hand. It is taken before its callbacks
// run, so that a drain nested in one, or the call after one threw, goes on
// with what follows it. Bytes that cannot begin a PDU end the datagram.
[[gnu::always_inline]] inline bool OxExerciseConn::dispatchNextPdu(ReceiveBatch& batch, double receivedTime,
                                                                   unsigned char* storage) {
    const int i = batch.next, count = batch.length(i);
    const unsigned char* pdu = batch.datagram(i) + batch.at;
    const int length = OxPduFactory::soundLength(pdu, count - batch.at);
    batch.at += length;
    if (length == 0 || batch.at == count) batch.finish();
    if (length == 0) {
        ++myMalformed;
        return false;
    }
    return dispatchPdu(pdu, length, receivedTime, storage);
}

bool OxExerciseConn::processDatagram(const unsigned char* bytes, int count, double receivedTime) {
    unsigned char* const storage = messageStorage();
    bool dispatched = false;
    {
        DepthGuard depth(myDispatchDepth);
        int at = 0;
        do {
            const int length = OxPduFactory::soundLength(bytes + at, count - at);
            if (length == 0) {
                ++myMalformed;
                break;
            }
            if (dispatchPdu(bytes + at, length, receivedTime, storage)) dispatched = true;
            at += length;
        } while (at < count);
    }
    return dispatched;
}

int OxExerciseConn::processIncoming(double maxWait, double receivedTime) {
    if (!myReceiver) return 0;
    if (!myBatch) myBatch.reset(new ReceiveBatch);
    if (!myBatch->pending()) waitReadable(myReceiver->descriptor(), maxWait);
    const int dispatched = drain(myIncomingBudget, receivedTime);
    readDropsWhenDue();
    return dispatched;
}

int OxExerciseConn::drain(int budget, double receivedTime) {
    // One batch serves the outer drain and those nested in its callbacks, so
    // that each goes on where the one before left off.
    ReceiveBatch& batch = *myBatch;
    const int fd = myReceiver->descriptor();
    int dispatched = 0;
    bool socketEmpty = false;
    // The storage is the drain's depth's; the callbacks, and drains nested
    // in them, run one depth further down for the whole loop.
    unsigned char* const storage = messageStorage();
    DepthGuard depth(myDispatchDepth);
    // The budget counts datagrams: one begun is taken to its end.
    while (batch.partway() || budget > 0) {
        if (!batch.partway()) {
            if (!batch.pending()) {
                if (socketEmpty) break;
                const int asked = std::min(budget, int(ReceiveBatch::Size));
                const int read = batch.receive(fd, asked);
                socketEmpty = read < asked;
                if (read == 0) break;
                uint32_t dropped = 0;
                // The latest datagram carries the latest count.
                if (batch.dropCount(read - 1, dropped)) noteKernelDrops(long(dropped));
                for (int i = 0; i < read; ++i) myBytesSinceDropRead += 2L * batch.length(i) + 2048;
            }
            --budget;
            if (fromUs(&batch.sources[batch.next])) {
                batch.finish();
                continue;
            }
        }
        if (dispatchNextPdu(batch, receivedTime, storage)) ++dispatched;
    }
    return dispatched;
}

void OxExerciseConn::noteKernelDrops(long kernelCount) {
    myDropped = std::max(myDropped, kernelCount - myOwnFiltered.load(std::memory_order_relaxed));
}

void OxExerciseConn::readDropsWhenDue() {
    // The kernel drops only while the buffer is full, and whatever filled it
    // is read afterwards. Until the datagrams read since the last look could
    // have filled a good part of it (a received datagram takes at most about
    // twice its length in buffer space, plus 2 KiB), no drop can have
    // happened since: small bursts pay no extra system call.
    if (myBytesSinceDropRead < myReceiveBuffer / 4) return;
    myBytesSinceDropRead = 0;
    uint32_t memory[SK_MEMINFO_VARS] = {};
    socklen_t size = sizeof memory;
    if (getsockopt(myReceiver->descriptor(), SOL_SOCKET, SO_MEMINFO, memory, &size) == 0 &&
        size > SK_MEMINFO_DROPS * sizeof(uint32_t))
        noteKernelDrops(long(memory[SK_MEMINFO_DROPS]));
}

unsigned char* OxExerciseConn::addMessageStorage() {
    const std::size_t depth = std::size_t(myDispatchDepth);
    if (myMessageStorage.size() <= depth) myMessageStorage.resize(depth + 1);
    if (!myMessageStorage[depth]) {
        myMessageStorage[depth].reset(new unsigned char[datagramCapacity]);
        OxPoison(myMessageStorage[depth].get(), datagramCapacity);
    }
    return myMessageStorage[depth].get();
}

// Poisoned while the connection kept it, open again for whatever the heap
// gives it to next (a program's own operator new[] may hand it out as is).
void OxExerciseConn::StorageRelease::operator()(unsigned char* storage) const {
    OxUnpoison(storage, datagramCapacity);
    delete[] storage;
}

int OxExerciseConn::setReceiveBufferSize(int bytes) {
    if (!myReceiver) return -1;
    myReceiveBuffer = myReceiver->setReceiveBufferSize(bytes);
    return int(myReceiveBuffer);
}

int OxExerciseConn::receiveBufferSize() const { return myReceiver ? myReceiver->receiveBufferSize() : -1; }
