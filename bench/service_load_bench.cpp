// The web service under load through its real HTTP front on loopback: many browser sessions
// at once, each started as a browser starts it (XS, XX, NW), then asking again and again for
// its question page ("CL") or posting an answer to it ("NA": stored, same page), for a
// bounded time. One engine with its front in one process at 1, 10 and 100 sessions, and one
// and four named engines with one front on a Redis server of their own at 100 sessions an
// engine. Reports requests per second, requests per second per engine core (the CPU time of
// the engines' serving threads from /proc), per CPU second of all the serving processes (the
// front's threads counted, the Redis server not), and the 50th and 99th percentiles of the
// request times.
//
// Two ways of driving. Closed loop: each browser asks again the moment it is answered, so
// the service is never idle and N browsers wait N / throughput on average (Little's law):
// 100 browsers at 1,000 requests per second wait 100 ms each, whatever a request costs.
// Paced (open loop): each browser asks at its own fixed pace whether or not the service
// keeps up, and a request's time runs from the moment it was due, so that a service falling
// behind shows in the times (no request waits unseen for the one before it); the offered
// rate is reported beside the rate served.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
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

constexpr auto RunTime = std::chrono::seconds(4);

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A program run for the benchmark, ended by its process id.
class Program {
public:
    Program(std::vector<std::string> args, const fs::path& log) {
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Program() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    // The CPU seconds the process has used, or its main thread alone.
    double cpuSeconds(bool mainThreadOnly = false) const {
        const std::string process = "/proc/" + std::to_string(pid_);
        std::istringstream stat(
            readText(mainThreadOnly ? process + "/task/" + std::to_string(pid_) + "/stat" : process + "/stat"));
        std::string field;
        double ticks = 0;
        for (int i = 1; i <= 15 && stat >> field; ++i)
            if (i == 14 || i == 15) ticks += std::stod(field);
        return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

private:
    pid_t pid_ = 0;
};

// The sample edition in a folder of its own, set up for the services of one run.
class Service {
public:
    Service(int engines, int redisPort) {
        std::random_device random;
        home_ = fs::temp_directory_path() / ("torvaline-load-" + std::to_string(random()));
        fs::copy(TORVALINE_KB_ZZ, home_, fs::copy_options::recursive);
        const std::string frontLog = (home_ / "front.log").string();
        // Every browser of the benchmark comes from the loopback address.
        std::string ini = readText(home_ / "zzprod.ini");
        const std::string header = "[TIIS Settings]\r\n";
        ini.insert(ini.find(header) + header.size(),
                   "Sessions Per Client=1000\r\nUnanswered Sessions=1000\r\nUnanswered Sessions Per Client=1000\r\n"
                   "Front Requests Per Client=2000\r\nFront Connections Per Client=4000\r\n");
        std::ofstream(home_ / "zzprod.ini", std::ios::binary) << ini;
        if (engines == 0) {
            front_ = std::make_unique<Program>(std::vector<std::string>{TORVALINE_SERVICE_PROGRAM, "Iserver,zz,wq,uvra",
                                                                        "--home", home_.string(), "--port", "0"},
                                               frontLog);
        } else {
            ini.insert(ini.find(header) + header.size(),
                       "Queue Server=127.0.0.1:" + std::to_string(redisPort) + "\r\n");
            std::ofstream(home_ / "zzprod.ini", std::ios::binary) << ini;
            for (int n = 1; n <= engines; ++n) {
                const std::string name = "TORV0" + std::to_string(n);
                engines_.push_back(std::make_unique<Program>(
                    std::vector<std::string>{TORVALINE_SERVICE_PROGRAM, "Iserver,zz,wq,uvra," + name, "--home",
                                             home_.string(), "--mode", "engine"},
                    home_ / (name + ".log")));
            }
            front_ = std::make_unique<Program>(
                std::vector<std::string>{TORVALINE_SERVICE_PROGRAM, "Iserver,zz,wq,uvra", "--home", home_.string(),
                                         "--mode", "front", "--port", "0"},
                frontLog);
        }
        for (int wait = 0; wait < 400 && port_ == 0; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const std::string seen = readText(frontLog);
            const std::size_t at = seen.find("listening on 127.0.0.1:");
            bool ready = engines == 0 ? seen.find("service ready") != std::string::npos : true;
            for (int n = 1; n <= engines; ++n)
                ready = ready && readText(home_ / ("TORV0" + std::to_string(n) + ".log")).find("service ready") !=
                                     std::string::npos;
            if (at != std::string::npos && ready) port_ = std::stoi(seen.substr(at + 23));
        }
        // The engines tell the front of their free slots with their first heartbeat.
        if (engines > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    }
    ~Service() {
        engines_.clear();
        front_.reset();
        std::error_code ignored;
        fs::remove_all(home_, ignored);
    }
    int port() const { return port_; }
    // The CPU seconds of the engines: the main threads that serve the requests, without the
    // front's threads where the front runs in the same process.
    double engineCpuSeconds() const {
        if (engines_.empty()) return front_->cpuSeconds(true);
        double total = 0;
        for (const auto& engine : engines_) total += engine->cpuSeconds(true);
        return total;
    }
    // The CPU seconds of every process that serves, the front's included.
    double serviceCpuSeconds() const {
        double total = front_->cpuSeconds();
        for (const auto& engine : engines_) total += engine->cpuSeconds();
        return total;
    }
    int engineCount() const { return engines_.empty() ? 1 : static_cast<int>(engines_.size()); }

private:
    fs::path home_;
    std::unique_ptr<Program> front_;
    std::vector<std::unique_ptr<Program>> engines_;
    int port_ = 0;
};

// One browser: its connection, cookie and session.
struct Browser {
    explicit Browser(int port) : client("127.0.0.1", port) {
        client.set_read_timeout(60, 0);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
    }
    std::string get(const std::string& request, std::vector<double>* times) {
        httplib::Headers headers;
        if (!cookie.empty()) headers.emplace("Cookie", cookie);
        const auto start = Clock::now();
        auto result = client.Get("/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&" + request, headers);
        if (times) times->push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!result) return {};
        const std::string set = result->get_header_value("Set-Cookie");
        if (!set.empty()) cookie = set.substr(0, set.find(';'));
        return result->status == 200 ? result->body : std::string();
    }
    httplib::Client client;
    std::string cookie;
};

std::string between(const std::string& text, const std::string& before, std::size_t length) {
    const std::size_t at = text.find(before);
    return at == std::string::npos ? std::string() : text.substr(at + before.size(), length);
}

// Runs `sessions` browsers against the service; `posting` posts an answer with each request.
// `paceMillis` 0 asks again at once (closed loop); otherwise each browser asks every
// `paceMillis`, its first request due at its own offset within the first period.
void drive(benchmark::State& state, Service& service, int sessions, bool posting, int paceMillis = 0) {
    if (service.port() == 0) {
        state.SkipWithError("the service did not start");
        return;
    }
    std::mutex mutex;
    std::vector<double> all;
    long requests = 0, failed = 0;
    double seconds = 0;
    double cpu = 0, serviceCpu = 0;
    for (auto _ : state) {
        std::atomic<int> started{0};
        std::vector<std::thread> browsers;
        Clock::time_point start;
        std::atomic<bool> go{false};
        for (int b = 0; b < sessions; ++b)
            browsers.emplace_back([&, b] {
                Browser browser(service.port());
                const std::string id = between(browser.get("WQXS", nullptr), "WQXX", 14);
                browser.get("WQXX" + id + ",1024,768,IERS=wq", nullptr);
                browser.get("WQNW" + id + "RS=wq", nullptr);
                ++started;
                while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                std::vector<double> times;
                long bad = 0;
                const auto pace = std::chrono::milliseconds(paceMillis);
                const auto offset = pace * b / sessions;
                for (int step = 0; Clock::now() - start < RunTime; ++step) {
                    const std::string request = posting ? "WQNA" + id + "|Quest=1||03:>*Client " + std::to_string(b) +
                                                              " " + std::to_string(step) + "|RS=wq"
                                                        : "WQCL" + id + "RS=wq";
                    if (paceMillis == 0) {
                        if (browser.get(request, &times).find("var CQuest=") == std::string::npos) ++bad;
                        continue;
                    }
                    // Due whether or not the request before was answered in time.
                    const Clock::time_point due = start + offset + pace * step;
                    if (due - start >= RunTime) break;
                    std::this_thread::sleep_until(due);
                    if (browser.get(request, nullptr).find("var CQuest=") == std::string::npos) ++bad;
                    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count());
                }
                std::lock_guard lock(mutex);
                requests += static_cast<long>(times.size());
                failed += bad;
                all.insert(all.end(), times.begin(), times.end());
            });
        while (started < sessions) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const double cpuBefore = service.engineCpuSeconds();
        const double serviceCpuBefore = service.serviceCpuSeconds();
        start = Clock::now();
        go = true;
        for (std::thread& browser : browsers) browser.join();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        cpu += service.engineCpuSeconds() - cpuBefore;
        serviceCpu += service.serviceCpuSeconds() - serviceCpuBefore;
    }
    std::sort(all.begin(), all.end());
    const auto percentile = [&](double p) {
        return all.empty()
                   ? 0.0
                   : all[std::min(all.size() - 1, static_cast<std::size_t>(p * static_cast<double>(all.size())))];
    };
    state.counters["req_per_s"] = seconds > 0 ? static_cast<double>(requests) / seconds : 0;
    if (paceMillis > 0) state.counters["offered_per_s"] = 1000.0 * sessions / paceMillis;
    state.counters["req_per_engine_cpu_s"] = cpu > 0 ? static_cast<double>(requests) / cpu : 0;
    state.counters["req_per_service_cpu_s"] = serviceCpu > 0 ? static_cast<double>(requests) / serviceCpu : 0;
    state.counters["engines"] = service.engineCount();
    state.counters["p50_ms"] = percentile(0.50);
    state.counters["p99_ms"] = percentile(0.99);
    state.counters["failed"] = static_cast<double>(failed);
}

void OneEngine(benchmark::State& state) {
    Service service(0, 0);
    drive(state, service, static_cast<int>(state.range(0)), state.range(1) != 0);
}
// Sessions; 0 asks for the page again, 1 posts an answer.
BENCHMARK(OneEngine)->ArgsProduct({{1, 16, 100}, {0, 1}})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// 100 browsers, each asking at its own pace: every 200 ms (500 requests per second offered
// in all) or every 400 ms (250); 0 asks for the page again, 1 posts an answer.
void OneEnginePaced(benchmark::State& state) {
    Service service(0, 0);
    drive(state, service, 100, state.range(1) != 0, static_cast<int>(state.range(0)));
}
BENCHMARK(OneEnginePaced)->ArgsProduct({{200, 400}, {0, 1}})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Engines on a Redis server of their own with one front, 100 browsers for each engine; so
// that the figures of one engine and of four tell what the engines add over one Redis.
void EnginesOnRedis(benchmark::State& state) {
    const int port = freePort();
    const fs::path log = fs::temp_directory_path() / ("torvaline-load-redis-" + std::to_string(port) + ".log");
    Program redis(
        {"redis-server", "--port", std::to_string(port), "--bind", "127.0.0.1", "--save", "", "--appendonly", "no"},
        log);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int engines = static_cast<int>(state.range(0));
    Service service(engines, port);
    drive(state, service, 100 * engines, state.range(1) != 0);
    std::error_code ignored;
    fs::remove(log, ignored);
}
// Engines; 0 asks for the page again, 1 posts an answer.
BENCHMARK(EnginesOnRedis)->ArgsProduct({{1, 4}, {0, 1}})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// nginx serving the bytes of one question page as a file, on one worker (one core), so that
// the service's page rate stands beside a web server's that does no work for its page.
// Skipped when nginx is not installed.
void NginxSamePage(benchmark::State& state) {
    const fs::path nginx = "/usr/sbin/nginx";
    if (!fs::exists(nginx)) {
        state.SkipWithError("nginx is not installed");
        return;
    }
    std::string page;
    {
        Service service(0, 0);
        Browser browser(service.port());
        const std::string id = between(browser.get("WQXS", nullptr), "WQXX", 14);
        browser.get("WQXX" + id + ",1024,768,IERS=wq", nullptr);
        browser.get("WQNW" + id + "RS=wq", nullptr);
        page = browser.get("WQCL" + id + "RS=wq", nullptr);
    }
    std::random_device random;
    const fs::path root = fs::temp_directory_path() / ("torvaline-nginx-" + std::to_string(random()));
    fs::create_directories(root / "www");
    std::ofstream(root / "www" / "page.htm", std::ios::binary) << page;
    const int port = freePort();
    std::ofstream(root / "nginx.conf") << "worker_processes 1;\ndaemon off;\npid " << (root / "nginx.pid").string()
                                       << ";\nerror_log " << (root / "error.log").string()
                                       << ";\nevents { worker_connections 4096; }\nhttp {\n access_log off;\n"
                                       << " client_body_temp_path " << (root / "body").string()
                                       << ";\n proxy_temp_path " << (root / "proxy").string()
                                       << ";\n fastcgi_temp_path " << (root / "fcgi").string() << ";\n uwsgi_temp_path "
                                       << (root / "uwsgi").string() << ";\n scgi_temp_path " << (root / "scgi").string()
                                       << ";\n keepalive_requests 1000000;\n server {\n  listen 127.0.0.1:" << port
                                       << ";\n  root " << (root / "www").string() << ";\n }\n}\n";
    {
        Program server({nginx.string(), "-c", (root / "nginx.conf").string()}, root / "out.log");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const int connections = static_cast<int>(state.range(0));
        long requests = 0;
        double seconds = 0;
        std::mutex mutex;
        for (auto _ : state) {
            std::vector<std::thread> clients;
            const Clock::time_point start = Clock::now();
            for (int c = 0; c < connections; ++c)
                clients.emplace_back([&] {
                    httplib::Client client("127.0.0.1", port);
                    client.set_keep_alive(true);
                    client.set_tcp_nodelay(true);
                    long served = 0;
                    while (Clock::now() - start < RunTime)
                        if (auto result = client.Get("/page.htm"); result && result->status == 200) ++served;
                    std::lock_guard lock(mutex);
                    requests += served;
                });
            for (std::thread& client : clients) client.join();
            seconds += std::chrono::duration<double>(Clock::now() - start).count();
        }
        state.counters["req_per_s"] = seconds > 0 ? static_cast<double>(requests) / seconds : 0;
        state.counters["page_bytes"] = static_cast<double>(page.size());
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
}
// Connections.
BENCHMARK(NginxSamePage)->Arg(1)->Arg(16)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
