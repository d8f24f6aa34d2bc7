// The web service under load: a bounded number of browser sessions at once, each starting
// (XS, XX, NW) and then stepping Next and Previous through the will, for a bounded time,
// against the service's own process on a free loopback port. Reports requests per second
// and the 50th, 95th and 99th percentiles of the request times.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int Sessions = 4;
constexpr auto RunTime = std::chrono::seconds(5);

// The service on a copy of the sample edition, ended by its process id.
class ServiceProcess {
public:
    ServiceProcess() {
        std::random_device random;
        home_ = fs::temp_directory_path() / ("torvaline-load-" + std::to_string(random()));
        fs::copy(TORVALINE_KB_ZZ, home_, fs::copy_options::recursive);
        const std::string log = (home_ / "service.log").string();
        std::vector<std::string> args = {TORVALINE_SERVICE_PROGRAM, "Iserver,zz,wq,uvra", "--home", home_.string(),
                                         "--port", "0"};
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The port and readiness from the service's output.
        for (int wait = 0; wait < 200 && port_ == 0; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::ifstream in(log);
            std::stringstream text;
            text << in.rdbuf();
            const std::string seen = text.str();
            const std::size_t at = seen.find("listening on 127.0.0.1:");
            if (at != std::string::npos && seen.find("service ready") != std::string::npos)
                port_ = std::stoi(seen.substr(at + 23));
        }
    }
    ~ServiceProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove_all(home_, ignored);
    }
    int port() const { return port_; }

private:
    fs::path home_;
    pid_t pid_ = 0;
    int port_ = 0;
};

// One browser: its cookie and its session.
struct Browser {
    explicit Browser(int port) : client("127.0.0.1", port) { client.set_read_timeout(30, 0); }
    std::string get(const std::string& request, std::vector<double>& times) {
        httplib::Headers headers;
        if (!cookie.empty()) headers.emplace("Cookie", cookie);
        const auto start = Clock::now();
        auto result = client.Get("/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&" + request, headers);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!result) return {};
        const std::string set = result->get_header_value("Set-Cookie");
        if (!set.empty()) cookie = set.substr(0, set.find(';'));
        return result->body;
    }
    httplib::Client client;
    std::string cookie;
};

std::string between(const std::string& text, const std::string& before, std::size_t length) {
    const std::size_t at = text.find(before);
    return at == std::string::npos ? std::string() : text.substr(at + before.size(), length);
}

void ServiceUnderLoad(benchmark::State& state) {
    ServiceProcess service;
    if (service.port() == 0) {
        state.SkipWithError("the service did not start");
        return;
    }
    std::mutex mutex;
    std::vector<double> all;
    std::atomic<long> requests{0};
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::vector<std::thread> browsers;
        for (int b = 0; b < Sessions; ++b)
            browsers.emplace_back([&] {
                Browser browser(service.port());
                std::vector<double> times;
                const std::string id = between(browser.get("WQXS", times), "WQXX", 14);
                browser.get("WQXX" + id + ",1024,768,IERS=wq", times);
                std::string page = browser.get("WQNW" + id + "RS=wq", times);
                for (int step = 0; Clock::now() - start < RunTime; ++step) {
                    const std::string first = between(page, "var CQuest=", 4);
                    const std::string quest = std::to_string(std::atoi(first.c_str()));
                    page = browser.get(std::string(step % 4 < 2 ? "WQNQ" : "WQPQ") + id + "|Quest=" + quest + "|CS=0RS=wq",
                                       times);
                }
                std::lock_guard lock(mutex);
                requests += static_cast<long>(times.size());
                all.insert(all.end(), times.begin(), times.end());
            });
        for (std::thread& browser : browsers) browser.join();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    std::sort(all.begin(), all.end());
    const auto percentile = [&](double p) {
        return all.empty() ? 0.0 : all[std::min(all.size() - 1, static_cast<std::size_t>(p * static_cast<double>(all.size())))];
    };
    state.counters["requests_per_second"] = seconds > 0 ? static_cast<double>(requests) / seconds : 0;
    state.counters["p50_ms"] = percentile(0.50);
    state.counters["p95_ms"] = percentile(0.95);
    state.counters["p99_ms"] = percentile(0.99);
}
BENCHMARK(ServiceUnderLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
