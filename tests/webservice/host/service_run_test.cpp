// The desktop program's service launch: its run over the embedded queue with the front on a
// loopback port, and the console window the start-up shows for it.
#include "webservice/host/service_run.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/session.h"
#include "platform/data/message_queue.h"
#include "webservice/host/host_fixture.h"
#include "webservice/host/requests/http_front.h"

namespace torvaline {
namespace {

class ServiceRunTest : public testing::HostTest {};

TEST_F(ServiceRunTest, TheEmbeddedQueueRunsWithItsFrontAndALoadedConsole) {
    std::string error;
    const std::unique_ptr<ServiceRun> run = StartServiceRun(engine(), {"zz", "wq", "uvra", ""}, error);
    ASSERT_NE(run, nullptr) << error;
    ASSERT_NE(run->front, nullptr);
    EXPECT_GT(run->front->port(), 0);
    EXPECT_TRUE(run->host->console().shown);
    EXPECT_TRUE(run->host->queueMode());
}

TEST_F(ServiceRunTest, TheStartUpShowsTheConsoleOfAServiceLaunchLineOnly) {
    engine().session().LaunchLine = "Software";
    ShowServiceConsole(engine());
    EXPECT_FALSE(ui().toolWindows.contains("VeltoServer"));
    engine().session().LaunchLine = "Iserver,zz,wq,uvra";
    ShowServiceConsole(engine());
    EXPECT_TRUE(ui().toolWindows["VeltoServer"]);
}

}  // namespace
}  // namespace torvaline

// The service program in one process (front and engine over the embedded queue), driven
// through its front over HTTP on loopback as browsers drive it.
#include <arpa/inet.h>
#include <linux/fs.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <set>
#include <string_view>

#include "support/engine_fixture.h"
#include "webservice/host/service_process.h"

namespace torvaline {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::FrontBrowser;
using testing::PageStart;

// A connection to the front from a loopback address (the browsers' own is 127.0.0.1); -1
// when it cannot be made.
int connectFrom(const std::string& address, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = inet_addr(address.c_str());
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<std::uint16_t>(port));
    remote.sin_addr.s_addr = inet_addr("127.0.0.1");
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
        ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0)
        return fd;
    ::close(fd);
    return -1;
}

// A request from another loopback address than the browsers' own (127.0.0.2 unless told):
// the front sees another client. `request` is sent, then the answer read whole.
std::string fromOtherAddress(int port, const std::string& request, const std::string& address = "127.0.0.2") {
    const int fd = connectFrom(address, port);
    std::string answer;
    if (fd >= 0) {
        const std::string text = "GET /Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&" + request +
                                 " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        (void)::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        char buffer[8192];
        for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
            answer.append(buffer, static_cast<std::size_t>(got));
        ::close(fd);
    }
    return answer;
}

// The loopback address of client n (from 127.0.1.0 up, apart from the browsers' own).
std::string clientAddress(int n) { return "127.0.1." + std::to_string(n); }

// The front's resident memory in kB, from the system's view of the process.
long residentKb(pid_t pid) {
    const std::string status = testing::ReadText("/proc/" + std::to_string(pid) + "/status");
    const auto at = status.find("VmRSS:");
    return at == std::string::npos ? -1 : std::atol(status.c_str() + at + 6);
}

// An open connection to the front: idle, or sending a byte at a time.
int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<std::uint16_t>(port));
    remote.sin_addr.s_addr = inet_addr("127.0.0.1");
    if (::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A new browser gets its session's loader page within a second.
void expectABrowserServedAtOnce(int port) {
    FrontBrowser browser;
    const auto before = std::chrono::steady_clock::now();
    const std::string loader = browser.get(port, "WQXS");
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
    EXPECT_NE(loader.find("WQXX"), std::string::npos) << browser.status << loader;
}

class ServiceProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = temp_.path() / "zz";
        fs::copy(testing::KbDir() / "zz", home_, fs::copy_options::recursive);
    }
    void start(const std::string& settings = {}) {
        if (!settings.empty()) testing::AddServiceSettings(home_, settings);
        startAgain();
    }
    void startAgain() {
        service_ = std::make_unique<testing::ServiceProcess>(home_, "", "both", 0);
        ASSERT_TRUE(service_->started());
        port_ = service_->port();
        ASSERT_GT(port_, 0);
        ASSERT_TRUE(service_->ready());
    }
    testing::TempFolder temp_;
    fs::path home_;
    std::unique_ptr<testing::ServiceProcess> service_;
    int port_ = 0;
};

