// SPDX-License-Identifier: MIT
#include <lookoutcontrol/viewerCommand.h>

#include <ts/enumString.h>

namespace {
// Pairs each command value with its own name for OxEnumText. The status commands follow the plain
// ones. Options, Move and RequestState have no status entry here, so their status values find no
// name in this table.
const OxEnumName theViewerCommandNames[] = {
    {OxViewerAbsolute, "OxViewerAbsolute"},
    {OxViewerTether, "OxViewerTether"},
    {OxViewerCompass, "OxViewerCompass"},
    {OxViewerMimic, "OxViewerMimic"},
    {OxViewerTurret, "OxViewerTurret"},
    {OxViewerOrbit, "OxViewerOrbit"},
    {OxViewerTrack, "OxViewerTrack"},
    {OxViewerTetherTrack, "OxViewerTetherTrack"},
    {OxViewerMimicTrack, "OxViewerMimicTrack"},
    {OxViewerGroup, "OxViewerGroup"},
    {OxViewerModeless, "OxViewerModeless"},
    {OxViewerOptions, "OxViewerOptions"},
    {OxViewerPivot, "OxViewerPivot"},
    {OxViewerMove, "OxViewerMove"},
    {OxViewerRequestState, "OxViewerRequestState"},
    {OxViewerOrthoPivot, "OxViewerOrthoPivot"},
    {OxViewerStatusAbsolute, "OxViewerStatusAbsolute"},
    {OxViewerStatusTether, "OxViewerStatusTether"},
    {OxViewerStatusCompass, "OxViewerStatusCompass"},
    {OxViewerStatusMimic, "OxViewerStatusMimic"},
    {OxViewerStatusTurret, "OxViewerStatusTurret"},
    {OxViewerStatusOrbit, "OxViewerStatusOrbit"},
    {OxViewerStatusTrack, "OxViewerStatusTrack"},
    {OxViewerStatusTetherTrack, "OxViewerStatusTetherTrack"},
    {OxViewerStatusMimicTrack, "OxViewerStatusMimicTrack"},
    {OxViewerStatusGroup, "OxViewerStatusGroup"},
    {OxViewerStatusModeless, "OxViewerStatusModeless"},
    {OxViewerStatusPivot, "OxViewerStatusPivot"},
    {OxViewerStatusOrthoPivot, "OxViewerStatusOrthoPivot"},
};
}

// Returns the name the table pairs with the command, found through OxEnumText; for example,
// OxViewerStatusOrbit gives "OxViewerStatusOrbit".
const char* OxEnumString(OxViewerCommand command) { return OxEnumText(theViewerCommandNames, command); }
