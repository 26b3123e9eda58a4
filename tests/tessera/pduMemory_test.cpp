// SPDX-License-Identifier: MIT
// The memory of freed messages is kept per thread for the next message of
// its size; a thread that ends gives it back, and messages freed on another
// thread, or after the thread's end, are still freed soundly. A thread keeps
// a bounded number of blocks of each size class, whatever the others hold,
// a class aligned beyond the usual gets the alignment it asks for, and
// under the address sanitizer a kept block is poisoned, so that a use of a
// deleted message is seen.
#include <tsDIS/entityStatePdu.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

#if defined(LOOKOUT_PLAIN_HEAP)
constexpr bool thePlainHeap = true;
#else
constexpr bool thePlainHeap = false;
#endif

// The most blocks of a message class's size that a thread keeps.
template <class Message>
constexpr std::size_t roomOf() {
    return OxRecycledMemory::mostKept(OxRecycledMemory::classOf(sizeof(Message)));
}

TEST(PduMemory, AFreedMessageMakesRoomForTheNextOfItsSize) {
    if (thePlainHeap) GTEST_SKIP() << "this build takes every message from the heap";
    auto* first = new OxEntityStatePdu;
    void* memory = first;
    delete first;
    std::unique_ptr<OxEntityStatePdu> second(new OxEntityStatePdu);
    EXPECT_EQ(static_cast<void*>(second.get()), memory);
}

TEST(PduMemory, MessagesOutliveTheThreadThatMadeThem) {
    std::vector<std::unique_ptr<OxEntityStatePdu>> kept;
    std::thread maker([&kept] {
        for (int i = 0; i < 8; ++i) delete new OxEntityStatePdu(i);
        for (int i = 0; i < 8; ++i) kept.emplace_back(new OxEntityStatePdu(i));
    });
    maker.join();
    // Freed here, into this thread's memory; the next ones take it again.
    kept.clear();
    for (int i = 0; i < 8; ++i) kept.emplace_back(new OxEntityStatePdu(i));
    EXPECT_EQ(kept.size(), 8u);
    std::thread freer([&kept] { kept.clear(); });
    freer.join();
    EXPECT_TRUE(kept.empty());
}

// Messages made on one thread and handed to another, which deletes them, as
// a receiving thread feeds a worker; at most Alive are in hand at any time.
class HandOver {
public:
    static constexpr std::size_t Alive = 64;

    void give(OxPdu* pdu) {
        std::unique_lock<std::mutex> lock(myMutex);
        myRoom.wait(lock, [this] { return myQueue.size() < Alive; });
        myQueue.push_back(pdu);
        myReady.notify_one();
    }
    // Null once the maker has finished and everything is taken.
    OxPdu* take() {
        std::unique_lock<std::mutex> lock(myMutex);
        myReady.wait(lock, [this] { return !myQueue.empty() || myFinished; });
        if (myQueue.empty()) return nullptr;
        OxPdu* pdu = myQueue.front();
        myQueue.pop_front();
        myRoom.notify_one();
        return pdu;
    }
    void finish() {
        std::lock_guard<std::mutex> lock(myMutex);
        myFinished = true;
        myReady.notify_all();
    }

private:
    std::mutex myMutex;
    std::condition_variable myRoom, myReady;
    std::deque<OxPdu*> myQueue;
    bool myFinished = false;
};

TEST(PduMemory, AThreadThatDeletesWhatAnotherMakesKeepsABoundedNumberOfBlocks) {
    if (thePlainHeap) GTEST_SKIP() << "this build keeps no blocks";
    constexpr int handed = 20 * int(roomOf<OxEntityStatePdu>());
    HandOver handOver;
    std::size_t keptByMaker = 0, mostKeptByWorker = 0, keptByWorker = 0;
    int deleted = 0;
    std::thread worker([&] {
        while (OxPdu* pdu = handOver.take()) {
            delete pdu;
            ++deleted;
            keptByWorker = OxPdu::blocksKeptByThisThread();
            if (keptByWorker > mostKeptByWorker) mostKeptByWorker = keptByWorker;
        }
    });
    std::thread maker([&] {
        for (int i = 0; i < handed; ++i) handOver.give(new OxEntityStatePdu(i % 3));
        keptByMaker = OxPdu::blocksKeptByThisThread();
        handOver.finish();
    });
    maker.join();
    worker.join();
    EXPECT_EQ(deleted, handed);
    EXPECT_EQ(keptByMaker, 0u);
    // The worker keeps blocks up to the bound and hands every later one back.
    EXPECT_EQ(mostKeptByWorker, roomOf<OxEntityStatePdu>());
    EXPECT_EQ(keptByWorker, roomOf<OxEntityStatePdu>());
}

TEST(PduMemory, BlocksTakenAgainLeaveRoomToKeepAsManyAgain) {
    if (thePlainHeap) GTEST_SKIP() << "this build keeps no blocks";
    std::thread thread([] {
        std::vector<std::unique_ptr<OxEntityStatePdu>> messages;
        for (int round = 0; round < 3; ++round) {
            for (std::size_t i = 0; i < 2 * roomOf<OxEntityStatePdu>(); ++i)
                messages.emplace_back(new OxEntityStatePdu);
            messages.clear();
            EXPECT_EQ(OxPdu::blocksKeptByThisThread(), roomOf<OxEntityStatePdu>()) << "round " << round;
        }
    });
    thread.join();
}

