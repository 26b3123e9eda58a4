// SPDX-License-Identifier: MIT
#ifndef TSDIS_NETFLAVOUR_H
#define TSDIS_NETFLAVOUR_H

// The network classes of the flavour a program links, under one name for
// every flavour: the exercise connection, the message base (OxInteraction
// over OxPdu) and the PDU factory. Here the DIS flavour's.
#define OX_TS_NET_FLAVOUR_DIS 1

#include <tsDIS/exerciseConn.h>
#include <tsDIS/interaction.h>

#endif
