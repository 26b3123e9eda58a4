// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_MOVEVCPDU_H
#define LOOKOUTCONTROL_MOVEVCPDU_H

#include <lookoutcontrol/lookoutControlPdu.h>
#include <lookoutcontrol/view/ignoreFlags.h>

#include <ts/vector.h>

// Steps or turns the eyepoint, asks the viewer to reset it, or sets its
// position and orientation (command 13), without a mode of its own.
// Text form: "turn move x y z"; the reset flag and the orientation have none.
class OxMoveVCPdu : public OxLookoutControlPdu {
public:
    // One byte on the wire; the underlying type is fixed so that any received
    // value reads back unchanged.
    enum Direction : int {
        OxLeft = 0,
        OxRight = 1,
        OxUp = 2,
        OxDown = 3,
        OxForwards = 4,
        OxBackwards = 5,
    };

    static constexpr int RecordLength = 88;
    static constexpr OxRecordField<uint8_t> Turn{36, OxIgnoreTurn};
    static constexpr OxRecordField<uint8_t> Move{37, OxIgnoreMove};
    static constexpr OxRecordField<uint8_t> Reset{38};  // 0 no, any other value yes
    // Byte 39 is not used.
    static constexpr OxRecordField<OxNetVector64> Position{40, OxIgnoreLocation};  // x, y, z
    // psi, theta, phi, in double precision each.
    static constexpr OxRecordField<OxNetVector64> Orientation{64, OxIgnoreOrientation};

    explicit OxMoveVCPdu(OxBufferPlaceHolder* holder = nullptr)
        : OxLookoutControlPdu(RecordLength, OxViewerMove, holder) {
        setReset(false);
    }
    OxMoveVCPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxLookoutControlPdu(bytes, holder, factory) {}
    ~OxMoveVCPdu() override = default;

    Direction turn() const { return Direction(get(Turn, uint8_t(0))); }
    Direction move() const { return Direction(get(Move, uint8_t(0))); }
    bool reset() const { return get(Reset, uint8_t(0)) != 0; }
    OxVector64 position() const;
    OxTaitBryan orientation() const;

    // A direction keeps its low eight bits.
    void setTurn(Direction direction) { set(Turn, uint8_t(direction)); }
    void setMove(Direction direction) { set(Move, uint8_t(direction)); }
    void setReset(bool reset) { set(Reset, uint8_t(reset ? 1 : 0)); }
    void setPosition(const OxVector64& position);
    void setOrientation(const OxTaitBryan& orientation);

    void printData() const override;
    const char* string() const override;
    void setFromString(const char* text) override;

private:
    // The dump name of a direction, or null for a value without one.
    static const char* directionName(int direction);
};

#endif
