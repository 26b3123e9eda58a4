// SPDX-License-Identifier: MIT
#ifndef TSHLA_FOMMAPPER_H
#define TSHLA_FOMMAPPER_H

// How the toolkit maps its messages onto a FOM. The RPR FOM mapper is the
// one the toolkit builds in.
class OxFomMapper {
public:
    virtual ~OxFomMapper();
    virtual const char* name() const = 0;
};

class OxRprFomMapper : public OxFomMapper {
public:
    OxRprFomMapper(double version = 2.0, int revision = 1) : myVersion(version), myRevision(revision) {}
    const char* name() const override { return "RPR FOM"; }
    double version() const { return myVersion; }
    int revision() const { return myRevision; }

private:
    double myVersion;
    int myRevision;
};

#endif
