/*
 * Times jobs in turns and reduces the rounds to medians. TimeRounds fixes a call count for each
 * job and then fills the [round][job] table, from which MedianOf takes one value per round.
 */
#include "bench/interleaved_timing.h"

#include <algorithm>
#include <chrono>

namespace {

double SecondsFor(const std::function<void()>& job, int calls) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) job();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy because nth_element reorders it. The list must not be empty; an even count gives
// the upper of the two middle values.
double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

}  // namespace

RoundTimes TimeRounds(const std::vector<std::function<void()>>& jobs, int rounds,
                      double secondsPerTurn) {
    std::vector<int> calls;
    for (const auto& job : jobs) {
        job();  // warm: first-touch costs belong to no round
        const double once = SecondsFor(job, 1);
        // A 3 ms job with a 0.02 s turn gets 6 calls, and a job longer than its turn gets one. The
        // 1e-9 bound avoids dividing by zero when the clock shows no time passed.
        calls.push_back(std::max(1, static_cast<int>(secondsPerTurn / std::max(once, 1e-9))));
    }
    RoundTimes times(rounds, std::vector<double>(jobs.size()));
    for (int r = 0; r < rounds; ++r) {
        for (size_t j = 0; j < jobs.size(); ++j)
            times[r][j] = SecondsFor(jobs[j], calls[j]) / calls[j];
    }
    return times;
}

std::vector<double> MedianSeconds(const std::vector<std::function<void()>>& jobs, int rounds,
                                  double secondsPerTurn) {
    const RoundTimes times = TimeRounds(jobs, rounds, secondsPerTurn);
    std::vector<double> medians;
    for (size_t j = 0; j < jobs.size(); ++j) {
        medians.push_back(
            MedianOf(times, [j](const std::vector<double>& round) { return round[j]; }));
    }
    return medians;
}

double MedianOf(const RoundTimes& times,
                const std::function<double(const std::vector<double>&)>& value) {
    std::vector<double> values;
    for (const std::vector<double>& round : times) values.push_back(value(round));
    return Median(values);
}
