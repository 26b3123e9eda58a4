// SPDX-License-Identifier: MIT
#include "reportText.h"

const char* const theSeperator = "************************************************************\n";
const char* const theClearScreenText = "\x1b[H\x1b[2J";

// Writes no flush and no blank line; callers flush once the whole block is written. 12.5 seconds
// prints "at 12.5secs", with no space before secs.
void OxWriteBlockHeader(std::ostream& out, const std::string& clearScreen, const char* word, double elapsedSeconds) {
    out << clearScreen << theSeperator << "*************** " << word << " at " << elapsedSeconds
        << "secs ***************\n"
        << theSeperator;
}

void OxWriteBoundLines(std::ostream& out, const OxDdmRegionInfo& info, bool flushEachLine) {
    // The table fixes the print order as lower and upper X, then lower and upper Y, which differs
    // from the struct's field order.
    const struct {
        const char* label;
        uint64_t value;
    } lines[] = {{" -- Lower X Bound: ", info.lowerX},
                 {" -- Upper X Bound: ", info.upperX},
                 {" -- Lower Y Bound: ", info.lowerY},
                 {" -- Upper Y Bound: ", info.upperY}};
    for (const auto& line : lines) {
        out << line.label << line.value << '\n';
        // The interaction reports pass true and the update reports pass false.
        if (flushEachLine) out.flush();
    }
}

void OxWriteFederateLine(std::ostream& out, const std::string& federateName) {
    if (!federateName.empty()) out << "Updated by Federate: " << federateName << '\n';
}
