// The benchmarks' main: the library's own, except that the process exits 1 when any
// benchmark reported an error. The library leaves that exit at 0, so a benchmark whose
// work failed would pass a script that runs them all.
#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Passes everything on to the display the flags choose, noting on the way whether any
// run ended in an error.
class ErrorNotingReporter : public benchmark::BenchmarkReporter {
  public:
    explicit ErrorNotingReporter(benchmark::BenchmarkReporter* display) : display(display) {}

    bool ReportContext(const Context& context) override { return display->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            failed = failed || run.error_occurred;
        }
        display->ReportRuns(runs);
    }
    void Finalize() override { display->Finalize(); }

    bool anyFailed() const { return failed; }

  private:
    benchmark::BenchmarkReporter* display;
    bool failed = false;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // The default display is the library's to keep: it is never deleted.
    ErrorNotingReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.anyFailed() ? 1 : 0;
}
