// SPDX-License-Identifier: MIT
#ifndef TSHLA_PUBLISHEDOBJECT_H
#define TSHLA_PUBLISHEDOBJECT_H

// An object instance this federate registers and updates. Publishers of
// the toolkit (entities, emitters) build on it.

#include <tsHLAflavour.h>

#include <tsHLA/hlaObject.h>
#include <ts/string.h>

#include <string>
#include <utility>
#include <vector>

class OxExerciseConn;

class OxHlaPublishedObject {
public:
    // Publishes the class (every attribute) and registers an object under
    // the name. When the RTI refuses the name (IEEE 1516 reserves names
    // that begin with "HLA"; a name may be in use), the object is
    // registered without one (the RTI names it), the program's name stays
    // this object's name(), and OxWarn says so once.
    OxHlaPublishedObject(OxExerciseConn* conn, const std::string& className, const OxString& name);
    // Deletes the instance; never throws.
    virtual ~OxHlaPublishedObject();
    OxHlaPublishedObject(const OxHlaPublishedObject&) = delete;
    OxHlaPublishedObject& operator=(const OxHlaPublishedObject&) = delete;

    bool registered() const { return myRegistered; }
    OxHlaFlavour::ObjectInstanceHandle objectId() const { return myId; }
    const OxString& name() const { return myName; }        // the program's name
    const OxString& rtiName() const { return myRtiName; }  // the name the RTI knows
    OxExerciseConn* exerciseConn() const { return myConn; }
    int classIndex() const { return myClass; }

    // Sends the values and keeps them; they go again, all of them, when
    // another federate asks for the object's values. False when not sent.
    bool update(const std::vector<std::pair<std::string, OxHlaValue>>& values);
    // Another federate asked for the values: sends every value kept. A
    // publisher that knows fresher values sends those instead.
    virtual void provideUpdate();

private:
    OxExerciseConn* myConn;
    int myClass = -1;
    OxString myName;
    OxString myRtiName;
    bool myRegistered = false;
    OxHlaFlavour::ObjectInstanceHandle myId{};
    std::vector<std::pair<std::string, OxHlaValue>> myValues;
};

#endif
