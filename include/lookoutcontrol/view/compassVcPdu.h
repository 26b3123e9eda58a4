#ifndef LOOKOUTCONTROL_COMPASSVCPDU_H
#define LOOKOUTCONTROL_COMPASSVCPDU_H

#include <lookoutcontrol/view/markedEntityVcPdu.h>

// Places the eyepoint around an entity by radius and angles (command 2).
// Text form: "id radius bodyHeading pitch headingOffset pitchOffset roll
// marking", or joined by commas when the marking text holds a blank.
class OxCompassVCPdu : public OxMarkedEntityVCPdu {
public:
    // Byte offsets of the fields, each named for its field.
    static constexpr int RecordLength = 130;
    static constexpr int RadiusOffset = 36;         // OxNetFloat32, ignore bit 0x200
    static constexpr int BodyHeadingOffset = 40;    // OxNetFloat32, ignore bit 0x400
    static constexpr int PitchOffset = 44;          // OxNetFloat32, ignore bit 0x10
    static constexpr int HeadingOffsetOffset = 48;  // OxNetFloat32
    static constexpr int PitchOffsetOffset = 52;    // OxNetFloat32
    static constexpr int RollOffset = 56;           // OxNetFloat32
    static constexpr int AttachIdOffset = 60;       // OxNetEntityIdentifier, ignore bit 0x100000
    static constexpr int MarkingTextOffset = 66;    // 64 characters, only in a full record

    explicit OxCompassVCPdu(OxBufferPlaceHolder* holder = nullptr);
    OxCompassVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory);
    ~OxCompassVCPdu() override;

    float radius() const { return fieldValue<OxNetFloat32>(RadiusOffset, 0.0f); }
    float bodyHeading() const { return fieldValue<OxNetFloat32>(BodyHeadingOffset, 0.0f); }
    float pitch() const { return fieldValue<OxNetFloat32>(PitchOffset, 0.0f); }
    float headingOffset() const { return fieldValue<OxNetFloat32>(HeadingOffsetOffset, 0.0f); }
    float pitchOffset() const { return fieldValue<OxNetFloat32>(PitchOffsetOffset, 0.0f); }
    float roll() const { return fieldValue<OxNetFloat32>(RollOffset, 0.0f); }
    const OxEntityIdentifier& attachId() const { return entityIdAt(AttachIdOffset, myAttachId); }
    const OxString& markingText() const { return markingTextAt(MarkingTextOffset, RecordLength, myMarkingText); }

    void setRadius(float radius) { setFieldValue<OxNetFloat32>(RadiusOffset, radius); }
    void setBodyHeading(float heading) { setFieldValue<OxNetFloat32>(BodyHeadingOffset, heading); }
    void setPitch(float pitch) { setFieldValue<OxNetFloat32>(PitchOffset, pitch); }
    void setHeadingOffset(float offset) { setFieldValue<OxNetFloat32>(HeadingOffsetOffset, offset); }
    void setPitchOffset(float offset) { setFieldValue<OxNetFloat32>(PitchOffsetOffset, offset); }
    void setRoll(float roll) { setFieldValue<OxNetFloat32>(RollOffset, roll); }
    void setAttachId(const OxEntityIdentifier& id) { setEntityIdAt(AttachIdOffset, id); }
    // Keeps the first 64 characters; does nothing unless the record is full.
    void setMarkingText(const OxString& text) { setMarkingTextAt(MarkingTextOffset, RecordLength, text); }

    void printData() const override;
    const char* string() const override;
    void setFromString(const char* text) override;

private:
    mutable OxEntityIdentifier myAttachId;
    mutable OxString myMarkingText;
};

#endif
