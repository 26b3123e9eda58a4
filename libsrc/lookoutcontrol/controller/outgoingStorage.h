#ifndef LIBSRC_LOOKOUTCONTROL_CONTROLLER_OUTGOINGSTORAGE_H
#define LIBSRC_LOOKOUTCONTROL_CONTROLLER_OUTGOINGSTORAGE_H

#include <ts/baseMsg.h>

// Bytes on the stack for the one record a controller operation builds:
// every record of the operations fits (the options record, the largest,
// has 1419 bytes), so an operation does not go to the heap. Entity lists
// longer than the room left move the record to storage of its own.
class OxOutgoingStorage {
public:
    OxOutgoingStorage() = default;
    OxOutgoingStorage(const OxOutgoingStorage&) = delete;
    OxOutgoingStorage& operator=(const OxOutgoingStorage&) = delete;

    OxBufferPlaceHolder* holder() { return &myHolder; }

private:
    static constexpr int Capacity = 2048;
    unsigned char myBytes[Capacity];
    OxBufferPlaceHolder myHolder{myBytes, Capacity};
};

#endif
