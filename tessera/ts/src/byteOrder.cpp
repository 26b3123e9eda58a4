#include <ts/byteOrder.h>

namespace {
int theNetworkByteOrdering = 1;
}

int OxNetworkByteOrdering() { return theNetworkByteOrdering; }

void OxSetNetworkByteOrdering(int ordering) { theNetworkByteOrdering = ordering; }
