// SPDX-License-Identifier: MIT
#include <ts/byteOrder.h>

// Starts at 1, so the wire fields use network byte order by default.
int theOxNetworkByteOrdering = 1;

void OxSetNetworkByteOrdering(int ordering) { theOxNetworkByteOrdering = ordering; }
