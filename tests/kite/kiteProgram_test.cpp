// SPDX-License-Identifier: MIT
// kiteDIS as a child process on a loopback exercise of the test's own port.

#include <lattice/geodesy.h>
#include <tsDISutil/entityPublisher.h>
#include <tsDIS/warfarePdus.h>

#include "childProcess.h"
#include "deadReckoningReference.h"
#include "loopback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

std::vector<std::string> kiteArgs(int port, std::vector<std::string> more) {
    std::vector<std::string> args = {"kiteDIS", "--disPort", std::to_string(port)};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(KiteProgram, ConsoleKeys) {
    int port = freeUdpPort();
    ChildProcess kite(KITEDIS_PATH, kiteArgs(port, {}));
    ASSERT_TRUE(kite.started());
    kite.writeInput("x\n");
    EXPECT_TRUE(kite.waitForOutput("Unrecognized command key x\n"));
    kite.writeInput("e\n");
    EXPECT_TRUE(kite.waitForOutput("Emissions enabled.\n"));
    kite.writeInput("e\n");
    EXPECT_TRUE(kite.waitForOutput("Emissions disabled.\n"));
    kite.writeInput("\nb\nquit\n");  // nothing to fire at; 'q' of "quit" ends the program
    ChildProcess::Result r = kite.finish(10000ms);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("Sending fire"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("EntityType: 1:2:225:1:9:0:0\n"), std::string::npos) << r.out;
}

// From a configuration file a refused value keeps the one before and warns.
TEST(KiteProgram, BadSettingsWarnAndKeepTheirValues) {
    int port = freeUdpPort();
    char folder[] = "/tmp/kiteProgramXXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    std::string file = std::string(folder) + "/bad.xml";
    std::ofstream(file) << "<ApplicationSettings><deltaTime>-1</deltaTime><entNum>0</entNum>"
                           "<entityTypeStr>1:2:225:1:999:0:0</entityTypeStr></ApplicationSettings>";
    ChildProcess kite(KITEDIS_PATH, kiteArgs(port, {"-l", file}));
    kite.writeInput("q\n");
    ChildProcess::Result r = kite.finish(10000ms);
    std::remove(file.c_str());
    rmdir(folder);
    EXPECT_EQ(r.status, 0);
    for (const char* setting : {"Setting deltaTime", "Setting entNum", "Setting entityTypeStr"})
        EXPECT_NE(r.err.find(setting), std::string::npos) << setting << "\n" << r.err;
}

// On the command line a value an option cannot take is a command-line
// error: reported as the parser reports one, and the program ends with 1
// before it joins the exercise. So is a named configuration file that
// cannot be read.
struct CommandLineErrorCase {
    std::vector<std::string> args;
    const char* said;
};

TEST(KiteProgram, AValueAnOptionCannotTakeEndsTheProgram) {
    const std::vector<CommandLineErrorCase> cases = {
        {{"--disPort", "70000"},
         "PARSE ERROR: Argument: (--disPort)\n             Value '70000' does not meet constraint: not in 1 to 65535\n"},
        {{"--disPort", "3000", "-D", "12"}, "Argument: -D (--deadReckonAlgorithm)\n             Value '12'"},
        {{"--disPort", "3000", "--initialSpeed", "fast"}, "Argument: (--initialSpeed)"},
        {{"--disPort", "3000", "-L", "1,2"}, "Argument: -L (--initialPosition)"},
        {{"--disPort", "3000", "-l", "/nonexistent/kite.xml"},
         "Setting lispFile: configuration file '/nonexistent/kite.xml' cannot be read\n"},
    };
    for (const CommandLineErrorCase& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "kiteDIS");
        ChildProcess kite(KITEDIS_PATH, args);
        ChildProcess::Result r = kite.finish(10000ms);
        EXPECT_TRUE(r.exited) << args.back();
        EXPECT_EQ(r.status, 1) << args.back();
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("EntityType"), std::string::npos) << r.out;  // no aircraft was made
    }
}

