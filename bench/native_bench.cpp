// The scans natively against the reference, OpenCV's inRange with
// countNonZero on one thread, and memchr over the same bytes; prints ratios.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <opencv2/core.hpp>

#include "bench/ratio_table.h"
#include "bench/scan_inputs.h"

namespace {

// Keeps each benchmark's time per iteration and prints nothing itself.
class Collector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) seconds[run.run_name.function_name] = run.GetAdjustedRealTime() * 1e-6;
    }
    std::map<std::string, double> seconds;
};

void Register(const std::string& name, std::function<void()> job) {
    benchmark::RegisterBenchmark(name.c_str(), [job](benchmark::State& state) {
        for (auto _ : state) job();
    })->Unit(benchmark::kMicrosecond)->MinTime(0.2);
}

}  // namespace

int main(int argc, char** argv) {
    cv::setNumThreads(0);
    benchmark::Initialize(&argc, argv);
    const std::vector<ScanInput> inputs = MakeScanInputs();
    std::vector<cv::Mat> masks(inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
        const ScanInput& in = inputs[i];
        const PixelSpan span = in.image.Span();
        const ChannelWindow window = MakeChannelWindow(in.color, in.tolerance);
        for (const ScanOrder& order : kScanOrders) {
            Register(std::string(order.name) + " " + in.name,
                     [&order, span, window] { benchmark::DoNotOptimize(order.scan(span, window)); });
            Register(std::string(order.name) + " reference " + in.name, [&order, span, window] {
                benchmark::DoNotOptimize(order.reference(span, window));
            });
        }
        cv::Mat* mask = &masks[i];
        Register("inRange " + in.name, [&in, span, mask] {
            const cv::Mat pixels(span.height, span.width, CV_8UC3, const_cast<uint8_t*>(span.bytes),
                                 static_cast<size_t>(span.stride));
            cv::inRange(pixels, cv::Scalar(in.Low(0), in.Low(1), in.Low(2)),
                        cv::Scalar(in.High(0), in.High(1), in.High(2)), *mask);
            benchmark::DoNotOptimize(cv::countNonZero(*mask));
        });
        const uint8_t absent = AbsentByte(in);
        Register("memchr " + in.name, [&in, span, absent] {
            benchmark::DoNotOptimize(std::memchr(span.bytes, absent, in.ByteCount()));
        });
    }
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    if (getenv("BENCH_RAW")) for (auto& [k, v] : collector.seconds) printf("%-50s %9.1f us\n", k.c_str(), v * 1e6);
    std::vector<RatioRow> rows;
    for (const ScanInput& in : inputs) {
        for (const ScanOrder& order : kScanOrders) {
            const double scan = collector.seconds[std::string(order.name) + " " + in.name];
            rows.push_back({std::string(order.name) + " " + in.name,
                            {collector.seconds[std::string(order.name) + " reference " + in.name] / scan,
                             collector.seconds["inRange " + in.name] / scan,
                             scan / collector.seconds["memchr " + in.name]}});
        }
    }
    PrintRatioTable("Scans, native x86_64 (SSE2 kernels)",
                    {"reference / scan", "inRange+countNonZero / scan", "scan / memchr"}, rows);
    return 0;
}
