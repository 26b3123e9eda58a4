// The IEEE 1516-2000 backend of the HLA connection core.
#include "connCore.h"

#include <tsHLA1516/tsrFederateAmbassador.h>

#include <RTI/RTIambassadorFactory.h>
#include <RTI/RangeBounds.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>

#define OX_RTI_NS rti1516
#include "ieee1516Link.inc"

class OxRtiLink1516 : public OxIeee1516Link {
public:
    using OxIeee1516Link::OxIeee1516Link;
    ~OxRtiLink1516() override { leave(); }

protected:
    // This interface has no connect: the node's address leads the execution
    // name ("pipe:///path/node.sock/Execution"). It takes one FDD file (the
    // FED file; modules are for IEEE 1516-2010) and no federate name.
    void joinRti(const OxRtiJoin& join) override {
        std::vector<std::wstring> arguments;
        myRti = RTIambassadorFactory().createRTIambassador(arguments);
        std::wstring execution = wide(join.url + "/" + join.execution);
        try {
            myRti->createFederationExecution(execution, wide(join.fomFiles.at(0)));
        } catch (const FederationExecutionAlreadyExists&) {
        }
        myRti->joinFederationExecution(wide(join.federateType), execution, *myFederate);
    }
};

OxRtiLink* OxNewRtiLink(OxHlaConnCore& core, OxTsrFederateAmbassador* federate) {
    return new OxRtiLink1516(core, federate);
}

namespace {
OxRtiLink1516* linkOf(OxExerciseConn* conn) {
    return conn ? dynamic_cast<OxRtiLink1516*>(conn->core().anyLink()) : nullptr;
}
}  // namespace

// What the federate ambassador hands on, in the core's terms; kept for the
// next processIncoming while the core is holding (see OxHlaConnCore::Holding).
void OxDeliverDiscovery1516(OxExerciseConn* conn, ObjectInstanceHandle object, ObjectClassHandle cls,
                            const std::wstring& name) {
    if (conn && conn->core().holding())
        return conn->core().hold([=] { OxDeliverDiscovery1516(conn, object, cls, name); });
    if (!linkOf(conn)) return;
    OxHlaConnCore::guarded("a discovery", [&] { conn->core().discovered(object, cls, narrow(name), std::string()); });
}

void OxDeliverReflection1516(OxExerciseConn* conn, ObjectInstanceHandle object,
                             const AttributeHandleValueMap& values) {
    if (conn && conn->core().holding())
        return conn->core().hold([=] { OxDeliverReflection1516(conn, object, values); });
    OxRtiLink1516* link = linkOf(conn);
    if (!link) return;
    OxHlaConnCore::guarded("a reflection", [&] {
        OxHlaObject* target = conn->core().object(object);
        if (!target) return;
        ObjectClassHandle cls = link->objectClassHandle(target->classIndex());
        OxHlaValues list;
        for (const auto& value : values) {
            const unsigned char* bytes = static_cast<const unsigned char*>(value.second.data());
            list.emplace_back(link->attributeName(cls, value.first), OxHlaValue(bytes, bytes + value.second.size()));
        }
        conn->core().reflected(object, list, std::string());
    });
}

void OxDeliverInteraction1516(OxExerciseConn* conn, InteractionClassHandle cls,
                              const ParameterHandleValueMap& values) {
    if (conn && conn->core().holding())
        return conn->core().hold([=] { OxDeliverInteraction1516(conn, cls, values); });
    OxRtiLink1516* link = linkOf(conn);
    if (!link) return;
    OxHlaConnCore::guarded("an interaction", [&] {
        OxHlaValues list;
        for (const auto& value : values) {
            const unsigned char* bytes = static_cast<const unsigned char*>(value.second.data());
            list.emplace_back(link->parameterName(cls, value.first), OxHlaValue(bytes, bytes + value.second.size()));
        }
        conn->core().received(cls, list, std::string());
    });
}

void OxDeliverRemoval1516(OxExerciseConn* conn, ObjectInstanceHandle object) {
    if (conn && conn->core().holding())
        return conn->core().hold([=] { OxDeliverRemoval1516(conn, object); });
    if (!linkOf(conn)) return;
    OxHlaConnCore::guarded("a removal", [&] { conn->core().removed(object); });
}

void OxDeliverProvideUpdate1516(OxExerciseConn* conn, ObjectInstanceHandle object) {
    if (conn && conn->core().holding())
        return conn->core().hold([=] { OxDeliverProvideUpdate1516(conn, object); });
    if (!linkOf(conn)) return;
    OxHlaConnCore::guarded("an update request", [&] { conn->core().provideUpdate(object); });
}