// Two kites on one exercise: the first fires at the second, which is hit,
// goes down and ends after its delay.
struct Duel {
    int port = freeUdpPort();
    ChildProcess target{KITEDIS_PATH, kiteArgs(port, {"-L", "0,2000,1230", "-d", "1"})};
    std::unique_ptr<ChildProcess> shooter;
    ChildProcess::Result targetResult, shooterResult;

    void run(std::vector<std::string> shooterArgs, bool emit) {
        shooter.reset(new ChildProcess(KITEDIS_PATH, kiteArgs(port, shooterArgs)));
        if (emit) {
            shooter->writeInput("e\n");
            ASSERT_TRUE(shooter->waitForOutput("Emissions enabled.\n"));
        }
        // The target is known once its first entity state has arrived.
        for (int i = 0; i < 40 && shooter->running(); ++i) {
            shooter->writeInput("b\n");
            if (shooter->waitForOutput("Sending fire interaction\n", 250ms)) break;
        }
        ASSERT_TRUE(shooter->waitForOutput("Sending detonation interaction\n", 10000ms));
        EXPECT_TRUE(target.waitForOutput("Direct hit!  Going down!\n", 5000ms));
        auto hit = std::chrono::steady_clock::now();
        targetResult = target.finish(10000ms);
        auto ended = std::chrono::steady_clock::now() - hit;
        EXPECT_GT(ended, 500ms);  // the delay of 1 s after the hit
        EXPECT_LT(ended, 5000ms);
        shooter->writeInput("q\n");
        shooterResult = shooter->finish(10000ms);
    }
};

TEST(KiteProgram, OneKiteShootsDownTheOther) {
    Duel duel;
    duel.run({}, false);
    EXPECT_TRUE(duel.targetResult.exited);
    EXPECT_EQ(duel.targetResult.status, 0);
    EXPECT_NE(duel.targetResult.out.find("Received Detonation!\n"), std::string::npos);
    EXPECT_EQ(duel.shooterResult.status, 0);
    EXPECT_EQ(duel.shooterResult.out.find("Going down"), std::string::npos) << duel.shooterResult.out;
}

// A folder of settings files that goes with the test.
struct SettingsFolder {
    char path[32] = "/tmp/kiteSettingsXXXXXX";
    SettingsFolder() { EXPECT_TRUE(mkdtemp(path)); }
    ~SettingsFolder() { (void)!system(("rm -rf " + std::string(path)).c_str()); }
    std::string file(const std::string& name, const std::string& settings) {
        std::string at = std::string(path) + "/" + name;
        std::ofstream(at) << "<ApplicationSettings>" << settings << "</ApplicationSettings>";
        return at;
    }
};

std::unique_ptr<OxEntityStatePdu> entityStateOf(const Bytes& b) {
    auto* header = reinterpret_cast<const OxNetPduHeader*>(b.data());
    return std::unique_ptr<OxEntityStatePdu>(new OxEntityStatePdu(header, nullptr));
}

drReference::Vec vec(const OxVector64& v) { return {v[0], v[1], v[2]}; }

// The fields of a received entity state, for the reference model.
drReference::Fields fieldsOf(const OxEntityStatePdu& pdu) {
    OxTaitBryan o = pdu.orientation();
    return {vec(pdu.location()), vec(pdu.linearVelocity()), vec(pdu.linearAcceleration()),
            drReference::bodyToWorld(o.psi(), o.theta(), o.phi()), vec(pdu.angularVelocity())};
}

// The kite turns its heading at 40 m/s over 250 m and nothing else: the
// angle between the attitudes of two of its states, 2 asin(d / (2 sqrt 2))
// for the distance d between their matrices, is the heading it turned, which
// tells the time its motion moved on between them.
double motionTime(const OxEntityStatePdu& from, const OxEntityStatePdu& to) {
    OxTaitBryan a = from.orientation(), b = to.orientation();
    drReference::Mat r = drReference::bodyToWorld(a.psi(), a.theta(), a.phi());
    drReference::Mat q = drReference::bodyToWorld(b.psi(), b.theta(), b.phi());
    double squares = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) squares += (r[i][j] - q[i][j]) * (r[i][j] - q[i][j]);
    return 2 * std::asin(std::fmin(1.0, std::sqrt(squares / 8))) / (40.0 / 250.0);
}

