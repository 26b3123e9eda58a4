// The IEEE 1516-2010 backend of the HLA connection core.
#include "connCore.h"

#include <tsHLA1516e/tsrFederateAmbassador.h>

#include <RTI/RTIambassadorFactory.h>
#include <RTI/RangeBounds.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>

#define OX_RTI_NS rti1516e
#include "ieee1516Link.inc"

class OxRtiLink1516e : public OxIeee1516Link {
public:
    using OxIeee1516Link::OxIeee1516Link;
    ~OxRtiLink1516e() override { leave(); }

    // The name of a federate, asked each time: the RTI gives the handle of a
    // federate that left to the next one that joins, and forgets the name
    // of one that left (empty then).
    std::string federateName(const FederateHandle& federate) {
        try {
            return narrow(myRti->getFederateName(federate));
        } catch (const Exception&) {
            return std::string();
        }
    }

protected:
    // The node's address goes to connect; every FOM file goes to create
    // and join (a module the federation lacks is added by the join).
    void joinRti(const OxRtiJoin& join) override {
        myRti = RTIambassadorFactory().createRTIambassador();
        myRti->connect(*myFederate, HLA_EVOKED, wide(join.url));
        std::vector<std::wstring> modules;
        for (const std::string& file : join.fomFiles) modules.push_back(wide(file));
        try {
            myRti->createFederationExecution(wide(join.execution), modules);
        } catch (const FederationExecutionAlreadyExists&) {
        }
        myRti->joinFederationExecution(wide(join.federateName), wide(join.federateType), wide(join.execution),
                                       modules);
    }

    void leaveRti() noexcept override {
        try {
            myRti->disconnect();
        } catch (...) {
        }
    }
};

OxRtiLink* OxNewRtiLink(OxHlaConnCore& core, OxTsrFederateAmbassador* federate) {
    return new OxRtiLink1516e(core, federate);
}

OxRtiLink1516e* OxLink1516e(OxExerciseConn* conn) {
    return conn ? dynamic_cast<OxRtiLink1516e*>(conn->core().anyLink()) : nullptr;
}

// What the federate ambassador hands on, in the core's terms; kept for the
// next processIncoming while the core is holding (see OxHlaConnCore::Holding).
void OxDeliverDiscovery1516e(OxExerciseConn* conn, ObjectInstanceHandle object, ObjectClassHandle cls,
                             const std::wstring& name) {
    if (conn && conn->core().holding())
        return conn->core().hold([=] { OxDeliverDiscovery1516e(conn, object, cls, name); });
    if (!OxLink1516e(conn)) return;
    OxHlaConnCore::guarded("a discovery", [&] { conn->core().discovered(object, cls, narrow(name), std::string()); });
}

void OxDeliverReflection1516e(OxExerciseConn* conn, ObjectInstanceHandle object,
                              const AttributeHandleValueMap& values, const SupplementalReflectInfo& info) {
    if (conn && conn->core().holding())
        return conn->core().hold([=] { OxDeliverReflection1516e(conn, object, values, info); });
    OxRtiLink1516e* link = OxLink1516e(conn);
    if (!link) return;
    OxHlaConnCore::guarded("a reflection", [&] {
        OxHlaObject* target = conn->core().object(object);
        if (!target) return;
        ObjectClassHandle cls = link->objectClassHandle(target->classIndex());
        OxHlaValues list;
        for (const auto& value : values) {
            const unsigned char* bytes = static_cast<const unsigned char*>(value.second.data());
            list.emplace_back(link->attributeName(cls, value.first),
                              OxHlaValue(bytes, bytes + value.second.size()));
        }
        std::string producer = info.hasProducingFederate ? link->federateName(info.producingFederate) : "";
        conn->core().reflected(object, list, producer);
    });
}

void OxDeliverInteraction1516e(OxExerciseConn* conn, InteractionClassHandle cls,
                               const ParameterHandleValueMap& values, const SupplementalReceiveInfo& info) {
    if (conn && conn->core().holding())
        return conn->core().hold([=] { OxDeliverInteraction1516e(conn, cls, values, info); });
    OxRtiLink1516e* link = OxLink1516e(conn);
    if (!link) return;
    OxHlaConnCore::guarded("an interaction", [&] {
        OxHlaValues list;
        for (const auto& value : values) {
            const unsigned char* bytes = static_cast<const unsigned char*>(value.second.data());
            list.emplace_back(link->parameterName(cls, value.first), OxHlaValue(bytes, bytes + value.second.size()));
        }
        std::string producer = info.hasProducingFederate ? link->federateName(info.producingFederate) : "";
        conn->core().received(cls, list, producer);
    });
}

void OxDeliverRemoval1516e(OxExerciseConn* conn, ObjectInstanceHandle object) {
    if (conn && conn->core().holding())
        return conn->core().hold([=] { OxDeliverRemoval1516e(conn, object); });
    if (!OxLink1516e(conn)) return;
    OxHlaConnCore::guarded("a removal", [&] { conn->core().removed(object); });
}

void OxDeliverProvideUpdate1516e(OxExerciseConn* conn, ObjectInstanceHandle object) {
    if (conn && conn->core().holding())
        return conn->core().hold([=] { OxDeliverProvideUpdate1516e(conn, object); });
    if (!OxLink1516e(conn)) return;
    OxHlaConnCore::guarded("an update request", [&] { conn->core().provideUpdate(object); });
}

void OxDeliverConnectionLost1516e(OxExerciseConn* conn, const std::wstring& reason) {
    if (!OxLink1516e(conn)) return;
    OxHlaConnCore::guarded("a lost connection", [&] { conn->core().rtiLost("connection lost: " + narrow(reason)); });
}
