// SPDX-License-Identifier: MIT
#include "trawlReports.h"

#include "ddmFederateAmbassador.h"
#include "reportText.h"

#include <tsHLA/exerciseConn.h>
#include <tsHLA/hlaObject.h>
#include <tsHLA/interaction.h>
#include <tsHLA/valueText.h>
#include <ts/wideText.h>

#include <iostream>

// Filled once by main before connecting and only read by the callbacks afterwards.
OxTrawlReportSettings theTrawlReports;
// Set by findDimensions in hlaTrawl.cpp; they stay default handles until then, or when the lookup
// fails.
rti1516e::DimensionHandle myXHandle;
rti1516e::DimensionHandle myYHandle;

namespace {

// Keyed by handle alone and never pruned, so a handle reused after removal is compared against its
// old bounds.
OxPrintedRegions<rti1516e::ObjectInstanceHandle> myRegionInfo;

// The connection's DDM ambassador, or null when it uses another one (the
// connection was not made through the creator): then nothing has regions.
OxDdmFederateAmbassador* ddmAmbassador(OxExerciseConn* connection) {
    return connection ? dynamic_cast<OxDdmFederateAmbassador*>(connection->fedAmb()) : nullptr;
}

OxDdmRegionInfo regionOf(OxHlaObject* object) {
    OxDdmFederateAmbassador* ddm = ddmAmbassador(object->exerciseConn());
    // Without the DDM ambassador every object reads as empty, so reports print "None" or "No DDM
    // Region information set".
    return ddm ? ddm->regionInfoForObject(object->objectId()) : OxDdmRegionInfo();
}

// Takes the region of the interaction being reported and clears it.
OxDdmRegionInfo takeInteractionRegion(OxInteraction* interaction) {
    OxDdmFederateAmbassador* ddm = ddmAmbassador(interaction->exerciseConn());
    if (!ddm) return OxDdmRegionInfo();
    OxDdmRegionInfo info = ddm->lastInteractionRegion();
    // Cleared after reading, so each interaction's bounds are reported once and a later
    // region-less interaction reads as empty.
    ddm->clearLastInteractionRegion();
    return info;
}

double elapsedSeconds(OxExerciseConn* connection) { return connection->connectionClock()->elapsedRealTime(); }

void writeObjectLines(std::ostream& out, OxHlaObject* object) {
    out << "Object: " << OxToNarrowString(object->objectId().toString()) << '\n';
    out << "Name: " << OxHlaPrintable(object->name().stdString()) << '\n';
    OxWriteFederateLine(out, OxHlaPrintable(object->updatingFederateName().stdString()));
    // The label stands on its own line; the bound lines or the no-region line follow.
    out << "DDM Info: " << '\n';
}

// -d: a block when the object's bounds are new or changed, and on every
// update of an object without bounds.
void writeRegionUpdateBlock(std::ostream& out, OxHlaObject* object) {
    OxDdmRegionInfo info = regionOf(object);
    // Unchanged valid bounds suppress the block. Invalid info skips changed(), so nothing is
    // stored and every such update prints. Bounds 10..20 print once, the same bounds again print
    // nothing, and upper X 25 prints again.
    if (info.valid && !myRegionInfo.changed(object->objectId(), info)) return;
    OxWriteBlockHeader(out, theTrawlReports.clearScreen, "Update", elapsedSeconds(object->exerciseConn()));
    writeObjectLines(out, object);
    if (info.valid) OxWriteBoundLines(out, info, false);
    else out << " -- No DDM Region information set." << '\n';
    out.flush();
}

}  // namespace

void discoverObjectCb(OxHlaObject* object, void*) {
    // Both callbacks carry null user data; removeObjectCb takes them off in the reverse order.
    object->addReflectCb(reflectCb, nullptr);
    object->addRemoveCb(removeObjectCb, nullptr);
}

void removeObjectCb(OxHlaObject* object, void*) {
    object->removeRemoveCb(removeObjectCb, nullptr);
    object->removeReflectCb(reflectCb, nullptr);
}

void reflectCb(const OxStateMsg& update, OxHlaObject* object, void*) {
    std::ostream& out = std::cout;
    // -d replaces the normal update report: the attribute values are not printed at all.
    if (theTrawlReports.ddmDump) {
        writeRegionUpdateBlock(out, object);
        return;
    }
    OxWriteBlockHeader(out, theTrawlReports.clearScreen, "Update", elapsedSeconds(object->exerciseConn()));
    OxWriteFederateLine(out, OxHlaPrintable(object->updatingFederateName().stdString()));
    out.flush();  // the toolkit's print goes to standard output too
    // -r prints raw data; otherwise the formatted print follows fullReport, which -M turns off.
    if (theTrawlReports.raw) update.printRaw(object->exerciseConn(), object->objectClassHandle());
    else update.printFormatted(object, theTrawlReports.fullReport);
    if (theTrawlReports.showRegionData) {
        OxDdmRegionInfo info = regionOf(object);
        out << "DDM Region Data: ";
        if (info.valid) {
            out << '\n';
            OxWriteBoundLines(out, info, false);
        } else {
            out << "None" << '\n';
        }
    }
    // endl adds a blank line and flushes, ending the block.
    out << std::endl;
}

void receiveInterCb(OxInteraction* interaction, void*) {
    std::ostream& out = std::cout;
    // The header comes before the -d check here, unlike in reflectCb.
    OxWriteBlockHeader(out, theTrawlReports.clearScreen, "Interaction", elapsedSeconds(interaction->exerciseConn()));
    if (theTrawlReports.ddmDump) {
        out << "Interaction Class: " << interaction->interactionClassName() << std::endl;
        // Reading through takeInteractionRegion also clears the stored region for the next
        // interaction.
        OxDdmRegionInfo info = takeInteractionRegion(interaction);
        // Each bound line is flushed, unlike in update blocks.
        if (info.valid) OxWriteBoundLines(out, info, true);
        else out << "-- No Interaction Region" << std::endl;
        return;
    }
    out.flush();
    if (theTrawlReports.raw) interaction->printRaw(1);
    else interaction->printFormatted();
    if (theTrawlReports.showRegionData) {
        // Also clears the stored region, as in the -d branch.
        OxDdmRegionInfo info = takeInteractionRegion(interaction);
        out << "DDM Region Data: ";
        if (info.valid) {
            out << std::endl;
            OxWriteBoundLines(out, info, true);
        } else {
            out << "None" << std::endl;
        }
    }
    out << std::endl;
}
