// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_ATTACHTRACKVCPDU_H
#define LOOKOUTCONTROL_ATTACHTRACKVCPDU_H

#include <lookoutcontrol/returnSlot.h>
#include <lookoutcontrol/view/ignoreFlags.h>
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
    // x, y, z; the two messages govern it by different ignore bits.
    static constexpr OxRecordField<OxNetVector32> Offset{36};
    static constexpr OxRecordField<OxNetEntityIdentifier> AttachId{48, OxIgnoreAttachId};
    static constexpr OxRecordField<OxNetEntityIdentifier> TrackId{54, OxIgnoreTrackId};
    // Only in a full record:
    static constexpr OxRecordField<OxNetMarkingText> AttachMarkingText{60};
    static constexpr OxRecordField<OxNetMarkingText> TrackMarkingText{124};

    ~OxAttachTrackVCPdu() override = default;

    const OxVector64& offset() const;
    // attachId() and trackId() share one cache: the second call overwrites
    // what the first returned.
    const OxEntityIdentifier& attachId() const { return entityIdAt(AttachId, myIdCache); }
    const OxEntityIdentifier& trackId() const { return entityIdAt(TrackId, myIdCache); }
    const OxString& attachMarkingText() const {
        return markingTextAt(AttachMarkingText, RecordLength, myAttachMarkingText);
    }
    const OxString& trackMarkingText() const {
        return markingTextAt(TrackMarkingText, RecordLength, myTrackMarkingText);
    }

    void setOffset(const OxVector64& offset);
    void setAttachId(const OxEntityIdentifier& id) { setEntityIdAt(AttachId, id); }
    void setTrackId(const OxEntityIdentifier& id) { setEntityIdAt(TrackId, id); }
    // Keep the first 64 characters; do nothing unless the record is full.
    void setAttachMarkingText(const OxString& text) { setMarkingTextAt(AttachMarkingText, RecordLength, text); }
    void setTrackMarkingText(const OxString& text) { setMarkingTextAt(TrackMarkingText, RecordLength, text); }

    void printData() const override;
    const char* string() const override;
    void setFromString(const char* text) override;

protected:
    OxAttachTrackVCPdu(OxViewerCommand command, OxBufferPlaceHolder* holder)
        : OxMarkedEntityVCPdu(RecordLength, command, holder) {}
    OxAttachTrackVCPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxMarkedEntityVCPdu(bytes, holder, factory) {}

private:
    mutable OxReturnSlot<OxVector64> myOffset;
    mutable OxReturnSlot<OxEntityIdentifier> myIdCache;
    mutable OxReturnSlot<OxString> myAttachMarkingText;
    mutable OxReturnSlot<OxString> myTrackMarkingText;
};

#endif
