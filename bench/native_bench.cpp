// The scans natively, measured with Google Benchmark against the reference,
// memchr, an SSE2 byte search and OpenCV's inRange with countNonZero on one
// thread; prints the ratios.
#include <benchmark/benchmark.h>

#include <map>
#include <opencv2/core.hpp>

#include "bench/scan_inputs.h"

namespace {

// Keeps each benchmark's median time per iteration and prints nothing.
class Collector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> seconds;
};

// Repetitions in random interleaving, so that a slow spell of a shared
// machine falls on every benchmark alike and the medians compare.
void Register(const std::string& name, const std::function<void()>& job) {
    benchmark::RegisterBenchmark(name.c_str(), [job](benchmark::State& state) {
        for (auto _ : state) job();
    })->MinTime(0.02)->Repetitions(11);
}

std::vector<Measure> OpenCvMeasure(const ScanInput& in) {
    // The rows in memory order: the order does not change the count.
    const PixelSpan span = in.image.Span();
    const bool four = span.pixelBytes == 4;
    const cv::Mat pixels(span.height, span.width, four ? CV_8UC4 : CV_8UC3,
                         const_cast<uint8_t*>(in.image.memory()),
                         static_cast<size_t>(in.image.memoryStride()));
    // The fourth byte of a four-byte pixel passes whatever it holds.
    const cv::Scalar low(in.Low(0), in.Low(1), in.Low(2), 0);
    const cv::Scalar high(in.High(0), in.High(1), in.High(2), 255);
    return {{"inRange+countNonZero / scan", false, [pixels, low, high] {
                 thread_local cv::Mat mask;
                 cv::inRange(pixels, low, high, mask);
                 benchmark::DoNotOptimize(cv::countNonZero(mask));
             }}};
}

}  // namespace

int main(int argc, char** argv) {
    cv::setNumThreads(0);
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    const std::vector<ScanInput> inputs = MakeScanInputs();
    const std::vector<ScanCase> cases = MakeScanCases(inputs, OpenCvMeasure);
    for (size_t i = 0; i < cases.size(); ++i) {
        Register(std::to_string(i), cases[i].scan);
        for (size_t j = 0; j < cases[i].against.size(); ++j)
            Register(std::to_string(i) + "/" + std::to_string(j), cases[i].against[j].job);
    }
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    std::vector<RatioRow> rows;
    for (size_t i = 0; i < cases.size(); ++i) {
        std::vector<double> against;
        for (size_t j = 0; j < cases[i].against.size(); ++j)
            against.push_back(collector.seconds[std::to_string(i) + "/" + std::to_string(j)]);
        rows.push_back(RatioRowOf(cases[i], collector.seconds[std::to_string(i)], against));
    }
    PrintRatioTable("Scans, native x86_64", HeadingsOf(cases.front()), rows);
    return 0;
}
