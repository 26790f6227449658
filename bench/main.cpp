// Runs the benchmarks, then prints each against its counterpart from the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "desktop/android/asset_folder.h"
#include "runtime/env/os_layer.h"

namespace {

// Both names must be spelt as RatioReporter keys its times, with "/" and the argument where there
// is one. The goal is the highest ratio that is not marked as missed.
struct Comparison {
    const char *subject, *baseline;
    double goal;
};

// The first row, for example, asks that a sea frame without its GL work take at most a tenth of
// the whole frame.
constexpr Comparison kComparisons[] = {
    {"SeaFrameStubbed", "SeaFrameOnMesa", 0.10},
    {"MatrixMultiply", "GlmMatrixMultiply", 1.1},
    {"TransformPoints", "GlmTransformPoints", 1.1},
    {"ProjectPoints", "GlmProjectPoints", 1.1},
    {"UpdateTurningNodes", "GlmTurningBoxes", 2},
    {"BuildNodes/10000", "BuildNodes/100", 1.5},
    {"UpdateAndDrawNodes/10000", "UpdateAndDrawNodes/100", 1.5},
    {"UpdateAndDrawNodes/100", "IrrlichtNodes/100", 1.0},
    {"UpdateAndDrawNodes/10000", "IrrlichtNodes/10000", 1.0},
    {"ReadLzmaEntry", "BareLzma", 1.1},
    {"DecodePhoto", "BareJpeg", 1.1},
};

/// Keeps the median wall time of each benchmark, divided by its argument if it has one.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // The library reports a median only for repeated runs, so the table depends on the
            // repetitions that main asks for.
            if (run.aggregate_name != "median") continue;
            ConsoleReporter::ReportRuns({run});
            // The function name lacks the suffix that UseRealTime adds to the printed name, so the
            // keys stay plain. Dividing by the argument gives a time per node: 2,000,000 ns for
            // 10000 nodes and 20,000 ns for 100 are both 200, a ratio of 1.
            const std::string &name = run.run_name.function_name, &count = run.run_name.args;
            m_times[count.empty() ? name : name + "/" + count] =
                run.GetAdjustedRealTime() / (count.empty() ? 1 : std::stod(count));
        }
    }

    void Finalize() override {
        std::printf("\n%-26s %-24s %7s %7s\n", "What", "Against", "Ratio", "Goal");
        for (const auto& [subject, baseline, goal] : kComparisons) {
            if (!m_times.count(subject) || !m_times.count(baseline)) continue;
            const double ratio = m_times[subject] / m_times[baseline];
            std::printf("%-26s %-24s %7.3f %7.2f%s\n", subject, baseline, ratio, goal, ratio > goal ? "  missed" : "");
        }
    }

private:
    std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform that the environment already names.
    setenv("EGL_PLATFORM", "surfaceless", 0);
    AAssetManager assets{TARN_ASSETS_DIR};
    g_AssetMng = &assets;

    // Many short runs in random order, so that whatever else the machine does falls on both sides alike.
    std::vector<std::string> options = {argv[0], "--benchmark_repetitions=15", "--benchmark_min_time=0.05",
                                        "--benchmark_enable_random_interleaving=true"};
    // The caller's own options come last, so that they override the defaults above.
    options.insert(options.end(), argv + 1, argv + argc);
    std::vector<char*> arguments;
    for (std::string& option : options) arguments.push_back(option.data());
    int count = static_cast<int>(arguments.size());
    // Takes out the options it knows and lowers the count, so what remains is unrecognized.
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
