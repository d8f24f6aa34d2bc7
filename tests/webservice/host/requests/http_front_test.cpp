#include "webservice/host/requests/http_front.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <map>
#include <thread>
#include <vector>

#include "engine/session.h"
#include "platform/data/message_queue.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"
#include "webservice/host/host_fixture.h"
#include "webservice/host/service_host.h"

namespace torvaline {
namespace {

FrontSettings frontSettings() {
    FrontSettings settings;
    // Long enough for a loaded test machine; the time-out test sets its own.
    settings.timeoutSeconds = 30;
    return settings;
}

TEST(FrontMapping, AddressesBecomeRequestEnvelopes) {
    struct Case {
        std::string query;
        bool alt;
        std::string body;
        std::string queue;
    };
    const std::string q = ".\\PRIVATE$\\VKT_Q_";
    const Case cases[] = {
        {"WCI=CTLMSG&WCE=Read&WQXS", false, "NONCE,,RS=wq|IN|S|XS", q + "wq"},
        {"WCI=CTLMSG&WCE=Read&|Q|.QVKT_Q_wq|WQCL1ABCDEFGHIJKLMtarget%7C01:%3E*Ren%C3%A9e%20X", false,
         "1ABCDEFGHIJKLM|IN|S|CLtarget|01:>*Ren\xE9"
         "e%20X",
         q + "wq"},
        {"WCI=CTLMSG&WCE=Read&|Q|.QVKT_Q_cq|WQNQ1ABCDEFGHIJKLM", true, "1ABCDEFGHIJKLM|IN|S|NQ|FromDLL", q + "cq"},
        {"WCI=CTLMSG&WCE=Read&|Q|..-..-etc|WQNQ1ABCDEFGHIJKLM", false, "1ABCDEFGHIJKLM|IN|S|NQ", q + "wq"},
    };
    for (const Case& c : cases) {
        const auto mapped = MapFrontQuery(c.query, c.alt, frontSettings(), "S", "NONCE");
        ASSERT_TRUE(mapped) << c.query;
        EXPECT_EQ(mapped->body, c.body) << c.query;
        EXPECT_EQ(mapped->queuePath, c.queue) << c.query;
    }
    EXPECT_FALSE(MapFrontQuery("WCI=CTLMSG&WCE=Read&WQCL123", false, frontSettings(), "S", "N"));
    EXPECT_EQ(DecodeFrontText("a%7cb%E2%82%AC"), "a|b\x80");
    // What a browser escapes in a query itself comes back; the escapes the service reads stay.
    EXPECT_EQ(DecodeFrontText("%22%23%27%3C%3E%20%25"), "\"#'<>%20%25");
    EXPECT_EQ(ReplyPage("id|OUT|S|page|with|bars"), "page|with|bars");
}

// The front whose replies a stamp's reply goes to: the mark of the front that made it, and
// none for a stamp no front made (which is answered to its label's reader).
TEST(FrontMapping, AStampNamesTheFrontThatMadeIt) {
    const struct {
        const char* stamp;
        const char* reader;
    } cases[] = {
        {"09:15:02@20260101#a1b2c3d4-17", "a1b2c3d4"},
        {"09:15:02@20260101#a1b2c3d4-17-2", "a1b2c3d4"},
        {"09:15:02", ""},
        {"09:15:02@20260101#-17", ""},
        {"09:15:02@20260101#a1b2c3d4", ""},
        {"09:15:02@20260101#a1:b2-17", ""},
        {"09:15:02@20260101#a1b2c3d4e5f6a7b8c-1", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StampReader(c.stamp), c.reader) << c.stamp;
}

// Behind a proxy the address a request counts as coming from is the browser's, and only when
// the proxy is the one named: anybody else's X-Forwarded-For is their own say.
TEST(FrontMapping, TheClientAddressIsTheBrowsersOnlyBehindTheTrustedProxy) {
    struct Case {
        const char* peer;
        const char* forwardedFor;
        const char* trusted;
        const char* counted;
    };
    const Case cases[] = {
        {"127.0.0.1", "203.0.113.7", "", "127.0.0.1"},                           // off by default
        {"127.0.0.1", "203.0.113.7", "127.0.0.1", "203.0.113.7"},                // the proxy's word
        {"127.0.0.1", "198.51.100.1, 203.0.113.7", "127.0.0.1", "203.0.113.7"},  // the one it added
        {"127.0.0.1", " 2001:db8::5 ", "127.0.0.1", "2001:db8::5"},
        {"127.0.0.1", "", "127.0.0.1", "127.0.0.1"},
        {"127.0.0.1", "203.0.113.7, ", "127.0.0.1", "127.0.0.1"},
        {"127.0.0.1", "<script>", "127.0.0.1", "127.0.0.1"},
        {"127.0.0.1", "1.2.3.4|Client=9.9.9.9", "127.0.0.1", "127.0.0.1"},
        {"127.0.0.1", "unknown", "127.0.0.1", "127.0.0.1"},
        {"192.0.2.50", "203.0.113.7", "127.0.0.1", "192.0.2.50"},  // not from the proxy
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClientAddress(c.peer, c.forwardedFor, c.trusted), c.counted)
            << c.peer << " / " << c.forwardedFor << " / " << c.trusted;
}

// The engine of the test serves the front's requests while a browser waits.
class HttpFrontTest : public testing::HostTest {
protected:
    struct Browser {
        std::string cookie;
        httplib::Headers extra;  // further headers the browser's requests carry
    };
    struct Page {
        int status = 0;
        std::string body;
        std::string type;
        std::string setCookie;
    };
    void SetUp() override {
        HostTest::SetUp();
        start();
        front_ = std::make_unique<HttpFront>(queue, frontSettings());
        ASSERT_TRUE(front_->Start(0));
    }
    void TearDown() override { front_->Stop(); }
    // As the engine does when it starts a session: no browser has used the id yet.
    void toldOfAsNew(const std::string& id) {
        ASSERT_TRUE(queue.SetField(SessionRecordName(id), SessionNewField, "1"));
    }
    // Asks for the address and serves the queue (with `serveOne`) until the answer comes.
    Page get(Browser& browser, const std::string& query, const std::function<void()>& serveOne = {}) {
        auto answer = std::async(std::launch::async, [&] {
            httplib::Client client("127.0.0.1", front_->port());
            httplib::Headers headers = browser.extra;
            if (!browser.cookie.empty()) headers.emplace("Cookie", browser.cookie);
            auto result = client.Get("/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&" + query, headers);
            Page page;
            if (!result) return page;
            page.status = result->status;
            page.body = result->body;
            page.type = result->get_header_value("Content-Type");
            const std::string set = result->get_header_value("Set-Cookie");
            page.setCookie = set;
            if (!set.empty()) browser.cookie = set.substr(0, set.find(';'));
            return page;
        });
        for (int i = 0; i < 600 && answer.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready; ++i) {
            if (serveOne)
                serveOne();
            else
                dispatch();
        }
        return answer.get();
    }
    // The session a page names: the loader page's session line, or a question page's
    // client end id.
    std::string sessionOf(const Page& page) {
        const std::string loader = "WQXX";  // the loader page asks for the frame set of its session
        const std::string question = "var CLIENTENDID=\"";
        if (const auto at = page.body.find(loader); at != std::string::npos)
            return page.body.substr(at + loader.size(), 14);
        const auto at = page.body.find(question);
        return at == std::string::npos ? std::string() : page.body.substr(at + question.size(), 14);
    }
    std::string store(std::string name, std::string op) {
        std::string option = "ANY";
        return engine().store().AccessStore(name, op, option);
    }
    std::unique_ptr<HttpFront> front_;
};

TEST_F(HttpFrontTest, TwoBrowsersInterleavedKeepTheirOwnSessions) {
    Browser alice, bob;
    const std::string a = sessionOf(get(alice, "WQXS"));
    const std::string b = sessionOf(get(bob, "WQXS"));
    ASSERT_EQ(a.size(), 14U);
    ASSERT_NE(a, b);
    EXPECT_EQ(get(alice, "WQCL" + a).status, 200);
    store("ANSIN12", ">*Alice");
    EXPECT_EQ(sessionOf(get(bob, "WQCL" + b)), b);
    EXPECT_NE(store("ANSIN12", "LOOK"), ">*Alice");
    store("ANSIN12", ">*Bob");
    EXPECT_EQ(sessionOf(get(alice, "WQCL" + a)), a);
    EXPECT_EQ(store("ANSIN12", "LOOK"), ">*Alice");
    EXPECT_EQ(sessionOf(get(bob, "WQCL" + b)), b);
    EXPECT_EQ(store("ANSIN12", "LOOK"), ">*Bob");

    Browser mallory;
    EXPECT_EQ(get(mallory, "WQCL" + a).status, 403) << "the id is bound to the first browser";
    mallory.cookie = "tvs_" + a + "=guessed";
    EXPECT_EQ(get(mallory, "WQCL" + a).status, 403);
}

// A browser closed and started again keeps a cookie with a lifetime, so the binding lasts as
// long as the session (each request renews it), not only while the browser runs.
TEST_F(HttpFrontTest, TheBindingCookieLastsAsLongAsTheSession) {
    Browser browser;
    const std::string id = sessionOf(get(browser, "WQXS"));
    ASSERT_EQ(id.size(), 14U);
    const Page first = get(browser, "WQCL" + id);
    const std::string cookie = browser.cookie;
    EXPECT_EQ(first.setCookie, cookie + "; Path=/; Max-Age=1800; HttpOnly; SameSite=Lax");
    const Page again = get(browser, "WQCL" + id);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.setCookie, first.setCookie) << "renewed with the same token";

    Browser restarted{cookie, {{"X-Forwarded-Proto", "https"}}};
    const Page overTls = get(restarted, "WQCL" + id);
    EXPECT_EQ(sessionOf(overTls), id) << "the kept cookie brings the session back";
    EXPECT_EQ(overTls.setCookie, cookie + "; Path=/; Max-Age=1800; HttpOnly; SameSite=Lax; Secure");

    Browser stranger{{}, {{"X-Forwarded-Proto", "https"}}};
    const Page refused = get(stranger, "WQCL" + id);
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.setCookie, "") << "a refused browser is given nothing to present";
}

// The site's own addresses lead to the loader page of a new interview.
TEST_F(HttpFrontTest, TheSiteAddressesLeadToANewInterview) {
    for (const char* address : {"/", "/Velto/", "/Velto"}) {
        httplib::Client client("127.0.0.1", front_->port());
        const auto result = client.Get(address);
        ASSERT_TRUE(result) << address;
        EXPECT_EQ(result->status, 302) << address;
        EXPECT_EQ(result->get_header_value("Location"), "/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&WQXS") << address;
    }
    Browser browser;
    EXPECT_EQ(sessionOf(get(browser, "WQXS")).size(), 14U) << "where it leads is a loader page";
}

TEST_F(HttpFrontTest, PagesGoOutAsUtf8AndDocumentsUnchanged) {
    toldOfAsNew("1ABCDEFGHIJKLM");
    Browser browser;
    auto answerWith = [&](const std::string& page) {
        return [this, page] {
            const auto request = queue.Peek(path(), 0, 100);
            if (!request) return;
            queue.Remove(path(), *request);
            const std::string& body = request->body;
            const auto first = body.find('|');
            const auto second = body.find('|', first + 1);
            const auto third = body.find('|', second + 1);
            const std::string id = body.substr(0, first);
            EXPECT_TRUE(
                queue.Send(path(), id, id + "|OUT|" + body.substr(second + 1, third - second - 1) + "|" + page));
        };
    };
    const Page html = get(browser, "WQCL1ABCDEFGHIJKLM",
                          answerWith("<P>Ren\xE9"
                                     "e</P>"));
    EXPECT_EQ(html.body,
              "<P>Ren\xC3\xA9"
              "e</P>");
    EXPECT_EQ(html.type, "text/html; charset=utf-8");
    const std::string pdf = "%PDF-1.4\n\xE9\xA7";
    const Page document = get(browser, "WQPF1ABCDEFGHIJKLM", answerWith(pdf));
    EXPECT_EQ(document.body, pdf);
    EXPECT_EQ(document.type, "application/pdf");
}

// However a service address is asked for, on one kept-alive connection, each request gets its
// own answer: a body sent with a GET is read, never taken for the next request.
TEST_F(HttpFrontTest, EachFormOfAServiceRequestIsAnsweredInStepOnOneConnection) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(front_->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Sends one request and reads its answer: the status, and the body by its length (none
    // for HEAD).
    std::string pending;
    const auto exchange = [&](const std::string& request, bool head) {
        auto answer = std::async(std::launch::async, [&] {
            std::pair<int, std::string> got{0, ""};
            if (::write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) return got;
            char buffer[4096];
            const auto readMore = [&] {
                pollfd ready{fd, POLLIN, 0};
                if (::poll(&ready, 1, 20000) != 1) return false;
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n <= 0) return false;
                pending.append(buffer, static_cast<std::size_t>(n));
                return true;
            };
            std::size_t end = 0;
            while ((end = pending.find("\r\n\r\n")) == std::string::npos)
                if (!readMore()) return got;
            const std::string headers = pending.substr(0, end + 4);
            pending.erase(0, end + 4);
            got.first = std::atoi(headers.c_str() + headers.find(' ') + 1);
            std::size_t length = 0;
            if (const auto at = headers.find("Content-Length: "); at != std::string::npos && !head)
                length = std::stoul(headers.substr(at + 16));
            while (pending.size() < length)
                if (!readMore()) return got;
            got.second = pending.substr(0, length);
            pending.erase(0, length);
            return got;
        });
        for (int i = 0; i < 600 && answer.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready; ++i)
            dispatch();
        return answer.get();
    };
    const std::string target = "/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&WQXS";
    struct Case {
        const char* what;
        std::string request;
        bool head;
    };
    const Case cases[] = {
        {"a plain GET", "GET " + target + " HTTP/1.1\r\nHost: x\r\n\r\n", false},
        {"a GET with a body",
         "GET " + target + " HTTP/1.1\r\nHost: x\r\nContent-Length: 20\r\n\r\nGET / HTTP/1.1\r\n\r\n", false},
        {"a POST", "POST " + target + " HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nQ=1&R", false},
        {"a HEAD", "HEAD " + target + " HTTP/1.1\r\nHost: x\r\n\r\n", true},
        {"the ALT address", "GET /Velto/VKT_IIS.JSP?WCI=CTLMSG&WCE=Read&WQXS HTTP/1.1\r\nHost: x\r\n\r\n", false},
        {"a plain GET again", "GET " + target + " HTTP/1.1\r\nHost: x\r\n\r\n", false},
    };
    for (const Case& c : cases) {
        const auto [status, body] = exchange(c.request, c.head);
        EXPECT_EQ(status, 200) << c.what;
        if (!c.head) {
            EXPECT_EQ(sessionOf({status, body, "", ""}).size(), 14U) << c.what << ": " << body;
        }
    }
    EXPECT_EQ(pending, "") << "nothing more was answered than was asked";
    ::close(fd);
}

TEST_F(HttpFrontTest, AnUnansweredRequestGetsTheFrontsOwnPage) {
    front_->Stop();
    FrontSettings settings = frontSettings();
    settings.timeoutSeconds = 1;
    front_ = std::make_unique<HttpFront>(queue, settings);
    ASSERT_TRUE(front_->Start(0));
    toldOfAsNew("1ABCDEFGHIJKLM");
    Browser browser;
    const Page page =
        get(browser, "WQCL1ABCDEFGHIJKLM", [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
    EXPECT_EQ(page.status, 504);
    EXPECT_NE(page.body.find("did not answer in time"), std::string::npos);
}

// Behind the trusted proxy the engines hear each browser's own address with its new session,
// so that the shares of an address count browsers, not the proxy.
TEST_F(HttpFrontTest, BehindTheTrustedProxyTheEnginesHearTheBrowsersAddress) {
    const auto clientOfNewSession = [this](const std::string& trusted, const std::string& forwardedFor) {
        front_->Stop();
        FrontSettings settings = frontSettings();
        settings.trustedProxy = trusted;
        front_ = std::make_unique<HttpFront>(queue, settings);
        EXPECT_TRUE(front_->Start(0));
        Browser browser{{}, {{"X-Forwarded-For", forwardedFor}}};
        std::string envelope;
        const Page page = get(browser, "WQXS", [&] {
            if (const auto request = queue.Peek(path(), 0, 100); request && envelope.empty()) envelope = request->body;
            dispatch();
        });
        EXPECT_EQ(sessionOf(page).size(), 14U);
        const auto at = envelope.rfind(ClientTail);
        return at == std::string::npos ? std::string() : envelope.substr(at + std::string_view(ClientTail).size());
    };
    EXPECT_EQ(clientOfNewSession("", "203.0.113.7"), "127.0.0.1");
    EXPECT_EQ(clientOfNewSession("127.0.0.1", "203.0.113.7"), "203.0.113.7");
    EXPECT_EQ(clientOfNewSession("127.0.0.1", "198.51.100.1, 203.0.113.8"), "203.0.113.8");
}

// A browser that comes back with the id of a session released meanwhile, its cookie gone
// with it, goes on in a session started again under that id: it is bound to that browser
// as a new session is, and refused to any other.
TEST_F(HttpFrontTest, ASessionStartedAgainUnderItsOldIdIsBoundToTheBrowserThatCameBack) {
    engine().session().CompanyCode = "b1";
    host().PageProductCode = "sw";
    const std::string id = "1BCDEFGHIJKLMN";
    Browser returning;
    const Page restarted = get(returning, "WQNQ" + id + "|Quest=5|");
    EXPECT_NE(restarted.body.find("b1sw_diconnected_popup.htm"), std::string::npos) << restarted.body.substr(0, 300);
    const Page next = get(returning, "WQCL" + id);
    EXPECT_EQ(next.status, 200) << next.body.substr(0, 300);
    EXPECT_EQ(sessionOf(next), id);
    EXPECT_NE(next.setCookie, "");
    Browser stranger;
    EXPECT_EQ(get(stranger, "WQCL" + id).status, 403);
    EXPECT_EQ(get(returning, "WQCL" + id).status, 200);
}

// A queue whose engine answers a request within its sending when told to, and waits, still
// within it, until a reader took the reply: the reply is read before its request's sender
// could begin to wait for it.
class AnswerWhileSending final : public MessageQueue {
public:
    // Forward: the request is queued for an engine; Answer: answered within its sending;
    // AnswerTaken: answered, and the sending ends once a reader took the reply.
    enum class Mode { Forward, Answer, AnswerTaken };
    std::atomic<Mode> mode{Mode::Forward};
    std::atomic<int> reading{0};
    EmbeddedMessageQueue inner;

    bool Create(const std::string& path) override { return inner.Create(path); }
    bool Delete(const std::string& path) override { return inner.Delete(path); }
    bool Exists(const std::string& path) override { return inner.Exists(path); }
    bool Send(const std::string& path, const std::string& label, const std::string& body) override {
        if (!label.empty() || mode == Mode::Forward) return inner.Send(path, label, body);
        const auto first = body.find('|');
        const auto second = body.find('|', first + 1);
        const auto third = body.find('|', second + 1);
        const std::string id = body.substr(0, first);
        const std::string reply = id + "|OUT|" + body.substr(second + 1, third - second - 1) + "|<P>page</P>";
        if (!inner.Send(path, id, reply)) return false;
        for (int turn = 0; mode == Mode::AnswerTaken && turn < 500 && holds(path, reply); ++turn)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return true;
    }
    bool holds(const std::string& path, const std::string& body) {
        for (std::size_t at = 0;; ++at) {
            const auto message = inner.Peek(path, at, 0);
            if (!message) return false;
            if (message->body == body) return true;
        }
    }
    std::optional<QueueMessage> Peek(const std::string& path, std::size_t position, int waitMillis) override {
        return inner.Peek(path, position, waitMillis);
    }
    QueueRemoval Remove(const std::string& path, const QueueMessage& message) override {
        return inner.Remove(path, message);
    }
    std::optional<QueueMessage> ReceiveByLabel(const std::string& path, const std::string& label,
                                               int waitMillis) override {
        ++reading;
        auto message = inner.ReceiveByLabel(path, label, waitMillis);
        --reading;
        return message;
    }
    bool WaitForMessage(const std::vector<std::string>& paths, int waitMillis) override {
        return inner.WaitForMessage(paths, waitMillis);
    }
    bool SetField(const std::string& record, const std::string& field, const std::string& value,
                  bool onlyIfMissing) override {
        return inner.SetField(record, field, value, onlyIfMissing);
    }
    std::map<std::string, std::string> Fields(const std::string& record) override { return inner.Fields(record); }
    void DropField(const std::string& record, const std::string& field) override { inner.DropField(record, field); }
};

// Two tabs of one browser's session: the second's reply, read by the first tab's wait before
// the second began to wait, is handed to the second (it was dropped as a reply whose waiter
// had given up, and the second tab waited out the time-out).
TEST(HttpFrontTabs, AReplyReadBeforeItsTabWaitsStillReachesThatTab) {
    AnswerWhileSending queue;
    FrontSettings settings = frontSettings();
    settings.timeoutSeconds = 3;
    HttpFront front(queue, settings);
    ASSERT_TRUE(front.Start(0));
    const std::string id = "1ABCDEFGHIJKLM";
    ASSERT_TRUE(queue.inner.SetField(SessionRecordName(id), SessionNewField, "1"));
    const auto ask = [&](const std::string& cookie) {
        httplib::Client client("127.0.0.1", front.port());
        httplib::Headers headers;
        if (!cookie.empty()) headers.emplace("Cookie", cookie);
        return client.Get("/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&WQCL" + id, headers);
    };
    queue.mode = AnswerWhileSending::Mode::Answer;
    const auto bound = ask("");
    ASSERT_TRUE(bound);
    const std::string setCookie = bound->get_header_value("Set-Cookie");
    const std::string cookie = setCookie.substr(0, setCookie.find(';'));
    ASSERT_FALSE(cookie.empty());

    queue.mode = AnswerWhileSending::Mode::Forward;
    auto first = std::async(std::launch::async, [&] { return ask(cookie); });
    for (int turn = 0; turn < 500 && queue.reading == 0; ++turn)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(queue.reading, 1) << "the first tab waits for its reply";
    queue.mode = AnswerWhileSending::Mode::AnswerTaken;
    const auto second = ask(cookie);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 200) << "the second tab waited out its reply";
    EXPECT_EQ(second->body, "<P>page</P>");
    // The first tab's request is answered now.
    const std::string path = ".\\PRIVATE$\\VKT_Q_wq";
    const auto request = queue.inner.Peek(path, 0, 1000);
    ASSERT_TRUE(request);
    ASSERT_EQ(queue.inner.Remove(path, *request), QueueRemoval::Removed);
    const auto& body = request->body;
    const auto stampStart = body.find('|', body.find('|') + 1) + 1;
    ASSERT_TRUE(queue.inner.Send(
        path, id, id + "|OUT|" + body.substr(stampStart, body.find('|', stampStart) - stampStart) + "|<P>first</P>"));
    const auto firstPage = first.get();
    ASSERT_TRUE(firstPage);
    EXPECT_EQ(firstPage->body, "<P>first</P>");
    front.Stop();
}

// Connections that arrive faster than the front's idle threads wake (all waiting to be
// accepted at once), each kept open by its browser, are all served: none waits behind
// another for the whole life of that one.
TEST(HttpFrontConnections, ManyNewConnectionsAtOnceAreEachServedWhileTheOthersStayOpen) {
    testing::TempFolder root;
    std::ofstream(root.path() / "ping.htm") << "pong";
    EmbeddedMessageQueue queue;
    FrontSettings settings;
    settings.webRoot = root.path();
    settings.keepAliveSeconds = 30;
    HttpFront front(queue, settings);
    ASSERT_TRUE(front.Start(0));
    // A few threads are left idle by browsers that came and went.
    for (int i = 0; i < 8; ++i) {
        httplib::Client client("127.0.0.1", front.port());
        const auto result = client.Get("/Velto/ping.htm");
        ASSERT_TRUE(result && result->status == 200);
    }
    // The connections are made before the front accepts any of them, and each asks once
    // and stays open. A file is answered in a moment; a connection attempt the front left
    // waiting, or a connection left without a thread, takes seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    constexpr int browsers = 64;
    std::vector<int> sockets;
    for (int b = 0; b < browsers; ++b) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(front.port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        sockets.push_back(fd);
    }
    const std::string request = "GET /Velto/ping.htm HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    for (const int fd : sockets)
        ASSERT_EQ(::write(fd, request.data(), request.size()), static_cast<ssize_t>(request.size()));
    int served = 0;
    for (const int fd : sockets) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        char reply[512] = {};
        if (::poll(&ready, 1, static_cast<int>(std::max<long long>(left.count(), 0))) == 1 &&
            ::read(fd, reply, sizeof reply - 1) > 0 && std::string(reply).find("200 OK") != std::string::npos)
            ++served;
    }
    EXPECT_EQ(served, browsers);
    for (const int fd : sockets) ::close(fd);
    front.Stop();
}

}  // namespace
}  // namespace torvaline
