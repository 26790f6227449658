/*
 * Checks who owns a counted object at each moment and that the process-wide totals agree. Those
 * totals are shared by everything in the process, so the tests compare differences from a starting
 * value.
 */
#include <gtest/gtest.h>

#include <thread>

#include "runtime/base/memory.h"
#include "runtime/base/ref_counter.h"

namespace {

struct Shared : CRefCounter {};

TEST(RefCounter, DeletesWithTheLastReference) {
    const unsigned exits = uiRefExitCnt, releases = uiRefReleaseCnt;
    // Detach hands the single reference to the raw pointer, so the test must release it itself.
    // AddRef makes it two, and just the second Release deletes the object and returns 1.
    Shared* object = MakeRef<Shared>().Detach();
    object->AddRef();

    ASSERT_EQ(object->Release(), 0);
    EXPECT_EQ(uiRefExitCnt, exits);
    EXPECT_EQ(object->Release(), 1);
    EXPECT_EQ(uiRefExitCnt, exits + 1);
    EXPECT_EQ(uiRefReleaseCnt, releases + 1);
}

TEST(Ref, CopiesShareAndMovesHandOver) {
    const Ref<Shared> first = MakeRef<Shared>();
    Ref<Shared> copy = first;
    EXPECT_EQ(first->GetRefCount(), 2);
    // A move to a Ref of the base type passes the reference on, so the count stays at 2.
    Ref<CRefCounter> moved = std::move(copy);
    EXPECT_EQ(first->GetRefCount(), 2);
    moved = nullptr;
    EXPECT_EQ(first->GetRefCount(), 1);
}

TEST(RefCounter, CountsEveryObjectOfTwoThreads) {
    constexpr unsigned kEach = 100'000;
    const unsigned inits = uiRefInitCnt, exits = uiRefExitCnt, releases = uiRefReleaseCnt;
    const auto churn = [] {
        for (unsigned i = 0; i < kEach; ++i) MakeRef<Shared>();
    };
    std::thread other(churn);
    churn();
    other.join();

    EXPECT_EQ(uiRefInitCnt - inits, 2 * kEach);
    EXPECT_EQ(uiRefExitCnt - exits, 2 * kEach);
    EXPECT_EQ(uiRefReleaseCnt - releases, 2 * kEach);
}

TEST(AllocateBuffer, IsNullOnlyWhenTheSizeCannotBeHad) {
    EXPECT_NE(AllocateBuffer<float>(0), nullptr);
    // (2^62 + 1) * 4 bytes wraps to 4 in 64 bits, a size that could easily be allocated.
    EXPECT_EQ(AllocateBuffer<float>((uint64_t{1} << 62) + 1), nullptr);
}

}  // namespace
