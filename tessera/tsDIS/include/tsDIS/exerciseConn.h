// SPDX-License-Identifier: MIT
#ifndef TSDIS_EXERCISECONN_H
#define TSDIS_EXERCISECONN_H

#include <ts/registrationList.h>
#include <ts/clock.h>
#include <ts/entityIdentifier.h>
#include <ts/failureTally.h>
#include <tsDIS/inet.h>
#include <tsDIS/pduFactory.h>

#include <atomic>
#include <memory>
#include <vector>

class OxExerciseConnInitializer;

// What a registration made through the connection keeps beside its callback
// (OxDetonationPdu::addCallback keeps the caller's callback and user data
// so): the connection deletes it with itself, or when it is detached.
class OxConnectionAttachment {
public:
    virtual ~OxConnectionAttachment() = default;
};

// A DIS exercise over UDP. By default every connection on this machine that
// uses the same port hears the others: PDUs go to a multicast group sent out
// on the loopback interface. A connection does not hear its own PDUs. With
// a destination of the caller's, the receiving socket binds as OxInetSocket
// says: a unicast port is this connection's alone.
class OxExerciseConn {
public:
    enum InitializationStatus : int {
        OxConnectionGood = 0,
        OxConnectionSocketFailed = 1,  // no socket could be made
        OxConnectionBindFailed = 2,    // the port could not be bound
        OxConnectionGroupFailed = 3,   // the multicast group could not be joined
        OxConnectionBadAddress = 4,    // the destination or port is not usable
        OxConnectionBadNumber = 5,     // the exercise, site or application number is out of range
    };

    // Datagrams one processIncoming call reads at most, unless set otherwise.
    static constexpr int DefaultIncomingBudget = 4096;

    // port, exercise identifier (0 to 255), local site and application
    // numbers (0 to 65535 each; others are refused with OxConnectionBadNumber);
    // the three flags are kept (connection options with no effect here).
    OxExerciseConn(int port, int exercise, int site, int application, InitializationStatus* status,
                   bool flag1, bool flag2, bool flag3);
    // As above, sending to the given destination instead of the default group.
    OxExerciseConn(int port, const OxInetAddr& destination, int exercise, int site, int application,
                   InitializationStatus* status, bool flag1, bool flag2);
    // Receives on the caller's socket (not owned) and sends to its destination.
    OxExerciseConn(OxInetSocket* socket, int exercise, int site, int application,
                   InitializationStatus* status);
    // The initializer's port, exercise, site and application numbers, on
    // the default group; also the version and time-stamp type to send with.
    OxExerciseConn(const OxExerciseConnInitializer& initializer, InitializationStatus* status);
    OxExerciseConn(const OxExerciseConn&) = delete;
    OxExerciseConn& operator=(const OxExerciseConn&) = delete;
    virtual ~OxExerciseConn();

    // Puts the message's bytes on the exercise as one PDU, carrying this
    // connection's exercise identifier. False when nothing was sent. A send
    // the system refuses (a PDU larger than a UDP datagram, say) is counted
    // and said on OxWarn with the PDU's length and the system's reason: the
    // first one, then each whose count is a power of two.
    bool sendMessage(const OxBaseMsg& message);

    // The connection's clock (never null). A clock set here belongs to the
    // connection, which deletes the one it replaces.
    OxClock* connectionClock() const { return myClock.get(); }
    void setConnectionClock(OxClock* clock);
    // A fresh event identifier: this simulation's site and application and
    // a number counting from 1.
    OxEntityIdentifier eventId();
    // 0 leaves each PDU's version byte as built; otherwise it is sent as given.
    void setDisVersionToSend(int version) { myVersionToSend = version; }
    // -1 leaves time stamps as built; 0 or 1 stamps each PDU sent with the
    // time past the hour, relative (0) or absolute (1).
    void setTimeStampType(int type) { myTimeStampType = type; }

    // Callbacks per kind, called in registration order. Removal matches all
    // three values and is safe from inside a callback.
    void addMessageCallback(int kind, OxMessageCallback callback, void* userData);
    void removeMessageCallback(int kind, OxMessageCallback callback, void* userData);

    // Attachments, kept in the order attached until detached (which deletes
    // the attachment) or until the connection is deleted.
    void attach(std::unique_ptr<OxConnectionAttachment> attachment);
    void detach(const OxConnectionAttachment* attachment);
    const std::vector<std::unique_ptr<OxConnectionAttachment>>& attachments() const { return myAttachments; }

    OxPduFactory* messageFactory() { return &myFactory; }
    OxSimulationAddress localSimulationAddress() const { return myAddress; }
    int exerciseId() const { return myExercise; }
    // The port given, even when the connection did not come up.
    int port() const { return myPort; }
    InitializationStatus initializationStatus() const { return myStatus; }

    // Reads the datagrams waiting, without blocking, and dispatches every
    // PDU of each, as processDatagram does. maxWait > 0: first waits up to
    // that many seconds for a datagram (infinity: until one comes). One call
    // takes at most incomingBudget() datagrams, each to its end, so that a
    // flood cannot keep it from returning; whatever is left waits for the
    // next call. PDUs already read but not yet dispatched when a callback
    // throws stay with the connection and come first, in arrival order, in
    // the next call; a call from inside a callback goes on with the PDU
    // after the one being dispatched.
    // receivedTime > 0 is recorded on each message, else the clock's time.
    // Returns the number of messages dispatched.
    int processIncoming(double maxWait, double receivedTime);
    void setIncomingBudget(int datagrams) { myIncomingBudget = datagrams > 0 ? datagrams : 1; }
    int incomingBudget() const { return myIncomingBudget; }

