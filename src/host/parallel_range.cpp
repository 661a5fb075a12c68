/*
 * Shares out a range through one atomic counter: the caller and its helpers each claim the next
 * piece until the counter passes count, so faster threads simply take more.
 */
#include "host/parallel_range.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace host {

namespace {

unsigned threadsFor(const ParallelPlan& plan, std::size_t count)
{
    if (count < plan.parallelFrom)
        return 1;
    if (plan.threads != 0)
        return plan.threads;
    return fileSystemThreads();
}

} // namespace

unsigned fileSystemThreads()
{
    constexpr unsigned kMostThreads = 8;
    // hardware_concurrency may return 0 when the number is unknown; the clamp turns that into 1,
    // which also keeps threads - 1 from wrapping below.
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
}

void forRangeInParallel(std::size_t count, const ParallelPlan& plan,
                        const std::function<void(std::size_t from, std::size_t to)>& work,
                        const std::function<void()>& yield)
{
    const unsigned threads = threadsFor(plan, count);
    const std::size_t callerPiece = std::max<std::size_t>(plan.callerPiece, 1);
    std::atomic<std::size_t> next{0};
    auto take = [&next, count](std::size_t piece, std::size_t& from, std::size_t& to) {
        // With count 50 and pieces of 20 the claims are 0-20, 20-40 and 40-50; the next starts at
        // 60 and ends the loop. Relaxed order is enough, as the counter passes no other data.
        from = next.fetch_add(piece, std::memory_order_relaxed);
        to = std::min(count, from + piece);
        return from < count;
    };
    // Declared after next and take, which the helpers use by reference: the jthreads are joined on
    // leaving, before those two go.
    std::vector<std::jthread> helpers;
    helpers.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t)
        helpers.emplace_back([&] {
            std::size_t from = 0, to = 0;
            while (take(std::max<std::size_t>(plan.helperPiece, 1), from, to))
                work(from, to);
        });
    std::size_t from = 0, to = 0;
    while (take(callerPiece, from, to)) {
        work(from, to);
        if (yield)
            yield();
    }
}

} // namespace host
