// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_VIEWERCOMMAND_H
#define LOOKOUTCONTROL_VIEWERCOMMAND_H

// The PDU kind of every control message.
constexpr int OxLookoutControlPduKind = 202;

// The u16 command at byte 26 of every control message. The underlying type
// is fixed so that any value received from the wire reads back unchanged.
enum OxViewerCommand : int {
    OxViewerAbsolute = 0,
    OxViewerTether = 1,
    OxViewerCompass = 2,
    OxViewerMimic = 3,
    OxViewerTurret = 4,
    OxViewerOrbit = 5,
    OxViewerTrack = 6,
    OxViewerTetherTrack = 7,
    OxViewerMimicTrack = 8,
    OxViewerGroup = 9,
    OxViewerModeless = 10,
    OxViewerOptions = 11,
    OxViewerPivot = 12,
    OxViewerMove = 13,
    OxViewerRequestState = 14,
    OxViewerOrthoPivot = 15,
    // A viewer's report of its mode: the command plus 500.
    OxViewerStatusAbsolute = 500,
    OxViewerStatusTether = 501,
    OxViewerStatusCompass = 502,
    OxViewerStatusMimic = 503,
    OxViewerStatusTurret = 504,
    OxViewerStatusOrbit = 505,
    OxViewerStatusTrack = 506,
    OxViewerStatusTetherTrack = 507,
    OxViewerStatusMimicTrack = 508,
    OxViewerStatusGroup = 509,
    OxViewerStatusModeless = 510,
    OxViewerStatusPivot = 512,
    OxViewerStatusOrthoPivot = 515,
};

// Offset between a command and its status form.
constexpr int OxViewerStatusOffset = 500;

// The command's name; "UnknownEnum" for a value without one.
const char* OxEnumString(OxViewerCommand command);

#endif
