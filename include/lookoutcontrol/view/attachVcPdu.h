// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_ATTACHVCPDU_H
#define LOOKOUTCONTROL_ATTACHVCPDU_H

#include <lookoutcontrol/returnSlot.h>
#include <lookoutcontrol/view/ignoreFlags.h>
#include <lookoutcontrol/view/markedEntityVcPdu.h>

#include <ts/vector.h>

// The record shared by the tether and mimic messages, which attach the
// eyepoint to one entity: a single-precision offset and orientation, the
// attach entity and its marking text. The two messages name the offset and
// the orientation after their own meaning.
//
// Text form: "id x y z psi theta phi marking", or joined by commas when the
// marking text holds a blank.
class OxAttachVCPdu : public OxMarkedEntityVCPdu {
public:
    static constexpr int RecordLength = 130;
    // The two messages govern the offset and the orientation by ignore bits
    // of their own.
    static constexpr OxRecordField<OxNetVector32> Offset{36};  // x, y, z
    static constexpr OxRecordField<OxNetEulerAngles> Orientation{48};
    static constexpr OxRecordField<OxNetEntityIdentifier> AttachId{60, OxIgnoreAttachId};
    static constexpr OxRecordField<OxNetMarkingText> MarkingText{66};  // only in a full record

    ~OxAttachVCPdu() override = default;

    const OxEntityIdentifier& attachId() const { return entityIdAt(AttachId, myAttachId); }
    const OxString& markingText() const { return markingTextAt(MarkingText, RecordLength, myMarkingText); }
    void setAttachId(const OxEntityIdentifier& id) { setEntityIdAt(AttachId, id); }
    // Keeps the first 64 characters; does nothing unless the record is full.
    void setMarkingText(const OxString& text) { setMarkingTextAt(MarkingText, RecordLength, text); }

    const char* string() const override;
    void setFromString(const char* text) override;

protected:
    OxAttachVCPdu(OxViewerCommand command, OxBufferPlaceHolder* holder)
        : OxMarkedEntityVCPdu(RecordLength, command, holder) {}
    OxAttachVCPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxMarkedEntityVCPdu(bytes, holder, factory) {}

    const OxVector64& attachOffset() const;
    const OxTaitBryan& attachOrientation() const;
    void setAttachOffset(const OxVector64& offset);
    void setAttachOrientation(const OxTaitBryan& orientation);

    // The base's lines, then the record's, the offset under its own label.
    void printRecord(const char* offsetLabel) const;

private:
    mutable OxReturnSlot<OxVector64> myOffset;
    mutable OxReturnSlot<OxTaitBryan> myOrientation;
    mutable OxReturnSlot<OxEntityIdentifier> myAttachId;
    mutable OxReturnSlot<OxString> myMarkingText;
};

#endif
