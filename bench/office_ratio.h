// A program run as a whole process beside LibreOffice's conversion of the same text to PDF
// (soffice --headless --convert-to pdf, on a profile folder of its own), the two taken in
// turn so that both meet the same load: the median of each over the samples and their ratio.
// The text is the one our PDF holds, as pdftotext -layout reads it back.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace torvaline::bench {

// Runs `args` (args[0] found on PATH) with its output thrown away; true when it ran and
// ended with status 0.
inline bool RunQuietly(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int status = 0;
    const bool spawned = posix_spawnp(&child, argv[0], &quiet, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    return spawned && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// True when `program` is an executable file in a folder of PATH.
inline bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

inline double MedianOf(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

// The wall-clock time of one call, in milliseconds; negative when it failed.
inline double TimedMs(const std::function<bool()>& run) {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = run();
    const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
    return ok ? taken.count() : -1;
}

// `ours` runs the program once and leaves its PDF in `pdf`, where a run of it before this
// call left it; it is timed `samples` times in turn with LibreOffice converting that PDF's
// text, in `work` (a folder of the caller's).
// Counters: program_ms and libreoffice_ms (the medians) and ratio, LibreOffice's median over
// ours. Skipped, saying why, where soffice or pdftotext is not installed.
inline void CompareWithLibreOffice(benchmark::State& state, const std::function<bool()>& ours,
                                   const std::filesystem::path& pdf, const std::filesystem::path& work,
                                   int samples = 21) {
    for (const char* needed : {"soffice", "pdftotext"}) {
        if (!OnPath(needed)) {
            state.SkipWithError(
                (std::string(needed) + " is not installed: the ratio to LibreOffice is not measured").c_str());
            return;
        }
    }
    const std::filesystem::path text = work / "office-text.txt";
    const std::filesystem::path converted = work / "office-out";
    const std::string profile = "-env:UserInstallation=file://" + (work / "office-profile").string();
    const auto convert = [&] {
        return RunQuietly({"soffice", profile, "--headless", "--convert-to", "pdf", "--outdir", converted.string(),
                           text.string()}) &&
               std::filesystem::exists(converted / "office-text.pdf");
    };
    // The first conversion makes LibreOffice's profile: it is not timed.
    if (!RunQuietly({"pdftotext", "-layout", pdf.string(), text.string()}) || !convert()) {
        state.SkipWithError("the program or LibreOffice's conversion failed");
        return;
    }
    std::vector<double> programMs, officeMs;
    for (auto _ : state) {
        for (int sample = 0; sample < samples; ++sample) {
            programMs.push_back(TimedMs(ours));
            std::filesystem::remove(converted / "office-text.pdf");
            officeMs.push_back(TimedMs(convert));
            if (programMs.back() < 0 || officeMs.back() < 0) {
                state.SkipWithError("the program or LibreOffice's conversion failed");
                return;
            }
        }
    }
    const double program = MedianOf(programMs);
    const double office = MedianOf(officeMs);
    state.counters["program_ms"] = program;
    state.counters["libreoffice_ms"] = office;
    state.counters["ratio"] = office / program;
}

}  // namespace torvaline::bench