// Answers the first page's full names and the second page's marital status, and checks what
// the pages show afterwards; empty when all was as asked.
std::string answerOwnPages(FrontBrowser& browser, int port, const std::string& id, const std::string& name,
                           bool married) {
    if (id.size() != 14) return "no session";
    const int second = PageStart(browser.get(port, "WQNQ" + id + "|Quest=1||03:>*" + name + "|RS=wq"));
    if (second <= 1) return "the first page did not lead on";
    const std::string third = browser.get(
        port, "WQNQ" + id + "|Quest=" + std::to_string(second) + "||01:" + (married ? "B" : "A") + "|RS=wq");
    // Married asks for the spouse's names next (on the same page); Single leads on.
    if (PageStart(third) == 0 || (!married && PageStart(third) <= second))
        return "the marital status page did not lead on";
    if ((third.find("spouse or civil partner") != std::string::npos) != married)
        return "the page after the marital status is not the one of " + std::string(married ? "Married" : "Single");
    // On to the last page.
    std::string page = third;
    for (int step = 0, at = PageStart(third); step < 40; ++step) {
        page = browser.get(port, "WQNQ" + id + "|Quest=" + std::to_string(at) + "||RS=wq");
        const int next = PageStart(page);
        if (next == at || next == 0) break;
        at = next;
    }
    if (PageStart(page) == 0) return "a step gave no question page";
    const std::string first = browser.get(port, "WQTP" + id + "RS=wq");
    if (first.find("value=\"" + name + "\"") == std::string::npos) return "the first page does not show " + name;
    return {};
}

TEST_F(ServiceProgramTest, FiftyConcurrentSessionsEachKeepTheirOwnAnswers) {
    start("Sessions Per Client=100\r\nFront Requests Per Client=200\r\n");
    std::vector<std::thread> browsers;
    std::mutex mutex;
    std::vector<std::string> problems;
    for (int b = 0; b < 50; ++b)
        browsers.emplace_back([&, b] {
            FrontBrowser browser;
            const std::string id = browser.open(port_);
            const std::string problem =
                answerOwnPages(browser, port_, id, "Name" + std::to_string(1000 + b), b % 2 == 0);
            if (problem.empty()) return;
            std::lock_guard lock(mutex);
            problems.push_back("browser " + std::to_string(b) + ": " + problem);
        });
    for (std::thread& browser : browsers) browser.join();
    EXPECT_TRUE(problems.empty()) << problems.size() << " browsers: " << (problems.empty() ? "" : problems.front());
}

TEST_F(ServiceProgramTest, SlowAndIdleClientsLeaveABrowserServedAtOnce) {
    // The idle and slow ones come from the browser's own address here.
    start(
        "Front Connections=2048\r\nFront Request Seconds=20\r\nFront Connections Per Client=2048\r\nFront Header "
        "Seconds=30\r\n");
    std::vector<int> idle;
    for (int i = 0; i < 1000; ++i)
        if (const int fd = connectTo(port_); fd >= 0) idle.push_back(fd);
    EXPECT_EQ(idle.size(), 1000U);
    std::atomic<bool> done{false};
    std::vector<std::thread> slow;
    for (int i = 0; i < 20; ++i)
        slow.emplace_back([&] {
            const int fd = connectTo(port_);
            const std::string text = "GET /Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&WQXS HTTP/1.1\r\nHost: x\r\n\r\n";
            for (std::size_t at = 0; at < text.size() && !done; ++at) {
                (void)::send(fd, text.data() + at, 1, MSG_NOSIGNAL);
                for (int wait = 0; wait < 10 && !done; ++wait) std::this_thread::sleep_for(100ms);
            }
            ::close(fd);
        });
    std::this_thread::sleep_for(500ms);
    expectABrowserServedAtOnce(port_);
    done = true;
    for (std::thread& client : slow) client.join();
    for (const int fd : idle) ::close(fd);
}

