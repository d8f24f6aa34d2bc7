// Chromium runs headless with its DevTools protocol on the pipe pair of file descriptors 3
// (commands in) and 4 (answers and events out), each message JSON ended by a NUL. Each page
// is a target of its own, attached in flat mode, so every command names its session. A load
// is seen as the page's "Page.loadEventFired" events: a page counts them, and a wait lasts
// until the count passes the count noted before the step that loads.
#include "platform/browser/hidden_browser.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/sealed_build.h"

extern char** environ;

namespace torvaline {

namespace {

using nlohmann::json;

class ChromiumBrowser final : public HiddenBrowser {
public:
    ~ChromiumBrowser() override {
        if (toChrome_ >= 0) {
            (void)send("Browser.close", json::object(), {});
            ::close(toChrome_);
        }
        if (fromChrome_ >= 0) ::close(fromChrome_);
        if (pid_ > 0) {
            for (int k = 0; k < 50 && waitpid(pid_, nullptr, WNOHANG) == 0; ++k) ::usleep(20000);
            if (kill(pid_, 0) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
        std::error_code ignored;
        if (!profile_.empty()) std::filesystem::remove_all(profile_, ignored);
    }

    std::string start(const ChromiumSettings& settings) {
        waitMillis = settings.waitMillis;
        if constexpr (SealedBuild) return SealedBuildRefusal;
        // A browser that dies mid-write must give an error, not end this program.
        ::signal(SIGPIPE, SIG_IGN);
        char folder[] = "/tmp/torvaline-browser-XXXXXX";
        if (!mkdtemp(folder)) return "No folder for the browser's profile";
        profile_ = folder;
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0) return "No pipe for the browser";
        if (pipe2(out, O_CLOEXEC) != 0) {
            ::close(in[0]);
            ::close(in[1]);
            return "No pipe for the browser";
        }
        std::vector<std::string> args = {settings.program,
                                         "--headless",
                                         "--remote-debugging-pipe",
                                         "--no-first-run",
                                         "--no-default-browser-check",
                                         "--disable-gpu",
                                         "--disable-extensions",
                                         "--user-data-dir=" + profile_.string()};
        if (geteuid() == 0) args.emplace_back("--no-sandbox");  // Chromium refuses its sandbox to root
        args.emplace_back("about:blank");
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 3);
        posix_spawn_file_actions_adddup2(&actions, out[1], 4);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int failed = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        toChrome_ = in[1];
        fromChrome_ = out[0];
        if (failed != 0) {
            pid_ = -1;
            return "The browser '" + settings.program + "' could not be started";
        }
        std::string fault;
        if (!call("Target.getTargets", json::object(), {}, &fault)) return "The browser does not answer: " + fault;
        return {};
    }

    std::string navigate(int page, const std::string& url) override {
        Page* target = pageOf(page);
        if (!target) return lastFault_;
        const long before = target->loads;
        std::string fault;
        const auto answer = call("Page.navigate", {{"url", url}}, target->session, &fault);
        if (!answer) return fault;
        if (answer->contains("errorText") && !(*answer)["errorText"].get<std::string>().empty())
            return "The page could not be loaded: " + (*answer)["errorText"].get<std::string>();
        return waitForLoad(*target, before);
    }

    std::string setContent(int page, const std::string& html) override {
        Page* target = pageOf(page);
        if (!target) return lastFault_;
        std::string fault;
        const auto tree = call("Page.getFrameTree", json::object(), target->session, &fault);
        if (!tree) return fault;
        const std::string frame = (*tree)["frameTree"]["frame"]["id"].get<std::string>();
        if (!call("Page.setDocumentContent", {{"frameId", frame}, {"html", html}}, target->session, &fault))
            return fault;
        target->mark = target->loads;
        return {};
    }

    std::optional<std::string> evaluate(int page, const std::string& script, std::string* why) override {
        Page* target = pageOf(page);
        std::string fault = lastFault_;
        std::optional<json> answer;
        if (target) {
            target->mark = target->loads;
            answer =
                call("Runtime.evaluate", {{"expression", script}, {"returnByValue", true}}, target->session, &fault);
        }
        if (answer && answer->contains("exceptionDetails")) {
            fault = "The page's script failed: " + (*answer)["exceptionDetails"].value("text", std::string());
            answer.reset();
        }
        if (!answer) {
            if (why) *why = fault;
            return std::nullopt;
        }
        const json& value = (*answer)["result"];
        if (!value.contains("value") || value["value"].is_null()) return std::string();
        return value["value"].is_string() ? value["value"].get<std::string>() : value["value"].dump();
    }

