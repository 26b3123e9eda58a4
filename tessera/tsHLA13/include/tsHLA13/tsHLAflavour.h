// SPDX-License-Identifier: MIT
#ifndef TSHLA13_FLAVOUR_H
#define TSHLA13_FLAVOUR_H

// The HLA 1.3 flavour: the RTI types the toolkit's HLA classes use. Handles
// are numbers; the RTI's invalid handle is ~0. The root classes have the
// handle 0, so a default handle ({}) names the root and with it every class.
#include <RTI.hh>

class OxTsrFederateAmbassador;

struct OxHlaFlavour {
    typedef RTI::ObjectClassHandle ObjectClassHandle;
    typedef RTI::ObjectHandle ObjectInstanceHandle;
    typedef RTI::InteractionClassHandle InteractionClassHandle;
    typedef RTI::RTIambassador RtiAmbassador;
    typedef OxTsrFederateAmbassador FederateAmbassador;
    static constexpr const char* Name = "HLA 1.3";
};

#endif