TEST_F(ServiceProgramTest, OversizedRequestsGetTheFrontsOwnPages) {
    start("Front Body Limit=1000\r\n");
    httplib::Client client("127.0.0.1", port_);
    const auto uri = client.Get("/Velto/Vkt_iis2.asp?" + std::string(9000, 'x'));
    ASSERT_TRUE(uri);
    EXPECT_EQ(uri->status, 414);
    EXPECT_NE(uri->body.find("longer than the service takes"), std::string::npos);
    const auto body = client.Post("/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&WQXS", std::string(5000, 'x'), "text/plain");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->status, 413);
    EXPECT_NE(body->body.find("larger than the service takes"), std::string::npos);
    const auto bad = client.Get("/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&W");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    EXPECT_FALSE(bad->body.empty());
}

// Stopped, or killed as a crash would end it, right after its answer was acknowledged.
TEST_F(ServiceProgramTest, ARestartedServiceKeepsEachBrowserOnItsOwnInterview) {
    start();
    for (const int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal == SIGTERM ? "stopped" : "killed");
        FrontBrowser alice, bob;
        const std::string a = alice.open(port_);
        const std::string b = bob.open(port_);
        ASSERT_EQ(a.size(), 14U);
        ASSERT_EQ(b.size(), 14U);
        ASSERT_GT(PageStart(alice.get(port_, "WQNA" + a + "|Quest=1||03:>*Alice|RS=wq")), 0);
        service_->stop(signal);
        startAgain();
        EXPECT_NE(alice.get(port_, "WQTP" + a + "RS=wq").find("value=\"Alice\""), std::string::npos);
        EXPECT_EQ(alice.status, 200);
        FrontBrowser mallory{bob.cookie};
        mallory.get(port_, "WQCL" + a + "RS=wq");
        EXPECT_EQ(mallory.status, 403) << "another browser's cookie is refused after the restart";
        FrontBrowser stranger;
        stranger.get(port_, "WQCL" + a + "RS=wq");
        EXPECT_EQ(stranger.status, 403) << "and so is a browser without one";
        EXPECT_NE(bob.get(port_, "WQCL" + b + "RS=wq").find("var CQuest="), std::string::npos);
    }
}

// The session file the engine keeps for a session between its requests.
fs::path sessionFile(const fs::path& home, const std::string& id) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(home, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().ends_with(id + ".tmp")) return it->path();
    return {};
}

// The first page's full names, answered from the first page.
std::string answerName(FrontBrowser& browser, int port, const std::string& id, const std::string& name) {
    browser.get(port, "WQTP" + id + "RS=wq");
    return browser.get(port, "WQNQ" + id + "|Quest=1||03:>*" + name + "|RS=wq");
}

bool showsName(const std::string& page, const std::string& name) {
    return page.find("value=\"" + name + "\"") != std::string::npos;
}

// What a page says when the answers it answers could not be saved.
constexpr const char* notSavedNotice = "Your last answers could not be saved";

