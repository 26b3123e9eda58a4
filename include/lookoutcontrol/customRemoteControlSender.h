// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_CUSTOMREMOTECONTROLSENDER_H
#define LOOKOUTCONTROL_CUSTOMREMOTECONTROLSENDER_H

// Implemented by an application that carries finished control messages
// itself. The bytes are valid only during the call.
class OxCustomRemoteControlSender {
public:
    virtual ~OxCustomRemoteControlSender() = default;
    virtual void sendBytes(const char* bytes, int length) = 0;
};

#endif
