// Outside programs started with posix_spawn from a path and arguments (never a shell), their
// standard input fed, polled and waited for, and ended only when this program started them.
#include "platform/processes.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/clock.h"
#include "platform/sealed_build.h"

extern char** environ;

namespace torvaline {

struct Processes::Child {
    StartedProgram info;
    bool ended = false;
    int exitCode = -1;
};

namespace {

// Signals a started program gets back in their default handling, whatever this program
// does with them: an ignored SIGPIPE or SIGTERM would otherwise carry over into the child.
constexpr int kDefaultSignals[] = {SIGPIPE, SIGTERM, SIGINT, SIGQUIT, SIGHUP, SIGCHLD, SIGALRM, SIGUSR1, SIGUSR2};

// The most the standard input text may hold: less than a pipe's buffer.
constexpr std::size_t kMaxStandardInput = 60000;

// How often end() looks whether a program has gone during its grace.
constexpr int kEndPollMillis = 10;

int exitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

std::string fileNameOf(const std::string& program) { return std::filesystem::path(program).filename().string(); }

bool holdsNul(const std::string& text) { return text.find('\0') != std::string::npos; }

// posix_spawn's attribute and file-action objects, released however start() leaves.
class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawnattr_init(&attributes_);
        posix_spawn_file_actions_init(&actions_);
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes_, &signals);
        for (int signal : kDefaultSignals) sigaddset(&signals, signal);
        posix_spawnattr_setsigdefault(&attributes_, &signals);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // The program's standard input becomes `fd` (which closes on exec itself).
    int readInputFrom(int fd) { return posix_spawn_file_actions_adddup2(&actions_, fd, 0); }
    int changeFolder(const std::string& folder) {
        return posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str());
    }
    // The error number of the start, 0 when the program runs.
    int spawn(pid_t& pid, const std::string& program, char* const argv[]) const {
        const bool onPath = program.find('/') == std::string::npos;
        return onPath ? posix_spawnp(&pid, program.c_str(), &actions_, &attributes_, argv, environ)
                      : posix_spawn(&pid, program.c_str(), &actions_, &attributes_, argv, environ);
    }

private:
    posix_spawnattr_t attributes_;
    posix_spawn_file_actions_t actions_;
};

void setError(std::string* errorText, const std::string& text) {
    if (errorText) *errorText = text;
}

std::string systemError(int number) { return std::generic_category().message(number); }

}  // namespace

Processes::Processes(Clock& clock) : clock_(clock) {}

Processes::~Processes() {
    for (Child& child : children_) {
        if (child.ended || poll(child)) continue;
        // Still running: it is not ours to end, but it must not stay a zombie once it ends.
        const pid_t pid = child.info.pid;
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        }).detach();
    }
}

void Processes::setEventPump(std::function<void()> serveEvents) { serveEvents_ = std::move(serveEvents); }

