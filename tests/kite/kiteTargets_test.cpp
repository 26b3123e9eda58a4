// SPDX-License-Identifier: MIT
// kiteDIS as a child process beside entities whose states it cannot use:
// it aims only at one it can place, and sends no value that is not finite.

#include <lattice/geodesy.h>
#include <tsDISutil/entityPublisher.h>
#include <tsDIS/warfarePdus.h>

#include "childProcess.h"
#include "loopback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;

bool finite(const OxVector64& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

template <typename Pdu>
std::unique_ptr<Pdu> pduOf(const Bytes& b) {
    return std::unique_ptr<Pdu>(new Pdu(reinterpret_cast<const OxNetPduHeader*>(b.data()), nullptr));
}

// A kite on an exercise of the test's own port, with receivers of what it
// sends and the entities around it, which the test says from its own
// connection.
struct KiteAmongEntities {
    int port = freeUdpPort();
    LoopbackReceiver states{port, 1, OxEntityStatePdu::Kind}, fires{port, 1, OxFirePdu::Kind},
        detonations{port, 1, OxDetonationPdu::Kind};
    ChildProcess kite{KITEDIS_PATH, {"kiteDIS", "--disPort", std::to_string(port)}};
    OxTopoFrame frame{35.69976 * 3.141592653589793 / 180, -121.326577 * 3.141592653589793 / 180};
    std::vector<OxEntityStatePdu> around;

    // An aircraft that many metres east of the kite, flying north at 100 m/s.
    OxEntityStatePdu aircraft(int entity, double east) {
        OxEntityStateRepository s;
        s.setEntityId(OxEntityIdentifier(7, 8, uint16_t(entity)));
        s.setEntityType(OxEntityType(1, 2, 225, 1, 9, 0, 0));
        s.setDeadReckoningAlgorithm(OxDrFPW);
        s.setLocation(frame.toWorldLocation(OxVector64(0, east, -1230)));
        s.setVelocity(frame.toWorldDirection(OxVector64(100, 0, 0)));
        return OxEntityPublisher::pduOf(s);
    }
    // Says the entities around, again and again as simulations do, and asks
    // the kite to fire until it does.
    bool fireUntilItDoes() {
        for (int i = 0; i < 40 && kite.running(); ++i) {
            for (const OxEntityStatePdu& pdu : around) states.connection.sendMessage(pdu);
            kite.writeInput("b\n");
            if (kite.waitForOutput("Sending fire interaction\n", 250ms)) return true;
        }
        return false;
    }
    // Every location and velocity the kite sent is finite.
    void expectAllFinite() {
        for (const Bytes& b : states.received) {
            auto pdu = pduOf<OxEntityStatePdu>(b);
            EXPECT_TRUE(finite(pdu->location()) && finite(pdu->linearVelocity())) << pdu->location().string().c_str();
        }
        for (const Bytes& b : fires.received) {
            auto pdu = pduOf<OxFirePdu>(b);
            EXPECT_TRUE(finite(pdu->location()) && finite(pdu->velocity())) << pdu->velocity().string().c_str();
        }
        for (const Bytes& b : detonations.received) {
            auto pdu = pduOf<OxDetonationPdu>(b);
            EXPECT_TRUE(finite(pdu->worldLocation()) && finite(pdu->velocity())) << pdu->velocity().string().c_str();
        }
    }
    void drainAll(double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            states.connection.processIncoming(0.005, 0.0);
            fires.connection.processIncoming(0.005, 0.0);
            detonations.connection.processIncoming(0.005, 0.0);
        }
    }
};

}  // namespace

// An aircraft 500 m away whose velocity is NaN, heard first, and one 2 km
// away: the kite drops the first one's states (and says so) and fires at
// the second, where it detonates.
TEST(KiteTargets, FiresOnlyAtAnEntityItCanPlace) {
    KiteAmongEntities x;
    ASSERT_TRUE(x.kite.started());
    ASSERT_TRUE(x.states.waitFor(1, 10.0));  // the kite is on the exercise
    OxEntityStatePdu bad = x.aircraft(1, 500);
    bad.setLinearVelocity(OxVector64(std::numeric_limits<double>::quiet_NaN(), 0, 0));
    x.around = {bad, x.aircraft(2, 2000)};
    ASSERT_TRUE(x.fireUntilItDoes()) << x.kite.output();
    ASSERT_TRUE(x.kite.waitForOutput("Sending detonation interaction\n", 10000ms));
    ASSERT_TRUE(x.detonations.waitFor(1, 5.0));
    x.drainAll(0.1);
    x.kite.writeInput("q\n");
    ChildProcess::Result r = x.kite.finish(10000ms);
    EXPECT_NE(r.err.find("Entity list: a state of entity 7:8:1 is not finite; dropped.\n"), std::string::npos)
        << r.err;

    ASSERT_FALSE(x.fires.received.empty());
    EXPECT_EQ(pduOf<OxFirePdu>(x.fires.received[0])->targetId(), OxEntityIdentifier(7, 8, 2));
    auto detonation = pduOf<OxDetonationPdu>(x.detonations.received[0]);
    EXPECT_EQ(detonation->targetId(), OxEntityIdentifier(7, 8, 2));
    EXPECT_EQ(detonation->result(), 1);  // entity impact
    x.expectAllFinite();
}

// An aircraft accelerating at the largest float is a state the kite takes,
// but in the munition's flight time it goes further than a detonation's
// single-precision velocity holds: the kite says so and sends no detonation.
TEST(KiteTargets, SendsNoDetonationWhoseVelocityIsNotFinite) {
    KiteAmongEntities x;
    ASSERT_TRUE(x.kite.started());
    ASSERT_TRUE(x.states.waitFor(1, 10.0));
    OxEntityStatePdu fast = x.aircraft(1, 2000);
    fast.setDeadReckoningAlgorithm(OxDrFVW);
    fast.setLinearAcceleration(OxVector64(3.4e38, 0, 0));
    x.around = {fast};
    ASSERT_TRUE(x.fireUntilItDoes()) << x.kite.output();
    EXPECT_TRUE(x.kite.waitForErrorOutput("Detonation not sent: its location or velocity is not finite.\n", 10000ms));
    x.drainAll(0.2);
    x.kite.writeInput("q\n");
    ChildProcess::Result r = x.kite.finish(10000ms);
    EXPECT_EQ(r.out.find("Sending detonation interaction"), std::string::npos) << r.out;
    EXPECT_TRUE(x.detonations.received.empty());
    x.expectAllFinite();
}
