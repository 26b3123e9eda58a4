// SPDX-License-Identifier: MIT
#ifndef TESTS_SUPPORT_ATTACHABLERECORD_H
#define TESTS_SUPPORT_ATTACHABLERECORD_H

// A bare record of the attachment part alone (152 bytes current, 140
// version 0), for testing the part apart from the records that build on it.

#include <lookoutcontrol/draw/records/gfxAttachablePdu.h>

#include "gfxTestSupport.h"

class AttachableRecord : public OxGfxAttachablePdu {
public:
    static constexpr int Family = 2520;
    explicit AttachableRecord(int version) { initNewRecord(PartLength, version, OxViewerCommand(Family), nullptr); }
    // Around received bytes (the length field set to their count).
    explicit AttachableRecord(Bytes bytes, bool network = true)
        : OxGfxAttachablePdu(withLength(bytes, network), nullptr, nullptr, OxViewerCommand(Family)) {}

private:
    static const OxNetViewControlPdu* withLength(Bytes& bytes, bool network) {
        fixLength(bytes, network);
        return received(bytes);
    }
};

// The image of a new bare record: header, command, and the marker for the
// current layout.
inline Bytes attachableImage(int version, bool network = true) {
    Bytes bytes = newRecordImage(version == 1 ? 152 : 140, AttachableRecord::Family);
    if (!network) {
        fixLength(bytes, false);
        putU16(bytes, 26, AttachableRecord::Family, false);
    }
    if (version == 1) {
        putU32(bytes, 32, 0x600DF00D, network);
        putU16(bytes, 36, 1, network);
    }
    return bytes;
}

#endif
