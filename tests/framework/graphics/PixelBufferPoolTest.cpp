/*
 * Checks that freed pixel buffers are kept and handed out again within set limits, and that
 * pictures built on them never show old contents. A buffer is recognised by its address, noted
 * while it is held and compared after it has been given back and taken again. The pool's own tests
 * use a local pool with two limits, the smallest buffer worth keeping and the most bytes kept in
 * total. The picture tests go through PixelBufferPool::shared(), whose contents carry over between
 * tests, so those that depend on them clear it first.
 */
#include "framework/graphics/PixelBufferPool.h"

#include "framework/graphics/Picture.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using fw::Color;
using fw::Picture;
using fw::PixelBufferPool;

namespace {

constexpr std::size_t kKB = 1024;

TEST(PixelBufferPool, KeepsLargeBuffersAndHandsThemOutForASimilarSize)
{
    PixelBufferPool pool(100 * kKB, 1000 * kKB);
    PixelBufferPool::Buffer small = pool.take(10 * kKB);
    ASSERT_TRUE(small);
    pool.give(std::move(small));
    EXPECT_EQ(pool.keptCount(), 0u) << "small buffers go back to the system";

    PixelBufferPool::Buffer big = pool.take(400 * kKB);
    ASSERT_TRUE(big);
    const std::uint8_t* address = big.data.get();
    pool.give(std::move(big));
    EXPECT_EQ(pool.keptCount(), 1u);
    EXPECT_EQ(pool.keptBytes(), 400 * kKB);

    // Far smaller and larger requests get buffers of their own.
    PixelBufferPool::Buffer smaller = pool.take(200 * kKB);
    PixelBufferPool::Buffer larger = pool.take(401 * kKB);
    // The pool still owns the 400 KB buffer at this point, so the allocator cannot return the same
    // address by chance.
    EXPECT_NE(smaller.data.get(), address);
    EXPECT_NE(larger.data.get(), address);
    EXPECT_EQ(pool.keptCount(), 1u);

    // 380 KB fits the kept buffer with little to spare. Its capacity stays at the real 400 KB, not
    // the size asked for.
    PixelBufferPool::Buffer again = pool.take(380 * kKB);
    EXPECT_EQ(again.data.get(), address);
    EXPECT_EQ(again.capacity, 400 * kKB);
    EXPECT_EQ(pool.keptCount(), 0u);
}

TEST(PixelBufferPool, PrefersTheSmallestFittingBuffer)
{
    PixelBufferPool pool(100 * kKB, 1000 * kKB);
    PixelBufferPool::Buffer a = pool.take(240 * kKB);
    PixelBufferPool::Buffer b = pool.take(205 * kKB);
    const std::uint8_t* tight = b.data.get();
    // The larger buffer goes back first, so a pool that took the first one that fits would hand
    // out 240 KB instead of 205 KB.
    pool.give(std::move(a));
    pool.give(std::move(b));
    EXPECT_EQ(pool.take(200 * kKB).data.get(), tight);
}

TEST(PixelBufferPool, KeepsAtMostItsLimitDroppingTheOldestFirst)
{
    PixelBufferPool pool(100 * kKB, 1000 * kKB);
    std::vector<PixelBufferPool::Buffer> buffers;
    // All three are taken before any is given back; otherwise the pool would keep handing out the
    // same buffer.
    for (int i = 0; i < 3; ++i)
        buffers.push_back(pool.take(400 * kKB));
    const std::uint8_t* newest = buffers[2].data.get();
    const std::uint8_t* oldest = buffers[0].data.get();
    for (auto& b : buffers)
        pool.give(std::move(b));
    // Three buffers make 1200 KB, over the limit of 1000, so one goes and 800 KB stay.
    EXPECT_EQ(pool.keptCount(), 2u);
    EXPECT_LE(pool.keptBytes(), 1000 * kKB);

    PixelBufferPool::Buffer x = pool.take(400 * kKB);
    PixelBufferPool::Buffer y = pool.take(400 * kKB);
    EXPECT_NE(x.data.get(), oldest);
    EXPECT_NE(y.data.get(), oldest);
    EXPECT_TRUE(x.data.get() == newest || y.data.get() == newest);

    pool.give(std::move(x));
    // The oversized buffer must be released without pushing out the one just returned.
    pool.give(pool.take(2000 * kKB)); // larger than everything it may keep
    EXPECT_EQ(pool.keptCount(), 1u);
    pool.clear();
    EXPECT_EQ(pool.keptCount(), 0u);
    EXPECT_EQ(pool.keptBytes(), 0u);
}

// Large enough for the shared pool to keep (a few megabytes), small enough to be quick.
constexpr int kSide = 1100;

TEST(PicturePool, AFreedPageBufferComesBackWhite)
{
    PixelBufferPool::shared().clear();
    auto page = Picture::create(kSide, kSide);
    ASSERT_TRUE(page);
    const std::uint8_t* address = page->bits();
    // Blackens the whole buffer so that leftovers would be visible in the next picture.
    page->graphics().FillRect(0, 0, kSide, kSide); // black
    page.reset();

    auto next = Picture::create(kSide, kSide);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->bits(), address) << "the buffer was reused";
    for (int y : {0, kSide / 2, kSide - 1})
        for (int x : {0, kSide / 3, kSide - 1})
            EXPECT_EQ(next->pixel(x, y), Color::rgb(255, 255, 255));
    // pixel() does not report alpha, so the raw first byte is read.
    EXPECT_EQ(next->bits()[0], 0xFF) << "opaque alpha";
    // Has to be freed before the next create, or the pool would have no buffer to give.
    next.reset();

    // A picture that will be overwritten anyway takes the buffer as it is.
    auto overwritten = Picture::create(kSide, kSide, 32, Picture::Content::Uninitialised);
    EXPECT_EQ(overwritten->bits(), address);
}

TEST(PicturePool, PicturesMadeAndFreedOnManyThreadsStartWhite)
{
    PixelBufferPool::shared().clear();
    std::atomic<int> notWhite{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < 6; ++i) {
                // Odd threads use 24 bits and the heights run from 1100 down to 1097, so a reused
                // buffer can be larger than the picture needs.
                auto p = Picture::create(kSide, kSide - t, t % 2 ? 24 : 32);
                // Workers only count; the main thread judges the totals once they are done.
                if (!p) {
                    ++failed;
                    continue;
                }
                // The first and last pixels show that the whitening reached both ends of the
                // buffer.
                if (p->pixel(kSide - 1, kSide - t - 1) != Color::rgb(255, 255, 255)
                    || p->pixel(0, 0) != Color::rgb(255, 255, 255))
                    ++notWhite;
                p->graphics().setForeColor(Color::rgb(0, 0, static_cast<std::uint8_t>(t)));
                p->graphics().FillRect(0, 0, kSide, kSide);
            }
        });
    }
    // The workers hold references to the counters above, so they must finish before these are read
    // or go out of scope.
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(notWhite.load(), 0);
    EXPECT_LE(PixelBufferPool::shared().keptBytes(), std::size_t{160} << 20);
}

// Project pictures live in globals until the program ends; freeing them at exit hands their
// buffers to the shared pool after other static objects are gone.
std::shared_ptr<Picture> gKeptUntilExit;

TEST(PicturePool, APictureHeldByAGlobalIsFreedSafelyAtExit)
{
    // Creation is all that can be checked here. The release runs after main returns, so a crash
    // there would show only in the program's exit status.
    gKeptUntilExit = Picture::create(kSide, kSide);
    ASSERT_TRUE(gKeptUntilExit);
}

} // namespace
