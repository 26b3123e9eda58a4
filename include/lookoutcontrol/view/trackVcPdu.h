// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_TRACKVCPDU_H
#define LOOKOUTCONTROL_TRACKVCPDU_H

#include <lookoutcontrol/returnSlot.h>
#include <lookoutcontrol/view/ignoreFlags.h>
#include <lookoutcontrol/view/markedEntityVcPdu.h>

#include <ts/vector.h>

// Puts the eyepoint at a world location, looking at a tracked entity
// (command 6).
// Text form: "trackId x y z marking", or joined by commas when the marking
// text holds a blank.
class OxTrackVCPdu : public OxMarkedEntityVCPdu {
public:
    static constexpr int RecordLength = 134;
    // Bytes 36 to 39 are not used.
    static constexpr OxRecordField<OxNetVector64> WorldLocation{40, OxIgnoreLocation};  // x, y, z
    static constexpr OxRecordField<OxNetEntityIdentifier> TrackId{64, OxIgnoreAttachId};
    static constexpr OxRecordField<OxNetMarkingText> MarkingText{70};  // only in a full record

    explicit OxTrackVCPdu(OxBufferPlaceHolder* holder = nullptr)
        : OxMarkedEntityVCPdu(RecordLength, OxViewerTrack, holder) {}
    OxTrackVCPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxMarkedEntityVCPdu(bytes, holder, factory) {}
    ~OxTrackVCPdu() override = default;

    const OxVector64& worldLocation() const;
    const OxEntityIdentifier& trackId() const { return entityIdAt(TrackId, myTrackId); }
    // The track entity's marking text.
    const OxString& markingText() const { return markingTextAt(MarkingText, RecordLength, myMarkingText); }
    void setWorldLocation(const OxVector64& location);
    void setTrackId(const OxEntityIdentifier& id) { setEntityIdAt(TrackId, id); }
    // Keeps the first 64 characters; does nothing unless the record is full.
    void setMarkingText(const OxString& text) { setMarkingTextAt(MarkingText, RecordLength, text); }

    void printData() const override;
    const char* string() const override;
    void setFromString(const char* text) override;

private:
    mutable OxReturnSlot<OxVector64> myLocation;
    mutable OxReturnSlot<OxEntityIdentifier> myTrackId;
    mutable OxReturnSlot<OxString> myMarkingText;
};

#endif
