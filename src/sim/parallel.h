// SPDX-License-Identifier: GPL-3.0-or-later

// Independent jobs on every core: each job owns whatever it builds (a visit and its machine), and the caller
// merges the results by job number, so what comes out never depends on the number of threads.
#pragma once

#include <functional>

namespace vellora::sim {

// Threads used by RunJobs: the hardware's, at least one.
int WorkerCount();

// Runs job(0) .. job(count - 1), each exactly once, on up to `threads` threads, and returns when all are
// done. If jobs throw, the first exception (by job number) is rethrown after the others have finished.
void RunJobs(int count, const std::function<void(int)>& job, int threads = WorkerCount());

}  // namespace vellora::sim
