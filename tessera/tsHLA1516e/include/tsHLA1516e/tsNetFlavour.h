// SPDX-License-Identifier: MIT
#ifndef TSHLA1516E_NETFLAVOUR_H
#define TSHLA1516E_NETFLAVOUR_H

// The network classes of the flavour a program links, under one name for
// every flavour: the exercise connection, the message base (OxInteraction
// over OxPdu) and the PDU factory. Here the IEEE 1516-2010 flavour's.
#define OX_TS_NET_FLAVOUR_HLA 1

#include <tsHLA/exerciseConn.h>
#include <tsHLA/interaction.h>

#endif
