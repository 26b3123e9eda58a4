// SPDX-License-Identifier: MIT
#ifndef TSHLA_DELIVERY_H
#define TSHLA_DELIVERY_H

// What a federate ambassador hands to its connection, in the core's terms,
// the same for every flavour. Each callback goes through the core's hold:
// it runs now, or, while the core holds, at the next processIncoming, on the
// link the connection has then. The flavour's link names its interface's
// handles and the values as the ambassador keeps them (AttributeValues,
// ParameterValues), and turns those into names (namedAttributes,
// namedParameters) and a callback's supplement into its producer's name
// (producer). The answers to synchronization points and a lost connection
// come this way too, and apply at once.

#include "connCore.h"

#include <string>

class OxDelivery {
public:
    using Link = OxFlavourLink;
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
        if (conn) OxHlaConnCore::of(*conn).sender().answered(label);
    }
    static void pointAnnouncement(OxExerciseConn* conn, const std::string& label) noexcept {
        if (conn) OxHlaConnCore::of(*conn).points().announced(label);
    }
    // The RTI's answer on a name the link reserved: kept by the link, which
    // waits for it (OxHlaConnCore::awaitRti).
    // Only the IEEE 1516 links reserve names (L: known when called).
    template <typename Name, typename L = Link>
    static void nameReservation(OxExerciseConn* conn, const Name& name, bool granted) noexcept {
        if (!conn) return;
        if (L* link = OxHlaConnCore::of(*conn).anyLink()) link->noteReservation(name, granted);
    }
    // The RTI lost its connection (not held: the core runs the shutdown
    // callbacks inside the drain as it is).
    static void connectionLost(OxExerciseConn* conn, const std::string& reason) noexcept {
        if (!conn) return;
        OxHlaGuarded("a lost connection", [&] { OxHlaConnCore::of(*conn).rtiLost("connection lost: " + reason); });
    }

private:
    static void discovered(Link&, OxHlaConnCore& core, const Object& object, const ObjectClass& cls,
                           const std::string& name) {
        core.objects().discovered(object, cls, name);
    }
    static void reflected(Link& link, OxHlaConnCore& core, const Object& object, const Attributes& values,
                          const ReflectInfo& info) {
        OxHlaObject* target = core.objects().object(object);
        if (!target) return;
        OxHlaValues named = link.namedAttributes(target->classIndex(), values);
        core.objects().reflected(object, named, link.producer(info));
    }
    static void received(Link& link, OxHlaConnCore& core, const InteractionClass& cls, const Parameters& values,
                         const ReceiveInfo& info) {
        OxHlaValues named = link.namedParameters(cls, values);
        core.interactions().received(cls, named, link.producer(info));
    }
    static void removed(Link&, OxHlaConnCore& core, const Object& object) { core.objects().removed(object); }
    static void updateRequested(Link&, OxHlaConnCore& core, const Object& object) { core.objects().provideUpdate(object); }

    // An ambassador that no connection uses hands nothing on.
    template <typename... Params, typename... Args>
    static void deliver(OxExerciseConn* conn, const char* what, void (*step)(Link&, OxHlaConnCore&, Params...),
                        const Args&... args) noexcept {
        if (!conn) return;
        OxHlaConnCore& core = OxHlaConnCore::of(*conn);
        core.hold().deliver(
            what,
            [&core, step](const Args&... held) {
                if (Link* link = core.anyLink()) step(*link, core, held...);
            },
            args...);
    }
};

#endif