// The real-time clock's seconds past the hour: the time of an absolute DIS
// time stamp, as the exercise connection stamps it.
double secondsPastTheHour() {
    return std::fmod(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count(),
                     3600.0);
}

// From one time stamp to a later one, past the turn of an hour too.
double secondsBetween(double from, double to) { return std::fmod(to - from + 3600.0, 3600.0); }

// Where on the path that the model of a state gives is the point nearest
// to a location: how long before `time` the path passes there, and how far
// the location is from it. The path bends gently over the span searched,
// so the distance has one minimum there, which a golden-section search finds.
struct OnPath {
    double before, off;
};
OnPath nearestOnPath(int algorithm, const drReference::Fields& state, double time, const drReference::Vec& location,
                     double earliest, double latest) {
    auto off = [&](double t) {
        return drReference::norm(drReference::add(location, drReference::predict(algorithm, state, t).location, -1));
    };
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double low = earliest, high = latest;
    for (int i = 0; i < 60; ++i) {
        double a = high - ratio * (high - low), b = low + ratio * (high - low);
        if (off(a) < off(b)) high = b;
        else low = a;
    }
    double nearest = (low + high) / 2;
    return {time - nearest, off(nearest)};
}

// An aircraft 2 km east of the kite climbs through a coordinated turn at
// 100 m/s (heading 30 degrees, pitch 10, 0.2 rad/s) and says so once, in
// one RVB entity state as the standard fills it: the turn has no body-axis
// acceleration. The kite fires at it a second later; 3 s after that the
// munition detonates where the standard's model of that state puts the
// aircraft at the time the detonation carries. The kite dead-reckons the
// state from the drain that took it in, up to a frame after it was sent
// (more on a busy machine): the detonation lies on the model's path, that
// little behind, never ahead.
TEST(KiteProgram, DetonatesWhereAOnceHeardBodyAxisTurnHasTakenItsTarget) {
    int port = freeUdpPort();
    LoopbackReceiver states(port, 1, OxEntityStatePdu::Kind), detonations(port, 1, OxDetonationPdu::Kind);
    SettingsFolder folder;
    ChildProcess kite(KITEDIS_PATH, kiteArgs(port, {"-l", folder.file("kite.xml", "<deltaTime>0.01</deltaTime>")}));
    ASSERT_TRUE(kite.started());
    ASSERT_TRUE(states.waitFor(1, 10.0));  // the kite is on the exercise

    constexpr double pi = 3.141592653589793, rate = 0.2, speed = 100;
    const double heading = 30 * pi / 180, pitch = 10 * pi / 180, roll = std::atan(speed * rate / 9.80665);
    OxTopoFrame frame(35.69976 * pi / 180, -121.326577 * pi / 180);
    drReference::Mat attitude = drReference::bodyToWorld(heading, pitch, roll);
    drReference::Vec spin = drReference::turned(drReference::transpose(attitude), {0, 0, rate});
    drReference::Vec velocity = drReference::turned(attitude, {speed, 0, 0});
    OxEntityStateRepository target;
    target.setEntityId(OxEntityIdentifier(7, 8, 1));
    target.setDeadReckoningAlgorithm(OxDrRVB);
    target.setLocation(frame.toWorldLocation(OxVector64(0, 2000, -1230)));
    target.setVelocity(frame.toWorldDirection(OxVector64(velocity[0], velocity[1], velocity[2])));
    target.setOrientation(frame.toWorldOrientation(heading, pitch, roll));
    target.setAngularVelocity(OxVector64(spin[0], spin[1], spin[2]));
    OxEntityStatePdu sent = OxEntityPublisher::pduOf(target);
    sent.setLinearAcceleration(OxVector64(0, 0, 0));
    sent.setTimeStamp(secondsPastTheHour(), OxTimeStampAbsolute);
    ASSERT_TRUE(states.connection.sendMessage(sent));

    std::this_thread::sleep_for(1000ms);
    kite.writeInput("b\n");
    ASSERT_TRUE(kite.waitForOutput("Sending fire interaction\n", 5000ms)) << kite.output();
    ASSERT_TRUE(detonations.waitFor(1, 10.0));
    kite.writeInput("q\n");
    kite.finish(10000ms);

    std::unique_ptr<OxDetonationPdu> det(
        new OxDetonationPdu(reinterpret_cast<const OxNetPduHeader*>(detonations.received[0].data()), nullptr));
    EXPECT_EQ(det->result(), 1);  // entity impact
    EXPECT_EQ(det->targetId(), OxEntityIdentifier(7, 8, 1));
    ASSERT_EQ(det->timeStampType(), OxTimeStampAbsolute);
    const double age = secondsBetween(sent.timeStamp(), det->timeStamp());
    EXPECT_NEAR(age, 4.0, 0.5);
    OnPath at = nearestOnPath(OxDrRVB, fieldsOf(sent), age, vec(det->worldLocation()), age - 1.0, age + 0.1);
    EXPECT_LT(at.off, 0.01) << "after " << age << " s, " << at.before << " s before";
    EXPECT_GT(at.before, -0.002) << "after " << age << " s";
    EXPECT_LT(at.before, 0.25) << "after " << age << " s";
}

