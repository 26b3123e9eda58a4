// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_ORBITVCPDU_H
#define LOOKOUTCONTROL_ORBITVCPDU_H

#include <lookoutcontrol/returnSlot.h>
#include <lookoutcontrol/view/ignoreFlags.h>
#include <lookoutcontrol/view/markedEntityVcPdu.h>

// Circles the eyepoint around an entity (command 5) at a radius and an
// azimuth rate.
// Text form: "id radius azimuthRate heading pitch headingOffset pitchOffset
// roll marking", or joined by commas when the marking text holds a blank.
class OxOrbitVCPdu : public OxMarkedEntityVCPdu {
public:
    // 134 is the marking text's offset of 70 plus its 64 characters; a record of any other length
    // reads its marking text as "" and drops writes to it.
    static constexpr int RecordLength = 134;
    // This record has an azimuth-rate float at byte 40 that the compass record lacks, so every
    // later field sits four bytes further on than in that record.
    static constexpr OxRecordField<OxNetFloat32> Radius{36, OxIgnoreRadius};
    static constexpr OxRecordField<OxNetFloat32> AzimuthRate{40, OxIgnoreAzimuthRate};
    // The heading is governed by the orientation-heading bit, not by the body-heading bit that the
    // compass and pivot records use.
    static constexpr OxRecordField<OxNetFloat32> Heading{44, OxIgnoreHeading};
    static constexpr OxRecordField<OxNetFloat32> Pitch{48, OxIgnorePitch};
    // The two offsets and the roll have no ignore bit.
    static constexpr OxRecordField<OxNetFloat32> HeadingOffset{52};
    static constexpr OxRecordField<OxNetFloat32> PitchOffset{56};
    static constexpr OxRecordField<OxNetFloat32> Roll{60};
    // Six bytes, 64 to 69, so the marking text that goes with this entity starts at 70.
    static constexpr OxRecordField<OxNetEntityIdentifier> AttachId{64, OxIgnoreAttachId};
    static constexpr OxRecordField<OxNetMarkingText> MarkingText{70};  // only in a full record

    // Builds a full 134-byte orbit record, zero after the header, so its marking text can be read
    // and written.
    explicit OxOrbitVCPdu(OxBufferPlaceHolder* holder = nullptr)
        : OxMarkedEntityVCPdu(RecordLength, OxViewerOrbit, holder) {}
    // Takes the received bytes at their own length; the marking text exists only when that length
    // is exactly 134.
    OxOrbitVCPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxMarkedEntityVCPdu(bytes, holder, factory) {}
    ~OxOrbitVCPdu() override = default;

    float radius() const { return get(Radius, 0.0f); }
    float azimuthRate() const { return get(AzimuthRate, 0.0f); }
    float heading() const { return get(Heading, 0.0f); }
    float pitch() const { return get(Pitch, 0.0f); }
    float headingOffset() const { return get(HeadingOffset, 0.0f); }
    float pitchOffset() const { return get(PitchOffset, 0.0f); }
    float roll() const { return get(Roll, 0.0f); }
    // The identifier is read into myAttachId and the marking text into myMarkingText, so the const
    // getters rely on the mutable slots below.
    const OxEntityIdentifier& attachId() const { return entityIdAt(AttachId, myAttachId); }
    const OxString& markingText() const { return markingTextAt(MarkingText, RecordLength, myMarkingText); }

    void setRadius(float radius) { set(Radius, radius); }
    void setAzimuthRate(float rate) { set(AzimuthRate, rate); }
    void setHeading(float heading) { set(Heading, heading); }
    void setPitch(float pitch) { set(Pitch, pitch); }
    void setHeadingOffset(float offset) { set(HeadingOffset, offset); }
    void setPitchOffset(float offset) { set(PitchOffset, offset); }
    void setRoll(float roll) { set(Roll, roll); }
    void setAttachId(const OxEntityIdentifier& id) { setEntityIdAt(AttachId, id); }
    // Keeps the first 64 characters; does nothing unless the record is full.
    void setMarkingText(const OxString& text) { setMarkingTextAt(MarkingText, RecordLength, text); }

    void printData() const override;
    const char* string() const override;
    void setFromString(const char* text) override;

private:
    // These are mutable so that const getters can fill them, and each getter has a slot of its
    // own.
    mutable OxReturnSlot<OxEntityIdentifier> myAttachId;
    mutable OxReturnSlot<OxString> myMarkingText;
};

#endif
