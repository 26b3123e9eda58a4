// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxTextPdu.h>

#include <ts/exception.h>

#include "gfxTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// lengthAt is the offset of the 32-bit text length and relativeAt the byte a new record starts at
// 50; the text bytes follow the fixed part of length bytes.
struct Layout {
    const char* name;
    int version;
    std::size_t length, lengthAt, relativeAt;
    std::unique_ptr<OxGfxTextPduBase> (*make)();
    std::unique_ptr<OxGfxTextPduBase> (*receive)(const Bytes&);
};
// The current layout has a 156-byte fixed part with the text length at 152; version 0 has 152
// bytes with it at 140.
const Layout layouts[] = {
    {"current", 1, 156, 152, 50, [] { return std::unique_ptr<OxGfxTextPduBase>(new OxGfxTextPdu); },
     [](const Bytes& b) { return std::unique_ptr<OxGfxTextPduBase>(new OxGfxTextPdu(received(b), nullptr, nullptr)); }},
    {"version 0", 0, 152, 140, 42, [] { return std::unique_ptr<OxGfxTextPduBase>(new OxGfxTextPduV0); },
     [](const Bytes& b) {
         return std::unique_ptr<OxGfxTextPduBase>(new OxGfxTextPduV0(received(b), nullptr, nullptr));
     }},
};

TEST(GfxTextPdu, NewRecordsAndTheirText) {
    for (const Layout& layout : layouts)
        for (bool network : {true, false}) {
            ByteOrderScope order(network ? 1 : 0);
            auto record = layout.make();
            Bytes expected = newRecordImage(int(layout.length), 2560);
            fixLength(expected, network);
            putU16(expected, 26, 2560, network);
            // Only the current layout carries the marker and version at 32 and 36 and a second
            // starting byte at 51.
            if (layout.version == 1) {
                putU32(expected, 32, 0x600DF00D, network);
                putU16(expected, 36, 1, network);
                expected[51] = 50;
            }
            expected[layout.relativeAt] = 50;
            EXPECT_EQ(hex(bytesOf(*record)), hex(expected)) << layout.name;

            record->setText("Hello");
            // Setting "Hello" grows the record by 5 bytes, writes 5 at lengthAt and places the
            // characters right after the fixed part with no terminator.
            expected.resize(layout.length + 5);
            fixLength(expected, network);
            putU32(expected, layout.lengthAt, 5, network);
            std::memcpy(&expected[layout.length], "Hello", 5);
            EXPECT_EQ(hex(bytesOf(*record)), hex(expected)) << layout.name;
            EXPECT_EQ(record->text(), OxString("Hello"));

            // An empty text shrinks the record back to its fixed part and zeroes the length.
            record->setText("");
            EXPECT_EQ(record->length(), int(layout.length));
            EXPECT_EQ(record->pduLength(), layout.length);
            EXPECT_EQ(slice(bytesOf(*record), layout.lengthAt, 4), Bytes(4, 0));
            EXPECT_EQ(record->text(), OxString(""));
        }
}

// The text form is the attachment fields followed by the text. In these cases "two words" parses
// back as "words" alone, and an empty text replaces the "old" text set before parsing.
TEST(GfxTextPdu, TextFormAndParser) {
    struct Case { const char* text; std::string parsed; };
    const Case cases[] = {
        {"word", "word"},
        {"two words", "words"},
        {"", ""},
    };
    for (const Layout& layout : layouts)
        for (const Case& c : cases) {
            auto record = layout.make();
            record->setObjectId(OxNetU32(8));
            record->setType(OxNetU32(2561));
            record->setText(c.text);
            const std::string form = record->string();
            EXPECT_EQ(form, "8 2561 0 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0:0:0 0:0:0 0 0 50 0 0 0 0 "
                            "0 " + std::string(c.text)) << layout.name;
            auto parsed = layout.make();
            parsed->setText("old");
            parsed->setFromString(form.c_str());
            EXPECT_EQ(parsed->text(), OxString(c.parsed.c_str())) << c.text;
            EXPECT_EQ(uint32_t(parsed->objectId()), 8u);
        }
}