// kiteDIS under each body-axis algorithm, level and pitched, for a few
// seconds: a receiver that carries each state by the standard's model to
// the next is within the translation threshold (1 m) of where the next puts
// the kite, give or take the one frame in which the kite notices that it is
// past it. The time between two states is the time the kite's motion
// moved on between them, not that of their time stamps: a kite running
// late sends its frames late, then some at once.
TEST(KiteProgram, BodyAxisStatesCarryAReceiverToTheNextWithinTheThreshold) {
    struct Run {
        Run(int a, double p) : algorithm(a), pitch(p) {}
        int algorithm;
        double pitch;
        int port = freeUdpPort();
        std::unique_ptr<LoopbackReceiver> states;
        std::unique_ptr<ChildProcess> kite;
    };
    SettingsFolder folder;
    std::vector<Run> runs;
    for (int algorithm = OxDrFPB; algorithm <= OxDrFVB; ++algorithm)
        for (double pitch : {0.0, 10.0}) runs.emplace_back(algorithm, pitch);
    for (Run& r : runs) {
        r.states.reset(new LoopbackReceiver(r.port, 1, OxEntityStatePdu::Kind));
        std::string settings = "<initialPitch>" + std::to_string(r.pitch) + "</initialPitch>";
        std::string file = folder.file("kite" + std::to_string(r.port) + ".xml", settings);
        r.kite.reset(new ChildProcess(KITEDIS_PATH, kiteArgs(r.port, {"-D", std::to_string(r.algorithm), "-l", file})));
    }
    // At least 6 s, and until each kite has sent a state after its first
    // (the rotating algorithms' next may be the heartbeat, 5 s on).
    auto start = std::chrono::steady_clock::now();
    auto enough = [&] {
        for (Run& r : runs)
            if (r.states->received.size() < 2) return false;
        return std::chrono::steady_clock::now() - start >= 6s;
    };
    while (!enough() && std::chrono::steady_clock::now() - start < 30s)
        for (Run& r : runs) r.states->connection.processIncoming(0.002, 0.0);
    for (Run& r : runs) {
        r.kite->writeInput("q\n");
        r.kite->finish(10000ms);
    }

    const double threshold = 1.0, oneFrameOn = 0.5;
    for (Run& r : runs) {
        std::string title = "-D " + std::to_string(r.algorithm) + ", pitch " + std::to_string(r.pitch);
        std::vector<std::unique_ptr<OxEntityStatePdu>> flying;
        for (const Bytes& b : r.states->received) {
            std::unique_ptr<OxEntityStatePdu> pdu = entityStateOf(b);
            EXPECT_EQ(pdu->deadReckoningAlgorithm(), r.algorithm) << title;
            if (!(pdu->appearance() & (1u << 23))) flying.push_back(std::move(pdu));  // not the farewell
        }
        ASSERT_GE(flying.size(), 2u) << title;
        double worst = 0;
        for (std::size_t i = 1; i < flying.size(); ++i) {
            double dt = motionTime(*flying[i - 1], *flying[i]);
            drReference::Vec carried = drReference::predict(r.algorithm, fieldsOf(*flying[i - 1]), dt).location;
            worst = std::fmax(worst, drReference::norm(drReference::add(vec(flying[i]->location()), carried, -1)));
        }
        EXPECT_LT(worst, threshold + oneFrameOn) << title << ", " << flying.size() << " states";
    }
}

