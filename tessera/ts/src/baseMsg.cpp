// SPDX-License-Identifier: MIT
#include <ts/baseMsg.h>

#include <cstring>
#include <vector>

OxBaseMsg::OxBaseMsg(const OxBaseMsg& other)
    : myStatus(other.myStatus), myReceivedTime(other.myReceivedTime) {
    if (other.myLength > 0) setupBuffer(other.myBytes, other.myLength, nullptr);
}

OxBaseMsg& OxBaseMsg::operator=(const OxBaseMsg& other) {
    if (this == &other) return *this;
    // Copy through a temporary: other's bytes may not survive our reserve.
    std::vector<unsigned char> bytes(other.myBytes, other.myBytes + other.myLength);
    // The copy lands in this message's own holder or heap storage, never in the other message's
    // holder.
    reserve(int(bytes.size()));
    if (!bytes.empty()) std::memcpy(myBytes, bytes.data(), bytes.size());
    myLength = int(bytes.size());
    myStatus = other.myStatus;
    myReceivedTime = other.myReceivedTime;
    return *this;
}

void OxBaseMsg::printData() const {}

// Keeps myLength, and bytes past n are cut off in the copy. Any size the holder fits goes back
// into the holder and frees the owned buffer; a larger size reuses the owned buffer when it is big
// enough, and otherwise gets a new zeroed one.
void OxBaseMsg::reserve(int n) {
    if (n <= myHolderCapacity) {
        if (myBytes != myHolderStorage && myLength > 0)
            std::memmove(myHolderStorage, myBytes, std::size_t(myLength < n ? myLength : n));
        myBytes = myHolderStorage;
        myOwned.reset();
        myOwnedCapacity = 0;
        return;
    }
    if (myOwned && myBytes == myOwned.get() && n <= myOwnedCapacity) return;
    std::unique_ptr<unsigned char[]> owned(new unsigned char[std::size_t(n)]());
    if (myBytes && myLength > 0) std::memcpy(owned.get(), myBytes, std::size_t(myLength < n ? myLength : n));
    myOwned = std::move(owned);
    myOwnedCapacity = n;
    myBytes = myOwned.get();
}

// Clamps n to 0..MaxLength and returns it. The old storage is dropped before reserving, so reserve
// copies nothing; with no holder and n 0, myBytes stays null.
int OxBaseMsg::takeStorage(int n, OxBufferPlaceHolder* holder) {
    if (n < 0) n = 0;
    if (n > MaxLength) n = MaxLength;
    myHolderStorage = holder ? holder->storage() : nullptr;
    myHolderCapacity = holder ? holder->capacity() : 0;
    myLength = 0;
    myOwned.reset();
    myOwnedCapacity = 0;
    myBytes = nullptr;
    reserve(n);
    return n;
}

void OxBaseMsg::setupOwnBuffer(int n, OxBufferPlaceHolder* holder) {
    n = takeStorage(n, holder);
    if (myBytes && n > 0) std::memset(myBytes, 0, std::size_t(n));
    myLength = n;
}

void OxBaseMsg::setupOwnBuffer(const unsigned char* bytes, int n, OxBufferPlaceHolder* holder) {
    // The copy fills every byte: no zeroing first.
    n = takeStorage(bytes ? n : 0, holder);
    if (myBytes && n > 0) std::memmove(myBytes, bytes, std::size_t(n));
    myLength = n;
}

bool OxBaseMsg::changeSize(int n) {
    if (n < 0 || n > MaxLength) return false;
    int old = myLength;
    reserve(n);
    // Zeroes the grown part, since reused storage may hold old bytes: growing from length 4 to 10
    // zeroes bytes 4 to 9.
    if (n > old) std::memset(myBytes + old, 0, std::size_t(n - old));
    myLength = n;
    lengthChanged();
    return true;
}

bool OxBaseMsg::insertBytes(int pos, int count) {
    // Compared as count > MaxLength - myLength so the sum cannot overflow. Length 6, insert 2 at
    // 2: bytes 2..5 move to 4..7, and bytes 2..3 become zero.
    if (pos < 0 || pos > myLength || count < 0 || count > MaxLength - myLength) return false;
    int old = myLength;
    reserve(old + count);
    std::memmove(myBytes + pos + count, myBytes + pos, std::size_t(old - pos));
    std::memset(myBytes + pos, 0, std::size_t(count));
    myLength = old + count;
    lengthChanged();
    return true;
}

bool OxBaseMsg::deleteBytes(int pos, int count) {
    // Length 8, delete 2 at 3: bytes 5..7 move to 3..5, and the length becomes 6.
    if (pos < 0 || count < 0 || pos > myLength || count > myLength - pos) return false;
    std::memmove(myBytes + pos, myBytes + pos + count, std::size_t(myLength - pos - count));
    myLength -= count;
    lengthChanged();
    return true;
}
