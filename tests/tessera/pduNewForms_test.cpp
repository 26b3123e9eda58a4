// SPDX-License-Identifier: MIT
// The forms of new a message class takes besides the plain one: without
// throwing, in the caller's storage, aligned beyond the usual. Whatever the
// form, a constructor that throws gives the memory back. This program
// counts the blocks it has from the heap, so that one kept is seen.
#include <tsDIS/entityStatePdu.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <thread>
#include <vector>

namespace {
// Counts blocks taken through the replaced global operators and not yet freed. It is atomic
// because tests allocate on their own threads.
std::atomic<long> theHeldBlocks{0};

// Alignment is raised to at least a pointer's size and the size is rounded up to a multiple of it,
// as std::aligned_alloc expects. For example, size 70 at alignment 64 gives 128, and size 0 gets
// one alignment-sized block.
void* heapBlock(std::size_t size, std::size_t alignment) noexcept {
    if (alignment < sizeof(void*)) alignment = sizeof(void*);
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    void* memory = std::aligned_alloc(alignment, rounded ? rounded : alignment);
    if (memory) ++theHeldBlocks;
    return memory;
}
[[gnu::noinline]] void heapFree(void* memory) noexcept {
    // Deleting null leaves the count unchanged.
    if (!memory) return;
    --theHeldBlocks;
    std::free(memory);
}
}  // namespace

