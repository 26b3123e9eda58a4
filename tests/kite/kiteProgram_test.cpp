// kiteDIS as a child process on a loopback exercise of the test's own port.

#include "childProcess.h"
#include "loopback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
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

TEST(KiteProgram, BadSettingsWarnAndKeepTheirValues) {
    int port = freeUdpPort();
    char folder[] = "/tmp/kiteProgramXXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    std::string file = std::string(folder) + "/bad.xml";
    std::ofstream(file) << "<ApplicationSettings><deltaTime>-1</deltaTime><entNum>0</entNum>"
                           "<entityTypeStr>1:2:225:1:999:0:0</entityTypeStr></ApplicationSettings>";
    ChildProcess kite(KITEDIS_PATH, kiteArgs(port, {"-l", file, "-D", "12"}));
    kite.writeInput("q\n");
    ChildProcess::Result r = kite.finish(10000ms);
    std::remove(file.c_str());
    rmdir(folder);
    EXPECT_EQ(r.status, 0);
    for (const char* setting : {"Setting deltaTime", "Setting entNum", "Setting entityTypeStr",
                                "Setting deadReckonAlgorithm: command-line value 12 refused"})
        EXPECT_NE(r.err.find(setting), std::string::npos) << setting << "\n" << r.err;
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
    // Only this test's port is captured; tshark says when it listens.
    ChildProcess tshark("/bin/sh", {"sh", "-c", "exec tshark -i lo -f 'udp port " + std::to_string(duel.port) +
                                                    "' -a duration:60 -w " + capture + " 2>&1"});
    ASSERT_TRUE(tshark.waitForOutput("Capturing on", 30000ms));
    std::this_thread::sleep_for(1000ms);  // the capture settles after its notice
    duel.run({"-l", settings}, true);
    std::this_thread::sleep_for(500ms);
    runText("kill -INT $(pgrep -f 'udp port " + std::to_string(duel.port) + "') 2>/dev/null");
    tshark.finish(10000ms);
    std::string decode = "tshark -r " + capture + " -d udp.port==" + std::to_string(duel.port) + ",dis";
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
