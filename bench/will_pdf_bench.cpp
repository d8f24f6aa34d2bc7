// A will of 30 pages laid out and written as a PDF file: in a running process, each further
// document; and as a whole process (the program started, the engine made, the will laid
// out and written, the process ended), which is what a user waiting for the file sees.
//
//   will_pdf_bench --write-thirty-page-will FILE   writes the will into FILE and ends: the
//                                                   whole process timed, and the PDF the
//                                                   page comparisons read
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_home.h"
#include "document/imaging/document_pdf.h"
#include "document/layout/document_layout.h"
#include "office_ratio.h"

extern char** environ;

namespace {

constexpr const char* WriteOption = "--write-thirty-page-will";

// The will written into `file` by a fresh engine; the pages written, or -1. The engine's
// home is this run's own scratch folder, made and removed around it: in memory, where that
// costs next to nothing (removing a folder on disk waits for the file system's journal,
// some milliseconds), so that the figure is the program's. The will itself goes to `file`.
int writeThirtyPageWill(const std::filesystem::path& file) {
    torvaline::bench::BenchHome home(torvaline::bench::MemoryFolder());
    torvaline::Engine& engine = home.startEngine();
    torvaline::bench::FillThirtyPageWill(engine);
    return torvaline::WriteDocumentPdf(engine, file, "Thirty Page Will");
}

// Each iteration lays the will out and writes it, in a process where the engine runs.
void BM_LayOutAndWriteThirtyPageWillPdf(benchmark::State& state) {
    torvaline::bench::BenchHome home;
    torvaline::Engine& engine = home.startEngine();
    torvaline::bench::FillThirtyPageWill(engine);
    const std::filesystem::path file = home.home() / "will.pdf";
    int pages = 0;
    for (auto _ : state) {
        pages = torvaline::WriteDocumentPdf(engine, file, "Thirty Page Will");
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    if (pages != 30) state.SkipWithError("the will did not come to 30 pages");
}
BENCHMARK(BM_LayOutAndWriteThirtyPageWillPdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Each iteration starts this program to write the will and waits for it to end.
void BM_ThirtyPageWillPdfAsAWholeProcess(benchmark::State& state) {
    torvaline::bench::BenchHome home;
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string option = WriteOption;
    std::string file = (home.home() / "will.pdf").string();
    char* argv[] = {program.data(), option.data(), file.data(), nullptr};
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ) != 0 || waitpid(child, &status, 0) != child ||
            !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the process did not write the will");
            break;
        }
    }
}
BENCHMARK(BM_ThirtyPageWillPdfAsAWholeProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The whole process beside LibreOffice converting the text of the will it wrote.
void BM_ThirtyPageWillAgainstLibreOffice(benchmark::State& state) {
    torvaline::bench::BenchHome home;
    const std::filesystem::path will = home.home() / "will.pdf";
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    const auto run = [&] { return torvaline::bench::RunQuietly({program, WriteOption, will.string()}); };
    if (!run()) {
        state.SkipWithError("the process did not write the will");
        return;
    }
    torvaline::bench::CompareWithLibreOffice(state, run, will, home.home());
}
BENCHMARK(BM_ThirtyPageWillAgainstLibreOffice)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], WriteOption) == 0) {
        const int pages = writeThirtyPageWill(argv[2]);
        return pages > 0 ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
