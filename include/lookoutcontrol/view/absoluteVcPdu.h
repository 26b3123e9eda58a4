// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_ABSOLUTEVCPDU_H
#define LOOKOUTCONTROL_ABSOLUTEVCPDU_H

#include <lookoutcontrol/returnSlot.h>
#include <lookoutcontrol/lookoutControlPdu.h>
#include <lookoutcontrol/view/ignoreFlags.h>

#include <ts/vector.h>

// Puts the eyepoint at a world location with an orientation (command 0).
class OxAbsoluteVCPdu : public OxLookoutControlPdu {
public:
    static constexpr int RecordLength = 76;
    // Bytes 36 to 39 are not written.
    static constexpr OxRecordField<OxNetVector64> WorldLocation{40, OxIgnoreLocation};  // x, y, z
    static constexpr OxRecordField<OxNetEulerAngles> Orientation{64, OxIgnoreOrientation};

    explicit OxAbsoluteVCPdu(OxBufferPlaceHolder* holder = nullptr)
        : OxLookoutControlPdu(RecordLength, OxViewerAbsolute, holder) {}
    OxAbsoluteVCPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxLookoutControlPdu(bytes, holder, factory) {}
    ~OxAbsoluteVCPdu() override = default;

    const OxVector64& worldLocation() const;
    const OxTaitBryan& orientation() const;
    void setWorldLocation(const OxVector64& location);
    void setOrientation(const OxTaitBryan& orientation);

    void printData() const override;
    // "x y z psi theta phi", six digits after the point each.
    const char* string() const override;
    void setFromString(const char* text) override;

private:
    mutable OxReturnSlot<OxVector64> myLocation;
    mutable OxReturnSlot<OxTaitBryan> myOrientation;
};

#endif
