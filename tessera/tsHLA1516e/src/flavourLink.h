// SPDX-License-Identifier: MIT
#ifndef TSHLA1516E_FLAVOURLINK_H
#define TSHLA1516E_FLAVOURLINK_H

// The link of this flavour, named at compile time: the core holds it as it
// is, with no virtual call and no cast.
#include "link1516e.h"

using OxFlavourLink = OxRtiLink1516e;

#endif
