// Two engine instances and one front over one Redis server, sharing the session files and
// the control file of one home; the test plays the session manager.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/clock.h"
#include "platform/data/message_queue.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"
#include "support/services.h"
#include "webservice/host/requests/http_front.h"
#include "webservice/host/console/service_control_file.h"

extern char** environ;

namespace torvaline {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A service process, ended by its PID when the test is done with it.
class ServiceProcess {
public:
    ServiceProcess(const fs::path& home, const std::string& instance) {
        const std::string line = "Iserver,zz,wq,uvra," + instance;
        const std::string homeText = home.string();
        const std::string log = (home / (instance + ".log")).string();
        std::vector<std::string> args = {TORVALINE_SERVICE, line, "--home", homeText, "--mode", "engine"};
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid_, TORVALINE_SERVICE, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ServiceProcess() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            std::this_thread::sleep_for(50ms);
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Waits (at most `limit`) until the condition holds.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 15s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return condition();
}

class ServiceInstancesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TORVALINE_NEED_SERVICE("TORVALINE_REDIS_PORT");
        home_ = temp_.path() / "zz";
        fs::copy(testing::KbDir() / "zz", home_, fs::copy_options::recursive);
        redis_.host = testing::ServiceValue("TORVALINE_REDIS_HOST");
        if (redis_.host.empty()) redis_.host = "127.0.0.1";
        redis_.port = std::stoi(testing::ServiceValue("TORVALINE_REDIS_PORT"));
        redis_.password = testing::ServiceValue("TORVALINE_REDIS_PASSWORD");
        std::string ini = readFile(home_ / "zzprod.ini");
        const std::string header = "[TIIS Settings]\r\n";
        ini.insert(ini.find(header) + header.size(), "Queue Server=" + redis_.host + ":" + std::to_string(redis_.port) + "\r\n");
        // The engines read the password from the environment, never from the settings file.
        setenv("TORVALINE_QUEUE_PASSWORD", redis_.password.c_str(), 1);
        std::ofstream(home_ / "zzprod.ini", std::ios::binary) << ini;
        queue_ = std::make_unique<RedisMessageQueue>(redis_);
        ASSERT_TRUE(queue_->Connected()) << queue_->LastError();
        queue_->Delete(queuePath);
        FrontSettings settings;
        settings.timeoutSeconds = 20;
        front_ = std::make_unique<HttpFront>(*queue_, settings);
        ASSERT_TRUE(front_->Start(0));
    }
    void TearDown() override {
        second_.reset();
        first_.reset();
        if (front_) front_->Stop();
        if (queue_) queue_->Delete(queuePath);
    }
    fs::path control() const { return home_ / "temp" / "profile.csm"; }
    // Characters of an instance's record (counted from 1).
    std::string record(int block, int start, int length) {
        const std::string bytes = readFile(control());
        const std::size_t at = static_cast<std::size_t>(block * 5050 + 2 + start);
        return bytes.size() < at + static_cast<std::size_t>(length) ? std::string()
                                                                   : bytes.substr(at, static_cast<std::size_t>(length));
    }
    // The slot (1-100) of an instance's record that holds the id, or 0.
    int entryOf(int block, const std::string& id) {
        for (int slot = 1; slot <= 100; ++slot)
            if (record(block, slot * 50 + 1, 14) == id) return slot;
        return 0;
    }
    // As the session manager: writes into an instance's record under its lock.
    void manage(int block, int start, const std::string& text) {
        ManualClock clock;
        HeadlessUi ui;
        ServiceControlFile manager(control(), 9, clock, ui);
        ASSERT_TRUE(manager.Lock(block, 200));
        {
            std::fstream file(control(), std::ios::binary | std::ios::in | std::ios::out);
            file.seekp(block * 5050 + 2 + start);
            file << text;
        }
        manager.Unlock(block);
    }
    std::string get(const std::string& request, std::string& cookie) {
        httplib::Client client("127.0.0.1", front_->port());
        client.set_read_timeout(30, 0);
        httplib::Headers headers;
        if (!cookie.empty()) headers.emplace("Cookie", cookie);
        auto result = client.Get("/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&" + request, headers);
        if (!result) return {};
        const std::string set = result->get_header_value("Set-Cookie");
        if (!set.empty()) cookie = set.substr(0, set.find(';'));
        return result->body;
    }

    // Starts instances TORV01 and TORV02 and, as the manager, gives both the owner prefix.
    void startInstances() {
        first_ = std::make_unique<ServiceProcess>(home_, "TORV01");
        second_ = std::make_unique<ServiceProcess>(home_, "TORV02");
        ASSERT_TRUE(first_->started() && second_->started());
        ASSERT_TRUE(waitFor([&] { return record(1, 1, 14) == std::string(14, 'M') && record(2, 1, 14) == std::string(14, 'M'); }))
            << "both instances keep their heartbeat";
        manage(1, 24, "TORV");
        manage(2, 24, "TORV");
    }
    // Starts a session through the front and returns its id.
    std::string newSession(std::string& cookie) {
        const std::string loader = get("WQXS", cookie);
        // The loader page asks for the frame set of its session.
        const auto at = loader.find("WQXX");
        EXPECT_NE(at, std::string::npos) << loader;
        return at == std::string::npos ? std::string() : loader.substr(at + 4, 14);
    }
    // The instance (1 or 2) whose record holds the session, waited for; 0 when none does.
    int holderOf(const std::string& id) {
        int holder = 0;
        waitFor([&] {
            holder = entryOf(1, id) > 0 ? 1 : entryOf(2, id) > 0 ? 2 : 0;
            return holder != 0;
        });
        return holder;
    }
    // As the manager: hands the session over to the other instance and marks it "A" where
    // it was.
    void handOver(const std::string& id, int holder) {
        const int slot = entryOf(holder, id);
        manage(3 - holder, 28, id + " " + record(holder, slot * 50 + 16, 8));
        manage(holder, slot * 50 + 15, "A");
    }
    std::unique_ptr<ServiceProcess> first_, second_;

