// Starting an outside program from a command line and waiting for it to end before its
// result file is read.
#pragma once

#include <string>

#include "platform/processes.h"

namespace torvaline {

class Engine;

struct ShellAndWaitResult {
    WaitOutcome outcome = WaitOutcome::NotStarted;
    int exitCode = -1;  // when it ended
    int programId = 0;  // the started program in engine.processes(); 0 when none started

    // Only then has the program written its result file.
    [[nodiscard]] bool ended() const { return outcome == WaitOutcome::Ended; }
};

// Splits the command line by the Windows rules (double quotes group words) into the
// program and its arguments and starts it, without a shell, in the home folder; a program
// named by a stored path ("bin\importer") is mapped to the file system. Waits for it,
// serving window events, for at most 100 polls of 100 ms. A program still running then is
// left running and the outcome is TimedOut: the caller must not read its result file. The
// window style is the caller's wish for a window; programs here get none.
[[nodiscard]] ShellAndWaitResult ShellAndWait(Engine& engine, const std::string& commandLine, int windowStyle);
// The same wait for a program already named by its file system path and argument vector
// (each value one argument, whatever it holds); an empty working folder is the home folder.
// With `standardInput` the program reads that text on its standard input.
[[nodiscard]] ShellAndWaitResult ShellAndWait(Engine& engine, StartRequest request,
                                              const std::string* standardInput = nullptr);

}  // namespace torvaline
