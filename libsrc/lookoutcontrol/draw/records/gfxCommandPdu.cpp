// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxCommandPdu.h>

#include <ts/dump.h>

#include <cstdio>

namespace {
// Only these two types carry a layer id, and printData, string and setFromString all use this one
// test.
bool isLayerCommand(int type) { return type == OxGfxCommandAddToLayer || type == OxGfxCommandRemoveFromLayer; }
}

OxGfxCommandPduBase::OxGfxCommandPduBase(int version, OxBufferPlaceHolder* holder) {
    initNewRecord(RecordLength, version, OxGfxCommand, holder);
    // Only a record built without a holder gets its type set to OxGfxUndefined here.
    if (!holder) setType(OxNetU32(OxGfxUndefined));
}

// The field sits at offsetOf(LayerIdOffset), and a zero OxNetU32 is the fallback handed to
// fieldValue.
OxNetU32 OxGfxCommandPduBase::layerId() const { return fieldValue<OxNetU32>(offsetOf(LayerIdOffset), OxNetU32()); }

void OxGfxCommandPduBase::setLayerId(OxNetU32 id) { setFieldValue<OxNetU32>(offsetOf(LayerIdOffset), id); }

bool OxGfxCommandPduBase::carriesLayer() const { return isLayerCommand(hostType()); }

void OxGfxCommandPduBase::printData() const {
    OxLookoutDrawControlPdu::printData();
    if (carriesLayer()) OxDumpInteger("LayerId:", uint32_t(layerId()));
}

const char* OxGfxCommandPduBase::string() const {
    if (carriesLayer()) return formatText("%u %d %u", hostObjectId(), hostType(), uint32_t(layerId()));
    return formatText("%u %d", hostObjectId(), hostType());
}

// Null text counts as empty. A second scan for the third number runs only for a layer command, so
// any other type leaves the layer field untouched. The branch tests the scanned type, not the
// stored one.
void OxGfxCommandPduBase::setFromString(const char* text) {
    const char* line = text ? text : "";
    unsigned int object = 0, layer = 0;
    int type = 0;
    std::sscanf(line, "%u %d", &object, &type);
    setObjectId(OxNetU32(object));
    setType(OxNetU32(uint32_t(type)));
    if (isLayerCommand(type)) {
        std::sscanf(line, "%u %d %u", &object, &type, &layer);
        setLayerId(OxNetU32(layer));
    }
}