// Every form of global new goes through heapBlock, so each heap block in the program is counted.
// The throwing forms turn a null result into std::bad_alloc, while the nothrow forms return null.
void* operator new(std::size_t size) {
    if (void* memory = heapBlock(size, alignof(std::max_align_t))) return memory;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return heapBlock(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* memory = heapBlock(size, std::size_t(alignment))) return memory;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return heapBlock(size, std::size_t(alignment));
}
// Every delete form frees through heapFree whatever size or alignment it is given, since every
// block came from std::aligned_alloc and is released with std::free.
void operator delete(void* memory) noexcept { heapFree(memory); }
void operator delete(void* memory, std::size_t) noexcept { heapFree(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { heapFree(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { heapFree(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { heapFree(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { heapFree(memory); }

namespace {

#if defined(LOOKOUT_PLAIN_HEAP)
constexpr bool thePlainHeap = true;
#else
constexpr bool thePlainHeap = false;
#endif

// Thrown only by RefusingPdu's constructor, so catching it tells the expected failure apart from
// any other exception.
struct Refused {};

// A message whose constructor throws, aligned as given: 16 is the heap's
// usual alignment (a recycled block), more takes the heap's aligned form.
template <std::size_t Alignment>
class RefusingPdu : public OxPdu {
public:
    RefusingPdu() { throw Refused{}; }
    // The alignas on this member sets the class's alignment, which decides whether the plain or
    // the aligned form of new is used.
    alignas(Alignment) unsigned char lanes[Alignment];
};

struct FormCase {
    const char* name;
    // Makes and deletes one message; since the constructor throws, the delete is never reached.
    std::function<void()> make;  // throws Refused
};

template <class Message>
FormCase plainNew(const char* name) {
    return {name, [] { delete new Message; }};
}
template <class Message>
FormCase nothrowNew(const char* name) {
    return {name, [] { delete new (std::nothrow) Message; }};
}

// Each form runs on a fresh thread. One failed construction comes first so that any block the
// thread's lists take on first use is not counted. The next ten failed constructions must leave
// the heap count unchanged; a block lost on each attempt would show up as growth.
TEST(PduNewForms, AConstructorThatThrowsGivesTheMemoryBackInEveryForm) {
    const std::vector<FormCase> cases = {
        plainNew<RefusingPdu<16>>("usual alignment"),
        plainNew<RefusingPdu<64>>("aligned to 64"),
        plainNew<RefusingPdu<256>>("aligned to 256"),
        nothrowNew<RefusingPdu<16>>("usual alignment, nothrow"),
        nothrowNew<RefusingPdu<64>>("aligned to 64, nothrow"),
        nothrowNew<RefusingPdu<256>>("aligned to 256, nothrow"),
    };
    constexpr int repeated = 10;
    for (const FormCase& c : cases) {
        // On a thread of its own, whose first block goes to its lists.
        long held = 0;
        // held is written inside the thread and read only after join, which orders the two.
        std::thread([&] {
            EXPECT_THROW(c.make(), Refused);
            const long before = theHeldBlocks.load();
            for (int i = 0; i < repeated; ++i) {
                try {
                    c.make();
                } catch (const Refused&) {
                }
            }
            held = theHeldBlocks.load() - before;
        }).join();
        EXPECT_EQ(held, 0) << c.name;
    }
}

TEST(PduNewForms, NothrowNewRecyclesAsThePlainOneDoes) {
    std::thread([] {
        auto* first = new (std::nothrow) OxEntityStatePdu(1);
        ASSERT_NE(first, nullptr);
        // pduLength() agrees with length() for a message made by nothrow new.
        EXPECT_EQ(first->pduLength(), unsigned(first->length()));
        void* memory = first;
        delete first;
        std::unique_ptr<OxEntityStatePdu> second(new (std::nothrow) OxEntityStatePdu);
        ASSERT_NE(second, nullptr);
        // The second nothrow new reuses the freed block. The plain new after it gets other memory,
        // because the one kept block is already in use.
        if (!thePlainHeap) {
            EXPECT_EQ(static_cast<void*>(second.get()), memory);
        }
        std::unique_ptr<OxEntityStatePdu> plain(new OxEntityStatePdu);
        if (!thePlainHeap) {
            EXPECT_NE(static_cast<void*>(plain.get()), memory);
        }
    }).join();
}

// A class with lanes for vector instructions.
class LanePdu : public OxPdu {
public:
    alignas(64) float lanes[16] = {};
};

// Four nothrow allocations of a 64-aligned class must each return a multiple of 64. Writing
// lanes[15] touches the class's last element.
TEST(PduNewForms, NothrowNewOfAnOverAlignedClassIsAligned) {
    for (int i = 0; i < 4; ++i) {
        std::unique_ptr<LanePdu> pdu(new (std::nothrow) LanePdu);
        ASSERT_NE(pdu, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pdu.get()) % alignof(LanePdu), 0u);
        pdu->lanes[15] = 1.0f;
    }
}

TEST(PduNewForms, PlacementNewBuildsInTheCallersStorageAndLeavesTheListsAlone) {
    std::thread([] {
        auto* kept = new OxEntityStatePdu;
        void* keptMemory = kept;
        delete kept;
        const std::size_t keptBlocks = OxPdu::blocksKeptByThisThread();
        // After one delete, the thread keeps one block, or none on the plain heap.
        EXPECT_EQ(keptBlocks, thePlainHeap ? 0u : 1u);

        alignas(OxEntityStatePdu) unsigned char storage[sizeof(OxEntityStatePdu)];
        auto* pdu = new (storage) OxEntityStatePdu(2);
        EXPECT_EQ(static_cast<void*>(pdu), static_cast<void*>(storage));
        EXPECT_EQ(pdu->pduLength(), unsigned(pdu->length()));
        // Neither placement new nor an explicit destructor call goes through the class's
        // allocation functions, so the kept count must not move.
        EXPECT_EQ(OxPdu::blocksKeptByThisThread(), keptBlocks);
        pdu->~OxEntityStatePdu();
        EXPECT_EQ(OxPdu::blocksKeptByThisThread(), keptBlocks);

        // A constructor that throws there frees nothing.
        alignas(RefusingPdu<64>) unsigned char lanes[sizeof(RefusingPdu<64>)];
        const long held = theHeldBlocks.load();
        // A throwing constructor in the caller's storage must neither free nor take a heap block.
        EXPECT_THROW(new (lanes) RefusingPdu<64>, Refused);
        EXPECT_EQ(theHeldBlocks.load(), held);
        EXPECT_EQ(OxPdu::blocksKeptByThisThread(), keptBlocks);

        // The next plain new still gets the block kept at the start, which shows the placement
        // forms left the lists alone.
        std::unique_ptr<OxEntityStatePdu> next(new OxEntityStatePdu);
        if (!thePlainHeap) {
            EXPECT_EQ(static_cast<void*>(next.get()), keptMemory);
        }
    }).join();
}

}  // namespace
