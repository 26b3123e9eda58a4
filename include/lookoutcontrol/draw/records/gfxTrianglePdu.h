// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXTRIANGLEPDU_H
#define LOOKOUTCONTROL_GFXTRIANGLEPDU_H

#include <lookoutcontrol/draw/records/gfxPolyObjectPdu.h>

// Draws one triangle on the screen or in the scene (family 2550): a shape
// record with three double-precision points behind it.
class OxGfxTrianglePduBase : public OxGfxPolyObjectPduBase {
public:
    static constexpr OxGfxFieldOffset RecordLength{256, 248};
    static constexpr OxGfxField<OxNetVector64> FirstPoint{184, 168};  // then points 1 and 2
    static constexpr int PointCount = 3;

    ~OxGfxTrianglePduBase() override = default;

    // Points 0 to 2; any other index writes nothing and reads (0, 0, 0).
    virtual void setPoint(int index, const OxVector64& point);
    virtual OxVector64 point(int index) const;

    void printData() const override;
    // The shape's text, then the nine coordinates of the three points.
    const char* string() const override;
    void setFromString(const char* text) override;

protected:
    // A new triangle record; without a holder the relative locations are 50
    // (version 0: the one byte).
    OxGfxTrianglePduBase(int version, OxBufferPlaceHolder* holder);
    OxGfxTrianglePduBase(int, OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxGfxPolyObjectPduBase(OxGfxTriangle, bytes, holder, factory) {}
};

// A triangle record in the current layout.
class OxGfxTrianglePdu : public OxGfxLayoutPdu<OxGfxTrianglePduBase, OxCURRENT_DRAW_CONTROL_VERSION> {
public:
    using OxGfxLayoutPdu::OxGfxLayoutPdu;
};

// A triangle record in the version-0 layout.
class OxGfxTrianglePduV0 : public OxGfxLayoutPdu<OxGfxTrianglePduBase, 0> {
public:
    using OxGfxLayoutPdu::OxGfxLayoutPdu;
};

#endif
