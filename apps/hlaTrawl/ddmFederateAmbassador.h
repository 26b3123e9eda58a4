// SPDX-License-Identifier: MIT
#ifndef APPS_HLATRAWL_DDMFEDERATEAMBASSADOR_H
#define APPS_HLATRAWL_DDMFEDERATEAMBASSADOR_H

#include "ddmRegionInfo.h"

#include <tsHLA1516e/tsrFederateAmbassador.h>

#include <map>

// The federate ambassador of a monitor that shows DDM regions: it records
// the X and Y bounds of the regions each object's last update and the last
// interaction arrived through, then hands every callback on to the
// toolkit's ambassador. Reflections of objects it did not see discovered
// are dropped.
class OxDdmFederateAmbassador : public OxTsrFederateAmbassador {
public:
    using OxRegionInfo = OxDdmRegionInfo;

    // For OxExerciseConn::setFedAmbCreator: a new ambassador for the
    // connection being built.
    static OxTsrFederateAmbassador* create();

    OxDdmFederateAmbassador();
    ~OxDdmFederateAmbassador() override;

    using OxTsrFederateAmbassador::discoverObjectInstance;
    using OxTsrFederateAmbassador::receiveInteraction;
    using OxTsrFederateAmbassador::reflectAttributeValues;
    using OxTsrFederateAmbassador::removeObjectInstance;

    void discoverObjectInstance(rti1516e::ObjectInstanceHandle theObject, rti1516e::ObjectClassHandle theObjectClass,
                                const std::wstring& theObjectInstanceName) override;
    void reflectAttributeValues(rti1516e::ObjectInstanceHandle theObject,
                                const rti1516e::AttributeHandleValueMap& theAttributeValues,
                                const rti1516e::VariableLengthData& theUserSuppliedTag, rti1516e::OrderType sentOrder,
                                rti1516e::TransportationType theType,
                                rti1516e::SupplementalReflectInfo theReflectInfo) override;
    void receiveInteraction(rti1516e::InteractionClassHandle theInteraction,
                            const rti1516e::ParameterHandleValueMap& theParameterValues,
                            const rti1516e::VariableLengthData& theUserSuppliedTag, rti1516e::OrderType sentOrder,
                            rti1516e::TransportationType theType,
                            rti1516e::SupplementalReceiveInfo theReceiveInfo) override;
    void removeObjectInstance(rti1516e::ObjectInstanceHandle theObject,
                              const rti1516e::VariableLengthData& theUserSuppliedTag, rti1516e::OrderType sentOrder,
                              rti1516e::SupplementalRemoveInfo theRemoveInfo) override;

    // The dimensions read as X and Y; until set, no dimension matches.
    virtual void setXHandle(rti1516e::DimensionHandle handle);
    virtual void setYHandle(rti1516e::DimensionHandle handle);
    // The object's bounds, or the empty value for an object without an entry.
    virtual OxRegionInfo regionInfoForObject(rti1516e::ObjectInstanceHandle object) const;
    virtual OxRegionInfo lastInteractionRegion() const;
    virtual void clearLastInteractionRegion();

private:
    // Takes each region's bounds on X and Y, in the set's order, into info;
    // later regions overwrite earlier ones and valid is never cleared.
    void addRegionBounds(OxRegionInfo& info, const rti1516e::RegionHandleSet& regions) const;

    std::map<rti1516e::ObjectInstanceHandle, OxRegionInfo> objectRegions;
    OxRegionInfo lastInteraction;
    rti1516e::DimensionHandle xHandle;
    rti1516e::DimensionHandle yHandle;
    const OxRegionInfo emptyRegion{};
};

#endif