// A message of a size class of its own, well above an entity state's.
class WidePdu : public OxPdu {
public:
    unsigned char more[400] = {};
};
static_assert(OxRecycledMemory::classOf(sizeof(WidePdu)) != OxRecycledMemory::classOf(sizeof(OxEntityStatePdu)),
              "two size classes");

// An application that kept many entity states and freed them has filled
// their room; messages of another size still go back and forth through
// the thread's lists.
TEST(PduMemory, AClassThatFilledItsRoomLeavesTheOthersTheirs) {
    if (thePlainHeap) GTEST_SKIP() << "this build keeps no blocks";
    std::thread thread([] {
        std::vector<std::unique_ptr<OxPdu>> messages;
        for (std::size_t i = 0; i < 2 * roomOf<OxEntityStatePdu>(); ++i) messages.emplace_back(new OxEntityStatePdu);
        messages.clear();
        ASSERT_EQ(OxPdu::blocksKeptByThisThread(), roomOf<OxEntityStatePdu>());

        constexpr int wide = 8;
        std::set<const void*> freed;
        for (int i = 0; i < wide; ++i) messages.emplace_back(new WidePdu);
        for (const auto& message : messages) freed.insert(message.get());
        messages.clear();
        EXPECT_EQ(OxPdu::blocksKeptByThisThread(), roomOf<OxEntityStatePdu>() + wide);
        for (int i = 0; i < wide; ++i) {
            messages.emplace_back(new WidePdu);
            EXPECT_EQ(freed.count(messages.back().get()), 1u) << "message " << i << " came from the heap";
        }
    });
    thread.join();
}

// A record class with lanes for vector instructions, aligned as they need.
template <std::size_t Alignment>
struct alignas(Alignment) Lanes {
    float values[Alignment / sizeof(float)];
};
template <std::size_t Alignment>
class LanePdu : public OxPdu {
public:
    Lanes<Alignment> lanes;
};

template <class Pdu>
class OverAlignedPdu : public ::testing::Test {};
using Alignments = ::testing::Types<LanePdu<32>, LanePdu<64>, LanePdu<256>, LanePdu<4096>>;
TYPED_TEST_SUITE(OverAlignedPdu, Alignments);

// New ones and ones made after others were freed, one at a time and many
// at once, each written through its lanes.
TYPED_TEST(OverAlignedPdu, GetsTheAlignmentItAsksFor) {
    constexpr std::size_t alignment = alignof(TypeParam);
    for (int round = 0; round < 4; ++round) {
        std::vector<std::unique_ptr<TypeParam>> messages;
        for (int i = 0; i < 8; ++i) {
            messages.emplace_back(new TypeParam);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(messages.back().get()) % alignment, 0u);
            messages.back()->lanes = Lanes<alignment>{};
        }
        std::unique_ptr<OxPdu> single(new TypeParam);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(single.get()) % alignment, 0u);
    }
}

#if defined(__SANITIZE_ADDRESS__)
// How the sanitizer names a use of a deleted message's block while it is
// kept, and a read past a message into the rest of its block; on the plain
// heap it sees the heap's own.
const char* const theUseAfterDelete = thePlainHeap ? "heap-use-after-free" : "use-after-poison";
const char* const theReadPastTheMessage = thePlainHeap ? "heap-buffer-overflow" : "use-after-poison";

// A message whose size leaves part of its block unused.
class OddSizedPdu : public OxPdu {
public:
    unsigned char more[8] = {};
};
static_assert(sizeof(OddSizedPdu) % OxRecycledMemory::Step != 0, "a part of the block is past the message");

unsigned char readByte(const void* at, std::size_t offset) {
    return *(static_cast<const volatile unsigned char*>(at) + offset);
}

TEST(PduMemoryDeathTest, UnderTheAddressSanitizerAUseOfADeletedMessageIsSeen) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            // Once for the thread's first keep, once for a block from its lists.
            for (int i = 0; i < 2; ++i) {
                auto* pdu = new OxEntityStatePdu;
                const void* memory = pdu;
                delete pdu;
                if (i == 1) std::printf("%d\n", readByte(memory, 0));
            }
        },
        theUseAfterDelete);
}

TEST(PduMemoryDeathTest, UnderTheAddressSanitizerAReadPastAMessageIsSeen) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    delete new OddSizedPdu;  // so that the next comes from this thread's lists
    EXPECT_DEATH(
        {
            std::unique_ptr<OddSizedPdu> pdu(new OddSizedPdu);
            std::printf("%d\n", readByte(pdu.get(), sizeof(OddSizedPdu)));
        },
        theReadPastTheMessage);
    EXPECT_DEATH(
        {
            // A block fresh from the heap, on a thread that keeps nothing yet.
            std::thread([] {
                std::unique_ptr<OddSizedPdu> pdu(new OddSizedPdu);
                std::printf("%d\n", readByte(pdu.get(), sizeof(OddSizedPdu)));
            }).join();
        },
        theReadPastTheMessage);
}
#endif

}  // namespace
