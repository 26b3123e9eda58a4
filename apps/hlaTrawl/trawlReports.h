// SPDX-License-Identifier: MIT
#ifndef APPS_HLATRAWL_TRAWLREPORTS_H
#define APPS_HLATRAWL_TRAWLREPORTS_H

#include <RTI/Handle.h>

#include <string>

class OxHlaObject;
class OxInteraction;
class OxStateMsg;

// What the report callbacks print, set by main from the command line.
struct OxTrawlReportSettings {
    bool raw = false;             // -r: the toolkit's raw print instead of the formatted one
    bool fullReport = true;       // false with -M: the formatted print leaves out the values
    bool ddmDump = false;         // -d: region blocks instead of updates and interactions
    bool showRegionData = false;  // --showRegionData: regions after each update and interaction
    std::string clearScreen;      // written before every block; empty unless -c
};

extern OxTrawlReportSettings theTrawlReports;
// The dimensions read as X and Y (invalid until main finds them).
extern rti1516e::DimensionHandle myXHandle;
extern rti1516e::DimensionHandle myYHandle;

// Toolkit callbacks. A discovered object gets reflectCb and removeObjectCb,
// and loses both at its removal; the other two print one block each on
// standard output, flushed at its end.
void discoverObjectCb(OxHlaObject* object, void* user);
void removeObjectCb(OxHlaObject* object, void* user);
void reflectCb(const OxStateMsg& update, OxHlaObject* object, void* user);
void receiveInterCb(OxInteraction* interaction, void* user);

#endif
