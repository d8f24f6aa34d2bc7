// Two engine instances and one front over one Redis server, sharing the session files and
// the control file of one home; the test plays the session manager.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/data/message_queue.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"
#include "support/services.h"
#include "webservice/host/console/service_control_file.h"
#include "webservice/host/requests/http_front.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_pages.h"
#include "webservice/host/service_process.h"

namespace torvaline {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testing::ServiceProcess;
using testing::WaitFor;
std::string readFile(const fs::path& path) { return testing::ReadText(path); }
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 15s) {
    return WaitFor(condition, limit);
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
        ini.insert(ini.find(header) + header.size(),
                   "Queue Server=" + redis_.host + ":" + std::to_string(redis_.port) + "\r\n");
        // The engines read the password from the environment, never from the settings file.
        setenv("TORVALINE_QUEUE_PASSWORD", redis_.password.c_str(), 1);
        std::ofstream(home_ / "zzprod.ini", std::ios::binary) << ini;
        queue_ = std::make_unique<RedisMessageQueue>(redis_);
        ASSERT_TRUE(queue_->Connected()) << queue_->LastError();
        (void)queue_->Delete(queuePath);
        // Every browser of these tests comes from the loopback address.
        testing::AddServiceSettings(
            home_, "Sessions Per Client=1000\r\nUnanswered Sessions=1000\r\nUnanswered Sessions Per Client=1000\r\n");
        FrontSettings settings;
        settings.timeoutSeconds = 20;
        settings.requestsPerClient = 1000;
        settings.connectionsPerClient = 1000;
        front_ = std::make_unique<HttpFront>(*queue_, settings);
        ASSERT_TRUE(front_->Start(0));
    }
    void TearDown() override {
        firstFront_.reset();
        secondFront_.reset();
        engines_.clear();
        second_.reset();
        first_.reset();
        if (front_) front_->Stop();
        if (queue_) (void)queue_->Delete(queuePath);
    }
    fs::path control() const { return home_ / "temp" / "profile.csm"; }
    // Characters of an instance's record (counted from 1).
    std::string record(int block, int start, int length) {
        const std::string bytes = readFile(control());
        const std::size_t at = static_cast<std::size_t>(block * 5050 + 2 + start);
        return bytes.size() < at + static_cast<std::size_t>(length)
                   ? std::string()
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
        ASSERT_TRUE(waitFor([&] {
            return record(1, 1, 14) == std::string(14, 'M') && record(2, 1, 14) == std::string(14, 'M');
        })) << "both instances keep their heartbeat";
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
    // Two browsers' cookies and sessions, started one after the other.
    struct TwoSessions {
        std::string cookieA, cookieB, a, b;
    };
    TwoSessions twoSessions() {
        TwoSessions two;
        two.a = newSession(two.cookieA);
        two.b = newSession(two.cookieB);
        return two;
    }
    // Both instances, and two sessions each served its first page.
    void startTwoServedSessions(TwoSessions& two) {
        startInstances();
        two = twoSessions();
        ASSERT_EQ(two.a.size(), 14U);
        ASSERT_EQ(two.b.size(), 14U);
        ASSERT_NE(get("WQCL" + two.a, two.cookieA).find("var CQuest=1;"), std::string::npos);
        ASSERT_NE(get("WQCL" + two.b, two.cookieB).find("var CQuest=1;"), std::string::npos);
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
    // Each browser's session started through the front and its first page's full names
    // answered with name(b); their ids, as far as that went.
    std::vector<std::string> openAnswered(std::vector<testing::FrontBrowser>& clients,
                                          const std::function<std::string(int)>& name) {
        std::vector<std::string> ids;
        const int port = front_->port();
        for (std::size_t b = 0; b < clients.size(); ++b) {
            std::string id = clients[b].open(port);
            if (id.size() != 14 ||
                testing::PageStart(
                    clients[b].get(port, "WQNQ" + id + "|Quest=1||03:>*" + name(static_cast<int>(b)) + "|RS=wq")) <= 1)
                break;
            ids.push_back(std::move(id));
        }
        return ids;
    }
    // Both instances, and the two fronts that nginx stands before on the ports it proxies to.
    void startBehindNginx() {
        std::istringstream ports(testing::ServiceValue("TORVALINE_FRONT_PORTS"));
        int firstPort = 0, secondPort = 0;
        ports >> firstPort >> secondPort;
        nginx_ = std::stoi(testing::ServiceValue("TORVALINE_NGINX_PORT"));
        startInstances();
        firstFront_ = std::make_unique<ServiceProcess>(home_, "", "front", firstPort);
        secondFront_ = std::make_unique<ServiceProcess>(home_, "", "front", secondPort);
        ASSERT_EQ(firstFront_->port(), firstPort);
        ASSERT_EQ(secondFront_->port(), secondPort);
    }
    std::unique_ptr<ServiceProcess> first_, second_;
    std::unique_ptr<ServiceProcess> firstFront_, secondFront_;
    int nginx_ = 0;
    std::vector<std::unique_ptr<ServiceProcess>> engines_;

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
    auto [cookieA, cookieB, a, b] = twoSessions();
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

// A session handed over to the other instance whose file went in between: that instance
// ends it and its browser is told, rather than given an empty interview; the other session
// goes on where it is.
TEST_F(ServiceInstancesTest, ASessionHandedOverWithoutItsFileIsToldItCouldNotBeRestored) {
    TwoSessions two;
    startTwoServedSessions(two);
    const int holderB = holderOf(two.b);
    ASSERT_NE(holderB, 0);
    const fs::path fileB = home_ / "temp" / ("BFILEwq" + two.b + ".tmp");
    ASSERT_TRUE(fs::exists(fileB));
    fs::remove(fileB);
    handOver(two.b, holderB);
    ASSERT_TRUE(waitFor([&] { return entryOf(3 - holderB, two.b) > 0 && entryOf(holderB, two.b) == 0; }));
    const std::string lost = get("WQCL" + two.b, two.cookieB);
    EXPECT_NE(lost.find("your interview could not be restored"), std::string::npos) << lost.substr(0, 400);
    EXPECT_EQ(lost.find("var CQuest="), std::string::npos);
    EXPECT_TRUE(waitFor([&] { return entryOf(3 - holderB, two.b) == 0; })) << "its slot is free";
    EXPECT_NE(get("WQCL" + two.a, two.cookieA).find("var CQuest=1;"), std::string::npos);
    EXPECT_NE(get("WQCL" + two.b, two.cookieB).find("Session expired"), std::string::npos)
        << "the ended session's id starts nothing";
}

// Stops or starts the tests' Redis server through the control that scripts/services.sh
// wrote, and brings it back whatever the test did.
struct RedisOutage {
    static bool control(const char* action) {
        const std::string command = "'" + testing::ServiceValue("TORVALINE_REDIS_CONTROL") + "' " + action;
        return std::system(command.c_str()) == 0;
    }
    bool stopped = false;
    bool stop() { return stopped = control("stop"); }
    bool start() {
        stopped = !control("start");
        return !stopped;
    }
    ~RedisOutage() {
        if (stopped) control("start");
    }
};

TEST_F(ServiceInstancesTest, WhileRedisIsAwayBrowsersAreAskedToComeBackAndAfterItsRestartEachHasItsOwnSession) {
    TORVALINE_NEED_SERVICE("TORVALINE_REDIS_CONTROL");
    TwoSessions two;
    startTwoServedSessions(two);
    if (HasFatalFailure()) return;
    auto& [cookieA, cookieB, a, b] = two;
    // The append-only file is written out every second.
    std::this_thread::sleep_for(1500ms);
    RedisOutage outage;
    ASSERT_TRUE(outage.stop());
    for (std::string* cookie : {&cookieA, &cookieB}) {
        const std::string page = get("WQCL" + (cookie == &cookieA ? a : b), *cookie);
        EXPECT_NE(page.find("try again in a moment"), std::string::npos) << page;
        EXPECT_EQ(page.find("belongs to another browser"), std::string::npos);
    }
    ASSERT_TRUE(outage.start());
    ASSERT_TRUE(waitFor([&] { return get("WQCL" + a, cookieA).find("var CQuest=1;") != std::string::npos; }))
        << "the session is served again to its own browser";
    EXPECT_NE(get("WQCL" + b, cookieB).find(b), std::string::npos);
    std::string stranger;
    EXPECT_NE(get("WQCL" + a, stranger).find("belongs to another browser"), std::string::npos)
        << "the binding came back with the server's data";
    std::string other = cookieB;
    EXPECT_NE(get("WQCL" + a, other).find("belongs to another browser"), std::string::npos);
}

TEST_F(ServiceInstancesTest, AfterRedisComesBackEmptyEachSessionIsServedToItsOwnBrowserOnly) {
    TORVALINE_NEED_SERVICE("TORVALINE_REDIS_CONTROL");
    TwoSessions two;
    startTwoServedSessions(two);
    if (HasFatalFailure()) return;
    auto& [cookieA, cookieB, a, b] = two;
    RedisOutage outage;
    ASSERT_TRUE(outage.stop());
    ASSERT_TRUE(RedisOutage::control("start-empty"));
    outage.stopped = false;
    // The first to present a known id after the loss is a stranger: it is refused, and the
    // owner is served afterwards.
    std::string stranger;
    EXPECT_NE(get("WQCL" + a, stranger).find("belongs to another browser"), std::string::npos);
    std::string other = cookieB;
    EXPECT_NE(get("WQCL" + a, other).find("belongs to another browser"), std::string::npos);
    std::string page;
    EXPECT_TRUE(waitFor([&] {
        page = get("WQCL" + a, cookieA);
        return page.find("var CQuest=1;") != std::string::npos && page.find(a) != std::string::npos;
    })) << page;
    EXPECT_NE(get("WQCL" + b, cookieB).find(b), std::string::npos);
}

TEST_F(ServiceInstancesTest, TwoFrontsBehindNginxServeTheSameSessionsAndOneMayStop) {
    TORVALINE_NEED_SERVICE("TORVALINE_NGINX_PORT");
    startBehindNginx();
    if (HasFatalFailure()) return;
    const int nginx = nginx_;
    constexpr int browsers = 8;
    std::vector<testing::FrontBrowser> clients(browsers);
    std::vector<std::string> ids;
    for (testing::FrontBrowser& client : clients) ids.push_back(client.open(nginx));
    // Each browser answers, then asks for its first page again: through either front.
    const auto everyOneAnswersAndSees = [&](const std::string& name) {
        int right = 0;
        for (int b = 0; b < browsers; ++b) {
            const std::string& id = ids[static_cast<std::size_t>(b)];
            testing::FrontBrowser& client = clients[static_cast<std::size_t>(b)];
            const std::string value = name + std::to_string(b);
            client.get(nginx, "WQNA" + id + "|Quest=1||03:>*" + value + "|RS=wq");
            if (client.get(nginx, "WQTP" + id + "RS=wq").find("value=\"" + value + "\"") != std::string::npos) ++right;
        }
        return right;
    };
    for (const std::string& id : ids) ASSERT_EQ(id.size(), 14U);
    EXPECT_EQ(everyOneAnswersAndSees("Before"), browsers);
    firstFront_->stop(SIGKILL);
    firstFront_.reset();
    EXPECT_EQ(everyOneAnswersAndSees("After"), browsers) << "the other front serves every session";
    testing::FrontBrowser mallory;
    mallory.get(nginx, "WQCL" + ids[0] + "RS=wq");
    EXPECT_EQ(mallory.status, 403) << "the binding holds through whichever front";
}

TEST_F(ServiceInstancesTest, OverCapacityOnFourEnginesEveryNewUserGetsASessionOrTheBusyPageAtOnce) {
    for (const char* name : {"TORV01", "TORV02", "TORV03", "TORV04"}) {
        engines_.push_back(std::make_unique<ServiceProcess>(home_, name));
        ASSERT_TRUE(engines_.back()->started());
    }
    for (const auto& engine : engines_) ASSERT_TRUE(engine->ready());
    ASSERT_TRUE(waitFor([&] { return queue_->Fields("instances:" + queuePath).size() == 4; }));
    // New users at once, each told how soon it was answered and with what.
    struct Answers {
        int loaders = 0, busy = 0, other = 0;
        std::chrono::milliseconds slowest{0};
    };
    const auto askAtOnce = [&](int users) {
        Answers answers;
        std::mutex mutex;
        std::vector<std::thread> users_;
        for (int n = 0; n < users; ++n)
            users_.emplace_back([&] {
                std::string cookie;
                const auto before = std::chrono::steady_clock::now();
                const std::string page = get("WQXS", cookie);
                const auto took =
                    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before);
                std::lock_guard lock(mutex);
                answers.slowest = std::max(answers.slowest, took);
                ++(page.find("WQXX") != std::string::npos   ? answers.loaders
                   : page.find("busy") != std::string::npos ? answers.busy
                                                            : answers.other);
            });
        for (std::thread& user : users_) user.join();
        return answers;
    };
    const Answers filling = askAtOnce(400);
    EXPECT_EQ(filling.loaders, 400) << "the four engines' slots take every user while they have room: " << filling.busy
                                    << " busy, " << filling.other << " other";
    const Answers over = askAtOnce(40);
    EXPECT_EQ(over.busy, 40) << over.loaders << " loaders, " << over.other << " other";
    EXPECT_LT(over.slowest, 1s);
}

TEST_F(ServiceInstancesTest, ManySessionsOnThreeEnginesGoOnWhenOneEngineIsKilled) {
    // 250 new sessions at once wait their turn in the shared queue.
    front_->Stop();
    FrontSettings settings;
    settings.timeoutSeconds = 60;
    settings.requestsPerClient = 1000;
    settings.connectionsPerClient = 1000;
    front_ = std::make_unique<HttpFront>(*queue_, settings);
    ASSERT_TRUE(front_->Start(0));
    for (const char* name : {"TORV01", "TORV02", "TORV03"}) {
        engines_.push_back(std::make_unique<ServiceProcess>(home_, name));
        ASSERT_TRUE(engines_.back()->started());
    }
    for (const auto& engine : engines_) ASSERT_TRUE(engine->ready());
    // The engines have told of their free slots.
    ASSERT_TRUE(waitFor([&] { return queue_->Fields("instances:" + queuePath).size() == 3; }));
    constexpr int sessions = 250;
    struct Client {
        testing::FrontBrowser browser;
        std::string id;
        int second = 0;
        std::string problem;
    };
    std::vector<Client> clients(sessions);
    const int port = front_->port();
    auto everyClient = [&](const std::function<void(Client&, int)>& step) {
        std::vector<std::thread> threads;
        for (int c = 0; c < sessions; ++c)
            threads.emplace_back([&, c] {
                if (clients[static_cast<std::size_t>(c)].problem.empty()) step(clients[static_cast<std::size_t>(c)], c);
            });
        for (std::thread& thread : threads) thread.join();
    };
    auto name = [](int c) { return "Name" + std::to_string(1000 + c); };
    // A request whose engine stopped while it was served is lost; the browser asks again once.
    auto ask = [&](Client& client, const std::string& request) {
        std::string page = client.browser.get(port, request);
        if (testing::PageStart(page) == 0) page = client.browser.get(port, request);
        return page;
    };
    everyClient([&](Client& client, int c) {
        client.id = client.browser.open(port);
        if (client.id.size() != 14) return void(client.problem = "no session");
        client.second = testing::PageStart(ask(client, "WQNQ" + client.id + "|Quest=1||03:>*" + name(c) + "|RS=wq"));
        if (client.second <= 1) client.problem = "the first page did not lead on";
    });
    std::map<int, int> held;
    for (int c = 0; c < sessions; ++c)
        for (int block = 1; block <= 3; ++block)
            if (entryOf(block, clients[static_cast<std::size_t>(c)].id) > 0) ++held[block];
    EXPECT_EQ(held.size(), 3U) << "new sessions went to every engine";

    // Two engines hold 200 sessions: 60 browsers leave before one engine is killed, so that
    // the others can take over every session that goes on.
    constexpr int leaving = 60;
    everyClient([&](Client& client, int c) {
        if (c >= leaving) return;
        if (client.browser.get(port, "WQQN" + client.id + "RS=wq").find("Exit with No Save") == std::string::npos)
            client.problem = "the session did not end";
        else
            client.problem = "left";
    });
    engines_[1]->stop(SIGKILL);
    everyClient([&](Client& client, int c) {
        const std::string page = ask(client, "WQNQ" + client.id + "|Quest=" + std::to_string(client.second) +
                                                 "||01:" + (c % 2 ? "B" : "A") + "|RS=wq");
        // Married asks for the spouse's names next (on the same page); Single leads on.
        if (testing::PageStart(page) == 0 || (c % 2 == 0 && testing::PageStart(page) <= client.second))
            return void(client.problem = "the marital status page did not lead on");
        if ((page.find("spouse or civil partner") != std::string::npos) != (c % 2 == 1))
            return void(client.problem = "the marital status is another session's");
        if (ask(client, "WQTP" + client.id + "RS=wq").find("value=\"" + name(c) + "\"") == std::string::npos)
            client.problem = "the first page does not show the session's own name";
    });
    int failed = 0;
    std::string first;
    for (int c = 0; c < sessions; ++c)
        if (const std::string& problem = clients[static_cast<std::size_t>(c)].problem;
            !problem.empty() && problem != "left") {
            if (first.empty())
                first = "session " + std::to_string(c) + ": " + clients[static_cast<std::size_t>(c)].problem;
            ++failed;
        }
    EXPECT_EQ(failed, 0) << first;
}

// A browser answering the first page's full names again and again: the last answer it saw
// acknowledged, the one it sent that was not, and how many were before and after an event.
struct AnsweringBrowser {
    testing::FrontBrowser client;
    std::string id, acknowledged, unacknowledged;
    int before = 0, after = 0;
    // Answers, and asks for the first page again: true when it shows the answer.
    bool answer(int port, const std::string& value) {
        return testing::PageStart(client.get(port, "WQNA" + id + "|Quest=1||03:>*" + value + "|RS=wq")) > 0 &&
               client.get(port, "WQTP" + id + "RS=wq").find("value=\"" + value + "\"") != std::string::npos;
    }
};
// That many browsers, each with a session started through the port.
std::vector<AnsweringBrowser> openBrowsers(int count, int port) {
    std::vector<AnsweringBrowser> all(static_cast<std::size_t>(count));
    for (AnsweringBrowser& browser : all) browser.id = browser.client.open(port);
    return all;
}

// Browsers answering the first page's full names over and over on one engine; the engine is
// killed as a crash would end it and started again under its name. Every answer a browser saw
// acknowledged (its reply led on) is the one its first page shows afterwards, or the one sent
// after it that the kill met; each session is its own browser's still and goes on.
TEST_F(ServiceInstancesTest, AnEngineKilledAndStartedAgainLosesNoAcknowledgedAnswer) {
    engines_.push_back(std::make_unique<ServiceProcess>(home_, "TORV01"));
    ASSERT_TRUE(engines_.back()->started());
    ASSERT_TRUE(engines_.back()->ready());
    ASSERT_TRUE(waitFor([&] { return queue_->Fields("instances:" + queuePath).size() == 1; }));
    constexpr int browsers = 16;
    const int port = front_->port();
    std::vector<AnsweringBrowser> all = openBrowsers(browsers, port);
    for (const AnsweringBrowser& browser : all) ASSERT_EQ(browser.id.size(), 14U);
    std::atomic<bool> killed{false};
    std::vector<std::thread> threads;
    for (int b = 0; b < browsers; ++b)
        threads.emplace_back([&, b] {
            AnsweringBrowser& browser = all[static_cast<std::size_t>(b)];
            // Until the kill, and the request that met it.
            for (int n = 1; browser.unacknowledged.empty(); ++n) {
                const bool last = killed;
                const std::string value = "Name" + std::to_string(b) + "x" + std::to_string(n);
                if (browser.answer(port, value)) {
                    browser.acknowledged = value;
                    ++browser.before;
                } else {
                    browser.unacknowledged = value;
                }
                if (last) break;
            }
        });
    std::this_thread::sleep_for(2s);
    engines_.back()->stop(SIGKILL);
    killed = true;
    engines_.back() = std::make_unique<ServiceProcess>(home_, "TORV01");
    ASSERT_TRUE(engines_.back()->started());
    ASSERT_TRUE(engines_.back()->ready());
    for (std::thread& thread : threads) thread.join();
    for (int b = 0; b < browsers; ++b) {
        SCOPED_TRACE("browser " + std::to_string(b));
        AnsweringBrowser& browser = all[static_cast<std::size_t>(b)];
        ASSERT_GT(browser.before, 0) << "answered before the kill";
        std::string page;
        EXPECT_TRUE(waitFor([&] {
            page = browser.client.get(port, "WQTP" + browser.id + "RS=wq");
            return testing::PageStart(page) == 1;
        })) << page.substr(0, 400);
        const bool acknowledgedShown = page.find("value=\"" + browser.acknowledged + "\"") != std::string::npos;
        const bool laterShown = !browser.unacknowledged.empty() &&
                                page.find("value=\"" + browser.unacknowledged + "\"") != std::string::npos;
        const auto shown = page.find("value=\"Name");
        EXPECT_TRUE(acknowledgedShown || laterShown)
            << browser.acknowledged << " lost; the page shows "
            << (shown == std::string::npos ? std::string("none") : page.substr(shown, 20)) << ", "
            << browser.unacknowledged << " was not acknowledged";
        // It goes on where it was.
        const std::string again = "Again" + std::to_string(b);
        EXPECT_GT(
            testing::PageStart(browser.client.get(port, "WQNQ" + browser.id + "|Quest=1||03:>*" + again + "|RS=wq")),
            1);
        EXPECT_NE(browser.client.get(port, "WQTP" + browser.id + "RS=wq").find("value=\"" + again + "\""),
                  std::string::npos);
    }
    testing::FrontBrowser stranger;
    stranger.get(port, "WQCL" + all[0].id + "RS=wq");
    EXPECT_EQ(stranger.status, 403) << "the restarted engine's session is still its own browser's only";
}

// Redis away for ten seconds, longer than an engine's silence may last, and back without its
// data: every session whose engine lives comes back to its own browser with its answers, and
// a stranger or another browser presenting its id is refused, before its owner and after.
TEST_F(ServiceInstancesTest, AfterTenSecondsWithoutRedisAndItsDataEverySessionComesBackToItsOwnBrowserOnly) {
    TORVALINE_NEED_SERVICE("TORVALINE_REDIS_CONTROL");
    startInstances();
    constexpr int browsers = 6;
    std::vector<testing::FrontBrowser> clients(browsers);
    const int port = front_->port();
    const auto name = [](int b) { return "Owner" + std::to_string(b); };
    const std::vector<std::string> ids = openAnswered(clients, name);
    ASSERT_EQ(ids.size(), std::size_t{browsers});
    std::set<int> holders;
    for (const std::string& id : ids) holders.insert(holderOf(id));
    EXPECT_EQ(holders, (std::set<int>{1, 2})) << "the sessions are spread over both engines";

    RedisOutage outage;
    const auto stopped = std::chrono::steady_clock::now();
    ASSERT_TRUE(outage.stop());
    for (int b = 0; b < browsers; ++b) {
        const std::string page =
            clients[static_cast<std::size_t>(b)].get(port, "WQCL" + ids[static_cast<std::size_t>(b)] + "RS=wq");
        EXPECT_NE(page.find("try again in a moment"), std::string::npos) << page.substr(0, 400);
    }
    std::this_thread::sleep_until(stopped + 10s);
    ASSERT_TRUE(RedisOutage::control("start-empty"));
    outage.stopped = false;

    // Refused: the refusal, and nothing of the session.
    const auto refused = [&](testing::FrontBrowser& browser, const std::string& id, int b) {
        const std::string page = browser.get(port, "WQTP" + id + "RS=wq");
        return page.find("belongs to another browser") != std::string::npos && page.find(name(b)) == std::string::npos;
    };
    for (int b = 0; b < browsers; ++b) {
        SCOPED_TRACE("browser " + std::to_string(b));
        const std::string& id = ids[static_cast<std::size_t>(b)];
        testing::FrontBrowser stranger;
        EXPECT_TRUE(refused(stranger, id, b)) << "a stranger first after the loss";
        testing::FrontBrowser other{clients[static_cast<std::size_t>((b + 1) % browsers)].cookie};
        EXPECT_TRUE(refused(other, id, b)) << "another browser's cookie";
        std::string page;
        EXPECT_TRUE(waitFor([&] {
            page = clients[static_cast<std::size_t>(b)].get(port, "WQTP" + id + "RS=wq");
            return page.find("value=\"" + name(b) + "\"") != std::string::npos;
        })) << page.substr(0, 400);
        EXPECT_TRUE(refused(stranger, id, b)) << "and after its owner";
        EXPECT_TRUE(refused(other, id, b));
    }
}

// Browsers answering through nginx all the while one of the two fronts is killed: each goes on
// through the other, with every answer it saw acknowledged kept.
TEST_F(ServiceInstancesTest, BrowsersAnsweringThroughNginxGoOnWhileOneFrontIsKilled) {
    TORVALINE_NEED_SERVICE("TORVALINE_NGINX_PORT");
    startBehindNginx();
    if (HasFatalFailure()) return;
    const int nginx = nginx_;
    constexpr int browsers = 8;
    std::vector<AnsweringBrowser> all = openBrowsers(browsers, nginx);
    for (const AnsweringBrowser& browser : all) ASSERT_EQ(browser.id.size(), 14U);
    std::atomic<bool> killed{false};
    std::vector<std::thread> threads;
    for (int b = 0; b < browsers; ++b)
        threads.emplace_back([&, b] {
            AnsweringBrowser& browser = all[static_cast<std::size_t>(b)];
            // Answers until three more were acknowledged after the kill (or it gave up).
            for (int n = 1; browser.after < 3 && n < 400; ++n) {
                const bool since = killed;
                const std::string value = "Name" + std::to_string(b) + "x" + std::to_string(n);
                if (!browser.answer(nginx, value)) continue;
                browser.acknowledged = value;
                ++(since ? browser.after : browser.before);
            }
        });
    std::this_thread::sleep_for(2s);
    firstFront_->stop(SIGKILL);
    killed = true;
    for (std::thread& thread : threads) thread.join();
    for (int b = 0; b < browsers; ++b) {
        SCOPED_TRACE("browser " + std::to_string(b));
        AnsweringBrowser& browser = all[static_cast<std::size_t>(b)];
        EXPECT_GT(browser.before, 0);
        EXPECT_EQ(browser.after, 3) << "the browser goes on through the other front";
        EXPECT_NE(
            browser.client.get(nginx, "WQTP" + browser.id + "RS=wq").find("value=\"" + browser.acknowledged + "\""),
            std::string::npos);
    }
}

// A stranger presenting another browser's session id gets one page with one status whoever
// refuses it: the front, which knows the session's binding, or the engine holding the session,
// once the queue server knows nothing of it. The owner is served all the while.
TEST_F(ServiceInstancesTest, ASessionRefusedByTheFrontOrByItsEngineIsForbiddenAlike) {
    startInstances();
    const int port = front_->port();
    testing::FrontBrowser owner;
    const std::string id = owner.open(port);
    ASSERT_EQ(id.size(), 14U);
    ASSERT_EQ(testing::PageStart(owner.get(port, "WQCL" + id + "RS=wq")), 1);
    const std::string record = SessionRecordName(id);
    ASSERT_FALSE(queue_->Fields(record).empty());
    struct Case {
        const char* refuser;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"the front", [] {}},
        {"the engine", [&] { queue_->DropField(record); }},
    };
    for (const Case& refusal : cases) {
        SCOPED_TRACE(refusal.refuser);
        refusal.before();
        testing::FrontBrowser stranger;
        const std::string page = stranger.get(port, "WQCL" + id + "RS=wq");
        EXPECT_EQ(stranger.status, 403);
        EXPECT_EQ(page, SessionRefusedPage());
        EXPECT_TRUE(stranger.cookie.empty()) << "no binding is handed out";
        EXPECT_EQ(testing::PageStart(owner.get(port, "WQCL" + id + "RS=wq")), 1);
        EXPECT_EQ(owner.status, 200);
    }
}

