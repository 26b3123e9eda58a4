#include <lookoutcontrol/view/markedEntityVcPdu.h>

#include <ts/dump.h>

#include <string>

const OxEntityIdentifier& OxMarkedEntityVCPdu::entityIdAt(const EntityField& field, OxEntityIdentifier& cache) const {
    cache = get(field, OxEntityIdentifier());
    return cache;
}

const OxString& OxMarkedEntityVCPdu::markingTextAt(const MarkingField& field, int fullLength, OxString& cache) const {
    cache = length() == fullLength ? get(field, OxString()) : OxString();
    return cache;
}

void OxMarkedEntityVCPdu::setMarkingTextAt(const MarkingField& field, int fullLength, const OxString& text) {
    if (length() == fullLength) set(field, text);
}

void OxMarkedEntityVCPdu::printMarkedEntity(const char* name, const OxEntityIdentifier& id,
                                            const OxString& marking) {
    OxDumpString((std::string(name) + ":").c_str(), id.string());
    OxDumpString((std::string(name) + " (MarkingText):").c_str(), marking.c_str());
}

const char* OxMarkedEntityVCPdu::writeTextForm(std::initializer_list<OxTextFormField> fields) const {
    return OxWriteMarkingTextForm(textBuffer(), TextBufferSize, fields);
}
