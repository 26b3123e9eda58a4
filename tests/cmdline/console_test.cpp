// SPDX-License-Identifier: MIT
// The console services with standard input replaced by a pipe that the test
// writes, ends or closes.

#include <ts/console.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <limits>

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// Replaces descriptor 0 with the read end of a pipe whose write end the test keeps, so a test can
// type into, end or close standard input.
class Console : public testing::Test {
protected:
    void SetUp() override {
        // The duplicate keeps the real standard input for TearDown to put back.
        mySavedInput = dup(0);
        ASSERT_GE(mySavedInput, 0);
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        ASSERT_EQ(dup2(ends[0], 0), 0);
        // Descriptor 0 now holds the read end, so the extra copy is closed; otherwise end of input
        // would not show once the writer closes.
        close(ends[0]);
        myWriter = ends[1];
        // The flags found before polling, so tests can check that polling leaves them, and
        // O_NONBLOCK in particular, unchanged.
        myFlags = fcntl(0, F_GETFL);
    }

    void TearDown() override {
        // Closing the writer first lets the draining loop end at end of input instead of blocking.
        endInput();
        OxString rest;
        while (OxPollBlockingInputLine(rest)) {
        }  // leaves the shared buffer empty for the next test
        dup2(mySavedInput, 0);
        close(mySavedInput);
    }

    // A short or failed write fails the test, so the expected lines always reflect what was
    // written.
    void type(const std::string& text) { ASSERT_EQ(write(myWriter, text.data(), text.size()), ssize_t(text.size())); }

    void endInput() {
        // -1 marks the writer as closed, so a second call closes nothing.
        if (myWriter >= 0) close(myWriter);
        myWriter = -1;
    }

    // The next line, or "(none)".
    static std::string nextLine() {
        OxString line("(untouched)");
        // "(none)" means false with the argument untouched; "(changed)" flags a false return that
        // still wrote to it.
        if (!OxPollBlockingInputLine(line)) return line == OxString("(untouched)") ? "(none)" : "(changed)";
        return line.stdString();
    }

    int myFlags = -1;

private:
    int mySavedInput = -1;
    int myWriter = -1;
};

TEST_F(Console, CharReportsAWaitingKeyWithoutTakingIt) {
    // Polling only peeks: it reports "k" twice, and the line later read still starts with "k".
    EXPECT_FALSE(OxPollBlockingInputChar());
    type("k");
    EXPECT_TRUE(OxPollBlockingInputChar());
    EXPECT_TRUE(OxPollBlockingInputChar());
    type("\n");
    EXPECT_EQ(nextLine(), "k\n");
    EXPECT_FALSE(OxPollBlockingInputChar());
    EXPECT_EQ(fcntl(0, F_GETFL), myFlags);
    // Polling must leave descriptor 0 blocking, as it found it.
    EXPECT_FALSE(myFlags & O_NONBLOCK);
}

TEST_F(Console, CharCountsBufferedLinesAsWaiting) {
    type("a\nb\n");
    EXPECT_EQ(nextLine(), "a\n");
    // The buffered "b\n" counts as waiting although the pipe itself is empty.
    EXPECT_TRUE(OxPollBlockingInputChar());
    EXPECT_EQ(nextLine(), "b\n");
    EXPECT_FALSE(OxPollBlockingInputChar());
}

TEST_F(Console, EndedOrClosedInputNeedsNoWait) {
    endInput();
    // Ended input and a closed descriptor both report true, so a wait for a key never blocks, yet
    // neither yields a line.
    EXPECT_TRUE(OxPollBlockingInputChar());
    close(0);
    EXPECT_TRUE(OxPollBlockingInputChar());
    EXPECT_EQ(nextLine(), "(none)");
}

TEST_F(Console, LineIsHandedOutOnlyWhenComplete) {
    type("ab");
    // The partial "ab" is held back and joined with the "c\n" typed later.
    EXPECT_EQ(nextLine(), "(none)");
    type("c\nsecond\nthi");
    EXPECT_EQ(nextLine(), "abc\n");
    EXPECT_EQ(nextLine(), "second\n");
    EXPECT_EQ(nextLine(), "(none)");
    type("rd\n\n");
    EXPECT_EQ(nextLine(), "third\n");
    EXPECT_EQ(nextLine(), "\n");
    EXPECT_EQ(nextLine(), "(none)");
    EXPECT_EQ(fcntl(0, F_GETFL), myFlags);
}

TEST_F(Console, EndOfInputGivesTheUnterminatedRestOnceThenNoLine) {
    type("last\nq");
    endInput();
    EXPECT_EQ(nextLine(), "last\n");
    // At end of input the unterminated rest "q" is handed out once, without a newline.
    EXPECT_EQ(nextLine(), "q");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(nextLine(), "(none)");
}

TEST_F(Console, OverlongLineComesInPieces) {
    type(std::string(5000, 'x') + "\n");
    // A line is cut into pieces of at most 4096 characters: 5000 x's give 4096, then 904 with the
    // newline.
    EXPECT_EQ(nextLine(), std::string(4096, 'x'));
    EXPECT_EQ(nextLine(), std::string(904, 'x') + "\n");
    EXPECT_EQ(nextLine(), "(none)");
}

double secondsSpentIn(double sleep) {
    auto start = std::chrono::steady_clock::now();
    OxSleep(sleep);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(Sleep, NothingToSleepReturnsAtOnce) {
    // Zero, negative, negative infinity, NaN and a tiny duration must all return in well under a
    // second.
    for (double seconds : {0.0, -1.0, -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(), 1e-12})
        EXPECT_LT(secondsSpentIn(seconds), 1.0) << seconds;
}

void ignoreSignal(int) {}

// A signal that arrives during the sleep does not cut it short.
TEST(Sleep, SleepsTheWholeTimeThroughASignal) {
    struct sigaction action = {};
    action.sa_handler = ignoreSignal;  // no SA_RESTART: the signal interrupts nanosleep
    struct sigaction saved;
    ASSERT_EQ(sigaction(SIGALRM, &action, &saved), 0);
    itimerval timer = {};
    // A one-shot 20 ms timer, since it_interval stays zero, so the signal lands inside the 0.15 s
    // sleep.
    timer.it_value.tv_usec = 20000;
    ASSERT_EQ(setitimer(ITIMER_REAL, &timer, nullptr), 0);
    // The full 0.15 s must pass, so the sleep has to resume after the interruption.
    EXPECT_GE(secondsSpentIn(0.15), 0.15);
    sigaction(SIGALRM, &saved, nullptr);
}

}  // namespace