bool tsharkPresent() { return access("/usr/bin/tshark", X_OK) == 0; }

std::string runText(const std::string& command) {
    std::string text;
    if (FILE* p = popen(command.c_str(), "r")) {
        char chunk[4096];
        std::size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, p)) > 0) text.append(chunk, n);
        pclose(p);
    }
    return text;
}

TEST(KiteProgram, TrafficDecodesAsDisVersion7) {
    if (!tsharkPresent()) GTEST_SKIP() << "tshark is not installed";
    char folder[] = "/tmp/kiteCaptureXXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    std::string capture = std::string(folder) + "/kite.pcapng", settings = std::string(folder) + "/kite.xml";
    std::ofstream(settings) << "<ApplicationSettings><haveArtParts>true</haveArtParts></ApplicationSettings>";
    Duel duel;
    // Only this test's port is captured. tshark prints each packet once it
    // is in the file (-P, a line at a time), decoded as DIS.
    const std::string port = std::to_string(duel.port);
    ChildProcess tshark("/bin/sh", {"sh", "-c", "exec tshark -l -P -d udp.port==" + port + ",dis -i lo -f 'udp port " +
                                                    port + "' -a duration:60 -w " + capture + " 2>&1"});
    // The target is on the exercise already: its state in the file says
    // that the capture runs, before the shooter's first emission.
    ASSERT_TRUE(tshark.waitForOutput("Entity State", 30000ms)) << tshark.output();
    duel.run({"-l", settings}, true);
    // What the test looks for comes before the detonation.
    EXPECT_TRUE(tshark.waitForOutput("Detonation", 30000ms)) << tshark.output();
    // The shell gave its process to tshark (exec): its pid is tshark's.
    kill(tshark.pid(), SIGINT);
    tshark.finish(10000ms);
    std::string decode = "tshark -r " + capture + " -d udp.port==" + port + ",dis";
    std::string text = runText(decode + " -V 2>&1");
    (void)!system(("rm -rf " + std::string(folder)).c_str());
    EXPECT_EQ(text.find("Malformed"), std::string::npos);
    EXPECT_EQ(text.find("Expert Info"), std::string::npos);
    for (const char* field : {"Proto version: IEEE 1278.1-2012 (7)", "PDU type: Entity State (1)",
                              "PDU type: Fire (2)", "PDU type: Detonation (3)",
                              "PDU type: Electromagnetic Emission (23)", "Force ID: 1", "Kind: Platform (1)",
                              "Domain: Air (2)", "Country: United States (225)", "(absolute)",
                              "Number of Articulation Parameters: 3", "Character Set: ASCII",
                              "Marking: ZOT-Tessera", "Range: 1000", "Detonation Result: Entity impact (1)",
                              "Emitter ID Number: 5", "Beam ID Number: 1", "Frequency: 5"})
        EXPECT_NE(text.find(field), std::string::npos) << field;
}

}  // namespace
