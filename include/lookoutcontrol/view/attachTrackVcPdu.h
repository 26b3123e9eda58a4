#ifndef LOOKOUTCONTROL_ATTACHTRACKVCPDU_H
#define LOOKOUTCONTROL_ATTACHTRACKVCPDU_H

#include <lookoutcontrol/view/markedEntityVcPdu.h>

#include <ts/vector.h>

// The record shared by the tether-track and mimic-track messages: the
// eyepoint is attached to one entity at an offset while it tracks a second
// one; each entity comes with its marking text.
//
// Text form: "attachId trackId x y z attachMarking trackMarking", or joined
// by commas when an identifier or marking text holds a blank.
class OxAttachTrackVCPdu : public OxMarkedEntityVCPdu {
public:
    static constexpr int RecordLength = 188;
    static constexpr int OffsetOffset = 36;             // x, y, z: OxNetFloat32 each
    static constexpr int AttachIdOffset = 48;           // OxNetEntityIdentifier, ignore bit 0x100000
    static constexpr int TrackIdOffset = 54;            // OxNetEntityIdentifier, ignore bit 0x200000
    static constexpr int AttachMarkingTextOffset = 60;  // 64 characters, only in a full record
    static constexpr int TrackMarkingTextOffset = 124;  // 64 characters, only in a full record

    ~OxAttachTrackVCPdu() override;

    const OxVector64& offset() const;
    // attachId() and trackId() share one cache: the second call overwrites
    // what the first returned.
    const OxEntityIdentifier& attachId() const { return entityIdAt(AttachIdOffset, myIdCache); }
    const OxEntityIdentifier& trackId() const { return entityIdAt(TrackIdOffset, myIdCache); }
    const OxString& attachMarkingText() const {
        return markingTextAt(AttachMarkingTextOffset, RecordLength, myAttachMarkingText);
    }
    const OxString& trackMarkingText() const {
        return markingTextAt(TrackMarkingTextOffset, RecordLength, myTrackMarkingText);
    }

    void setOffset(const OxVector64& offset);
    void setAttachId(const OxEntityIdentifier& id) { setEntityIdAt(AttachIdOffset, id); }
    void setTrackId(const OxEntityIdentifier& id) { setEntityIdAt(TrackIdOffset, id); }
    // Keep the first 64 characters; do nothing unless the record is full.
    void setAttachMarkingText(const OxString& text) { setMarkingTextAt(AttachMarkingTextOffset, RecordLength, text); }
    void setTrackMarkingText(const OxString& text) { setMarkingTextAt(TrackMarkingTextOffset, RecordLength, text); }

    void printData() const override;
    const char* string() const override;
    void setFromString(const char* text) override;

protected:
    OxAttachTrackVCPdu(OxViewerCommand command, OxBufferPlaceHolder* holder);
    OxAttachTrackVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory);

private:
    mutable OxVector64 myOffset;
    mutable OxEntityIdentifier myIdCache;
    mutable OxString myAttachMarkingText;
    mutable OxString myTrackMarkingText;
};

#endif
