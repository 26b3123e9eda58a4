// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_MIMICTRACKVCPDU_H
#define LOOKOUTCONTROL_MIMICTRACKVCPDU_H

#include <lookoutcontrol/view/attachTrackVcPdu.h>

// Mimics one entity at an offset while tracking another (command 8): the
// tether-track record under its own command, whose offset the location
// bits govern.
class OxMimicTrackVCPdu : public OxAttachTrackVCPdu {
public:
    static constexpr OxRecordField<OxNetVector32> Offset = OxAttachTrackVCPdu::Offset.ignoring(OxIgnoreLocation);

    explicit OxMimicTrackVCPdu(OxBufferPlaceHolder* holder = nullptr)
        : OxAttachTrackVCPdu(OxViewerMimicTrack, holder) {}
    OxMimicTrackVCPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxAttachTrackVCPdu(bytes, holder, factory) {}
    ~OxMimicTrackVCPdu() override = default;
};

#endif
