// SPDX-License-Identifier: MIT
#ifndef TSUTIL_APPLICATIONSETTINGS_H
#define TSUTIL_APPLICATIONSETTINGS_H

#include <tsutil/configVariable.h>

// The settings group of an application; its object in a configuration file
// is <ApplicationSettings>.
class OxApplicationSettings : public OxVariableGroup {
public:
    OxApplicationSettings() : OxVariableGroup("ApplicationSettings") {}
    // When set, the command line is built and parsed once: later requests
    // to parse it again change nothing.
    void setChangeOnce(bool once) { myChangeOnce = once; }
    bool changeOnce() const { return myChangeOnce; }
private:
    bool myChangeOnce = false;
};

#endif
