// The scans natively, measured with Google Benchmark against the reference,
// memchr, an SSE2 byte search and OpenCV's inRange with countNonZero on one
// thread; the image search against the SSE2 byte search and OpenCV's
// matchTemplate, and against the reference, its worst cases, the colour
// count and the checksum; prints the ratios.
#include <benchmark/benchmark.h>

#include <map>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "bench/area_inputs.h"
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
    benchmark::RegisterBenchmark(name.c_str(),
                                 [job](benchmark::State& state) {
                                     for (auto _ : state) job();
                                 })
        ->MinTime(0.02)
        ->Repetitions(11);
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

// The template's squared differences at every place and the least of them,
// as one finds a picture with OpenCV, over the same pixels' three channels
// in memory order (the order does not change the work; a fourth channel
// would add a third).
std::vector<Measure> MatchTemplateMeasure(const ImageSearchInput& in) {
    const PixelSpan span = in.picture->Span();
    const cv::Mat stored(span.height, span.width, span.pixelBytes == 4 ? CV_8UC4 : CV_8UC3,
                         const_cast<uint8_t*>(in.picture->memory()),
                         static_cast<size_t>(in.picture->memoryStride()));
    cv::Mat picture;
    if (span.pixelBytes == 4) {
        cv::cvtColor(stored, picture, cv::COLOR_BGRA2BGR);
    } else {
        picture = stored;
    }
    cv::Mat image(in.image.height, in.image.width, CV_8UC3, cv::Scalar::all(0));
    for (int32_t y = 0; y < in.image.height; ++y) {
        for (int32_t x = 0; x < in.image.width; ++x) {
            const int32_t color = in.image.pixels[static_cast<size_t>(y) * in.image.width + x];
            uint8_t* pixel = image.ptr(y) + 3 * x;
            pixel[0] = static_cast<uint8_t>(color >> 16);
            pixel[1] = static_cast<uint8_t>(color >> 8);
            pixel[2] = static_cast<uint8_t>(color);
        }
    }
    return {{"matchTemplate / search", false, [picture, image] {
                 thread_local cv::Mat differences;
                 cv::matchTemplate(picture, image, differences, cv::TM_SQDIFF);
                 double least = 0;
                 cv::minMaxLoc(differences, &least);
                 benchmark::DoNotOptimize(least);
             }}};
}

struct Table {
    std::string title;
    std::vector<ScanCase> cases;
};

}  // namespace

int main(int argc, char** argv) {
    cv::setNumThreads(0);
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    const std::vector<ScanInput> inputs = MakeScanInputs();
    const AreaPictures pictures = MakeAreaPictures();
    const std::vector<ImageSearchInput> searches = MakeImageSearchInputs(pictures);
    const std::vector<ImageSearchInput> referenced = MakeReferenceSearchInputs(pictures);
    const std::vector<Table> tables = {
        {"Scans, native x86_64", MakeScanCases(inputs, OpenCvMeasure)},
        {"Image search, native x86_64", MakeImageSearchCases(searches, MatchTemplateMeasure)},
        {"Image search against the reference, native x86_64", MakeReferenceSearchCases(referenced)},
        {"Image search, worst cases, native x86_64", MakeWorstImageSearchCases(pictures)},
        {"CountColor, native x86_64", MakeCountCases(pictures)},
        {"GetAreaChecksum's CRC, native x86_64", MakeChecksumCases(pictures)},
    };
    // Every case of every table in one run, interleaved alike.
    auto nameOf = [](size_t t, size_t i) { return std::to_string(t) + "/" + std::to_string(i); };
    for (size_t t = 0; t < tables.size(); ++t) {
        const std::vector<ScanCase>& cases = tables[t].cases;
        for (size_t i = 0; i < cases.size(); ++i) {
            Register(nameOf(t, i), cases[i].scan);
            for (size_t j = 0; j < cases[i].against.size(); ++j)
                Register(nameOf(t, i) + "/" + std::to_string(j), cases[i].against[j].job);
        }
    }
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    for (size_t t = 0; t < tables.size(); ++t) {
        const std::vector<ScanCase>& cases = tables[t].cases;
        std::vector<RatioRow> rows;
        for (size_t i = 0; i < cases.size(); ++i) {
            std::vector<double> against;
            for (size_t j = 0; j < cases[i].against.size(); ++j)
                against.push_back(collector.seconds[nameOf(t, i) + "/" + std::to_string(j)]);
            rows.push_back(RatioRowOf(cases[i], collector.seconds[nameOf(t, i)], against));
        }
        PrintRatioTable(tables[t].title, HeadingsOf(cases.front()), rows);
    }
    return 0;
}
