// SPDX-License-Identifier: MIT
#include "trawlCommandLine.h"

// Each argument takes cmd as its last parameter, which registers it there; members initialise in
// declaration order, so cmd exists before any argument registers. Defaults: -F
// RPR_FOM_v2.0_1516-2010.xml, -x ZOT-RPR-2.0, -R 2.0 with revision 1, region at latitude and
// longitude 0 with size 10, notify level 2. An empty short name leaves the option long-only.
// fullReport defaults to true, so giving -M turns it off.
OxTrawlCommandLine::OxTrawlCommandLine(const std::string& versionText)
    : cmd("HLA Trawl", ' ', versionText, false),
      fedFileName("F", "fedFileName", "Fed File Name", false, "RPR_FOM_v2.0_1516-2010.xml", "File Name", cmd),
      execName("x", "execName", "Fed Execution Name", false, "ZOT-RPR-2.0", "string", cmd),
      fomMapperLib("f", "fomMapperLib", "FOM Mapper Library Name", false, "", "string", cmd),
      fomMapperInitData("", "fomMapperInitData", "FOM Mapper Initialization String", false, "", "string", cmd),
      rprFomVersion("R", "rprFomVersion", "RPR FOM Version", false, 2.0, "double", cmd),
      rprFomRevision("", "rprFomRevision", "Internal revision of the implementation of the RPR FOM version", false, 1,
                     "int", cmd),
      printMom("m", "printMom", "print MOM HLA data", cmd, false),
      passive("p", "passive", "Passive Subscribe", cmd, false),
      fomModules("", "fomModules", "Add a FOM module", false, "string", cmd),
      suppressDefaultModules("s", "suppressDefaultModules", "Do not load Default FOM Modules automatically", cmd,
                             false),
      regionLat("", "regionLat", "Region Origin Latitude (degrees)", false, 0.0, "double", cmd),
      regionLon("", "regionLon", "Region Origin Longitude (degrees)", false, 0.0, "double", cmd),
      regionSize("", "regionSize", "Region Size (in meters)", false, 10.0, "double", cmd),
      notifyLevel("n", "notifyLevel", "notify level (0-error, 1-warning, 2-info(default), 3-verbose, 4-debug)", false,
                  2, "int", cmd),
      raw("r", "raw", "Print Raw HLA Data", cmd, false),
      clearScreenSwitch("c", "clearScreen", "Clear Screen Between Updates", cmd, false),
      fullReport("M", "noFullReport", "Disable Printing of Update Specifics", cmd, true),
      ddmDump("d", "ddmDump", "Print DDM region data", cmd, false),
      showRegionData("", "showRegionData", "Show Region Data with Updates", cmd, false),
      subWithDdm("", "subWithDdm", "Subscribe with DDM", cmd, false) {}
