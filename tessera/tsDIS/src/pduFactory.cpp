// SPDX-License-Identifier: MIT
#include <tsDIS/pduFactory.h>

// Value-initialises myCreators, so no kind has a creator until addCreator sets one.
OxPduFactory::OxPduFactory() : myCreators{} {}

void OxPduFactory::addCreator(int kind, OxPduCreator creator) {
    // Kinds outside 0 to 255 are ignored, and a later call for the same kind replaces the earlier
    // creator.
    if (kind >= 0 && kind < 256) myCreators[kind] = creator;
}
