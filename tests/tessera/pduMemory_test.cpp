// The memory of freed messages is kept per thread for the next message of
// its size; a thread that ends gives it back, and messages freed on another
// thread, or after the thread's end, are still freed soundly. A class
// aligned beyond the usual gets the alignment it asks for.
#include <tsDIS/entityStatePdu.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace {

TEST(PduMemory, AFreedMessageMakesRoomForTheNextOfItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator sees every message";
#endif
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

}  // namespace
