// A small timing harness for where Google Benchmark is not at hand (the
// 32-bit Windows build): the jobs take turns, round after round, so that a
// slow spell of the machine falls on all of them alike.
#pragma once

#include <functional>
#include <vector>

// Each job's seconds per call in each round: [round][job].
typedef std::vector<std::vector<double>> RoundTimes;

RoundTimes TimeRounds(const std::vector<std::function<void()>>& jobs, int rounds,
                      double secondsPerTurn = 0.02);

// The median over the rounds of each job's seconds per call.
std::vector<double> MedianSeconds(const std::vector<std::function<void()>>& jobs, int rounds,
                                  double secondsPerTurn = 0.02);

// The median over the rounds of a value taken from each round's times, such
// as the ratio of two jobs measured in the same round.
double MedianOf(const RoundTimes& times,
                const std::function<double(const std::vector<double>&)>& value);
