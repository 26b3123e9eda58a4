#ifndef LOOKOUTCONTROL_MOVEVCPDU_H
#define LOOKOUTCONTROL_MOVEVCPDU_H

#include <lookoutcontrol/lookoutControlPdu.h>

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
    static constexpr int TurnOffset = 36;         // unsigned byte, ignore bit 0x800000
    static constexpr int MoveOffset = 37;         // unsigned byte, ignore bit 0x1000000
    static constexpr int ResetOffset = 38;        // unsigned byte: 0 no, any other value yes
    // Byte 39 is not used.
    static constexpr int PositionOffset = 40;     // x, y, z: OxNetFloat64 each, ignore bits 0x7
    static constexpr int OrientationOffset = 64;  // psi, theta, phi: OxNetFloat64 each, ignore bits 0x38

    explicit OxMoveVCPdu(OxBufferPlaceHolder* holder = nullptr);
    OxMoveVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory);
    ~OxMoveVCPdu() override;

    Direction turn() const { return Direction(fieldValue<unsigned char>(TurnOffset, (unsigned char)0)); }
    Direction move() const { return Direction(fieldValue<unsigned char>(MoveOffset, (unsigned char)0)); }
    bool reset() const { return fieldValue<unsigned char>(ResetOffset, (unsigned char)0) != 0; }
    OxVector64 position() const;
    OxTaitBryan orientation() const;

    // A direction keeps its low eight bits.
    void setTurn(Direction direction) { setFieldValue<unsigned char>(TurnOffset, (unsigned char)direction); }
    void setMove(Direction direction) { setFieldValue<unsigned char>(MoveOffset, (unsigned char)direction); }
    void setReset(bool reset) { setFieldValue<unsigned char>(ResetOffset, (unsigned char)(reset ? 1 : 0)); }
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
