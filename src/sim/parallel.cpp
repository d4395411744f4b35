// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace vellora::sim {

// Hands out job numbers through one atomic counter, so each thread takes the next number when it
// is free and a slow job holds up no fixed share. WorkerCount turns a hardware count of 0, meaning
// unknown, into 1.
int WorkerCount() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void RunJobs(int count, const std::function<void(int)>& job, int threads) {
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(std::max(count, 0)));
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i = next++; i < count; i = next++) {
            try {
                job(i);
            } catch (...) {
                errors[static_cast<std::size_t>(i)] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: 8 threads and 3 jobs start 2 more.
    for (int t = 1; t < std::min(threads, count); ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
}

}  // namespace vellora::sim
