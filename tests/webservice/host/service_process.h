// The service program run by a test on a copy of the sample edition: its process, ended by
// its PID when the test is done with it, and a browser that talks to its front over HTTP.
#pragma once

#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace torvaline::testing {

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Waits (at most `limit`) until the condition holds.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds limit = std::chrono::milliseconds(15000)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

// Adds settings to the [TIIS Settings] section of the edition's product settings.
inline void AddServiceSettings(const std::filesystem::path& home, const std::string& lines) {
    std::string ini = ReadText(home / "zzprod.ini");
    const std::string header = "[TIIS Settings]\r\n";
    ini.insert(ini.find(header) + header.size(), lines);
    std::ofstream(home / "zzprod.ini", std::ios::binary) << ini;
}

class ServiceProcess {
public:
    // `instance` names an engine instance (mode "engine"); empty runs the mode given. The log
    // is named after the instance, or the mode and a port given.
    ServiceProcess(const std::filesystem::path& home, const std::string& instance, const std::string& mode = "engine",
                   int port = 0)
        : log_(home / ((instance.empty() ? mode + (port > 0 ? std::to_string(port) : "") : instance) + ".log")) {
        const std::string line = "Iserver,zz,wq,uvra" + (instance.empty() ? std::string() : "," + instance);
        std::vector<std::string> args = {TORVALINE_SERVICE, line, "--home", home.string(), "--mode", mode};
        if (mode != "engine") args.insert(args.end(), {"--port", std::to_string(port)});
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid_, TORVALINE_SERVICE, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ServiceProcess() { stop(SIGTERM); }
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;
    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Ends the process with the signal (SIGKILL: as a crash would).
    void stop(int signal) {
        if (pid_ <= 0) return;
        ::kill(pid_, signal);
        for (int i = 0; i < 100; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    bool running() const { return pid_ > 0 && ::kill(pid_, 0) == 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
    // Waits until the log says the engine is ready; the front's port, or 0.
    bool ready() const {
        return WaitFor([&] { return ReadText(log_).find("service ready") != std::string::npos; },
                       std::chrono::seconds(60));
    }
    int port() const {
        int port = 0;
        WaitFor(
            [&] {
                const std::string seen = ReadText(log_);
                const auto at = seen.find("listening on 127.0.0.1:");
                if (at != std::string::npos) port = std::stoi(seen.substr(at + 23));
                return port != 0;
            },
            std::chrono::seconds(60));
        return port;
    }

private:
    std::filesystem::path log_;
    pid_t pid_ = -1;
};

// A browser: its cookie, kept from the front's answers.
struct FrontBrowser {
    std::string cookie;
    int status = 0;
    std::string get(int port, const std::string& request) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(60, 0);
        httplib::Headers headers;
        if (!cookie.empty()) headers.emplace("Cookie", cookie);
        auto result = client.Get("/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&" + request, headers);
        status = result ? result->status : 0;
        if (!result) return {};
        const std::string set = result->get_header_value("Set-Cookie");
        if (!set.empty()) cookie = set.substr(0, set.find(';'));
        return result->body;
    }
    // Starts a session as a browser does (loader page, frame set, first page); its id.
    std::string open(int port) {
        const std::string loader = get(port, "WQXS");
        const auto at = loader.find("WQXX");
        if (at == std::string::npos) return {};
        const std::string id = loader.substr(at + 4, 14);
        get(port, "WQXX" + id + ",1024,768,IERS=wq");
        get(port, "WQNW" + id + "RS=wq");
        return id;
    }
};

// The first question of the page a reply shows (0 when it is no question page).
inline int PageStart(const std::string& page) {
    const auto at = page.find("var CQuest=");
    return at == std::string::npos ? 0 : std::atoi(page.c_str() + at + 11);
}

}  // namespace torvaline::testing
