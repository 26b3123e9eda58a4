// The memory of freed messages is kept per thread for the next message of
// its size; a thread that ends gives it back, and messages freed on another
// thread, or after the thread's end, are still freed soundly.
#include <tsDIS/entityStatePdu.h>

#include <gtest/gtest.h>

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

}  // namespace
