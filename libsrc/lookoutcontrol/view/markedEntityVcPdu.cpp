#include <lookoutcontrol/view/markedEntityVcPdu.h>

#include <ts/dump.h>

#include <string>

OxMarkedEntityVCPdu::OxMarkedEntityVCPdu(int fullLength, OxViewerCommand command, OxBufferPlaceHolder* holder) {
    initPdu(fullLength, holder);
    setViewerCommand(command);
}

OxMarkedEntityVCPdu::OxMarkedEntityVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder,
                                         OxPduFactory* factory) {
    initPdu(bytes, holder, factory);
}

OxMarkedEntityVCPdu::~OxMarkedEntityVCPdu() = default;

const OxEntityIdentifier& OxMarkedEntityVCPdu::entityIdAt(int offset, OxEntityIdentifier& cache) const {
    cache = fieldValue<OxNetEntityIdentifier>(offset, OxEntityIdentifier());
    return cache;
}

void OxMarkedEntityVCPdu::setEntityIdAt(int offset, const OxEntityIdentifier& id) {
    setFieldValue<OxNetEntityIdentifier>(offset, id);
}

const OxString& OxMarkedEntityVCPdu::markingTextAt(int offset, int fullLength, OxString& cache) const {
    cache = length() == fullLength ? fieldValue<OxNetMarkingText>(offset, OxString()) : OxString();
    return cache;
}

void OxMarkedEntityVCPdu::setMarkingTextAt(int offset, int fullLength, const OxString& text) {
    if (length() == fullLength) setFieldValue<OxNetMarkingText>(offset, text);
}

void OxMarkedEntityVCPdu::printMarkedEntity(const char* name, const OxEntityIdentifier& id,
                                            const OxString& marking) {
    OxDumpString((std::string(name) + ":").c_str(), id.string());
    OxDumpString((std::string(name) + " (MarkingText):").c_str(), marking.c_str());
}

const char* OxMarkedEntityVCPdu::writeTextForm(std::initializer_list<OxTextFormField> fields) const {
    return OxWriteMarkingTextForm(textBuffer(), TextBufferSize, fields);
}
