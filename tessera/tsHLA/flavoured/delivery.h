// SPDX-License-Identifier: MIT
#ifndef TSHLA_DELIVERY_H
#define TSHLA_DELIVERY_H

// What a federate ambassador hands to its connection, in the core's terms,
// the same for every flavour. Each callback goes through the core's deliver:
// it runs now, or, while the core holds, at the next processIncoming, on the
// link the connection has then. Link names its interface's handles and the
// values as the ambassador keeps them (AttributeValues, ParameterValues),
// and turns those into names (namedAttributes, namedParameters) and a
// callback's supplement into its producer's name (producer). The answers
// to synchronization points come this way too, and apply at once.

#include "connCore.h"

#include <string>

// The supplement of a callback on an interface that names no producer.
struct OxNoProducer {};

template <class Link>
class OxDelivery {
public:
    using Object = typename Link::ObjectInstanceHandle;
    using ObjectClass = typename Link::ObjectClassHandle;
    using InteractionClass = typename Link::InteractionClassHandle;
    using Attributes = typename Link::AttributeValues;
    using Parameters = typename Link::ParameterValues;
    using ReflectInfo = typename Link::ReflectInfo;
    using ReceiveInfo = typename Link::ReceiveInfo;

    static void discovery(OxExerciseConn* conn, const Object& object, const ObjectClass& cls,
                          const std::string& name) noexcept {
        deliver(conn, "a discovery", &discovered, object, cls, name);
    }
    static void reflection(OxExerciseConn* conn, const Object& object, const Attributes& values,
                           const ReflectInfo& info) noexcept {
        deliver(conn, "a reflection", &reflected, object, values, info);
    }
    static void interaction(OxExerciseConn* conn, const InteractionClass& cls, const Parameters& values,
                            const ReceiveInfo& info) noexcept {
        deliver(conn, "an interaction", &received, cls, values, info);
    }
    static void removal(OxExerciseConn* conn, const Object& object) noexcept {
        deliver(conn, "a removal", &removed, object);
    }
    static void provideUpdate(OxExerciseConn* conn, const Object& object) noexcept {
        deliver(conn, "an update request", &updateRequested, object);
    }
    // The RTI's answer to a synchronization point (registered or refused
    // alike), and a point's announcement. They change the core's state only
    // and call neither the RTI nor the program, so they take effect at once,
    // also while the core holds: the close waits for them inside evoke.
    static void pointAnswer(OxExerciseConn* conn, const std::string& label) noexcept {
        if (conn) conn->core().synchronizationAnswered(label);
    }
    static void pointAnnouncement(OxExerciseConn* conn, const std::string& label) noexcept {
        if (conn) conn->core().synchronizationAnnounced(label);
    }
    // The RTI's answer on a name the link reserved: kept by the link, which
    // waits for it (OxHlaConnCore::awaitRti).
    template <typename Name>
    static void nameReservation(OxExerciseConn* conn, const Name& name, bool granted) noexcept {
        if (!conn) return;
        if (Link* link = dynamic_cast<Link*>(conn->core().anyLink())) link->noteReservation(name, granted);
    }

private:
    static void discovered(Link&, OxHlaConnCore& core, const Object& object, const ObjectClass& cls,
                           const std::string& name) {
        core.discovered(object, cls, name, std::string());
    }
    static void reflected(Link& link, OxHlaConnCore& core, const Object& object, const Attributes& values,
                          const ReflectInfo& info) {
        OxHlaObject* target = core.object(object);
        if (!target) return;
        OxHlaValues named = link.namedAttributes(target->classIndex(), values);
        core.reflected(object, named, link.producer(info));
    }
    static void received(Link& link, OxHlaConnCore& core, const InteractionClass& cls, const Parameters& values,
                         const ReceiveInfo& info) {
        OxHlaValues named = link.namedParameters(cls, values);
        core.received(cls, named, link.producer(info));
    }
    static void removed(Link&, OxHlaConnCore& core, const Object& object) { core.removed(object); }
    static void updateRequested(Link&, OxHlaConnCore& core, const Object& object) { core.provideUpdate(object); }

    // An ambassador that no connection uses hands nothing on.
    template <typename... Params, typename... Args>
    static void deliver(OxExerciseConn* conn, const char* what, void (*step)(Link&, OxHlaConnCore&, Params...),
                        const Args&... args) noexcept {
        if (!conn) return;
        OxHlaConnCore& core = conn->core();
        core.deliver(
            what,
            [&core, step](const Args&... held) {
                if (Link* link = dynamic_cast<Link*>(core.anyLink())) step(*link, core, held...);
            },
            args...);
    }
};

#endif