// Two sessions on one engine; the first one's file is removed or damaged while the other is
// served. The first one's next request says its interview could not be restored, never shows
// an empty interview or the other's; the other keeps its answers and the first stays ended.
TEST_F(ServiceProgramTest, ASessionWhoseSavedStateIsGoneIsToldSoAndTheOtherKeepsItsAnswers) {
    const std::pair<const char*, std::function<void(const fs::path&)>> damages[] = {
        {"removed", [](const fs::path& file) { fs::remove(file); }},
        {"cut short", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
        {"emptied", [](const fs::path& file) { fs::resize_file(file, 0); }},
        {"made unreadable",
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_directory(file);
         }},
    };
    start();
    for (const auto& [damage, apply] : damages) {
        SCOPED_TRACE(damage);
        FrontBrowser alice, bob;
        const std::string a = alice.open(port_);
        const std::string b = bob.open(port_);
        ASSERT_EQ(a.size(), 14U);
        ASSERT_EQ(b.size(), 14U);
        ASSERT_GT(PageStart(answerName(alice, port_, a, "Alice")), 1);
        ASSERT_GT(PageStart(answerName(bob, port_, b, "Bob")), 1);
        const fs::path file = sessionFile(home_, a);
        ASSERT_FALSE(file.empty());
        apply(file);
        const std::string lost = alice.get(port_, "WQTP" + a + "RS=wq");
        EXPECT_NE(lost.find("your interview could not be restored"), std::string::npos) << lost.substr(0, 400);
        EXPECT_EQ(PageStart(lost), 0) << "no question page of an empty interview";
        EXPECT_TRUE(showsName(bob.get(port_, "WQTP" + b + "RS=wq"), "Bob"));
        const std::string after = alice.get(port_, "WQTP" + a + "RS=wq");
        EXPECT_EQ(PageStart(after), 0) << "the session stays ended: " << after.substr(0, 400);
        EXPECT_FALSE(showsName(after, "Bob"));
        EXPECT_TRUE(showsName(bob.get(port_, "WQTP" + b + "RS=wq"), "Bob"));
        std::error_code ignored;
        fs::remove_all(file, ignored);
        bob.get(port_, "WQQN" + b + "RS=wq");
    }
    EXPECT_TRUE(service_->running());
}

// A session whose file cannot be written (a folder stands in its place) while another session
// is served in between keeps every answer in the engine, and writes them once it can.
TEST_F(ServiceProgramTest, ASessionWhoseFileCannotBeWrittenKeepsItsAnswersInTheEngine) {
    start();
    FrontBrowser alice, bob;
    const std::string a = alice.open(port_);
    const std::string b = bob.open(port_);
    ASSERT_EQ(a.size(), 14U);
    ASSERT_EQ(b.size(), 14U);
    ASSERT_GT(PageStart(answerName(alice, port_, a, "Alice")), 1);
    ASSERT_GT(PageStart(answerName(bob, port_, b, "Bob")), 1);
    ASSERT_TRUE(showsName(alice.get(port_, "WQTP" + a + "RS=wq"), "Alice"));
    const fs::path file = sessionFile(home_, a);
    ASSERT_FALSE(file.empty());
    fs::remove(file);
    fs::create_directory(file);
    const std::string unwritten = answerName(alice, port_, a, "Alicia");
    ASSERT_GT(PageStart(unwritten), 1);
    EXPECT_NE(unwritten.find(notSavedNotice), std::string::npos) << "the user is told the answers are not saved";
    EXPECT_NE(unwritten.find("The service holds them for now"), std::string::npos);
    EXPECT_TRUE(showsName(bob.get(port_, "WQTP" + b + "RS=wq"), "Bob"));
    EXPECT_TRUE(showsName(alice.get(port_, "WQTP" + a + "RS=wq"), "Alicia"));
    EXPECT_TRUE(showsName(bob.get(port_, "WQTP" + b + "RS=wq"), "Bob"));
    fs::remove(file);
    const std::string written = answerName(alice, port_, a, "Alison");
    ASSERT_GT(PageStart(written), 1);
    EXPECT_EQ(written.find(notSavedNotice), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(file)) << "written once it can be";
    EXPECT_TRUE(showsName(bob.get(port_, "WQTP" + b + "RS=wq"), "Bob"));
    EXPECT_TRUE(showsName(alice.get(port_, "WQTP" + a + "RS=wq"), "Alison"));
}

// A folder that refuses new entries, renames and removals while it lives (the immutable
// attribute: even the superuser's writes are refused), as a read-only or full disk refuses
// the session file's replacement; the files in it stay readable.
class RefusingFolder {
public:
    explicit RefusingFolder(fs::path folder) : folder_(std::move(folder)) { refusing_ = set(true); }
    ~RefusingFolder() { release(); }
    RefusingFolder(const RefusingFolder&) = delete;
    RefusingFolder& operator=(const RefusingFolder&) = delete;
    bool refusing() const { return refusing_; }
    void release() {
        if (refusing_) refusing_ = !set(false);
    }

private:
    bool set(bool on) const {
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int flags = 0;
        bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0) ::close(fd);
        return done;
    }
    fs::path folder_;
    bool refusing_ = false;
};

