// SPDX-License-Identifier: MIT
#ifndef TSHLA13_FLAVOURLINK_H
#define TSHLA13_FLAVOURLINK_H

// The link of this flavour, named at compile time: the core holds it as it
// is, with no virtual call and no cast.
#include "link13.h"

using OxFlavourLink = OxRtiLink13;

#endif
