// SPDX-License-Identifier: MIT
#ifndef TSHLA1516_LINK1516_H
#define TSHLA1516_LINK1516_H

// The IEEE 1516-2000 backend of the HLA connection core: the IEEE 1516 link
// over this interface.

#include "ieee1516Link.h"

#include <tsHLA1516/tsrFederateAmbassador.h>

#include <RTI/RTIambassador.h>
#include <RTI/RangeBounds.h>

#include <memory>
#include <string>

// The IEEE 1516-2000 interface: its types, and the calls that differ from IEEE 1516-2010.
struct OxRti1516 {
    using Ambassador = rti1516::RTIambassador;
    using FederateAmbassador = OxTsrFederateAmbassador;
    using Exception = rti1516::Exception;
    using IllegalName = rti1516::IllegalName;
    using ObjectInstanceNameInUse = rti1516::ObjectInstanceNameInUse;
    using NameNotFound = rti1516::NameNotFound;
    using ObjectClassHandle = rti1516::ObjectClassHandle;
    using ObjectInstanceHandle = rti1516::ObjectInstanceHandle;
    using InteractionClassHandle = rti1516::InteractionClassHandle;
    using FederateHandle = rti1516::FederateHandle;
    using FederateHandleSet = rti1516::FederateHandleSet;
    using AttributeHandle = rti1516::AttributeHandle;
    using AttributeHandleSet = rti1516::AttributeHandleSet;
    using AttributeHandleValueMap = rti1516::AttributeHandleValueMap;
    using ParameterHandleValueMap = rti1516::ParameterHandleValueMap;
    using VariableLengthData = rti1516::VariableLengthData;
    using RegionHandle = rti1516::RegionHandle;
    using RegionHandleSet = rti1516::RegionHandleSet;
    using DimensionHandleSet = rti1516::DimensionHandleSet;
    using AttributeHandleSetRegionHandleSetPairVector = rti1516::AttributeHandleSetRegionHandleSetPairVector;
    using RangeBounds = rti1516::RangeBounds;
    // This interface's callbacks name no producer.
    using ReflectInfo = OxNoProducer;
    using ReceiveInfo = OxNoProducer;
    static constexpr bool WithStandardMim = false;
    static constexpr rti1516::ResignAction ResignAction = rti1516::CANCEL_THEN_DELETE_THEN_DIVEST;

    static std::unique_ptr<Ambassador> ambassador();
    // This interface has no connect: the node's address leads the execution
    // name ("pipe:///path/node.sock/Execution"). It takes one FDD file (the
    // FED file; modules are for IEEE 1516-2010) and no federate name.
    static FederateHandle join(Ambassador& rti, FederateAmbassador& federate, const OxRtiJoin& join);
    static void disconnect(Ambassador&) noexcept {}
    static std::string producer(Ambassador&, const OxNoProducer&) { return std::string(); }
};

using OxRtiLink1516 = OxIeee1516Link<OxRti1516>;

#endif
