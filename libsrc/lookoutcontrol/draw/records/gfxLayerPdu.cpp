#include <lookoutcontrol/draw/records/gfxLayerPdu.h>

#include <ts/dump.h>

#include <cstdio>

namespace {
constexpr int maxWordLength = 255;
}

OxGfxLayerPduBase::OxGfxLayerPduBase(int version, OxBufferPlaceHolder* holder) {
    initNewRecord(RecordLength, version, OxGfxLayer, holder);
}

OxGfxLayerPduBase::OxGfxLayerPduBase(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder,
                                     OxPduFactory* factory) {
    initReceivedRecord(bytes, holder, factory, OxGfxLayer);
}

OxGfxLayerPduBase::~OxGfxLayerPduBase() = default;

void OxGfxLayerPduBase::setName(OxString name) { setTrailingText(name, NameLengthOffset, NameOffset); }

OxString OxGfxLayerPduBase::name() const { return trailingText(NameLengthOffset, NameOffset); }

void OxGfxLayerPduBase::printData() const {
    OxLookoutDrawControlPdu::printData();
    OxDumpString("Name:", name().c_str());
}

const char* OxGfxLayerPduBase::string() const { return formatText("%u %s", hostObjectId(), name().c_str()); }

void OxGfxLayerPduBase::setFromString(const char* text) {
    unsigned int object = 0;
    char word[maxWordLength + 1] = {};
    std::sscanf(text ? text : "", "%u %255s", &object, word);
    setObjectId(OxNetU32(object));
    setName(OxString(word));
}

OxGfxLayerPdu::OxGfxLayerPdu(OxBufferPlaceHolder* holder)
    : OxGfxLayerPduBase(OxCURRENT_DRAW_CONTROL_VERSION, holder) {}

OxGfxLayerPdu::OxGfxLayerPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
    : OxGfxLayerPduBase(bytes, holder, factory) {}

OxGfxLayerPdu::~OxGfxLayerPdu() = default;

OxGfxLayerPduV0::OxGfxLayerPduV0(OxBufferPlaceHolder* holder) : OxGfxLayerPduBase(0, holder) {}

OxGfxLayerPduV0::OxGfxLayerPduV0(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder,
                                 OxPduFactory* factory)
    : OxGfxLayerPduBase(bytes, holder, factory) {}

OxGfxLayerPduV0::~OxGfxLayerPduV0() = default;
