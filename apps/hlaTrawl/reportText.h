// SPDX-License-Identifier: MIT
#ifndef APPS_HLATRAWL_REPORTTEXT_H
#define APPS_HLATRAWL_REPORTTEXT_H

#include "ddmRegionInfo.h"

#include <map>
#include <ostream>
#include <string>

// The fixed texts of the monitor's report blocks. Line ends are written
// without flushing unless a function says otherwise; each block ends with
// one flush, so a reader at the other end of a pipe sees whole blocks.

// 60 '*' and a line end.
extern const char* const theSeperator;
// Cursor home and clear screen, written before every block with -c.
extern const char* const theClearScreenText;

// clearScreen, the separator, "*************** <word> at <seconds>secs
// ***************" with the seconds in the stream's default format, and the
// separator again.
void OxWriteBlockHeader(std::ostream& out, const std::string& clearScreen, const char* word, double elapsedSeconds);

// " -- Lower X Bound: ", " -- Upper X Bound: ", " -- Lower Y Bound: ",
// " -- Upper Y Bound: ", one line each; each line is flushed when
// flushEachLine.
void OxWriteBoundLines(std::ostream& out, const OxDdmRegionInfo& info, bool flushEachLine);

// "Updated by Federate: <name>" and a line end; nothing for an empty name.
void OxWriteFederateLine(std::ostream& out, const std::string& federateName);

// The region bounds last printed per object with -d. Entries are added or
// overwritten, never removed.
template <typename Handle>
class OxPrintedRegions {
public:
    // Stores info and answers true when the object has no stored bounds or
    // any bound differs; answers false when all four are the same.
    bool changed(const Handle& object, const OxDdmRegionInfo& info) {
        auto found = myRegions.find(object);
        if (found != myRegions.end() && found->second.sameBounds(info)) return false;
        myRegions[object] = info;
        return true;
    }

private:
    std::map<Handle, OxDdmRegionInfo> myRegions;
};

#endif
