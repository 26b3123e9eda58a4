// SPDX-License-Identifier: MIT
#ifndef TSHLA1516E_LINK1516E_H
#define TSHLA1516E_LINK1516E_H

// The IEEE 1516-2010 backend of the HLA connection core: the IEEE 1516 link
// over this interface.

#include "ieee1516Link.h"

#include <tsHLA1516e/tsrFederateAmbassador.h>

#include <RTI/RTIambassador.h>
#include <RTI/RangeBounds.h>

#include <memory>
#include <string>

// The IEEE 1516-2010 interface: its types, and the calls that differ from IEEE 1516-2000.
struct OxRti1516e {
    using Ambassador = rti1516e::RTIambassador;
    using FederateAmbassador = OxTsrFederateAmbassador;
    using Exception = rti1516e::Exception;
    using IllegalName = rti1516e::IllegalName;
    using ObjectInstanceNameInUse = rti1516e::ObjectInstanceNameInUse;
    using NameNotFound = rti1516e::NameNotFound;
    using ObjectClassHandle = rti1516e::ObjectClassHandle;
    using ObjectInstanceHandle = rti1516e::ObjectInstanceHandle;
    using InteractionClassHandle = rti1516e::InteractionClassHandle;
    using FederateHandle = rti1516e::FederateHandle;
    using FederateHandleSet = rti1516e::FederateHandleSet;
    using AttributeHandle = rti1516e::AttributeHandle;
    using AttributeHandleSet = rti1516e::AttributeHandleSet;
    using AttributeHandleValueMap = rti1516e::AttributeHandleValueMap;
    using ParameterHandleValueMap = rti1516e::ParameterHandleValueMap;
    using VariableLengthData = rti1516e::VariableLengthData;
    using RegionHandle = rti1516e::RegionHandle;
    using RegionHandleSet = rti1516e::RegionHandleSet;
    using DimensionHandleSet = rti1516e::DimensionHandleSet;
    using AttributeHandleSetRegionHandleSetPairVector = rti1516e::AttributeHandleSetRegionHandleSetPairVector;
    using RangeBounds = rti1516e::RangeBounds;
    using ReflectInfo = rti1516e::SupplementalReflectInfo;
    using ReceiveInfo = rti1516e::SupplementalReceiveInfo;
    static constexpr bool WithStandardMim = true;
    static constexpr rti1516e::ResignAction ResignAction = rti1516e::CANCEL_THEN_DELETE_THEN_DIVEST;

    static std::unique_ptr<Ambassador> ambassador();
    // The node's address goes to connect; every FOM file goes to create
    // and join (a module the federation lacks is added by the join).
    static FederateHandle join(Ambassador& rti, FederateAmbassador& federate, const OxRtiJoin& join);
    static void disconnect(Ambassador& rti) noexcept;
    // The producing federate's name, asked each time: the RTI gives the
    // handle of a federate that left to the next one that joins, and forgets
    // the name of one that left (empty then).
    static std::string producer(Ambassador& rti, const ReflectInfo& info);
    static std::string producer(Ambassador& rti, const ReceiveInfo& info);
};

using OxRtiLink1516e = OxIeee1516Link<OxRti1516e>;

#endif