TEST(GfxTextPdu, ParserOfShortOrHostileText) {
    const std::string longWord(1000, 'w');
    const std::string attachment = "1 2 3 0.5 0.5 0 0 0 0 1:2:3 4:5:6 0 0 9 1 2 3 4 1";
    struct Case { std::string line; std::string text; };
    // A line with no blank, or with only the 19 attachment fields, gives an empty text; a
    // 1000-character word is cut to 255, and the text stops at a newline.
    const Case cases[] = {
        {"", ""},
        {"noblank", ""},
        {"1 2 trailing ", ""},
        {"1 2 3 0.5 0.5 0 0 0 0 1:2:3 4:5:6 0 0 9 1 2 3 4", ""},  // stops before the text: 1 is no text
        {attachment + " " + longWord, std::string(255, 'w')},
        {"1 2 3 0.5 0.5 0 0 0 0 1:2:3 4:5:6 0 0 9 1 2 3 4 1 last\nline", "last"},
    };
    for (const Case& c : cases) {
        OxGfxTextPdu record;
        record.setText("old");
        record.setFromString(c.line.c_str());
        EXPECT_EQ(record.text(), OxString(c.text.c_str())) << c.line.substr(0, 20);
        // Whatever was parsed, the text form stays under 400 characters.
        EXPECT_LT(std::string(record.string()).size(), 400u);
    }
    OxGfxTextPdu record;
    record.setFromString(nullptr);
    EXPECT_EQ(record.text(), OxString(""));
}

// 2000 characters give 156 + 2000 = 2156 bytes, while the text form is cut to 399 characters.
TEST(GfxTextPdu, LongTextFormIsCutAtTheBuffer) {
    OxGfxTextPdu record;
    record.setText(OxString(std::string(2000, 'x')));
    EXPECT_EQ(record.length(), 2156);
    EXPECT_EQ(std::string(record.string()).size(), 399u);
    // A text that would make the record 65536 bytes throws OxException and leaves the length as it
    // was; 65535 bytes is accepted.
    EXPECT_THROW(record.setText(OxString(std::string(65536 - 156, 'x'))), OxException);
    EXPECT_EQ(record.length(), 2156);
    record.setText(OxString(std::string(65535 - 156, 'x')));
    EXPECT_EQ(record.length(), 65535);
}

// The text read back is cut to the smaller of the declared length and the bytes present: 10 or
// 0xFFFFFFFF declared over 4 bytes reads "abcd", and 0x80000000 over 2 reads "ab".
TEST(GfxTextPdu, ReceivedTextLengthsAreCutToTheBytes) {
    for (const Layout& layout : layouts) {
        struct Case { uint32_t declared; std::size_t held; std::string text; };
        const Case cases[] = {
            {4, 4, "abcd"},
            {10, 4, "abcd"},
            {0xFFFFFFFF, 4, "abcd"},
            {0x80000000, 2, "ab"},
            {3, 0, ""},
        };
        for (const Case& c : cases) {
            Bytes bytes = newRecordImage(int(layout.length + c.held), 2560);
            // The current class's bytes get the marker as well, as its new records do.
            if (layout.version == 1) putMarker(bytes);
            putU32(bytes, layout.lengthAt, c.declared);
            std::memcpy(bytes.data() + layout.length, "abcd", c.held);
            auto record = layout.receive(bytes);
            EXPECT_EQ(record->text(), OxString(c.text.c_str())) << layout.name << c.declared;
            OutputCapture quiet;
            record->printData();
        }
        // A text with a NUL inside ends there.
        Bytes bytes = newRecordImage(int(layout.length + 4), 2560);
        if (layout.version == 1) putMarker(bytes);
        putU32(bytes, layout.lengthAt, 4);
        std::memcpy(bytes.data() + layout.length, "ab\0d", 4);
        EXPECT_EQ(layout.receive(bytes)->text(), OxString("ab"));
        // A record cut before the length field reads an empty text and
        // keeps its size.
        Bytes cut = slice(bytesOf(*layout.make()), 0, layout.lengthAt + 2);
        fixLength(cut);
        auto shortRecord = layout.receive(cut);
        EXPECT_EQ(shortRecord->text(), OxString(""));
        shortRecord->setText("xyz");
        EXPECT_EQ(shortRecord->length(), int(layout.lengthAt) + 2);
        shortRecord->setFromString(shortRecord->string());
    }
}

// A received record reports the text family 2560 even from bytes carrying 2530, and reports its
// class's layout version.
TEST(GfxTextPdu, ReceivedRecordTakesTheTextFamily) {
    for (const Layout& layout : layouts) {
        Bytes bytes = newRecordImage(int(layout.length), 2530);
        if (layout.version == 1) putMarker(bytes);
        auto record = layout.receive(bytes);
        EXPECT_EQ(int(record->viewerCommand()), 2560);
        EXPECT_EQ(record->paramVersion(), layout.version);
    }
}

// The dump ends with the Text record holding the text, right after the Flashing record.
TEST(GfxTextPdu, Dump) {
    OxGfxTextPdu record;
    record.setText("label");
    OutputCapture capture;
    record.printData();
    ASSERT_FALSE(capture.dumps.empty());
    EXPECT_EQ(capture.dumps.back().label, "Text:");
    EXPECT_EQ(capture.dumps.back().value, "label");
    EXPECT_EQ(capture.dumps[capture.dumps.size() - 2].label, "Flashing");
}

}  // namespace
