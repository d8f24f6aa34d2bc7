// The web service under load through its real HTTP front on loopback: many browser sessions
// at once, each started as a browser starts it (XS, XX, NW), then asking again and again for
// its question page ("CL") or posting an answer to it ("NA": stored, same page), for a
// bounded time. Each benchmark changes one thing only:
// - OneProcess: sessions (1, 16, 100) on one engine with its front in one process;
// - RedisEngines: engines (1, 2, 4) over one Redis server at 100 sessions an engine;
// - RedisSessions: sessions (16, 100, 400) on four engines over Redis;
// - OneSessionTabs: 16 connections on 16 sessions, then 16 connections on one session (a
//   browser with 16 tabs), in one process and on one engine over Redis;
// - the paced forms, for the request times of a service that keeps up.
// The clients, the front, the Redis server and each engine run on cores of their own
// (taskset) when the machine has cores enough, the idlest ones when the run begins, so that
// an engine's figure is not its neighbours'. Beside the requests a second of the wall
// clock, each reports how busy an engine core was (its CPU time over the run's time), the
// requests per second of engine CPU, the cores the clients, the front and Redis used, the
// Redis commands a request, and the 50th and 99th percentiles of the request times; and,
// since the cores are the idlest, not idle, on a machine others use, how long an engine was
// ready to work while its core ran something else and how much of the engine cores other
// programs took.
// nginx serves the bytes of the same question page in the same run on an engine's core: the
// page benchmarks at the same number of connections report their share of its rate, and
// the runs of several engines their multiple of one engine's rate.
//
// Two ways of driving. Closed loop: each connection asks again the moment it is answered,
// so the service is never idle and N connections wait N / throughput on average (Little's
// law): 100 browsers at 1,000 requests per second wait 100 ms each, whatever a request
// costs. Paced (open loop): each browser asks at its own fixed pace whether or not the
// service keeps up, and a request's time runs from the moment it was due, so that a service
// falling behind shows in the times; the offered rate is reported beside the rate served.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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
    (void)::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Which cores run what: the clients, the front, the Redis server and up to four engines each
// on cores of their own, out of the cores this process may use. Without 12 of them nothing is
// pinned, and the figures say so.
struct Placement {
    static constexpr int ClientCores = 4;
    static constexpr int FrontCores = 3;
    static constexpr int MostEngines = 4;
    bool pinned = false;
    std::vector<int> clients, front;
    int redis = -1;
    std::vector<int> engines;

