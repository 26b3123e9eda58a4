// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_LOOKOUTCONTROLREGISTER_H
#define LOOKOUTCONTROL_LOOKOUTCONTROLREGISTER_H

class OxExerciseConn;

// On HLA a control message travels as the FOM's interaction class
// "ViewControl"; its parameter "ControlRecord" (opaque data) carries the
// message's whole kind-202 record, DIS header included, byte for byte.
constexpr const char* OxViewControlClassName = "ViewControl";
constexpr const char* OxViewControlRecordParameter = "ControlRecord";

// Registers the control messages with a connection. Nothing needs doing in
// the DIS build: reception is set up per connection by the controller. The
// HLA 1516-2010 build publishes and subscribes "ViewControl" on the
// connection, has it carry kind-202 records in that class and registers
// the kind-202 creator (nothing when its FOM lacks the class). The
// controller and the drawer call it on the connection they are given.
void OxLookoutControlRegister(OxExerciseConn* connection);

#endif
