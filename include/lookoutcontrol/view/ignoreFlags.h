// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_IGNOREFLAGS_H
#define LOOKOUTCONTROL_IGNOREFLAGS_H

// Bits of the ignore mask at byte 32 of every view-control record: a set bit
// tells the viewer to keep its current value for that part of its state.
enum OxIgnoreFlag : unsigned long {
    OxIgnoreNothing = 0x0ul,
    OxIgnoreLocation = 0x7ul,          // world location, pivot point, move position, mimic-track offset
    OxIgnoreHeading = 0x8ul,           // orientation psi, orbit heading
    OxIgnorePitch = 0x10ul,            // orientation theta; compass, orbit and pivot pitch
    OxIgnoreRoll = 0x20ul,             // orientation phi
    OxIgnoreOrientation = 0x38ul,
    OxIgnoreTopoUpOffset = 0x1C0ul,    // tether
    OxIgnoreRadius = 0x200ul,
    OxIgnoreBodyHeading = 0x400ul,
    OxIgnoreHeadingOffset = 0x800ul,   // group
    OxIgnorePitchOffset = 0x1000ul,    // group
    OxIgnoreOffset = 0xE000ul,         // mimic, turret, tether-track
    OxIgnoreAzimuthRate = 0x40000ul,
    OxIgnoreRadialOffset = 0x80000ul,  // group
    OxIgnoreAttachId = 0x100000ul,     // attach entity; track entity of the track message; primary
    OxIgnoreTrackId = 0x200000ul,      // track entity of tether-track and mimic-track; secondary
    OxIgnoreEntityLists = 0x400000ul,  // modeless
    OxIgnoreTurn = 0x800000ul,         // move
    OxIgnoreMove = 0x1000000ul,        // move
    OxIgnoreEverything = 0xFFFFFFFFul,
};

#endif