    static const Placement& Get() {
        static const Placement placement = [] {
            Placement made;
            // TORVALINE_LOAD_UNPINNED leaves every process where the system puts it.
            if (std::getenv("TORVALINE_LOAD_UNPINNED") != nullptr) return made;
            cpu_set_t allowed;
            CPU_ZERO(&allowed);
            if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return made;
            std::vector<int> cores;
            for (int core = 0; core < CPU_SETSIZE; ++core)
                if (CPU_ISSET(core, &allowed)) cores.push_back(core);
            if (cores.size() < static_cast<std::size_t>(ClientCores + FrontCores + 1 + MostEngines)) return made;
            // On a machine others use too, the cores idlest now go to the runs.
            const std::map<int, long> before = idleTicks();
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const std::map<int, long> after = idleTicks();
            const auto idle = [&](int core) {
                const auto was = before.find(core);
                const auto is = after.find(core);
                return was == before.end() || is == after.end() ? 0L : is->second - was->second;
            };
            std::stable_sort(cores.begin(), cores.end(), [&](int a, int b) { return idle(a) > idle(b); });
            auto next = cores.begin();
            made.clients.assign(next, next + ClientCores);
            next += ClientCores;
            made.front.assign(next, next + FrontCores);
            next += FrontCores;
            made.redis = *next++;
            made.engines.assign(next, next + MostEngines);
            made.pinned = true;
            return made;
        }();
        return placement;
    }
    // The busy ticks of these cores so far, whatever ran on them ("/proc/stat").
    static double busySeconds(const std::vector<int>& cores) {
        std::istringstream lines(readText("/proc/stat"));
        long busy = 0;
        for (std::string line; std::getline(lines, line);) {
            if (!line.starts_with("cpu") || line.size() < 4 || line[3] < '0' || line[3] > '9') continue;
            std::istringstream fields(line.substr(3));
            long core = 0, user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0;
            fields >> core >> user >> nice >> system >> idle >> iowait >> irq >> softirq;
            if (std::find(cores.begin(), cores.end(), static_cast<int>(core)) != cores.end())
                busy += user + nice + system + irq + softirq;
        }
        return static_cast<double>(busy) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    // The idle ticks of each core so far ("/proc/stat").
    static std::map<int, long> idleTicks() {
        std::map<int, long> ticks;
        std::istringstream lines(readText("/proc/stat"));
        for (std::string line; std::getline(lines, line);) {
            if (!line.starts_with("cpu") || line.size() < 4 || line[3] < '0' || line[3] > '9') continue;
            std::istringstream fields(line.substr(3));
            long core = 0, user = 0, nice = 0, system = 0, idle = 0, iowait = 0;
            fields >> core >> user >> nice >> system >> idle >> iowait;
            ticks[static_cast<int>(core)] = idle + iowait;
        }
        return ticks;
    }
    // The "taskset -c" list of cores.
    static std::string List(const std::vector<int>& cores) {
        std::string list;
        for (int core : cores) list += (list.empty() ? "" : ",") + std::to_string(core);
        return list;
    }
    // The command line run on these cores (as it is when nothing is pinned).
    std::vector<std::string> On(const std::vector<int>& cores, std::vector<std::string> args) const {
        if (!pinned || cores.empty()) return args;
        args.insert(args.begin(), {"taskset", "-c", List(cores)});
        return args;
    }
    // Puts the calling thread (and the threads it starts after) on these cores.
    void Pin(const std::vector<int>& cores, pid_t thread = 0) const {
        if (!pinned) return;
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int core : cores) CPU_SET(core, &set);
        sched_setaffinity(thread, sizeof set, &set);
    }
};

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
    pid_t pid() const { return pid_; }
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

    // The seconds the process's threads were ready to run while their cores ran something
    // else ("/proc/<pid>/task/<tid>/schedstat": time on the CPU, time waiting for it, turns).
    double readyWaitSeconds(bool mainThreadOnly = false) const {
        double waited = 0;
        std::error_code error;
        const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
        for (const auto& task : fs::directory_iterator(tasks, error)) {
            if (mainThreadOnly && task.path().filename() != std::to_string(pid_)) continue;
            std::istringstream fields(readText(task.path() / "schedstat"));
            double onCpu = 0, waiting = 0;
            if (fields >> onCpu >> waiting) waited += waiting / 1e9;
        }
        return waited;
    }

private:
    pid_t pid_ = 0;
};

// The service program measured: the one built beside the benchmark, or another build's
// named in TORVALINE_LOAD_SERVICE (to set figures before and after a change side by side).
std::string serviceProgram() {
    const char* other = std::getenv("TORVALINE_LOAD_SERVICE");
    return other != nullptr && *other != '\0' ? other : TORVALINE_SERVICE_PROGRAM;
}

