// SPDX-License-Identifier: MIT
// Receiving control and drawing records on DIS the way the README shows:
// one callback on a connection that the program drains.

#include <lookoutcontrol/controller/lookoutRemoteController.h>
#include <lookoutcontrol/draw/gfxDrawControlPdu.h>
#include <lookoutcontrol/draw/gfxRemoteDrawer.h>
#include <lookoutcontrol/draw/objects/gfxDrawLayerObj.h>
#include <lookoutcontrol/lookoutControlPdu.h>
#include <tsDIS/exerciseConn.h>

#include "loopback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The README's callback, writing into the test's list instead of printing.
void onRecord(OxBaseMsg* message, void* user) {
    auto* heard = static_cast<std::vector<std::string>*>(user);
    auto* record = static_cast<OxLookoutControlPdu*>(message);
    if (auto* drawing = dynamic_cast<OxLookoutDrawControlPdu*>(record))
        heard->push_back("drawing " + std::to_string(uint32_t(drawing->objectId())) + " of type " +
                         std::to_string(uint32_t(drawing->type())));
    else
        heard->push_back("view command " + std::to_string(int(record->viewerCommand())));
}

TEST(ControlReception, ACallbackHearsViewAndDrawingRecords) {
    const int port = freeUdpPort();
    OxExerciseConn::InitializationStatus status;
    OxExerciseConn connection(port, 1, 1, 2, &status, false, false, false);
    ASSERT_EQ(status, OxExerciseConn::OxConnectionGood);
    std::vector<std::string> heard;
    OxLookoutControlPdu::addCallback(&connection, onRecord, &heard);

    OxExerciseConn other(port, 1, 1, 3, &status, false, false, false);
    ASSERT_EQ(status, OxExerciseConn::OxConnectionGood);
    OxLookoutRemoteController controller(&other, OxEntityIdentifier(1, 2, 3));
    controller.setFogEnabled(false);
    {
        OxLookoutRemoteDrawer drawer(&other, OxEntityIdentifier(1, 2, 3), 100);
        drawer.add(new OxGfxDrawLayerObject(drawer.nextId(), "roads"));
    }
    for (int pass = 0; pass < 100 && heard.size() < 3; ++pass) connection.processIncoming(0.05, 0);
    // The options record, the layer, then its removal at the drawer's end.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1], "drawing 100 of type 2590");
    EXPECT_EQ(heard[2], "drawing 100 of type 2511");
    EXPECT_EQ(heard[0].rfind("view command ", 0), 0u) << heard[0];
    OxLookoutControlPdu::removeCallback(&connection, onRecord, &heard);
}

}  // namespace
