// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_MIMICVCPDU_H
#define LOOKOUTCONTROL_MIMICVCPDU_H

#include <lookoutcontrol/view/attachVcPdu.h>

// Puts the eyepoint on an entity at an offset, mimicking its motion
// (command 3), with a body orientation, which has no ignore bit.
class OxMimicVCPdu : public OxAttachVCPdu {
public:
    static constexpr OxRecordField<OxNetVector32> Offset = OxAttachVCPdu::Offset.ignoring(OxIgnoreOffset);

    explicit OxMimicVCPdu(OxBufferPlaceHolder* holder = nullptr)
        : OxAttachVCPdu(OxViewerMimic, holder) {}
    OxMimicVCPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxAttachVCPdu(bytes, holder, factory) {}
    ~OxMimicVCPdu() override = default;

    const OxVector64& offset() const { return attachOffset(); }
    const OxTaitBryan& bodyOrientation() const { return attachOrientation(); }
    void setOffset(const OxVector64& offset) { setAttachOffset(offset); }
    void setBodyOrientation(const OxTaitBryan& orientation) { setAttachOrientation(orientation); }

    void printData() const override;
};

// The turret mode (command 4): the mimic record under its own command; it
// prints, writes and reads exactly as a mimic message.
class OxOffsetMimicVCPdu : public OxMimicVCPdu {
public:
    explicit OxOffsetMimicVCPdu(OxBufferPlaceHolder* holder = nullptr)
        : OxMimicVCPdu(holder) {
        setViewerCommand(OxViewerTurret);
    }
    OxOffsetMimicVCPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxMimicVCPdu(bytes, holder, factory) {}
    ~OxOffsetMimicVCPdu() override = default;
};

#endif