// A Redis server of the benchmark's own on its core, without persistence.
class Redis {
public:
    Redis()
        : port_(freePort()),
          log_(fs::temp_directory_path() / ("torvaline-load-redis-" + std::to_string(port_) + ".log")),
          server_(
              Placement::Get().On({Placement::Get().redis}, {"redis-server", "--port", std::to_string(port_), "--bind",
                                                             "127.0.0.1", "--save", "", "--appendonly", "no"}),
              log_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    ~Redis() {
        std::error_code ignored;
        fs::remove(log_, ignored);
    }
    int port() const { return port_; }
    double cpuSeconds() const { return server_.cpuSeconds(); }
    // The commands the server has run so far, by name ("INFO commandstats"), and the bytes it
    // has read and written ("INFO stats", as "bytes_in" and "bytes_out").
    std::map<std::string, long> commandCalls() const {
        std::map<std::string, long> calls;
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        std::string text;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            const std::string ask = "*3\r\n$4\r\nINFO\r\n$12\r\ncommandstats\r\n$5\r\nstats\r\n";
            if (::write(fd, ask.data(), ask.size()) == static_cast<ssize_t>(ask.size())) {
                char buffer[4096];
                // "$<length>\r\n<text>\r\n": read until the whole text is in.
                for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
                    text.append(buffer, static_cast<std::size_t>(got));
                    const auto header = text.find("\r\n");
                    if (header != std::string::npos &&
                        text.size() >= header + 4 + std::stoul(text.substr(1, header - 1)))
                        break;
                }
            }
        }
        ::close(fd);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (const auto colon = line.find(":calls="); line.starts_with("cmdstat_") && colon != std::string::npos)
                calls[line.substr(8, colon - 8)] = std::stol(line.substr(colon + 7));
            else if (line.starts_with("total_net_input_bytes:"))
                calls["bytes_in"] = std::stol(line.substr(22));
            else if (line.starts_with("total_net_output_bytes:"))
                calls["bytes_out"] = std::stol(line.substr(23));
        return calls;
    }

private:
    int port_;
    fs::path log_;
    Program server_;
};

