/*
 * Shares one atomic counter between the calling thread and its helpers, so each index is handed
 * out once and a slow item holds up just the thread that took it.
 */
#include "content/kit/parallel.h"

#include <atomic>
#include <thread>
#include <vector>

namespace kit {

void ParallelFor(int count, const std::function<void(int)>& work) {
    std::atomic<int> next{0};
    const auto drain = [&] {
        for (int i = next++; i < count; i = next++) work(i);
    };

    std::vector<std::thread> threads;
    // Counts from 1 because the caller drains too; if the core count is unknown and reported as 0,
    // the caller does all the work.
    for (unsigned i = 1; i < std::thread::hardware_concurrency(); ++i) threads.emplace_back(drain);
    drain();
    for (std::thread& thread : threads) thread.join();
}

}  // namespace kit
