// SPDX-License-Identifier: MIT
#ifndef TSHLA1516E_FLAVOUR_H
#define TSHLA1516E_FLAVOUR_H

// The IEEE 1516-2010 flavour: the RTI types the toolkit's HLA classes use.
#include <memory>

#include <RTI/Handle.h>
#include <RTI/RTIambassador.h>

class OxTsrFederateAmbassador;

struct OxHlaFlavour {
    typedef rti1516e::ObjectClassHandle ObjectClassHandle;
    typedef rti1516e::ObjectInstanceHandle ObjectInstanceHandle;
    typedef rti1516e::InteractionClassHandle InteractionClassHandle;
    typedef rti1516e::RTIambassador RtiAmbassador;
    typedef OxTsrFederateAmbassador FederateAmbassador;
    static constexpr const char* Name = "IEEE 1516-2010";
};

#endif
