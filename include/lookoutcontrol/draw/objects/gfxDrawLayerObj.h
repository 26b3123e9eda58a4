// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXDRAWLAYEROBJ_H
#define LOOKOUTCONTROL_GFXDRAWLAYEROBJ_H

#include <lookoutcontrol/draw/records/gfxLayerPdu.h>
#include <lookoutcontrol/draw/gfxObject.h>

#include <ts/string.h>

// A named draw layer in the viewer; drawings join and leave it through the
// drawer's addToLayer and removeFromLayer. The name is fixed at construction.
class OxGfxDrawLayerObject : public OxGfxObject {
public:
    OxGfxDrawLayerObject(unsigned int id, const OxString& name);
    OxGfxDrawLayerObject(const OxGfxDrawLayerObject& other) = default;
    OxGfxDrawLayerObject& operator=(const OxGfxDrawLayerObject& other) = default;
    ~OxGfxDrawLayerObject() override;

    OxLookoutDrawControlPdu* pdu() override;
    void updatePdu() override;
    virtual OxString layerName() const;

private:
    OxString myName;
    OxGfxLayerPdu myRecord;
};

#endif
