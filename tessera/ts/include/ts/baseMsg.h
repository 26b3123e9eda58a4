// SPDX-License-Identifier: MIT
#ifndef TS_BASEMSG_H
#define TS_BASEMSG_H

#include <cstring>
#include <memory>

// Caller-owned storage that a message may use for its wire bytes. A message
// never writes past the capacity: a record that does not fit moves to
// storage of its own.
class OxBufferPlaceHolder {
public:
    OxBufferPlaceHolder(unsigned char* storage, int capacity)
        : myStorage(storage), myCapacity(storage && capacity > 0 ? capacity : 0) {}
    unsigned char* storage() const { return myStorage; }
    int capacity() const { return myCapacity; }
private:
    unsigned char* myStorage;
    int myCapacity;
};

// Base of every message: its wire bytes and their length.
class OxBaseMsg {
public:
    // Largest wire record: the PDU length field is 16 bits.
    static constexpr int MaxLength = 65535;

    OxBaseMsg() = default;
    // Copies hold the wire bytes in storage of their own.
    OxBaseMsg(const OxBaseMsg& other);
    OxBaseMsg& operator=(const OxBaseMsg& other);
    virtual ~OxBaseMsg() = default;

    virtual void printData() const;

    unsigned char* packet() { return myBytes; }
    const unsigned char* packet() const { return myBytes; }
    unsigned char* netRep() { return myBytes; }
    const unsigned char* netRep() const { return myBytes; }
    int length() const { return myLength; }

    // Resize, keeping the bytes [0, min(old, n)); new bytes are zero.
    // Refused (false, nothing changed) beyond MaxLength or below 0.
    bool changeSize(int n);
    // Opens count zero bytes at pos, or closes count bytes at pos.
    // Refused (false, nothing changed) when pos or count lie outside.
    bool insertBytes(int pos, int count);
    bool deleteBytes(int pos, int count);

    int status() const { return myStatus; }
    void setStatus(int status) { myStatus = status; }
    double receivedTime() const { return myReceivedTime; }
    void setReceivedTime(double time) { myReceivedTime = time; }

protected:
    // A received message: a copy of n bytes, as setupBuffer below. Each
    // field is stored once: this runs for every received datagram.
    OxBaseMsg(const unsigned char* bytes, int n, OxBufferPlaceHolder* holder)
        : OxBaseMsg(bytes, n, holder, bytes && holderTakes(n, holder)) {}