    std::string waitForNavigation(int page) override {
        Page* target = pageOf(page);
        if (!target) return lastFault_;
        return waitForLoad(*target, target->mark);
    }

    std::string currentUrl(int page) override {
        return evaluate(page, "location.href", nullptr).value_or(std::string());
    }

private:
    struct Page {
        std::string session;
        long loads = 0;
        long mark = 0;  // the load count before the last step that may load
    };

    Page* pageOf(int page) {
        if (const auto found = pages_.find(page); found != pages_.end()) return &found->second;
        std::string fault;
        const auto made = call("Target.createTarget", {{"url", "about:blank"}}, {}, &fault);
        const auto attached =
            made ? call("Target.attachToTarget", {{"targetId", (*made)["targetId"]}, {"flatten", true}}, {}, &fault)
                 : std::nullopt;
        if (!attached) {
            lastFault_ = fault;
            return nullptr;
        }
        Page& created = pages_[page];
        created.session = (*attached)["sessionId"].get<std::string>();
        if (!call("Page.enable", json::object(), created.session, &fault)) {
            lastFault_ = fault;
            pages_.erase(page);
            return nullptr;
        }
        return &created;
    }

    std::string waitForLoad(Page& target, long before) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMillis);
        while (target.loads <= before) {
            if (std::chrono::steady_clock::now() >= until)
                return "The page did not load within " + std::to_string(waitMillis / 1000) + " seconds";
            if (!pump(50)) return "The browser has gone";
            if (whileWaiting) whileWaiting();
        }
        return {};
    }

    bool send(const std::string& method, const json& params, const std::string& session) {
        json message = {{"id", ++lastId_}, {"method", method}, {"params", params}};
        if (!session.empty()) message["sessionId"] = session;
        std::string text = message.dump();
        text.push_back('\0');
        std::size_t sent = 0;
        while (sent < text.size()) {
            const ssize_t wrote = ::write(toChrome_, text.data() + sent, text.size() - sent);
            if (wrote <= 0) return false;
            sent += static_cast<std::size_t>(wrote);
        }
        return true;
    }

    // The answer to one command, waiting at most `waitMillis`.
    std::optional<json> call(const std::string& method, const json& params, const std::string& session,
                             std::string* fault) {
        if (toChrome_ < 0 || !send(method, params, session)) {
            if (fault) *fault = "The browser has gone";
            return std::nullopt;
        }
        const int id = lastId_;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMillis);
        while (!answers_.contains(id)) {
            if (std::chrono::steady_clock::now() >= until || !pump(50)) {
                if (fault) *fault = "The browser did not answer " + method;
                return std::nullopt;
            }
        }
        json answer = std::move(answers_[id]);
        answers_.erase(id);
        if (answer.contains("error")) {
            if (fault) *fault = method + ": " + answer["error"].value("message", std::string("refused"));
            return std::nullopt;
        }
        return answer["result"];
    }

    // Reads what has arrived within `millis`; false once the browser has closed its pipe.
    bool pump(int millis) {
        pollfd ready{fromChrome_, POLLIN, 0};
        if (::poll(&ready, 1, millis) <= 0) return true;
        char chunk[65536];
        const ssize_t got = ::read(fromChrome_, chunk, sizeof chunk);
        if (got <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(got));
        for (std::size_t end = buffer_.find('\0'); end != std::string::npos; end = buffer_.find('\0')) {
            const json message = json::parse(buffer_.substr(0, end), nullptr, false);
            buffer_.erase(0, end + 1);
            if (message.is_discarded()) continue;
            if (message.contains("id")) {
                answers_[message["id"].get<int>()] = message;
            } else if (message.value("method", std::string()) == "Page.loadEventFired") {
                const std::string session = message.value("sessionId", std::string());
                for (auto& [number, page] : pages_)
                    if (page.session == session) ++page.loads;
            }
        }
        return true;
    }

    pid_t pid_ = -1;
    int toChrome_ = -1;
    int fromChrome_ = -1;
    int lastId_ = 0;
    std::filesystem::path profile_;
    std::string buffer_;
    std::map<int, json> answers_;
    std::map<int, Page> pages_;
    std::string lastFault_ = "The page could not be opened";
};

}  // namespace

std::shared_ptr<HiddenBrowser> StartChromiumBrowser(const ChromiumSettings& settings, std::string& fault) {
    auto browser = std::make_shared<ChromiumBrowser>();
    fault = browser->start(settings);
    if (!fault.empty()) return nullptr;
    return browser;
}

}  // namespace torvaline
