// SPDX-License-Identifier: MIT
#ifndef TSHLA1516_FLAVOUR_H
#define TSHLA1516_FLAVOUR_H

// The IEEE 1516-2000 flavour: the RTI types the toolkit's HLA classes use.
#include <memory>

#include <RTI/Handle.h>
#include <RTI/RTIambassador.h>

class OxTsrFederateAmbassador;

struct OxHlaFlavour {
    typedef rti1516::ObjectClassHandle ObjectClassHandle;
    typedef rti1516::ObjectInstanceHandle ObjectInstanceHandle;
    typedef rti1516::InteractionClassHandle InteractionClassHandle;
    typedef rti1516::RTIambassador RtiAmbassador;
    typedef OxTsrFederateAmbassador FederateAmbassador;
    static constexpr const char* Name = "IEEE 1516-2000";
};

#endif