std::optional<int> Processes::start(const StartRequest& request, std::string* errorText,
                                    const std::string* standardInput) {
    if (request.program.empty()) {
        setError(errorText, "No program was named.");
        return std::nullopt;
    }
    if constexpr (SealedBuild) {
        setError(errorText, SealedBuildRefusal);
        return std::nullopt;
    }
    const bool badText = holdsNul(request.program) || holdsNul(request.workingFolder) ||
                         std::any_of(request.arguments.begin(), request.arguments.end(), holdsNul);
    if (badText) {
        setError(errorText, "The command holds a NUL character.");
        return std::nullopt;
    }

    SpawnSetup setup;
    if (!request.workingFolder.empty()) {
        if (const int failure = setup.changeFolder(request.workingFolder)) {
            setError(errorText, "Cannot use the folder " + request.workingFolder + ": " + systemError(failure));
            return std::nullopt;
        }
    }

    // posix_spawn takes a mutable argv; the strings outlive the call.
    std::vector<std::string> words;
    words.reserve(request.arguments.size() + 1);
    words.push_back(request.program);
    words.insert(words.end(), request.arguments.begin(), request.arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // The input text goes into a pipe before the program starts; this end stays open
    // until it is written, so the write never meets a closed pipe.
    int input[2] = {-1, -1};
    if (standardInput) {
        if (standardInput->size() > kMaxStandardInput) {
            setError(errorText, "The text for the program's standard input is too long.");
            return std::nullopt;
        }
        if (pipe2(input, O_CLOEXEC) != 0) {
            setError(errorText, "Cannot make a pipe: " + systemError(errno));
            return std::nullopt;
        }
        const std::string& text = *standardInput;
        std::size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = ::write(input[1], text.data() + written, text.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        ::close(input[1]);
        if (written < text.size() || setup.readInputFrom(input[0]) != 0) {
            ::close(input[0]);
            setError(errorText, "Cannot hand the program its standard input.");
            return std::nullopt;
        }
    }

    pid_t pid = 0;
    const int failure = setup.spawn(pid, request.program, argv.data());
    if (input[0] >= 0) ::close(input[0]);
    if (failure) {
        setError(errorText, "Cannot start " + request.program + ": " + systemError(failure));
        return std::nullopt;
    }

    Child child;
    child.info = {nextId_++, static_cast<int>(pid), request.program, request.windowTitle};
    children_.push_back(std::move(child));
    return children_.back().info.id;
}

bool Processes::poll(Child& child) {
    if (child.ended) return true;
    int status = 0;
    pid_t got = 0;
    do {
        got = waitpid(child.info.pid, &status, WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == 0) return false;
    // Reaped now, or (ECHILD) reaped by someone else: either way it has ended.
    child.ended = true;
    child.exitCode = got > 0 ? exitCodeOf(status) : -1;
    return true;
}

WaitResult Processes::wait(int id, int timeoutMillis, int pollMillis) {
    pollMillis = std::max(pollMillis, 1);
    const std::int64_t startedAt = clock_.monotonicMillis();
    for (;;) {
        // Looked up afresh each round: the event pump may start other programs meanwhile.
        Child* child = find(id);
        if (!child) return {};
        if (poll(*child)) return {WaitOutcome::Ended, child->exitCode};

        const std::int64_t waited = clock_.monotonicMillis() - startedAt;
        if (timeoutMillis >= 0 && waited >= timeoutMillis) return {WaitOutcome::TimedOut, -1};
        if (serveEvents_) serveEvents_();
        std::int64_t pause = pollMillis;
        if (timeoutMillis >= 0) pause = std::min<std::int64_t>(pause, timeoutMillis - waited);
        clock_.sleepMillis(static_cast<int>(pause));
    }
}

bool Processes::isRunning(int id) {
    Child* child = find(id);
    return child && !poll(*child);
}

bool Processes::end(int id, int graceMillis) {
    Child* child = find(id);
    if (!child || poll(*child)) return false;

    kill(child->info.pid, SIGTERM);
    const std::int64_t askedAt = clock_.monotonicMillis();
    while (!poll(*child)) {
        if (clock_.monotonicMillis() - askedAt >= graceMillis) {
            kill(child->info.pid, SIGKILL);
            int status = 0;
            pid_t got = 0;
            do {
                got = waitpid(child->info.pid, &status, 0);
            } while (got < 0 && errno == EINTR);
            child->ended = true;
            child->exitCode = got > 0 ? exitCodeOf(status) : -1;
            break;
        }
        clock_.sleepMillis(kEndPollMillis);
    }
    return true;
}

int Processes::endByTitle(const std::string& title, int graceMillis) {
    if (title.empty()) return 0;
    std::vector<int> matching;
    for (const Child& child : children_)
        if (!child.ended && (child.info.windowTitle == title || fileNameOf(child.info.program) == title))
            matching.push_back(child.info.id);
    int ended = 0;
    for (int id : matching)
        if (end(id, graceMillis)) ++ended;
    return ended;
}

std::optional<StartedProgram> Processes::program(int id) const {
    const Child* child = find(id);
    if (!child) return std::nullopt;
    return child->info;
}

Processes::Child* Processes::find(int id) { return const_cast<Child*>(std::as_const(*this).find(id)); }

const Processes::Child* Processes::find(int id) const {
    const auto at =
        std::find_if(children_.begin(), children_.end(), [id](const Child& child) { return child.info.id == id; });
    return at == children_.end() ? nullptr : &*at;
}

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;  // a word has begun, even an empty quoted one
    bool quoted = false;
    const std::size_t size = commandLine.size();
    std::size_t i = 0;
    while (i < size) {
        const char c = commandLine[i];
        if (c == '\\') {
            std::size_t run = 0;
            while (i < size && commandLine[i] == '\\') ++run, ++i;
            inWord = true;
            if (i < size && commandLine[i] == '"') {
                // 2n backslashes and a quote: n backslashes, and the quote groups;
                // 2n+1: n backslashes and a literal quote.
                word.append(run / 2, '\\');
                if (run % 2 == 1) word += '"', ++i;
            } else {
                word.append(run, '\\');
            }
            continue;
        }
        if (c == '"') {
            inWord = true;
            // Two quotes inside a quoted part give one literal quote.
            if (quoted && i + 1 < size && commandLine[i + 1] == '"') {
                word += '"';
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
            ++i;
            continue;
        }
        word += c;
        inWord = true;
        ++i;
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

}  // namespace torvaline
