// ShellAndWait: the command line split into a program and its arguments, started in the
// working folder and waited for up to ten seconds.
#include "foundation/system/external_programs.h"

#include "engine/engine.h"
#include "foundation/config/path_mapper.h"

#include <utility>

namespace torvaline {

namespace {

constexpr int pollCount = 100;
constexpr int pollMillis = 100;

std::string programPath(Engine& engine, const std::string& program) {
    if (program.find('\\') == std::string::npos) return program;
    return engine.paths().toHost(program).string();
}

}  // namespace

ShellAndWaitResult ShellAndWait(Engine& engine, const std::string& commandLine, int /*windowStyle*/) {
    const std::vector<std::string> words = SplitCommandLine(commandLine);
    if (words.empty()) return {};
    StartRequest request;
    request.program = programPath(engine, words.front());
    request.arguments.assign(words.begin() + 1, words.end());
    return ShellAndWait(engine, std::move(request));
}

ShellAndWaitResult ShellAndWait(Engine& engine, StartRequest request, const std::string* standardInput) {
    if (request.workingFolder.empty()) request.workingFolder = engine.paths().homeFolder().string();
    const std::optional<int> id = engine.processes().start(request, nullptr, standardInput);
    if (!id) return {};
    const WaitResult waited = engine.processes().wait(*id, pollCount * pollMillis, pollMillis);
    return {waited.outcome, waited.exitCode, *id};
}

}  // namespace torvaline