    // n zero bytes, in the holder's storage when it is large enough. A
    // message that owns no storage yet, as every new one, takes the
    // holder's inline: building a record reaches no other library.
    void setupBuffer(int n, OxBufferPlaceHolder* holder) {
        if (!takeHolderStorage(n, holder)) return setupOwnBuffer(n, holder);
        if (n > 0) std::memset(myBytes, 0, std::size_t(n));
        myLength = n;
    }
    // A copy of the given bytes, in the holder's storage when it is large
    // enough; as above, with nothing more than the copy for a received one.
    void setupBuffer(const unsigned char* bytes, int n, OxBufferPlaceHolder* holder) {
        if (!bytes || !takeHolderStorage(n, holder)) return setupOwnBuffer(bytes, n, holder);
        if (n > 0) std::memmove(myBytes, bytes, std::size_t(n));
        myLength = n;
    }
    // Called after every change of length (a PDU keeps its header current).
    virtual void lengthChanged() {}

private:
    OxBaseMsg(const unsigned char* bytes, int n, OxBufferPlaceHolder* holder, bool inHolder)
        : myBytes(inHolder ? holder->storage() : nullptr), myLength(inHolder ? n : 0),
          myHolderStorage(myBytes), myHolderCapacity(inHolder ? holder->capacity() : 0) {
        if (inHolder) copyBytes(myBytes, bytes, n);
        else setupOwnBuffer(bytes, n, holder);
    }

public:
    // The longest copy made inline: most received records are no longer.
    static constexpr int InlineCopyLength = 256;

private:
    // Copies n bytes, which may overlap as memmove allows; from 16 up to
    // InlineCopyLength bytes inline, with no call: the first and the last
    // 16, 32, 64 or 128 bytes, all read before any is written.
    static void copyBytes(unsigned char* to, const unsigned char* from, int n) {
        if (n > InlineCopyLength || n < 16) {
            if (n > 0) std::memmove(to, from, std::size_t(n));
        } else if (n >= 64) {
            if (n >= 128) copyEnds128(to, from, n);
            else copyEnds64(to, from, n);
        } else if (n >= 32) {
            const Chunk a = load(from), b = load(from + 16), c = load(from + n - 32), d = load(from + n - 16);
            store(to, a), store(to + 16, b), store(to + n - 32, c), store(to + n - 16, d);
        } else {
            const Chunk a = load(from), b = load(from + n - 16);
            store(to, a), store(to + n - 16, b);
        }
    }
    // Each end in chunks of its own, so that they stay in registers.
    static void copyEnds64(unsigned char* to, const unsigned char* from, int n) {
        const unsigned char* end = from + n;
        unsigned char* toEnd = to + n;
        const Chunk a = load(from), b = load(from + 16), c = load(from + 32), d = load(from + 48);
        const Chunk e = load(end - 64), f = load(end - 48), g = load(end - 32), h = load(end - 16);
        store(to, a), store(to + 16, b), store(to + 32, c), store(to + 48, d);
        store(toEnd - 64, e), store(toEnd - 48, f), store(toEnd - 32, g), store(toEnd - 16, h);
    }
    static void copyEnds128(unsigned char* to, const unsigned char* from, int n) {
        const unsigned char* end = from + n;
        unsigned char* toEnd = to + n;
        const Chunk a = load(from), b = load(from + 16), c = load(from + 32), d = load(from + 48);
        const Chunk e = load(from + 64), f = load(from + 80), g = load(from + 96), h = load(from + 112);
        const Chunk i = load(end - 128), j = load(end - 112), k = load(end - 96), l = load(end - 80);
        const Chunk m = load(end - 64), o = load(end - 48), p = load(end - 32), q = load(end - 16);
        store(to, a), store(to + 16, b), store(to + 32, c), store(to + 48, d);
        store(to + 64, e), store(to + 80, f), store(to + 96, g), store(to + 112, h);
        store(toEnd - 128, i), store(toEnd - 112, j), store(toEnd - 96, k), store(toEnd - 80, l);
        store(toEnd - 64, m), store(toEnd - 48, o), store(toEnd - 32, p), store(toEnd - 16, q);
    }
    using Chunk = unsigned char __attribute__((vector_size(16)));
    static Chunk load(const unsigned char* at) {
        Chunk chunk;
        std::memcpy(&chunk, at, sizeof chunk);
        return chunk;
    }
    static void store(unsigned char* at, const Chunk& chunk) { std::memcpy(at, &chunk, sizeof chunk); }

    // Takes the holder's storage for n bytes (within 0 and MaxLength) when
    // it is large enough and the message owns none to give back; the bytes
    // and the length are left to the caller.
    bool takeHolderStorage(int n, OxBufferPlaceHolder* holder) {
        if (myOwned || !holderStorageFor(n, holder)) return false;
        myHolderStorage = myBytes = holder->storage();
        myHolderCapacity = holder->capacity();
        return true;
    }
    // True when the holder's storage takes n bytes, at least one: a holder
    // with any capacity has storage.
    static bool holderTakes(int n, const OxBufferPlaceHolder* holder) {
        return holder && n > 0 && n <= MaxLength && n <= holder->capacity();
    }
    // The holder's storage when it takes n bytes (within 0 and MaxLength), else null.
    static unsigned char* holderStorageFor(int n, OxBufferPlaceHolder* holder) {
        if (!holder || n < 0 || n > MaxLength || n > holder->capacity()) return nullptr;
        return holder->storage();
    }
    // The general cases: any size, any holder, storage of its own.
    void setupOwnBuffer(int n, OxBufferPlaceHolder* holder);
    void setupOwnBuffer(const unsigned char* bytes, int n, OxBufferPlaceHolder* holder);
    // Makes room for n bytes, keeping the first min(length, n).
    void reserve(int n);
    // Fresh storage for n bytes (within 0 and MaxLength, which it returns)
    // with no length yet; what the bytes hold is left to the caller.
    int takeStorage(int n, OxBufferPlaceHolder* holder);

    unsigned char* myBytes = nullptr;
    int myLength = 0;
    unsigned char* myHolderStorage = nullptr;
    int myHolderCapacity = 0;
    // Storage of its own, for bytes that do not fit the holder's.
    std::unique_ptr<unsigned char[]> myOwned;
    int myOwnedCapacity = 0;
    int myStatus = 0;
    double myReceivedTime = 0.0;
};

#endif
