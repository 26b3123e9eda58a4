// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXDRAWCONTROLFACTORY_H
#define LOOKOUTCONTROL_GFXDRAWCONTROLFACTORY_H

#include <lookoutcontrol/draw/gfxDrawControlPdu.h>

// A new draw-control record for a type code, in the current or the
// version-0 layout, with that type set (the current line record folds the
// segmented codes: 2531 gives type 2521, 2532 type 2522). Null for every
// code that no record class of the layout takes: the undefined and object
// codes, every family code, the attribute commands 2516 to 2519 and
// 2D areas among them. The caller owns the result. The received records
// are built by OxLookoutControlPdu::createDrawControl.
OxLookoutDrawControlPdu* OxNewDrawControlPdu(OxViewerCommand type);
OxLookoutDrawControlPdu* OxNewDrawControlPduV0(OxViewerCommand type);

#endif
