// SPDX-License-Identifier: MIT
#ifndef TSHLA_EXERCISECONNINITIALIZER_H
#define TSHLA_EXERCISECONNINITIALIZER_H

// The settings an HLA exercise connection is built from: the FOM (FED)
// file and further modules, the federation execution, the federate's type
// and name, the RPR FOM version the built-in mapper speaks and the RTI
// node's address.

#include <tsHLAflavour.h>

#include <ts/string.h>

#include <string>
#include <vector>

// The toolkit's version; a program and the flavour library it runs with
// must agree on it and on the RTI interface.
#define OX_TESSERA_HLA_VERSION "Tessera stand-in 1.2.0"

class OxExerciseConnInitializer {
public:
    // Records, in the program, the RTI interface and the toolkit version it
    // was built for; the connection checks them against its own.
    OxExerciseConnInitializer() : myRtiInterface(OxHlaFlavour::Name), myBuiltVersion(OX_TESSERA_HLA_VERSION) {}
    virtual ~OxExerciseConnInitializer() = default;

    const OxString& fedFileName() const { return myFedFile; }
    void setFedFileName(const OxString& name) { myFedFile = name; }
    const std::vector<OxString>& fomModules() const { return myModules; }
    void setFomModules(const std::vector<OxString>& modules) { myModules = modules; }
    const OxString& execName() const { return myExecName; }
    void setExecName(const OxString& name) { myExecName = name; }
    // Empty: the federate type names the federate, made unique with the
    // process identifier; given: the name as it stands.
    const OxString& federateName() const { return myFederateName; }
    void setFederateName(const OxString& name) { myFederateName = name; }
    const OxString& federateType() const { return myFederateType; }
    void setFederateType(const OxString& type) { myFederateType = type; }
    double rprFomVersion() const { return myRprVersion; }
    void setRprFomVersion(double version) { myRprVersion = version; }
    int rprFomRevision() const { return myRprRevision; }
    void setRprFomRevision(int revision) { myRprRevision = revision; }
    // Empty: OX_RTI_URL, else the user's node on this machine.
    const OxString& rtiAddress() const { return myRtiAddress; }
    void setRtiAddress(const OxString& address) { myRtiAddress = address; }

    const std::string& rtiInterface() const { return myRtiInterface; }
    const std::string& builtVersion() const { return myBuiltVersion; }

    // The toolkit's version text.
    static const char* tesseraVersion() { return OX_TESSERA_HLA_VERSION; }

protected:
    std::string myRtiInterface;
    std::string myBuiltVersion;

private:
    OxString myFedFile;
    std::vector<OxString> myModules;
    OxString myExecName;
    OxString myFederateName;
    OxString myFederateType;
    double myRprVersion = 2.0;
    int myRprRevision = 1;
    OxString myRtiAddress;
};

#endif