// The session folder refuses the session file's replacement: every request that stores answers
// is answered with the page the user sent them from, saying that nothing was stored, while the
// other session is served; the engine killed then and started again shows what the user was
// last told was saved, and the interview goes on.
TEST_F(ServiceProgramTest, AnswersThatCannotBeSavedAreRefusedWithANoticeAndTheSavedInterviewStays) {
    start();
    FrontBrowser alice, bob;
    const std::string a = alice.open(port_);
    const std::string b = bob.open(port_);
    ASSERT_EQ(a.size(), 14U);
    ASSERT_EQ(b.size(), 14U);
    const int second = PageStart(answerName(alice, port_, a, "Alice"));
    ASSERT_GT(second, 1);
    ASSERT_GT(PageStart(answerName(bob, port_, b, "Bob")), 1);
    const fs::path file = sessionFile(home_, a);
    ASSERT_FALSE(file.empty());
    RefusingFolder folder(file.parent_path());
    if (!folder.refusing()) GTEST_SKIP() << "the file system or the user's rights cannot make a folder refuse writes";
    const std::string married = "|Quest=" + std::to_string(second) + "||01:B|RS=wq";
    const std::pair<const char*, std::string> requests[] = {
        {"a step to the next page", "WQNQ" + a + married},
        {"the same page with its answers stored", "WQNA" + a + married},
        {"a step back to the first page", "WQPQ" + a + married},
        {"a step after another session was served", "WQNQ" + a + married},
    };
    for (const auto& [request, text] : requests) {
        SCOPED_TRACE(request);
        const std::string reply = alice.get(port_, text);
        EXPECT_EQ(alice.status, 200);
        EXPECT_NE(reply.find(notSavedNotice), std::string::npos) << reply.substr(0, 400);
        EXPECT_NE(reply.find("Nothing you sent was stored"), std::string::npos);
        EXPECT_EQ(PageStart(reply), second) << "the page the answers were sent from";
        EXPECT_EQ(reply.find("spouse or civil partner"), std::string::npos) << "Married was not stored";
        EXPECT_GT(PageStart(bob.get(port_, "WQCL" + b + "RS=wq")), 1) << "the other session is served meanwhile";
    }
    service_->stop(SIGKILL);
    folder.release();
    ASSERT_FALSE(folder.refusing());
    startAgain();
    const std::string saved = alice.get(port_, "WQCL" + a + "RS=wq");
    EXPECT_EQ(PageStart(saved), second) << saved.substr(0, 400);
    EXPECT_EQ(saved.find(notSavedNotice), std::string::npos);
    EXPECT_TRUE(showsName(alice.get(port_, "WQTP" + a + "RS=wq"), "Alice"));
    alice.get(port_, "WQNQ" + a + "|Quest=1||03:>*Alice|RS=wq");
    const std::string onward = alice.get(port_, "WQNA" + a + married);
    EXPECT_EQ(onward.find(notSavedNotice), std::string::npos);
    EXPECT_NE(onward.find("spouse or civil partner"), std::string::npos) << "Married is stored now";
}

TEST_F(ServiceProgramTest, AStopRequestWithoutTheKeyLeavesTheServiceAnswering) {
    start();
    FrontBrowser browser;
    browser.get(port_, "WQDZANYONEANYONE00");
    EXPECT_EQ(browser.status, 200) << "answered at once with the expired page";
    EXPECT_TRUE(service_->running());
    FrontBrowser next;
    EXPECT_EQ(next.open(port_).size(), 14U);
    const std::string key = testing::ReadText(home_ / "restart.key");
    ASSERT_FALSE(key.empty());
    next.get(port_, std::string("WQDZ") + RestartRequestId + "|Key=" + key.substr(0, key.size() - 1) + ",,RS=wq");
    EXPECT_TRUE(testing::WaitFor([&] { return !service_->running(); })) << "the restart key stops it";
}

TEST_F(ServiceProgramTest, AnonymousNewSessionsFromOneAddressLeaveSlotsForOthers) {
    start();
    int refused = 0;
    for (int i = 0; i < 200; ++i)
        if (fromOtherAddress(port_, "WQXS").find("busy") != std::string::npos) ++refused;
    EXPECT_EQ(refused, 180) << "one address holds at most 20 sessions";
    FrontBrowser browser;
    const auto before = std::chrono::steady_clock::now();
    const std::string id = browser.open(port_);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    EXPECT_EQ(id.size(), 14U);
    EXPECT_EQ(PageStart(browser.get(port_, "WQCL" + id + "RS=wq")), 1);
}

