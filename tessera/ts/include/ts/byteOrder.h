// SPDX-License-Identifier: MIT
#ifndef TS_BYTEORDER_H
#define TS_BYTEORDER_H

// The toolkit's network-byte-ordering switch. 1 (the default): wire fields
// are big-endian and converted on every read and write; any other value:
// wire fields hold the host's own bytes. Fields ask on every access, so the
// question is an inline read of the switch.
extern int theOxNetworkByteOrdering;
inline int OxNetworkByteOrdering() { return theOxNetworkByteOrdering; }

// Changes the switch (tests use it to check both settings).
void OxSetNetworkByteOrdering(int ordering);

#endif
