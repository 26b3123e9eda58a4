// SPDX-License-Identifier: MIT
#include "kiteExercise.h"

#include <tsDISutil/emissionPdu.h>
#include <tsDISutil/emitterSystemPublisher.h>
#include <tsDISutil/entityPublisher.h>

#include <gtest/gtest.h>

namespace {

TEST(VehicleEmitter, ToggleSwitchesAFreshEmitterOnAndOff) {
    KiteExercise x;
    OutputCapture out;
    // The first toggle switches emissions on, and the tick publishes them; the next two toggles
    // switch them off and on again before any further tick.
    x.sim->toggleEmissions();
    x.sim->simTick(0.05);
    x.sim->toggleEmissions();
    x.sim->toggleEmissions();
    EXPECT_EQ(x.sim->emitterPublisher()->sentCount(), 0);  // a new publisher
    x.sim->simTick(0.05);
    x.exchange();
    // The captured info starts at the first "Emissions" line, so any earlier output is ignored.
    EXPECT_EQ(out.info.substr(out.info.find("Emissions")),
              "Emissions enabled.\nEmissions disabled.\nEmissions enabled.\n");
    ASSERT_EQ(x.emissions.size(), 3u);  // on, off (no beams), on again
    EXPECT_EQ(x.emissions[0].size(), 100u);
    EXPECT_EQ(x.emissions[1][29], 0);  // no beams: the emission ended
    EXPECT_EQ(x.emissions[2].size(), 100u);
    // These checks read fixed byte offsets of the first emission as sent and compare them with
    // expected values.
    const Bytes& b = x.emissions[0];
    EXPECT_EQ(slice(b, 12, 6), (Bytes{0, 1, 0, 2, 0, 3}));
    EXPECT_EQ(slice(b, 28, 8), (Bytes{18, 1, 0, 0, 0, 1, 0, 5}));
    EXPECT_EQ(slice(b, 48, 4), (Bytes{13, 1, 0, 5}));
    EXPECT_EQ(slice(b, 76, 4), (Bytes{0x3E, 0xB2, 0xB8, 0xC7}));  // azimuth sweep 0.34906599f
    EXPECT_EQ(b[92], 1);  // beam function
}

// A remote emitter system, sent from the peer.
void sendEmitter(KiteExercise& x, const OxEntityIdentifier& carrier, int idNumber, int beams = 1) {
    // Builds one emitter system carrying `beams` beams. With `beams` 0, the system has no beams,
    // and the test uses that to end an emission that is already known.
    OxEmitterSystemRepository s;
    s.setEmittingEntityId(carrier);
    s.setEmitterIdNumber(idNumber);
    for (int i = 0; i < beams; ++i) s.addBeam(1, 1, 0);
    OxEmissionPdu pdu({&s});
    pdu.setEmittingEntityId(carrier);
    x.peer.sendMessage(pdu);
}

// An entity state with only its id set, which is enough to make the carrier known to the
// simulator.
void sendEntity(KiteExercise& x, const OxEntityIdentifier& id) {
    OxEntityStateRepository s;
    s.setEntityId(id);
    x.peer.sendMessage(OxEntityPublisher::pduOf(s));
}

TEST(VehicleEmitter, RemoteSystemsJoinOnlyWithAKnownCarrierAndAnIdNumber) {
    KiteExercise x;
    OutputCapture out;
    sendEmitter(x, OxEntityIdentifier(7, 8, 1), 5);  // carrier not known yet
    x.exchange();
    // The carrier 7:8:1 has not been seen yet, so the system is dropped rather than held for
    // later.
    EXPECT_EQ(x.sim->emitterList()->count(), 0);
    sendEntity(x, OxEntityIdentifier(7, 8, 1));
    sendEntity(x, OxEntityIdentifier(7, 8, 2));
    // This exchange delivers the entity states before the emitters that follow, so their carriers
    // are known when those emitters arrive.
    x.exchange();
    sendEmitter(x, OxEntityIdentifier(7, 8, 2), 0);  // id number 0 never joins
    sendEmitter(x, OxEntityIdentifier(7, 8, 1), 5);
    x.exchange();
    // Only system 5 on 7:8:1 joins; the system on 7:8:2 has id number 0.
    EXPECT_EQ(x.sim->emitterList()->count(), 1);
    EXPECT_FALSE(out.dumps.empty());  // the added system's dump
    sendEmitter(x, OxEntityIdentifier(7, 8, 1), 5);
    sendEmitter(x, OxEntityIdentifier(7, 8, 2), 0);
    x.exchange();
    // Sending the same system again reports it as an update, while the id number 0 system stays
    // unknown and gets no update line.
    EXPECT_NE(out.info.find("Updated Emitter 7:8:1\n"), std::string::npos) << out.info;
    EXPECT_EQ(out.info.find("Updated Emitter 7:8:2"), std::string::npos) << out.info;
    sendEmitter(x, OxEntityIdentifier(7, 8, 1), 5, 0);  // the emission ends
    x.exchange();
    EXPECT_EQ(x.sim->emitterList()->count(), 0);
}

}  // namespace
