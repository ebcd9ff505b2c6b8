// A small timing harness for where Google Benchmark is not at hand (the
// 32-bit Windows build): the jobs take turns, round after round, so that a
// slow spell of the machine falls on all of them alike.
#pragma once

#include <functional>
#include <vector>

// The median over the rounds of each job's seconds per call.
std::vector<double> MedianSeconds(const std::vector<std::function<void()>>& jobs, int rounds,
                                  double secondsPerTurn = 0.02);
