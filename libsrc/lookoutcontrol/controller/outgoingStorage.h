// SPDX-License-Identifier: MIT
#ifndef LIBSRC_LOOKOUTCONTROL_CONTROLLER_OUTGOINGSTORAGE_H
#define LIBSRC_LOOKOUTCONTROL_CONTROLLER_OUTGOINGSTORAGE_H

#include <ts/baseMsg.h>

// Bytes on the stack for the one record a controller operation builds, so
// that an operation does not go to the heap. Entity lists longer than the
// room left move the record to storage of its own.
template <int Capacity>
class OxOutgoingStorageOf {
public:
    OxOutgoingStorageOf() = default;
    OxOutgoingStorageOf(const OxOutgoingStorageOf&) = delete;
    OxOutgoingStorageOf& operator=(const OxOutgoingStorageOf&) = delete;

    OxBufferPlaceHolder* holder() { return &myHolder; }

private:
    unsigned char myBytes[Capacity];
    OxBufferPlaceHolder myHolder{myBytes, Capacity};
};

// Room for every record of the operations: the options record, the
// largest, has 1419 bytes.
using OxOutgoingStorage = OxOutgoingStorageOf<2048>;
// Room for a view mode record without entity lists: the largest, tether
// track and mimic track, have 188 bytes. A smaller frame leaves fewer
// pages for a command to touch after each send.
using OxModeRecordStorage = OxOutgoingStorageOf<256>;

#endif
