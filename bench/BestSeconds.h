// The time of the fastest of three runs, which the C++ benchmarks report.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

inline double bestSeconds(const std::function<void()> &run)
{
    double best = 1e9;
    for (int i = 0; i < 3; i++) {
        auto start = std::chrono::steady_clock::now();
        run();
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}
