// SPDX-License-Identifier: MIT
#ifndef TESTS_SUPPORT_SCRIPTEDOBJECT1516E_H
#define TESTS_SUPPORT_SCRIPTEDOBJECT1516E_H

// A connection of the IEEE 1516-2010 flavour on an RTI node of the test's
// own, with an instance of one RPR FOM class that the connection registered
// itself: a test scripts the RTI's callbacks about that instance on the
// connection's federate ambassador, when and as it likes.

#include <tsHLA/exerciseConn.h>
#include <tsHLA1516e/tsrFederateAmbassador.h>

#include "rtiNode.h"

#include <string>

class ScriptedObject1516e {
public:
    // The instance is of the class, whose attribute the connection publishes.
    ScriptedObject1516e(const char* execName, const wchar_t* className, const wchar_t* attributeName)
        : myConn(execName, "", "scripted", OxString("RPR_FOM_v2.0_1516-2010.xml"), nullptr,
                 OxString(myNode.url()), {}, &myStatus) {
        if (!joined()) return;
        rti1516e::RTIambassador* rti = myConn.rtiAmb();
        myClass = rti->getObjectClassHandle(className);
        myAttribute = rti->getAttributeHandle(myClass, attributeName);
        rti->publishObjectClassAttributes(myClass, {myAttribute});
        myInstance = rti->registerObjectInstance(myClass);
    }

    // False when the node or the connection failed (the statusText says why).
    bool joined() const { return myNode.answers() && myStatus == OxExerciseConn::OxConnectionGood; }
    OxExerciseConn& conn() { return myConn; }
    rti1516e::ObjectInstanceHandle instance() const { return myInstance; }

    void discover(const wchar_t* name) { federate()->discoverObjectInstance(myInstance, myClass, name); }
    // An update of the attribute with these bytes.
    void reflect(const std::string& bytes) {
        rti1516e::AttributeHandleValueMap values;
        values[myAttribute] = rti1516e::VariableLengthData(bytes.data(), bytes.size());
        rti1516e::SupplementalReflectInfo info;
        info.hasProducingFederate = info.hasSentRegions = false;
        federate()->reflectAttributeValues(myInstance, values, rti1516e::VariableLengthData(), rti1516e::RECEIVE,
                                           rti1516e::RELIABLE, info);
    }
    void remove() {
        federate()->removeObjectInstance(myInstance, rti1516e::VariableLengthData(), rti1516e::RECEIVE,
                                         rti1516e::SupplementalRemoveInfo());
    }

private:
    OxTsrFederateAmbassador* federate() { return myConn.fedAmb(); }

    TestRtiNode myNode;
    OxExerciseConn::InitializationStatus myStatus = OxExerciseConn::OxConnectionGood;
    OxExerciseConn myConn;
    rti1516e::ObjectClassHandle myClass;
    rti1516e::AttributeHandle myAttribute;
    rti1516e::ObjectInstanceHandle myInstance;
};

#endif
