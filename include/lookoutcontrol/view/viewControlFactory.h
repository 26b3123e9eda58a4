// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_VIEWCONTROLFACTORY_H
#define LOOKOUTCONTROL_VIEWCONTROLFACTORY_H

#include <lookoutcontrol/lookoutControlPdu.h>

// A new outgoing view-control message for a command: 0 to 9 and 11 to 14,
// and the status forms 500 to 509 and 512 (the message of the command less
// 500, carrying the status form). Null for any other value; the modeless
// message (10, 510) is not built by command. The caller owns the result.
OxLookoutControlPdu* OxNewViewControlPdu(int command);

#endif
