// Runs one of the browser scripts of tests/web on a file a test wrote, with the system's
// Node; the test reads the script's exit status and what it printed.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace torvaline::testing {

struct WebScriptRun {
    int status = -1;  // the exit status, -1 when the script could not be run or was killed
    std::string output;
};

inline WebScriptRun RunWebScript(const std::string& script, const std::string& file) {
    const std::string command =
        std::string(TORVALINE_NODE) + " " + TORVALINE_WEB_TESTS_DIR + "/" + script + " " + file + " 2>&1";
    WebScriptRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    for (char buffer[4096]; std::fgets(buffer, sizeof buffer, pipe) != nullptr;) run.output += buffer;
    const int status = pclose(pipe);
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

}  // namespace torvaline::testing
