#include "bench/interleaved_timing.h"

#include <algorithm>
#include <chrono>

namespace {

double SecondsFor(const std::function<void()>& job, int calls) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) job();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

std::vector<double> MedianSeconds(const std::vector<std::function<void()>>& jobs, int rounds,
                                  double secondsPerTurn) {
    std::vector<int> calls;
    for (const auto& job : jobs) {
        job();  // warm: first-touch costs belong to no round
        const double once = SecondsFor(job, 1);
        calls.push_back(std::max(1, static_cast<int>(secondsPerTurn / std::max(once, 1e-9))));
    }
    std::vector<std::vector<double>> perCall(jobs.size());
    for (int r = 0; r < rounds; ++r) {
        for (size_t j = 0; j < jobs.size(); ++j)
            perCall[j].push_back(SecondsFor(jobs[j], calls[j]) / calls[j]);
    }
    std::vector<double> medians;
    for (auto& times : perCall) {
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        medians.push_back(times[times.size() / 2]);
    }
    return medians;
}
