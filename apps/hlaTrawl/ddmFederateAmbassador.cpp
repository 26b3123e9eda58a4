// SPDX-License-Identifier: MIT
#include "ddmFederateAmbassador.h"

#include <tsHLA/exerciseConn.h>

#include <RTI/RangeBounds.h>

namespace {

// Lets FederateInternalError through and turns anything else into one.
template <typename Work>
void asFederateError(const wchar_t* otherText, Work work) {
    // The work runs inside this try so that an exception of any type leaves as a
    // FederateInternalError, and callers of the three wrapped callbacks see only that one
    // exception type.
    try {
        work();
    } catch (const rti1516e::FederateInternalError&) {
        // Rethrown unchanged, so its own text survives instead of being replaced by otherText.
        throw;
    } catch (...) {
        throw rti1516e::FederateInternalError(otherText);
    }
}

// Message for every non-FederateInternalError exception caught by asFederateError;
// receiveInteraction does its own catching and writes its own literal instead.
const wchar_t* const theUnknownException = L"Caught unknown exception";

}  // namespace

// Returned as the base type to fit the creator signature; main installs this creator only when -d
// or --showRegionData is given.
OxTsrFederateAmbassador* OxDdmFederateAmbassador::create() { return new OxDdmFederateAmbassador(); }

OxDdmFederateAmbassador::OxDdmFederateAmbassador() = default;

OxDdmFederateAmbassador::~OxDdmFederateAmbassador() = default;

// Set by findDimensions in main after the connection is up; regions seen before then match no
// dimension and leave their info untouched.
void OxDdmFederateAmbassador::setXHandle(rti1516e::DimensionHandle handle) { xHandle = handle; }

void OxDdmFederateAmbassador::setYHandle(rti1516e::DimensionHandle handle) { yHandle = handle; }

OxDdmFederateAmbassador::OxRegionInfo OxDdmFederateAmbassador::regionInfoForObject(
    rti1516e::ObjectInstanceHandle object) const {
    auto found = objectRegions.find(object);
    // Returned by value; a discovered object whose reflections carried no regions yet gives the
    // same empty, not-valid value as an unknown handle.
    return found == objectRegions.end() ? emptyRegion : found->second;
}

OxDdmFederateAmbassador::OxRegionInfo OxDdmFederateAmbassador::lastInteractionRegion() const {
    // Holds whatever the last region-carrying interaction left until clearLastInteractionRegion
    // runs, which trawlReports does right after each read.
    return lastInteraction;
}

void OxDdmFederateAmbassador::clearLastInteractionRegion() { lastInteraction = emptyRegion; }

// Bounds are merged into info, never reset first: fields for a dimension absent from these regions
// keep their earlier values. Example: region A with X [10,20] and region B with Y [5,9] give
// lowerX 10, upperX 20, lowerY 5, upperY 9 and valid true.
void OxDdmFederateAmbassador::addRegionBounds(OxRegionInfo& info, const rti1516e::RegionHandleSet& regions) const {
    // One RTI query per region for its dimension set, then one per X or Y dimension for its
    // bounds.
    rti1516e::RTIambassador* rti = exerciseConn()->rtiAmb();
    for (const rti1516e::RegionHandle& region : regions) {
        for (const rti1516e::DimensionHandle& dimension : rti->getDimensionHandleSet(region)) {
            // Any other dimension is skipped, and so is every dimension while neither handle has
            // been set, leaving valid as it was.
            if (dimension == xHandle) {
                rti1516e::RangeBounds bounds = rti->getRangeBounds(region, dimension);
                info.lowerX = bounds.getLowerBound();
                info.upperX = bounds.getUpperBound();
                info.valid = true;
            } else if (dimension == yHandle) {
                rti1516e::RangeBounds bounds = rti->getRangeBounds(region, dimension);
                info.lowerY = bounds.getLowerBound();
                info.upperY = bounds.getUpperBound();
                info.valid = true;
            }
        }
    }
}

void OxDdmFederateAmbassador::discoverObjectInstance(rti1516e::ObjectInstanceHandle theObject,
                                                     rti1516e::ObjectClassHandle theObjectClass,
                                                     const std::wstring& theObjectInstanceName) {
    asFederateError(theUnknownException, [&] {
        // The entry must exist before any reflection, because reflectAttributeValues drops objects
        // without one; a rediscovered handle is reset to empty.
        objectRegions[theObject] = emptyRegion;
        OxTsrFederateAmbassador::discoverObjectInstance(theObject, theObjectClass, theObjectInstanceName);
    });
}

void OxDdmFederateAmbassador::reflectAttributeValues(rti1516e::ObjectInstanceHandle theObject,
                                                     const rti1516e::AttributeHandleValueMap& theAttributeValues,
                                                     const rti1516e::VariableLengthData& theUserSuppliedTag,
                                                     rti1516e::OrderType sentOrder,
                                                     rti1516e::TransportationType theType,
                                                     rti1516e::SupplementalReflectInfo theReflectInfo) {
    asFederateError(theUnknownException, [&] {
        auto entry = objectRegions.find(theObject);
        // Reflections for objects not discovered here, or already removed, stop here and never
        // reach the base class.
        if (entry == objectRegions.end()) return;
        // An update without sent regions leaves the stored bounds as they were, so the object
        // keeps its last known region.
        if (theReflectInfo.hasSentRegions) addRegionBounds(entry->second, theReflectInfo.sentRegions);
        OxTsrFederateAmbassador::reflectAttributeValues(theObject, theAttributeValues, theUserSuppliedTag, sentOrder,
                                                        theType, theReflectInfo);
    });
}

void OxDdmFederateAmbassador::receiveInteraction(rti1516e::InteractionClassHandle theInteraction,
                                                 const rti1516e::ParameterHandleValueMap& theParameterValues,
                                                 const rti1516e::VariableLengthData& theUserSuppliedTag,
                                                 rti1516e::OrderType sentOrder, rti1516e::TransportationType theType,
                                                 rti1516e::SupplementalReceiveInfo theReceiveInfo) {
    // On failure lastInteraction is reset so a half-merged value is not reported later, and the
    // error propagates before the base callback runs.
    if (theReceiveInfo.hasSentRegions) {
        try {
            // Merged into the existing value, so bounds from an earlier interaction that was never
            // read and cleared can mix in.
            addRegionBounds(lastInteraction, theReceiveInfo.sentRegions);
        } catch (const rti1516e::FederateInternalError&) {
            lastInteraction = emptyRegion;
            throw;
        } catch (...) {
            lastInteraction = emptyRegion;
            throw rti1516e::FederateInternalError(L"Caught Unknown Exception");
        }
    }
    // Outside any try, so exceptions from the base class pass through untranslated.
    OxTsrFederateAmbassador::receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag, sentOrder,
                                                theType, theReceiveInfo);
}

void OxDdmFederateAmbassador::removeObjectInstance(rti1516e::ObjectInstanceHandle theObject,
                                                   const rti1516e::VariableLengthData& theUserSuppliedTag,
                                                   rti1516e::OrderType sentOrder,
                                                   rti1516e::SupplementalRemoveInfo theRemoveInfo) {
    asFederateError(theUnknownException, [&] {
        // The base class is told first; if it throws, the entry stays and the error leaves as a
        // FederateInternalError. Erasing an absent handle does nothing.
        OxTsrFederateAmbassador::removeObjectInstance(theObject, theUserSuppliedTag, sentOrder, theRemoveInfo);
        objectRegions.erase(theObject);
    });
}
