// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_COMPASSVCPDU_H
#define LOOKOUTCONTROL_COMPASSVCPDU_H

#include <lookoutcontrol/returnSlot.h>
#include <lookoutcontrol/view/ignoreFlags.h>
#include <lookoutcontrol/view/markedEntityVcPdu.h>

// Places the eyepoint around an entity by radius and angles (command 2).
// Text form: "id radius bodyHeading pitch headingOffset pitchOffset roll
// marking", or joined by commas when the marking text holds a blank.
class OxCompassVCPdu : public OxMarkedEntityVCPdu {
public:
    // 130 is the marking text's offset of 66 plus its 64 characters; a record of any other length
    // reads its marking text as "" and drops writes to it.
    static constexpr int RecordLength = 130;
    // Fields start at byte 36, after the ignore mask at byte 32; radius, body heading and pitch
    // each have their own ignore bit, which tells the viewer to keep its current value.
    static constexpr OxRecordField<OxNetFloat32> Radius{36, OxIgnoreRadius};
    static constexpr OxRecordField<OxNetFloat32> BodyHeading{40, OxIgnoreBodyHeading};
    static constexpr OxRecordField<OxNetFloat32> Pitch{44, OxIgnorePitch};
    // The two offsets and the roll have no ignore bit.
    static constexpr OxRecordField<OxNetFloat32> HeadingOffset{48};
    static constexpr OxRecordField<OxNetFloat32> PitchOffset{52};
    static constexpr OxRecordField<OxNetFloat32> Roll{56};
    // Six bytes, 60 to 65, so the marking text that goes with this entity starts at 66.
    static constexpr OxRecordField<OxNetEntityIdentifier> AttachId{60, OxIgnoreAttachId};
    static constexpr OxRecordField<OxNetMarkingText> MarkingText{66};  // only in a full record

    // Builds a full 130-byte compass record, zero after the header, so its marking text can be
    // read and written.
    explicit OxCompassVCPdu(OxBufferPlaceHolder* holder = nullptr)
        : OxMarkedEntityVCPdu(RecordLength, OxViewerCompass, holder) {}
    // Takes the received bytes at their own length; the marking text exists only when that length
    // is exactly 130.
    OxCompassVCPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxMarkedEntityVCPdu(bytes, holder, factory) {}
    ~OxCompassVCPdu() override = default;

    float radius() const { return get(Radius, 0.0f); }
    float bodyHeading() const { return get(BodyHeading, 0.0f); }
    float pitch() const { return get(Pitch, 0.0f); }
    float headingOffset() const { return get(HeadingOffset, 0.0f); }
    float pitchOffset() const { return get(PitchOffset, 0.0f); }
    float roll() const { return get(Roll, 0.0f); }
    // The identifier is read into myAttachId and the marking text into myMarkingText, so the const
    // getters rely on the mutable slots below.
    const OxEntityIdentifier& attachId() const { return entityIdAt(AttachId, myAttachId); }
    const OxString& markingText() const { return markingTextAt(MarkingText, RecordLength, myMarkingText); }

    void setRadius(float radius) { set(Radius, radius); }
    void setBodyHeading(float heading) { set(BodyHeading, heading); }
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
