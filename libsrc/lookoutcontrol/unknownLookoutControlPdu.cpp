// SPDX-License-Identifier: MIT
#include <lookoutcontrol/unknownLookoutControlPdu.h>

// Defaulted, so destruction does only what the bases and members do.
OxUnknownLookoutControlPdu::~OxUnknownLookoutControlPdu() = default;