// Each new user of a burst larger than the slots: how long its answer took, and whether it
// was a session's loader page, the busy page, or anything else.
struct NewUserAnswers {
    int loaders = 0, busy = 0, other = 0;
    std::chrono::milliseconds slowest{0};
};
NewUserAnswers askForSessionsAtOnce(int port, int users, int firstClient) {
    NewUserAnswers answers;
    std::mutex mutex;
    std::vector<std::thread> clients;
    for (int n = 0; n < users; ++n)
        clients.emplace_back([&, n] {
            const auto before = std::chrono::steady_clock::now();
            const std::string answer = fromOtherAddress(port, "WQXS", clientAddress(firstClient + n));
            const auto took =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before);
            std::lock_guard lock(mutex);
            answers.slowest = std::max(answers.slowest, took);
            if (answer.find("WQXX") != std::string::npos)
                ++answers.loaders;
            else if (answer.find("busy") != std::string::npos)
                ++answers.busy;
            else
                ++answers.other;
        });
    for (std::thread& client : clients) client.join();
    return answers;
}

TEST_F(ServiceProgramTest, OverCapacityEveryNewUserGetsASessionOrTheBusyPageAtOnce) {
    start();
    // The slots fill from users who never come back after their loader page.
    const NewUserAnswers filling = askForSessionsAtOnce(port_, 100, 1);
    EXPECT_EQ(filling.loaders, 100) << "a burst from many addresses is served while slots are free: " << filling.busy
                                    << " busy";
    // The next ones arrive before anything of the engine's was told again on its clock.
    const NewUserAnswers over = askForSessionsAtOnce(port_, 40, 101);
    EXPECT_EQ(over.busy, 40);
    EXPECT_EQ(over.other, 0);
    EXPECT_LT(over.slowest, 1s);
}

TEST_F(ServiceProgramTest, AddressesFloodingNewSessionsLeaveAnotherAddressServed) {
    start();
    std::vector<std::thread> floods;
    for (int a = 1; a <= 8; ++a)
        floods.emplace_back([&, a] {
            for (int i = 0; i < 25; ++i) fromOtherAddress(port_, "WQXS", clientAddress(a));
        });
    for (std::thread& flood : floods) flood.join();
    const auto before = std::chrono::steady_clock::now();
    const std::string answer = fromOtherAddress(port_, "WQXS", clientAddress(9));
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
    EXPECT_NE(answer.find("WQXX"), std::string::npos) << answer;
}

TEST_F(ServiceProgramTest, SlowConnectionsFromManyAddressesLeaveAnotherClientServed) {
    // Each address holds 64 connections, its share; the front ends the other 36 at once.
    start("Front Header Seconds=4\r\nFront Connections Per Client=64\r\n");
    std::vector<int> slow;
    for (int a = 1; a <= 20; ++a)
        for (int i = 0; i < 100; ++i)
            if (const int fd = connectFrom(clientAddress(a), port_); fd >= 0) {
                (void)::send(fd, "GET /Velto/Vkt_iis2.asp?WCI=CT", 30, MSG_NOSIGNAL);
                slow.push_back(fd);
            }
    EXPECT_EQ(slow.size(), 2000U);
    std::this_thread::sleep_for(500ms);
    expectABrowserServedAtOnce(port_);
    // Past the deadline every one of them has been answered and ended by the front.
    std::set<int> answered;
    const auto closed = [&] {
        int ended = 0;
        for (const int fd : slow) {
            char text[512];
            ssize_t got = 0;
            while ((got = ::recv(fd, text, sizeof text, MSG_DONTWAIT)) > 0)
                if (std::string_view(text, static_cast<std::size_t>(got)).starts_with("HTTP/1.1 408"))
                    answered.insert(fd);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) ++ended;
        }
        return ended;
    };
    EXPECT_TRUE(testing::WaitFor([&] { return closed() == 2000; }, 15s)) << closed() << " of 2000 ended";
    EXPECT_EQ(answered.size(), 20U * 64) << "each within its address's share told its request took too long";
    for (const int fd : slow) ::close(fd);
}

