// SPDX-License-Identifier: MIT
// Texts that arrive in records (layer names, marking texts) reach the dump
// escaped, one line per field, and the text forms as they came.
#include <lookoutcontrol/draw/records/gfxLayerPdu.h>
#include <lookoutcontrol/view/tetherVcPdu.h>

#include "drawerSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const char theForgery[] = "x\x1b[2J\nViewerId                 6:6:6";
const char theForgeryShown[] = "x\\x1b[2J\\x0aViewerId                 6:6:6";

int linesOf(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

TEST(ReceivedTextDump, ALayerNameCannotForgeALine) {
    Bytes bytes = layerImage(0, theForgery);
    OxGfxLayerPdu layer(received(bytes), nullptr, nullptr);
    OutputCapture capture;
    layer.printData();
    EXPECT_EQ(linesOf(capture.info), int(capture.dumps.size()));
    EXPECT_EQ(capture.info.find('\x1b'), std::string::npos);
    EXPECT_EQ(capture.dumps.back().value, theForgeryShown);
    EXPECT_EQ(layer.name(), OxString(theForgery));  // the record's own text is untouched
    EXPECT_NE(std::string(layer.string()).find(theForgery), std::string::npos);
}

TEST(ReceivedTextDump, AMarkingTextCannotForgeALine) {
    Bytes bytes = newRecordImage(130, 1);
    std::memcpy(bytes.data() + 66, theForgery, std::strlen(theForgery));
    OxTetherVCPdu tether(received(bytes), nullptr, nullptr);
    OutputCapture capture;
    tether.printData();
    EXPECT_EQ(linesOf(capture.info), int(capture.dumps.size()));
    EXPECT_EQ(capture.info.find('\x1b'), std::string::npos);
    int viewerLines = 0;
    for (const OxDumpRecord& line : capture.dumps) viewerLines += line.label == "ViewerId";
    EXPECT_EQ(viewerLines, 1);
    EXPECT_NE(capture.info.find(theForgeryShown), std::string::npos) << capture.info;
}

}  // namespace
