// The Torvaline program's start. With --headless it makes no window: it reports what the
// engine reads of the edition's folder (--home, else TORVALINE_HOME; its settings and the
// members of its knowledge-base data files), runs a sample will interview, drafts the sample
// client's will from the will's precedents and writes it as PDF, all in the engine alone.
// Otherwise it loads the desktop program (Qt, its windows, speech and printers) from its
// module beside this file and runs it: a headless run does not wait for the desktop's
// libraries to load.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/headless_run.h"
#include "engine/engine.h"
#include "engine/engine_options.h"

namespace {

constexpr const char* desktopModule = "libtorvaline_desktop.so";

int runHeadless(const std::filesystem::path& home, const std::string& edition) {
    torvaline::EngineOptions options;
    options.home = home;
    torvaline::Engine engine(options);
    const torvaline::HeadlessRunReport run = torvaline::RunHeadlessSample(engine, edition);
    std::fputs(run.text.c_str(), stdout);
    if (run.pages < 1) return 1;
    std::printf("\nThe will laid out and printed on the PDF writer: %d pages in %s\n", run.pages,
                run.pdf.string().c_str());
    return run.ok ? 0 : 1;
}

// The desktop program, from the module in this program's own folder.
int runDesktop(int argc, char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path module = (error ? std::filesystem::path(argv[0]) : self).parent_path() / desktopModule;
    void* loaded = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!loaded) {
        std::fprintf(stderr, "torvaline: the desktop program cannot be loaded: %s\n", dlerror());
        return 1;
    }
    using DesktopMain = int (*)(int, char**);
    const auto desktopMain = reinterpret_cast<DesktopMain>(dlsym(loaded, "TorvalineDesktopMain"));
    if (!desktopMain) {
        std::fprintf(stderr, "torvaline: %s has no desktop program\n", module.c_str());
        return 1;
    }
    return desktopMain(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    for (int i = 1; i < argc; ++i) headless = headless || std::string(argv[i]) == "--headless";
    if (!headless) return runDesktop(argc, argv);

    std::filesystem::path home;
    if (const char* set = std::getenv("TORVALINE_HOME"); set && *set) home = set;
    std::string edition;
    bool usage = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--home" && i + 1 < argc)
            home = argv[++i];
        else if (arg == "--edition" && i + 1 < argc)
            edition = argv[++i];
        else
            usage = usage && arg == "--headless";
    }
    if (!usage) {
        std::fprintf(stderr, "usage: torvaline --headless [--home FOLDER] [--edition CODE]\n");
        return 2;
    }
    return runHeadless(home, edition);
}