TEST_F(ServiceProgramTest, AGigabyteBodyInChunksIsRefusedUnread) {
    start();
    const long before = residentKb(service_->pid());
    const int fd = connectFrom("127.0.0.2", port_);
    ASSERT_GE(fd, 0);
    const std::string head =
        "POST /Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&WQXS HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
    (void)::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    const std::string chunk = "100000\r\n" + std::string(0x100000, 'x') + "\r\n";
    std::size_t sent = 0;
    std::atomic<bool> sending{true};
    std::thread sender([&] {
        for (int i = 0; i < 1024; ++i) {
            const ssize_t put = ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (put <= 0) break;
            sent += static_cast<std::size_t>(put);
        }
        sending = false;
    });
    // Another browser is served while the body is still coming, or refused.
    std::this_thread::sleep_for(1s);
    if (sending) expectABrowserServedAtOnce(port_);
    sender.join();
    char answer[256] = {};
    (void)::recv(fd, answer, sizeof answer - 1, MSG_DONTWAIT);
    ::close(fd);
    EXPECT_LT(sent, std::size_t{64} << 20) << "the front stopped reading the body";
    EXPECT_LT(residentKb(service_->pid()) - before, 64 * 1024) << "kB grown";
    FrontBrowser browser;
    EXPECT_EQ(browser.open(port_).size(), 14U);
}

// A body the front will not read, or one that comes too slowly, is answered and its
// connection closed at once: a client still pushing it learns so, and holds nothing open.
TEST_F(ServiceProgramTest, ABodyRefusedOrTooSlowIsAnsweredAndItsConnectionClosedAtOnce) {
    start("Front Body Limit=1000\r\nFront Body Seconds=2\r\n");
    struct Case {
        const char* name;
        std::string header;  // the body's header
        std::string piece;   // what the client sends again and again
        std::chrono::milliseconds pause;
        const char* status;
        std::chrono::seconds within;  // from the headers to the connection's end
    };
    const Case cases[] = {
        {"a body in chunks", "Transfer-Encoding: chunked", "100000\r\n" + std::string(0x100000, 'x') + "\r\n", 0ms,
         "HTTP/1.1 411", 3s},
        {"a body over the limit", "Content-Length: 1000000000", std::string(0x100000, 'x'), 0ms, "HTTP/1.1 413", 3s},
        {"a body past its deadline", "Content-Length: 900", "x", 100ms, "HTTP/1.1 408", 5s},
    };
    for (const Case& body : cases) {
        SCOPED_TRACE(body.name);
        const int fd = connectFrom("127.0.0.2", port_);
        ASSERT_GE(fd, 0);
        const std::string head =
            "POST /Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&WQXS HTTP/1.1\r\nHost: x\r\n" + body.header + "\r\n\r\n";
        (void)::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
        const auto begun = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - begun < 60s &&
               ::send(fd, body.piece.data(), body.piece.size(), MSG_NOSIGNAL) > 0)
            std::this_thread::sleep_for(body.pause);
        EXPECT_LT(std::chrono::steady_clock::now() - begun, body.within) << "the client was still sending";
        char answer[64] = {};
        (void)::recv(fd, answer, sizeof answer - 1, MSG_DONTWAIT);
        EXPECT_TRUE(std::string(answer).starts_with(body.status)) << answer;
        ::close(fd);
    }
    FrontBrowser browser;
    EXPECT_EQ(browser.open(port_).size(), 14U);
}

TEST_F(ServiceProgramTest, ATypedPercentTwentyComesBackAsTyped) {
    start();
    FrontBrowser browser;
    const std::string id = browser.open(port_);
    browser.get(port_, "WQNA" + id + "|Quest=1||03:>*A[PCT]20B|RS=wq");
    EXPECT_NE(browser.get(port_, "WQCL" + id + "RS=wq").find("value=\"A%20B\""), std::string::npos);
}

}  // namespace
}  // namespace torvaline
