// SPDX-License-Identifier: MIT
#ifndef TESTS_SUPPORT_DRAWERSUPPORT_H
#define TESTS_SUPPORT_DRAWERSUPPORT_H

// For the remote drawer's tests: wire images of what it sends (its command
// and layer records, the sender identifier it stamps), a sender that can
// fail, a drawer that only counts and an object that notes its deletion.

#include <lookoutcontrol/draw/gfxRemoteDrawer.h>
#include <lookoutcontrol/draw/objects/gfxDrawLayerObj.h>

#include "gfxTestSupport.h"
#include "recordingSender.h"

#include <ts/entityIdentifier.h>

#include <cstring>
#include <stdexcept>
#include <vector>

// A current command record: object at 40, type at 44, layer at 48.
inline Bytes commandImage(int type, uint32_t object, uint32_t layer) {
    Bytes bytes = newRecordImage(52, 2510);
    putMarker(bytes);
    putU32(bytes, 40, object);
    putU32(bytes, 44, uint32_t(type));
    putU32(bytes, 48, layer);
    return bytes;
}

// A current layer record: object at 40, type at 44, the name's length at
// 48 and the name from 52.
inline Bytes layerImage(uint32_t id, const char* name) {
    const std::size_t length = std::strlen(name);
    Bytes bytes = newRecordImage(52 + int(length), 2590);
    putMarker(bytes);
    putU32(bytes, 40, id);
    putU32(bytes, 44, 2590);
    putU32(bytes, 48, uint32_t(length));
    std::memcpy(bytes.data() + 52, name, length);
    return bytes;
}

// The image with the drawer's sender identifier at 18.
inline Bytes stamped(Bytes bytes, const OxEntityIdentifier& sender) {
    putEntity(bytes, 18, sender.site(), sender.host(), sender.entityNum());
    return bytes;
}

// Keeps every message handed to it; can be told to fail after keeping it.
class FailableSender : public RecordingSender {
public:
    void sendBytes(const char* bytes, int length) override {
        RecordingSender::sendBytes(bytes, length);
        if (failing) throw std::runtime_error("link down");
    }
    bool failing = false;
};

// Keeps the type of every record it is handed and sends none.
class CountingDrawer : public OxLookoutRemoteDrawer {
public:
    CountingDrawer(const OxEntityIdentifier& sender, const OxEntityIdentifier& viewer)
        : OxLookoutRemoteDrawer(static_cast<OxCustomRemoteControlSender*>(nullptr), sender, viewer, 1) {}
    void sendDrawControlPdu(OxLookoutDrawControlPdu& record) override {
        types.push_back(int(uint32_t(record.type())));
    }
    std::vector<int> types;
};

// A layer that notes its deletion.
class TrackedLayer : public OxGfxDrawLayerObject {
public:
    TrackedLayer(unsigned int id, const char* name, std::vector<unsigned int>* deleted)
        : OxGfxDrawLayerObject(id, name), myDeleted(deleted) {}
    ~TrackedLayer() override { myDeleted->push_back(id()); }

private:
    std::vector<unsigned int>* myDeleted;
};

#endif
