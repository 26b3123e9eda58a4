// SPDX-License-Identifier: MIT
#ifndef TESTS_KITE_KITEEXERCISE_H
#define TESTS_KITE_KITEEXERCISE_H

// An aircraft on a loopback exercise of its own port, with a second
// connection that plays the other simulations and keeps what the aircraft sends.

#include "vehicleSim.h"

#include <tsDIS/exerciseConn.h>

#include "loopback.h"
#include "testSupport.h"

#include <chrono>
#include <memory>

struct KiteExercise {
    // Members start in declaration order. The port and status are set before either connection
    // uses them, and both connections report into the same status.
    int port = freeUdpPort();
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
    OxExerciseConn connection{port, 1, 1, 2, &status, false, false, false};
    OxReflectedEntityList entities{&connection, false, false, 503};
    // The peer shares the aircraft's port under its own ids, so it receives everything the
    // aircraft sends.
    OxExerciseConn peer{port, 1, 7, 8, &status, false, false, false};
    std::vector<Bytes> fires, detonations, emissions, states;
    std::unique_ptr<OxVehicleSim> sim;

    explicit KiteExercise(bool artParts = false) {
        sim.reset(new OxVehicleSim(0.6, -2.1, &connection, &entities, OxEntityIdentifier(1, 2, 3),
                                   OxEntityType(1, 2, 225, 1, 9, 0, 0), "k", "ZOT", OxDrRVW, artParts));
        // The simulation gets its starting state only after construction, and the peer callbacks
        // are attached only after that.
        sim->init(OxVector64(0, 0, -1230), 40, 180, -250, 0, true, 0);
        keep(OxFirePdu::Kind, &fires);
        keep(OxDetonationPdu::Kind, &detonations);
        keep(23, &emissions);
        keep(OxEntityStatePdu::Kind, &states);
    }
    // Raw creation keeps each message of that kind as bytes. The callback gets the target vector
    // back through its void pointer and appends a copy of each one.
    void keep(int kind, std::vector<Bytes>* into) {
        peer.messageFactory()->addCreator(kind, RawPdu::create);
        peer.addMessageCallback(kind, [](OxBaseMsg* m, void* v) { static_cast<std::vector<Bytes>*>(v)->push_back(bytesOf(*m)); },
                                into);
    }
    // Lets both sides read what is waiting, for a short while.
    void exchange(double seconds = 0.1) {
        // The two connections take turns in 5 ms polls until the deadline, so messages sent by
        // either side get read by the other within the same call.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            connection.processIncoming(0.005, 0.0);
            peer.processIncoming(0.005, 0.0);
        }
    }
    void setTime(double t) { connection.connectionClock()->setSimTime(t); }
    // This returns a reference into the simulation's published state, so it reflects the latest
    // value each time it is read.
    const OxVector64& ownLocation() { return sim->entityPublisher()->esr()->location(); }
};

#endif
