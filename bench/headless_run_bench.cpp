// The headless sample run as a whole process, as a user of `torvaline --headless` waits for
// it: the program started on a copy of the sample edition, the interview, the will drafted,
// laid out and written as PDF, the process ended. The save in it writes to disk: the figure
// includes the fsync of "Sample Will.wq1"; the counter "program_cpu_ms" is the started
// program's own processor time, apart from that wait.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "bench_home.h"
#include "office_ratio.h"

extern char** environ;

namespace {

void BM_HeadlessSampleRunAsAWholeProcess(benchmark::State& state) {
    torvaline::bench::BenchHome home;
    const std::filesystem::path edition = home.home() / "zz";
    std::filesystem::copy(TORVALINE_KB_ZZ, edition, std::filesystem::copy_options::recursive);
    std::string program = TORVALINE_PROGRAM;
    std::string option = "--headless";
    std::string homeOption = "--home";
    std::string folder = edition.string();
    char* argv[] = {program.data(), option.data(), homeOption.data(), folder.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    const auto childCpuMs = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    };
    const double cpuBefore = childCpuMs();
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, argv[0], &quiet, nullptr, argv, environ) != 0 || waitpid(child, &status, 0) != child ||
            !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the headless run failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    if (state.iterations() > 0)
        state.counters["program_cpu_ms"] = (childCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessSampleRunAsAWholeProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(20)
    ->ReportAggregatesOnly(true);

// The same run beside LibreOffice converting the text of the will it wrote.
void BM_HeadlessSampleRunAgainstLibreOffice(benchmark::State& state) {
    torvaline::bench::BenchHome home;
    const std::filesystem::path edition = home.home() / "zz";
    std::filesystem::copy(TORVALINE_KB_ZZ, edition, std::filesystem::copy_options::recursive);
    const auto run = [&] {
        return torvaline::bench::RunQuietly({TORVALINE_PROGRAM, "--headless", "--home", edition.string()});
    };
    std::filesystem::path will;
    if (run()) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(edition))
            if (entry.path().filename() == "Sample Will.pdf") will = entry.path();
    }
    if (will.empty()) {
        state.SkipWithError("the headless run wrote no will");
        return;
    }
    torvaline::bench::CompareWithLibreOffice(state, run, will, home.home());
}
BENCHMARK(BM_HeadlessSampleRunAgainstLibreOffice)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