// The sample edition in a folder of its own, set up for the services of one run: one
// process (no Redis) or `engines` named engines and one front over `redis`.
class Service {
public:
    Service(int engines, const Redis* redis) : redis_(redis) {
        const Placement& placement = Placement::Get();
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
        if (redis == nullptr) {
            std::ofstream(home_ / "zzprod.ini", std::ios::binary) << ini;
            // The front's threads on the front's cores, the engine's own thread on an engine's.
            front_ = std::make_unique<Program>(placement.On(placement.front, {serviceProgram(), "Iserver,zz,wq,uvra",
                                                                              "--home", home_.string(), "--port", "0"}),
                                               frontLog);
        } else {
            ini.insert(ini.find(header) + header.size(),
                       "Queue Server=127.0.0.1:" + std::to_string(redis->port()) + "\r\n");
            std::ofstream(home_ / "zzprod.ini", std::ios::binary) << ini;
            for (int n = 1; n <= engines; ++n) {
                const std::string name = "TORV0" + std::to_string(n);
                std::vector<int> core;
                if (placement.pinned) core.push_back(placement.engines[static_cast<std::size_t>(n - 1)]);
                engines_.push_back(
                    std::make_unique<Program>(placement.On(core, {serviceProgram(), "Iserver,zz,wq,uvra," + name,
                                                                  "--home", home_.string(), "--mode", "engine"}),
                                              home_ / (name + ".log")));
            }
            front_ = std::make_unique<Program>(
                placement.On(placement.front, {serviceProgram(), "Iserver,zz,wq,uvra", "--home", home_.string(),
                                               "--mode", "front", "--port", "0"}),
                frontLog);
        }
        for (int wait = 0; wait < 400 && port_ == 0; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const std::string seen = readText(frontLog);
            const std::size_t at = seen.find("listening on 127.0.0.1:");
            bool ready = engines_.empty() ? seen.find("service ready") != std::string::npos : true;
            for (int n = 1; n <= static_cast<int>(engines_.size()); ++n)
                ready = ready && readText(home_ / ("TORV0" + std::to_string(n) + ".log")).find("service ready") !=
                                     std::string::npos;
            if (at != std::string::npos && ready) port_ = std::stoi(seen.substr(at + 23));
        }
        // In one process the engine's thread (the main one) goes to its own core; the front's
        // threads, made by its listening thread, stay on the front's.
        if (redis == nullptr && placement.pinned) placement.Pin({placement.engines.front()}, front_->pid());
        // The engines tell the front of their free slots with their first heartbeat.
        if (!engines_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    }
    ~Service() {
        engines_.clear();
        front_.reset();
        std::error_code ignored;
        fs::remove_all(home_, ignored);
    }
    int port() const { return port_; }
    // The CPU seconds of the engines: each engine process over Redis; in one process the
    // main thread that serves the requests, without the front's threads.
    double engineCpuSeconds() const {
        if (engines_.empty()) return front_->cpuSeconds(true);
        double total = 0;
        for (const auto& engine : engines_) total += engine->cpuSeconds();
        return total;
    }
    // The CPU seconds of the front: its process, less the engine's thread in one process.
    double frontCpuSeconds() const {
        return front_->cpuSeconds() - (engines_.empty() ? front_->cpuSeconds(true) : 0.0);
    }
    double redisCpuSeconds() const { return redis_ ? redis_->cpuSeconds() : 0.0; }
    // The seconds the engines were ready to run but waited for their cores.
    double engineReadyWaitSeconds() const {
        if (engines_.empty()) return front_->readyWaitSeconds(true);
        double total = 0;
        for (const auto& engine : engines_) total += engine->readyWaitSeconds();
        return total;
    }
    // The engines' cores when pinned (in one process, the first engine core).
    std::vector<int> engineCores() const {
        const Placement& placement = Placement::Get();
        if (!placement.pinned) return {};
        const std::size_t count = engines_.empty() ? 1 : engines_.size();
        return {placement.engines.begin(), placement.engines.begin() + static_cast<std::ptrdiff_t>(count)};
    }
    std::map<std::string, long> redisCommandCalls() const {
        return redis_ ? redis_->commandCalls() : std::map<std::string, long>{};
    }
    int engineCount() const { return engines_.empty() ? 1 : static_cast<int>(engines_.size()); }

private:
    fs::path home_;
    const Redis* redis_;
    std::unique_ptr<Program> front_;
    std::vector<std::unique_ptr<Program>> engines_;
    int port_ = 0;
};

// One connection of a browser: its own HTTP connection, with the session's cookie.
struct Connection {
    explicit Connection(int port) : client("127.0.0.1", port) {
        client.set_read_timeout(60, 0);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
    }
    std::string get(const std::string& request) {
        httplib::Headers headers;
        if (!cookie.empty()) headers.emplace("Cookie", cookie);
        auto result = client.Get("/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&" + request, headers);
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

// A session started as a browser starts it; its id, and the cookie its tabs present.
struct Session {
    std::string id;
    std::string cookie;
};

Session startSession(int port) {
    Connection first(port);
    Session session;
    session.id = between(first.get("WQXS"), "WQXX", 14);
    first.get("WQXX" + session.id + ",1024,768,IERS=wq");
    first.get("WQNW" + session.id + "RS=wq");
    session.cookie = first.cookie;
    return session;
}

// The CPU seconds this process (the clients) has used.
double ownCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// What one run measured.
struct Run {
    double perSecond = 0;
    double engineBusy = 0;  // the share of each engine core's time spent working
    // The share of each engine's time it was ready to work but its core ran something else,
    // and the share of the engine cores' time that other programs took (pinned only): a
    // machine busy with other work shows in these, not as a slow engine.
    double engineReadyWait = 0;
    double engineCoresOthers = 0;
    double perEngineCpuSecond = 0;
    double frontCores = 0;
    double redisCores = 0;
    double clientCores = 0;  // the CPU the clients (this process) used, in cores
    double p50 = 0, p99 = 0;
    long failed = 0;
    // The Redis commands run for each request served, all of them and by name.
    double redisCommands = 0;
    std::map<std::string, double> redisCommandsByName;
    // The bytes the Redis server read and wrote for each request served.
    std::map<std::string, double> redisBytes;
};

// Runs `sessions` sessions against the service, each on `tabs` connections of its own;
// `posting` posts an answer with each request. `paceMillis` 0 asks again at once (closed
// loop); otherwise each connection asks every `paceMillis`, its first request due at its own
// offset within the first period.
Run drive(Service& service, int sessions, int tabs, bool posting, int paceMillis = 0) {
    const Placement& placement = Placement::Get();
    placement.Pin(placement.clients);
    std::vector<Session> started(static_cast<std::size_t>(sessions));
    {
        std::vector<std::thread> starting;
        for (int s = 0; s < sessions; ++s)
            starting.emplace_back([&, s] { started[static_cast<std::size_t>(s)] = startSession(service.port()); });
        for (std::thread& thread : starting) thread.join();
    }
    std::mutex mutex;
    std::vector<double> all;
    long requests = 0, failed = 0;
    const int connections = sessions * tabs;
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    Clock::time_point start;
    std::vector<std::thread> clients;
    for (int c = 0; c < connections; ++c)
        clients.emplace_back([&, c] {
            const Session& session = started[static_cast<std::size_t>(c / tabs)];
            Connection connection(service.port());
            connection.cookie = session.cookie;
            ++ready;
            while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::vector<double> times;
            long bad = 0;
            const auto pace = std::chrono::milliseconds(paceMillis);
            const auto offset = pace * c / connections;
            for (int step = 0; Clock::now() - start < RunTime; ++step) {
                const std::string request = posting ? "WQNA" + session.id + "|Quest=1||03:>*Client " +
                                                          std::to_string(c) + " " + std::to_string(step) + "|RS=wq"
                                                    : "WQCL" + session.id + "RS=wq";
                // Paced: due whether or not the request before was answered in time.
                const Clock::time_point due = paceMillis == 0 ? Clock::now() : start + offset + pace * step;
                if (paceMillis > 0) {
                    if (due - start >= RunTime) break;
                    std::this_thread::sleep_until(due);
                }
                if (connection.get(request).find("var CQuest=") == std::string::npos) ++bad;
                times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count());
            }
            std::lock_guard lock(mutex);
            requests += static_cast<long>(times.size());
            failed += bad;
            all.insert(all.end(), times.begin(), times.end());
        });
    while (ready < connections) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const double engineBefore = service.engineCpuSeconds();
    const double readyWaitBefore = service.engineReadyWaitSeconds();
    const double engineCoresBefore = Placement::busySeconds(service.engineCores());
    const double frontBefore = service.frontCpuSeconds();
    const double redisBefore = service.redisCpuSeconds();
    const double clientsBefore = ownCpuSeconds();
    const std::map<std::string, long> commandsBefore = service.redisCommandCalls();
    start = Clock::now();
    go = true;
    for (std::thread& client : clients) client.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double engineCpu = service.engineCpuSeconds() - engineBefore;
    Run run;
    run.perSecond = static_cast<double>(requests) / seconds;
    run.engineBusy = engineCpu / (seconds * service.engineCount());
    run.engineReadyWait = (service.engineReadyWaitSeconds() - readyWaitBefore) / (seconds * service.engineCount());
    if (!service.engineCores().empty())
        run.engineCoresOthers =
            std::max(0.0, Placement::busySeconds(service.engineCores()) - engineCoresBefore - engineCpu) /
            (seconds * service.engineCount());
    run.perEngineCpuSecond = engineCpu > 0 ? static_cast<double>(requests) / engineCpu : 0;
    run.frontCores = (service.frontCpuSeconds() - frontBefore) / seconds;
    run.redisCores = (service.redisCpuSeconds() - redisBefore) / seconds;
    run.clientCores = (ownCpuSeconds() - clientsBefore) / seconds;
    for (const auto& [name, calls] : service.redisCommandCalls()) {
        const auto before = commandsBefore.find(name);
        const double each = static_cast<double>(calls - (before == commandsBefore.end() ? 0 : before->second)) /
                            static_cast<double>(std::max(requests, 1L));
        if (name == "info") continue;
        if (name.starts_with("bytes_")) {
            run.redisBytes[name] = each;
            continue;
        }
        run.redisCommands += each;
        run.redisCommandsByName[name] = each;
    }
    std::sort(all.begin(), all.end());
    const auto percentile = [&](double p) {
        return all.empty()
                   ? 0.0
                   : all[std::min(all.size() - 1, static_cast<std::size_t>(p * static_cast<double>(all.size())))];
    };
    run.p50 = percentile(0.50);
    run.p99 = percentile(0.99);
    run.failed = failed;
    return run;
}

// The figures of earlier runs in this process, for the comparisons: nginx's rate by
// connections, one engine's rate over Redis by kind (page or post).
std::map<int, double> nginxRates;
std::map<bool, double> oneEngineRates;

void report(benchmark::State& state, const Service& service, const Run& run, int paceMillis, int connections) {
    state.counters["req_per_s"] = run.perSecond;
    if (paceMillis > 0) state.counters["offered_per_s"] = 1000.0 * connections / paceMillis;
    state.counters["engine_busy"] = run.engineBusy;
    state.counters["engine_ready_wait"] = run.engineReadyWait;
    if (Placement::Get().pinned) state.counters["engine_cores_others"] = run.engineCoresOthers;
    state.counters["req_per_engine_cpu_s"] = run.perEngineCpuSecond;
    state.counters["front_cores"] = run.frontCores;
    if (run.redisCores > 0) state.counters["redis_cores"] = run.redisCores;
    if (run.redisCores > 0 && run.perSecond > 0)
        state.counters["redis_us_per_req"] = 1e6 * run.redisCores / run.perSecond;
    state.counters["client_cores"] = run.clientCores;
    if (run.redisCommands > 0) state.counters["redis_cmds_per_req"] = run.redisCommands;
    for (const auto& [name, each] : run.redisBytes) state.counters["redis_" + name + "_per_req"] = each;
    // By name in the verbose form, to see which of them a change saved.
    if (std::getenv("TORVALINE_LOAD_COMMANDS") != nullptr)
        for (const auto& [name, each] : run.redisCommandsByName) state.counters["redis_" + name] = each;
    state.counters["engines"] = service.engineCount();
    state.counters["connections"] = connections;
    state.counters["pinned"] = Placement::Get().pinned ? 1 : 0;
    state.counters["p50_ms"] = run.p50;
    state.counters["p99_ms"] = run.p99;
    state.counters["failed"] = static_cast<double>(run.failed);
}

// Runs one measured turn with the benchmark's state.
template <typename Body>
void measured(benchmark::State& state, Body body) {
    for (auto _ : state) body();
}

void startFailed(benchmark::State& state) { state.SkipWithError("the service did not start"); }

// nginx serving the bytes of one question page as a file, on one worker on an engine's
// core, so that the service's page rate stands beside a web server's that does no work for
// its page. Skipped when nginx is not installed.
void NginxSamePage(benchmark::State& state) {
    const fs::path nginx = "/usr/sbin/nginx";
    if (!fs::exists(nginx)) {
        state.SkipWithError("nginx is not installed");
        return;
    }
    const Placement& placement = Placement::Get();
    std::string page;
    {
        Service service(0, nullptr);
        const Session session = startSession(service.port());
        Connection connection(service.port());
        connection.cookie = session.cookie;
        page = connection.get("WQCL" + session.id + "RS=wq");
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
        std::vector<int> core;
        if (placement.pinned) core.push_back(placement.engines.front());
        Program server(placement.On(core, {nginx.string(), "-c", (root / "nginx.conf").string()}), root / "out.log");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        placement.Pin(placement.clients);
        const int connections = static_cast<int>(state.range(0));
        long requests = 0;
        double seconds = 0;
        std::mutex mutex;
        measured(state, [&] {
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
        });
        const double rate = seconds > 0 ? static_cast<double>(requests) / seconds : 0;
        nginxRates[connections] = rate;
        state.counters["req_per_s"] = rate;
        state.counters["page_bytes"] = static_cast<double>(page.size());
        state.counters["pinned"] = placement.pinned ? 1 : 0;
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
}
// Connections.
BENCHMARK(NginxSamePage)->Arg(1)->Arg(16)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// One engine with its front in one process; sessions, and 0 to ask for the page again or
// 1 to post an answer.
void OneProcess(benchmark::State& state) {
    Service service(0, nullptr);
    if (service.port() == 0) return startFailed(state);
    const int sessions = static_cast<int>(state.range(0));
    const bool posting = state.range(1) != 0;
    Run run;
    measured(state, [&] { run = drive(service, sessions, 1, posting); });
    report(state, service, run, 0, sessions);
    if (!posting && nginxRates.contains(sessions))
        state.counters["share_of_nginx"] = run.perSecond / nginxRates[sessions];
}
BENCHMARK(OneProcess)->ArgsProduct({{1, 16, 100}, {0, 1}})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// 100 browsers in one process, each asking at its own pace: every 200 ms (500 requests a
// second offered in all) or every 400 ms (250); 0 asks for the page again, 1 posts.
void OneProcessPaced(benchmark::State& state) {
    Service service(0, nullptr);
    if (service.port() == 0) return startFailed(state);
    const int pace = static_cast<int>(state.range(0));
    Run run;
    measured(state, [&] { run = drive(service, 100, 1, state.range(1) != 0, pace); });
    report(state, service, run, pace, 100);
}
BENCHMARK(OneProcessPaced)->ArgsProduct({{200, 400}, {0, 1}})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Engines over one Redis server with one front, 100 sessions an engine: only the engines
// change. The runs of several engines report their multiple of one engine's rate.
void RedisEngines(benchmark::State& state) {
    const Redis redis;
    const int engines = static_cast<int>(state.range(0));
    const bool posting = state.range(1) != 0;
    Service service(engines, &redis);
    if (service.port() == 0) return startFailed(state);
    Run run;
    measured(state, [&] { run = drive(service, 100 * engines, 1, posting); });
    report(state, service, run, 0, 100 * engines);
    if (engines == 1) oneEngineRates[posting] = run.perSecond;
    if (engines > 1 && oneEngineRates.contains(posting))
        state.counters["times_one_engine"] = run.perSecond / oneEngineRates[posting];
}
// Engines; 0 asks for the page again, 1 posts an answer.
BENCHMARK(RedisEngines)->ArgsProduct({{1, 2, 4}, {0, 1}})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Sessions on four engines over Redis (up to their 400 slots): only the sessions change.
void RedisSessions(benchmark::State& state) {
    const Redis redis;
    Service service(4, &redis);
    if (service.port() == 0) return startFailed(state);
    const int sessions = static_cast<int>(state.range(0));
    Run run;
    measured(state, [&] { run = drive(service, sessions, 1, state.range(1) != 0); });
    report(state, service, run, 0, sessions);
}
BENCHMARK(RedisSessions)->ArgsProduct({{16, 100, 400}, {0, 1}})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// 100 sessions an engine over Redis, each asking every 200 ms (500 requests a second an
// engine offered): the request times of engines that keep up.
void RedisEnginesPaced(benchmark::State& state) {
    const Redis redis;
    const int engines = static_cast<int>(state.range(0));
    Service service(engines, &redis);
    if (service.port() == 0) return startFailed(state);
    Run run;
    measured(state, [&] { run = drive(service, 100 * engines, 1, state.range(1) != 0, 200); });
    report(state, service, run, 200, 100 * engines);
}
BENCHMARK(RedisEnginesPaced)->ArgsProduct({{1, 4}, {0, 1}})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// 16 connections on 16 sessions, then 16 connections on one session (one browser's 16 tabs)
// on the same service: in one process (0) or on one engine over Redis (1); 0 asks for the
// page again, 1 posts. Reports both rates and the one session's share of the 16 sessions'.
void OneSessionTabs(benchmark::State& state) {
    const bool overRedis = state.range(0) != 0;
    const bool posting = state.range(1) != 0;
    std::unique_ptr<Redis> redis = overRedis ? std::make_unique<Redis>() : nullptr;
    Service service(overRedis ? 1 : 0, redis.get());
    if (service.port() == 0) return startFailed(state);
    Run sessions, tabs;
    measured(state, [&] {
        sessions = drive(service, 16, 1, posting);
        tabs = drive(service, 1, 16, posting);
    });
    report(state, service, tabs, 0, 16);
    state.counters["sessions_req_per_s"] = sessions.perSecond;
    state.counters["sessions_p99_ms"] = sessions.p99;
    state.counters["tabs_share"] = sessions.perSecond > 0 ? tabs.perSecond / sessions.perSecond : 0;
}
BENCHMARK(OneSessionTabs)->ArgsProduct({{0, 1}, {0, 1}})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
