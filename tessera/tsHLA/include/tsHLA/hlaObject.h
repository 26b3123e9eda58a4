// SPDX-License-Identifier: MIT
#ifndef TSHLA_HLAOBJECT_H
#define TSHLA_HLAOBJECT_H

// A remote object instance the connection discovered, its latest attribute
// values, and the update messages handed to reflect callbacks.

#include <tsHLAflavour.h>

#include <ts/string.h>
#include <ts/userCallbackList.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class OxExerciseConn;
class OxHlaObject;

typedef std::vector<unsigned char> OxHlaValue;

// One reflection: the attributes it carried, by name, in FOM order.
class OxStateMsg {
public:
    OxStateMsg() = default;
    OxStateMsg(int classIndex, std::vector<std::pair<std::string, OxHlaValue>> values);

    const std::vector<std::pair<std::string, OxHlaValue>>& values() const { return myValues; }
    // The value of an attribute, or null when the update did not carry it.
    const OxHlaValue* value(const std::string& attribute) const;
    int classIndex() const { return myClassIndex; }

    // Writes one line per attribute to standard output:
    // "  <attribute> (<n> bytes): <hex>".
    void printRaw(OxExerciseConn* conn, OxHlaFlavour::ObjectClassHandle cls) const;
    // "Class: ...", "Name: ...", then one line per attribute with its value
    // decoded by its FOM datatype ("  <attribute>: <value>"); without full,
    // the attribute names only.
    void printFormatted(const OxHlaObject* object, bool full) const;

private:
    int myClassIndex = -1;
    std::vector<std::pair<std::string, OxHlaValue>> myValues;
};

typedef void (*OxReflectCb)(const OxStateMsg& update, OxHlaObject* object, void* user);
typedef void (*OxRemoveCb)(OxHlaObject* object, void* user);

class OxHlaObject {
public:
    OxHlaObject(OxExerciseConn* conn, OxHlaFlavour::ObjectInstanceHandle id, int classIndex, const std::string& name);
    virtual ~OxHlaObject();
    OxHlaObject(const OxHlaObject&) = delete;
    OxHlaObject& operator=(const OxHlaObject&) = delete;

    OxHlaFlavour::ObjectInstanceHandle objectId() const { return myId; }
    // The object's name as the RTI gave it, byte for byte (OxHlaPrintable
    // makes it safe to print).
    const OxString& name() const { return myName; }
    OxExerciseConn* exerciseConn() const { return myConn; }
    OxHlaFlavour::ObjectClassHandle objectClassHandle() const;
    const std::string& className() const;
    int classIndex() const { return myClassIndex; }
    // The federate that sent the latest update, as the RTI named it; empty
    // when unknown.
    const OxString& updatingFederateName() const { return myUpdater; }

    // Latest value of every attribute received so far.
    const std::map<std::string, OxHlaValue>& attributes() const { return myAttributes; }
    const OxHlaValue* attribute(const std::string& name) const;
    // When the attribute's latest value arrived (OxSteadySeconds), 0 when none has.
    double attributeTime(const std::string& name) const;

    // Callbacks run in registration order; adding or removing one from
    // inside a callback is safe: one removed is not called again, one added
    // is called for the same update or removal, after the others.
    void addReflectCb(OxReflectCb callback, void* user);
    void removeReflectCb(OxReflectCb callback, void* user);
    void addRemoveCb(OxRemoveCb callback, void* user);
    void removeRemoveCb(OxRemoveCb callback, void* user);

    // Used by the connection.
    void reflect(const OxStateMsg& update, const std::string& updater);
    void removed();

private:
    OxExerciseConn* myConn;
    OxHlaFlavour::ObjectInstanceHandle myId;
    int myClassIndex;
    OxString myName;
    OxString myUpdater;
    std::map<std::string, OxHlaValue> myAttributes;
    std::map<std::string, double> myAttributeTimes;
    OxUserCallbackList<OxReflectCb> myReflectCbs;
    OxUserCallbackList<OxRemoveCb> myRemoveCbs;
};

#endif
