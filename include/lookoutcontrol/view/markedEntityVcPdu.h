// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_MARKEDENTITYVCPDU_H
#define LOOKOUTCONTROL_MARKEDENTITYVCPDU_H

#include <lookoutcontrol/lookoutControlPdu.h>
#include <lookoutcontrol/view/markingText.h>

#include <ts/string.h>

// Base of the view-control records that name entities (compass, orbit,
// track, and the attach and attach-track families): each entity by its
// identifier and its 64-character marking text. A marking text exists only
// in a record of exactly its class's full length: in any other it reads ""
// and writes to it are dropped, even where its bytes would fit.
//
// The records keep their own field descriptors and caches and pass them
// in, so each class still reads like its wire table.
class OxMarkedEntityVCPdu : public OxLookoutControlPdu {
public:
    ~OxMarkedEntityVCPdu() override = default;

protected:
    // A new record: fullLength bytes, zero after the header, for the command.
    // Inline, as the record's setters: a controller command builds the
    // record without a call.
    OxMarkedEntityVCPdu(int fullLength, OxViewerCommand command, OxBufferPlaceHolder* holder)
        : OxLookoutControlPdu(fullLength, command, holder) {}
    // A received record.
    OxMarkedEntityVCPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxLookoutControlPdu(bytes, holder, factory) {}

    using EntityField = OxRecordField<OxNetEntityIdentifier>;
    using MarkingField = OxRecordField<OxNetMarkingText>;

    // The identifier of the field, read into cache.
    const OxEntityIdentifier& entityIdAt(const EntityField& field, OxReturnSlot<OxEntityIdentifier>& cache) const;
    void setEntityIdAt(const EntityField& field, const OxEntityIdentifier& id) { set(field, id); }
    // The marking text of the field, read into cache; "" unless the record
    // has fullLength bytes.
    const OxString& markingTextAt(const MarkingField& field, int fullLength, OxReturnSlot<OxString>& cache) const;
    // Keeps the first 64 characters; does nothing unless the record has
    // fullLength bytes.
    void setMarkingTextAt(const MarkingField& field, int fullLength, const OxString& text);

    // The dump lines of one entity: "<name>:" with the identifier, then
    // "<name> (MarkingText):" with its marking text.
    static void printMarkedEntity(const char* name, const OxEntityIdentifier& id, const OxString& marking);
    // Writes the text form of the fields into the text buffer.
    const char* writeTextForm(std::initializer_list<OxTextFormField> fields) const;
};

#endif