    // The receiving socket's kernel buffer (OxInetSocket::setReceiveBufferSize);
    // -1 without a socket.
    int setReceiveBufferSize(int bytes);
    int receiveBufferSize() const;

    // The receive path for one datagram. A datagram may carry several PDUs
    // one after another, each as long as its length field says; each in
    // turn is checked (its length field, its exercise), built with the
    // factory and handed to its kind's callbacks. Bytes after the last whole
    // PDU that cannot begin one (fewer than a header, a length field below
    // the header or beyond the bytes left) are dropped unread and counted as
    // malformed. True when at least one PDU was dispatched.
    bool processDatagram(const unsigned char* bytes, int count, double receivedTime = 0.0);

    // Datagrams, or the rest of a datagram after its last whole PDU, dropped
    // because they were malformed.
    long malformedCount() const { return myMalformed; }
    // PDUs dropped because they belong to another exercise.
    long otherExerciseCount() const { return myOtherExercise; }
    // Sound PDUs that no creator turned into a message (no creator for the
    // kind, or the creator gave null).
    long unhandledCount() const { return myUnhandled; }
    // Datagrams the kernel dropped because the receive buffer was full, as
    // far as the datagrams received since tell, or the kernel's count when
    // a call to processIncoming ends.
    long droppedCount() const { return myDropped; }
    // PDUs that sendMessage handed to the system and the system did not send.
    long sendFailureCount() const { return mySendFailures.count(); }

private:
    struct Registration {
        int kind;
        OxMessageCallback callback;
        void* userData;
    };

    // Each constructor hands its arguments, unchanged, to the init of the same shape.
    void init(int port, int exercise, int site, int application, InitializationStatus* status, bool flag1,
              bool flag2, bool flag3);
    void init(int port, const OxInetAddr& destination, int exercise, int site, int application,
              InitializationStatus* status, bool flag1, bool flag2);
    void init(OxInetSocket* socket, int exercise, int site, int application, InitializationStatus* status);
    void setUp(OxInetSocket* receiver, int exercise, int site, int application, InitializationStatus* status);
    void fail(InitializationStatus reason, InitializationStatus* status);
    bool openSender(InitializationStatus* status);
    void noteSendFailure(std::size_t count, long sent, int error);
    bool fromUs(const void* sourceAddress) const;
    void filterOwnDatagrams();
    struct ReceiveBatch;
    bool dispatchPdu(const unsigned char* bytes, int length, double receivedTime, unsigned char* storage);
    bool dispatchNextPdu(ReceiveBatch& batch, double receivedTime, unsigned char* storage);
    int drain(int budget, double receivedTime);
    void noteKernelDrops(long kernelCount);
    void readDropsWhenDue();
    unsigned char* messageStorage();
    unsigned char* addMessageStorage();

    OxPduFactory myFactory;
    OxSimulationAddress myAddress;
    int myExercise = 0;
    int myPort = 0;
    OxInetAddr myDestination;
    std::unique_ptr<OxInetSocket> myOwnedSocket;
    OxInetSocket* myReceiver = nullptr;
    int mySender = -1;
    uint16_t mySenderPort = 0;
    bool myFlags[3] = {false, false, false};
    InitializationStatus myStatus = OxConnectionGood;
    OxRegistrationList<Registration> myRegistrations;
    std::vector<std::unique_ptr<OxConnectionAttachment>> myAttachments;
    // Dispatches under way, callbacks' nested drains included: each depth
    // has its own message storage.
    int myDispatchDepth = 0;
    long myMalformed = 0;
    long myOtherExercise = 0;
    long myUnhandled = 0;
    long myDropped = 0;
    OxFailureTally mySendFailures;
    // Own datagrams that the receiving socket's filter dropped; the kernel
    // counts them with its drops. A send counts its datagram before it goes
    // out, and a drain on another thread reads the count.
    std::atomic<long> myOwnFiltered{0};
    bool myOwnDatagramsFiltered = false;
    // Receive buffer bytes the datagrams read since the kernel's drop count
    // was last asked for may have taken, and the buffer's size.
    long myBytesSinceDropRead = 0;
    long myReceiveBuffer = 0;
    int myIncomingBudget = DefaultIncomingBudget;
    std::vector<unsigned char> mySendBuffer;
    // Datagrams read and not yet dispatched, shared by nested drains.
    std::unique_ptr<ReceiveBatch> myBatch;
    // Hands a message storage back to the heap open for its next owner.
    struct StorageRelease {
        void operator()(unsigned char* storage) const;
    };
    // Where received messages keep their bytes, one buffer per dispatch
    // depth, reused from one message to the next.
    std::vector<std::unique_ptr<unsigned char[], StorageRelease>> myMessageStorage;
    std::unique_ptr<OxClock> myClock{new OxClock};
    uint16_t myEventNumber = 0;
    int myVersionToSend = 0;
    int myTimeStampType = -1;
};

#endif