// Holds the tests' Redis server still (its connections open and unanswered) through the
// control that scripts/services.sh wrote, and lets it go on whatever the test did.
struct RedisHold {
    bool held = false;
    bool hold() { return held = RedisOutage::control("pause"); }
    bool release() {
        held = !RedisOutage::control("resume");
        return !held;
    }
    ~RedisHold() {
        if (held) RedisOutage::control("resume");
    }
};

// Redis takes every connection and answers nothing for nine seconds: each browser is asked
// to come back in a moment while it is so, instead of waiting on it, the engines go on, and
// once Redis answers again every session is served to its own browser with its answers, and
// to no other.
TEST_F(ServiceInstancesTest, WhileRedisAnswersNothingBrowsersAreAskedToComeBackAndThenServedTheirOwnSessions) {
    TORVALINE_NEED_SERVICE("TORVALINE_REDIS_CONTROL");
    startInstances();
    constexpr int browsers = 4;
    std::vector<testing::FrontBrowser> clients(browsers);
    const int port = front_->port();
    const auto name = [](int b) { return "Held" + std::to_string(b); };
    const std::vector<std::string> ids = openAnswered(clients, name);
    ASSERT_EQ(ids.size(), std::size_t{browsers});

    RedisHold redis;
    constexpr auto heldFor = 9s;
    const auto held = std::chrono::steady_clock::now();
    ASSERT_TRUE(redis.hold());
    struct Answer {
        int status = 0;
        std::string page;
        std::chrono::steady_clock::duration took{};
    };
    std::vector<Answer> answers(browsers);
    std::vector<std::thread> asking;
    for (int b = 0; b < browsers; ++b)
        asking.emplace_back([&, b] {
            const auto asked = std::chrono::steady_clock::now();
            testing::FrontBrowser& client = clients[static_cast<std::size_t>(b)];
            Answer& answer = answers[static_cast<std::size_t>(b)];
            answer.page = client.get(port, "WQTP" + ids[static_cast<std::size_t>(b)] + "RS=wq");
            answer.status = client.status;
            answer.took = std::chrono::steady_clock::now() - asked;
        });
    for (std::thread& thread : asking) thread.join();
    for (int b = 0; b < browsers; ++b) {
        SCOPED_TRACE("browser " + std::to_string(b));
        const Answer& answer = answers[static_cast<std::size_t>(b)];
        EXPECT_EQ(answer.status, 503);
        EXPECT_NE(answer.page.find("try again in a moment"), std::string::npos) << answer.page.substr(0, 400);
        EXPECT_LT(answer.took, heldFor - 1s) << "answered while Redis still answered nothing";
    }
    for (const auto& engine : {first_.get(), second_.get()}) EXPECT_TRUE(engine->running());
    std::this_thread::sleep_until(held + heldFor);
    ASSERT_TRUE(redis.release());

    for (int b = 0; b < browsers; ++b) {
        SCOPED_TRACE("browser " + std::to_string(b));
        const std::string& id = ids[static_cast<std::size_t>(b)];
        testing::FrontBrowser& client = clients[static_cast<std::size_t>(b)];
        std::string page;
        EXPECT_TRUE(waitFor([&] {
            page = client.get(port, "WQTP" + id + "RS=wq");
            return page.find("value=\"" + name(b) + "\"") != std::string::npos;
        })) << page.substr(0, 400);
        testing::FrontBrowser stranger;
        const std::string refused = stranger.get(port, "WQTP" + id + "RS=wq");
        EXPECT_EQ(stranger.status, 403);
        EXPECT_EQ(refused.find(name(b)), std::string::npos);
    }
}

}  // namespace
}  // namespace torvaline
