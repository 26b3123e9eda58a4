#include <tsDIS/pduFactory.h>

OxPduFactory::OxPduFactory() : myCreators{} {}

void OxPduFactory::addCreator(int kind, OxPduCreator creator) {
    if (kind >= 0 && kind < 256) myCreators[kind] = creator;
}

OxPduCreator OxPduFactory::creator(int kind) const {
    return kind >= 0 && kind < 256 ? myCreators[kind] : nullptr;
}

bool OxPduFactory::lengthIsSound(const unsigned char* bytes, int count) {
    if (!bytes || count < OxNetPduHeader::Size) return false;
    unsigned declared = uint16_t(reinterpret_cast<const OxNetPduHeader*>(bytes)->length);
    return declared >= unsigned(OxNetPduHeader::Size) && declared <= unsigned(count);
}

OxBaseMsg* OxPduFactory::build(const unsigned char* bytes, int count, OxBufferPlaceHolder* holder) {
    if (!lengthIsSound(bytes, count)) return nullptr;
    OxPduCreator create = creator(bytes[2]);
    if (!create) return nullptr;
    // Creators only read the bytes; the message copies what it keeps.
    auto* header = reinterpret_cast<OxNetPduHeader*>(const_cast<unsigned char*>(bytes));
    return create(header, holder, this);
}
