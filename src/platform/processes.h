// Outside programs. A program is started from its path and an argument vector, never
// through a shell, so no text taken from data can change what runs. Only programs that this
// program started can be waited for or asked to end.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace torvaline {

class Clock;

struct StartRequest {
    std::string program;                 // a file system path, or a name looked up on PATH
    std::vector<std::string> arguments;  // not including the program itself
    std::string workingFolder;           // empty: the current folder
    std::string windowTitle;             // the title its window is known by, for endByTitle
};

enum class WaitOutcome {
    Ended,       // the program ended; exitCode holds its status
    TimedOut,    // still running when the time-out ended: a failure for the caller
    NotStarted,  // there is no such started program
};

struct WaitResult {
    WaitOutcome outcome = WaitOutcome::NotStarted;
    int exitCode = -1;  // the exit status, or 128 + signal number when a signal ended it
};

// What is known of a started program.
struct StartedProgram {
    int id = 0;           // this layer's number for it, never reused
    int pid = 0;          // the system's process id
    std::string program;  // as it was started
    std::string windowTitle;
};

class Processes {
public:
    // `clock` paces the polls of wait() and the grace of end().
    explicit Processes(Clock& clock);
    // Reaps the programs that have ended; those still running go on running and are reaped
    // in the background when they end, so none is left behind as a zombie.
    ~Processes();
    Processes(const Processes&) = delete;
    Processes& operator=(const Processes&) = delete;

    // `serveEvents` is called between the polls of wait(), so that a one-threaded program
    // keeps serving its window events while it waits.
    void setEventPump(std::function<void()> serveEvents);

    // Starts the program and gives its id; nothing when it could not be started (errorText,
    // when given, tells why). With `standardInput` the program reads that text on its
    // standard input (at most 60,000 bytes, written whole before it runs), the way secrets
    // reach it without showing in any process list; without, it shares this program's.
    [[nodiscard]] std::optional<int> start(const StartRequest& request, std::string* errorText = nullptr,
                                           const std::string* standardInput = nullptr);
    // Waits up to timeoutMillis (negative: without limit) for a started program to end,
    // looking every pollMillis. A program still running at the time-out is left running.
    WaitResult wait(int id, int timeoutMillis, int pollMillis = 50);
    // True while a started program has not ended.
    [[nodiscard]] bool isRunning(int id);
    // Asks one started program to end (SIGTERM, then SIGKILL after graceMillis) and reaps
    // it; true when it was running and has now ended.
    [[nodiscard]] bool end(int id, int graceMillis = 2000);
    // Ends (as end()) the running programs this program started whose window title, or
    // program file name, equals `title`. Returns how many were ended.
    int endByTitle(const std::string& title, int graceMillis = 2000);
    // What is known of a started program; nothing for an unknown id.
    [[nodiscard]] std::optional<StartedProgram> program(int id) const;

private:
    struct Child;
    Child* find(int id);
    const Child* find(int id) const;
    // Looks once whether the child has ended, recording its status when it has.
    [[nodiscard]] bool poll(Child& child);

    Clock& clock_;
    std::function<void()> serveEvents_;
    std::vector<Child> children_;
    int nextId_ = 1;
};

// Splits a Windows command line into program and arguments: blanks and tabs separate
// words, double quotes group them, a backslash before a quote escapes it, and other
// backslashes are kept as they stand.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

}  // namespace torvaline
