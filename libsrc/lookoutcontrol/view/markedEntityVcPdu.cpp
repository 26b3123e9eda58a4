// SPDX-License-Identifier: MIT
#include <lookoutcontrol/view/markedEntityVcPdu.h>

#include <ts/dump.h>

#include <string>

// Reads the identifier with an empty identifier as the get default, passes it to the caller's
// slot, and returns the reference that the slot's keep gives back.
const OxEntityIdentifier& OxMarkedEntityVCPdu::entityIdAt(const EntityField& field,
                                                           OxReturnSlot<OxEntityIdentifier>& cache) const {
    return cache.keep(get(field, OxEntityIdentifier()));
}

const OxString& OxMarkedEntityVCPdu::markingTextAt(const MarkingField& field, int fullLength,
                                                   OxReturnSlot<OxString>& cache) const {
    // Only a record whose length equals fullLength has its marking text read; a record of any
    // other length yields an empty text.
    return cache.keep(length() == fullLength ? get(field, OxString()) : OxString());
}

void OxMarkedEntityVCPdu::setMarkingTextAt(const MarkingField& field, int fullLength, const OxString& text) {
    // On a record of any other length the write is skipped without notice.
    if (length() == fullLength) set(field, text);
}

void OxMarkedEntityVCPdu::printMarkedEntity(const char* name, const OxEntityIdentifier& id,
                                            const OxString& marking) {
    // Prints two lines: the name with a colon, then the name with " (MarkingText):".
    OxDumpString((std::string(name) + ":").c_str(), id.string());
    OxDumpString((std::string(name) + " (MarkingText):").c_str(), marking.c_str());
}

const char* OxMarkedEntityVCPdu::writeTextForm(std::initializer_list<OxTextFormField> fields) const {
    // Writes into the message's own text buffer, cut at TextBufferSize, and returns that buffer,
    // so the next call overwrites the text.
    return OxWriteMarkingTextForm(textBuffer(), TextBufferSize, fields);
}
