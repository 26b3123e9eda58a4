// SPDX-License-Identifier: MIT
#include <tsDIS/disRecord.h>

// Each field is cast down to its wire width: kind, domain, category, subcategory, specific and
// extra to one byte, and country to 16 bits. Any higher bits of a larger value are lost.
OxNetEntityType& OxNetEntityType::operator=(const OxEntityType& t) {
    kind = (unsigned char)t.kind();
    domain = (unsigned char)t.domain();
    country = uint16_t(t.country());
    category = (unsigned char)t.category();
    subcategory = (unsigned char)t.subcategory();
    specific = (unsigned char)t.specific();
    extra = (unsigned char)t.extra();
    return *this;
}

OxNetEntityType::operator OxEntityType() const {
    return OxEntityType(kind, domain, uint16_t(country), category, subcategory, specific, extra);
}

OxNetIdentifier& OxNetIdentifier::operator=(const OxEntityIdentifier& id) {
    site = id.site();
    host = id.host();
    entity = id.entityNum();
    return *this;
}

OxDisRecordPdu::~OxDisRecordPdu() = default;

// initPdu sets the length and the storage before the version is written. The protocol family goes
// into the header only when netHeader() returns one; with no header the family stays unset.
void OxDisRecordPdu::initRecord(int length, int family, OxBufferPlaceHolder* holder) {
    initPdu(length, holder);
    setVersion(OxDisVersion7);
    if (OxNetPduHeader* header = netHeader()) header->protocolFamily = (unsigned char)family;
}