    const std::string queuePath = ".\\PRIVATE$\\VKT_Q_wq";
    testing::TempFolder temp_;
    fs::path home_;
    RedisQueueSettings redis_;
    std::unique_ptr<RedisMessageQueue> queue_;
    std::unique_ptr<HttpFront> front_;
};

TEST_F(ServiceInstancesTest, SessionsStayWithTheirInstanceAndMoveOnlyByHandOver) {
    startInstances();
    std::string cookie;
    const std::string id = newSession(cookie);
    ASSERT_EQ(id.size(), 14U);
    const int holder = holderOf(id);
    ASSERT_NE(holder, 0);
    const int other = 3 - holder;

    // The other instance leaves the session's requests for its holder.
    for (int i = 0; i < 4; ++i) {
        const std::string page = get("WQCL" + id, cookie);
        EXPECT_NE(page.find("var CQuest=1;"), std::string::npos) << page;
        EXPECT_EQ(page.find("Session expired"), std::string::npos);
    }
    EXPECT_EQ(entryOf(other, id), 0);

    // The manager hands the session over and marks it "A" where it was.
    handOver(id, holder);
    ASSERT_TRUE(waitFor([&] { return entryOf(other, id) > 0 && entryOf(holder, id) == 0; }))
        << "the new instance takes the session and the old one frees its slot";
    const std::string page = get("WQCL" + id, cookie);
    EXPECT_NE(page.find("var CQuest=1;"), std::string::npos) << page;
    EXPECT_NE(page.find(id), std::string::npos);
    EXPECT_TRUE(fs::exists(home_ / "temp" / ("BFILEwq" + id + ".tmp"))) << "the session file is shared";
}

TEST_F(ServiceInstancesTest, TwoSessionsInterleavedKeepTheirOwnPagesAndEndOneByOne) {
    startInstances();
    std::string cookieA, cookieB;
    const std::string a = newSession(cookieA);
    const std::string b = newSession(cookieB);
    ASSERT_EQ(a.size(), 14U);
    ASSERT_EQ(b.size(), 14U);
    ASSERT_NE(a, b);
    const int holderA = holderOf(a);
    const int holderB = holderOf(b);
    ASSERT_NE(holderA, 0);
    ASSERT_NE(holderB, 0);

    // Each request is answered with its own session's page, whichever instance holds it.
    for (int i = 0; i < 3; ++i) {
        const std::string pageA = get("WQCL" + a, cookieA);
        EXPECT_NE(pageA.find("var CQuest=1;"), std::string::npos) << pageA;
        EXPECT_NE(pageA.find(a), std::string::npos);
        EXPECT_EQ(pageA.find(b), std::string::npos);
        const std::string pageB = get("WQCL" + b, cookieB);
        EXPECT_NE(pageB.find("var CQuest=1;"), std::string::npos) << pageB;
        EXPECT_NE(pageB.find(b), std::string::npos);
        EXPECT_EQ(pageB.find(a), std::string::npos);
    }
    std::string stranger = cookieA;
    EXPECT_NE(get("WQCL" + b, stranger).find("This session belongs to another browser."), std::string::npos)
        << "a session answers only the browser that started it";
    EXPECT_EQ(entryOf(3 - holderA, a), 0) << "no session is taken twice";
    EXPECT_EQ(entryOf(3 - holderB, b), 0);

    // Session b moves to the other instance; a stays where it is and both go on.
    handOver(b, holderB);
    ASSERT_TRUE(waitFor([&] { return entryOf(3 - holderB, b) > 0 && entryOf(holderB, b) == 0; }));
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(get("WQCL" + b, cookieB).find(b), std::string::npos);
        EXPECT_NE(get("WQCL" + a, cookieA).find(a), std::string::npos);
    }
    EXPECT_GT(entryOf(holderA, a), 0) << "the hand-over of one session leaves the other in place";
    const int newHolderB = 3 - holderB;
    EXPECT_GT(entryOf(newHolderB, b), 0);

    // Leaving ends one session in its instance; the other goes on.
    const fs::path fileA = home_ / "temp" / ("BFILEwq" + a + ".tmp");
    const fs::path fileB = home_ / "temp" / ("BFILEwq" + b + ".tmp");
    ASSERT_TRUE(fs::exists(fileA));
    EXPECT_NE(get("WQQN" + a, cookieA).find("Exit with No Save"), std::string::npos);
    EXPECT_TRUE(waitFor([&] { return entryOf(holderA, a) == 0; })) << "the slot is free in its instance's record";
    EXPECT_FALSE(fs::exists(fileA));
    const std::string after = get("WQCL" + b, cookieB);
    EXPECT_NE(after.find("var CQuest=1;"), std::string::npos) << after;
    EXPECT_NE(after.find(b), std::string::npos);
    EXPECT_TRUE(fs::exists(fileB));
    EXPECT_NE(get("WQCL" + a, cookieA).find("Session expired"), std::string::npos)
        << "the ended session's id starts nothing";
}

}  // namespace
}  // namespace torvaline
