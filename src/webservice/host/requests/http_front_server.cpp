// The HTTP front's server over cpp-httplib: connections served on bounded threads, the web
// root and service addresses routed, bindings proved, replies awaited. Built as the module
// libtorvaline_http.so beside the engine (or into a static engine), so that cpp-httplib and
// the OpenSSL start-up it runs as it loads are paid for only by a process that serves HTTP.
#include "webservice/host/requests/http_front.h"

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/params.h>
#include <sys/socket.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "foundation/text/codepage.h"
#include "foundation/text/random_source.h"
#include "foundation/text/text.h"
#include "platform/data/message_queue.h"
#include "webservice/host/requests/front_connections.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_pages.h"

namespace torvaline {

namespace {

std::string hexText(const unsigned char* bytes, std::size_t length) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(length * 2, '0');
    for (std::size_t i = 0; i < length; ++i) {
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 15];
    }
    return text;
}

std::string randomToken() {
    unsigned char bytes[16];
    RandomBytes(bytes, sizeof bytes);
    return hexText(bytes, sizeof bytes);
}

// HMAC-SHA256 under one key, keyed once: each digest starts from a copy of the keyed state
// rather than looking the algorithm up and working the key in again, which cost more than
// the digest itself on every request.
class KeyedDigest {
public:
    explicit KeyedDigest(std::string key) : key_(std::move(key)) {
        mac_ = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        keyed_ = mac_ != nullptr ? EVP_MAC_CTX_new(mac_) : nullptr;
        char digest[] = "SHA256";
        const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string("digest", digest, 0), OSSL_PARAM_construct_end()};
        if (keyed_ != nullptr &&
            EVP_MAC_init(keyed_, reinterpret_cast<const unsigned char*>(key_.data()), key_.size(), params) != 1) {
            EVP_MAC_CTX_free(keyed_);
            keyed_ = nullptr;
        }
    }
    ~KeyedDigest() {
        EVP_MAC_CTX_free(keyed_);
        EVP_MAC_free(mac_);
    }
    KeyedDigest(const KeyedDigest&) = delete;
    KeyedDigest& operator=(const KeyedDigest&) = delete;

    // The digest of `text` in hex. A connection's thread asks again and again for the same
    // session's, so each thread keeps the last one it made.
    std::string Hex(std::string_view text) const {
        thread_local struct {
            std::uint64_t owner = 0;
            std::string text, hex;
        } last;
        if (last.owner == owner_ && last.text == text) return last.hex;
        std::optional<std::string> hex = computed(text);
        // Failing that, a token no browser holds (never an empty one, which an absent cookie
        // would match).
        if (!hex) return randomToken() + randomToken();
        last.owner = owner_;
        last.text = text;
        last.hex = *hex;
        return *hex;
    }

private:
    std::optional<std::string> computed(std::string_view text) const {
        unsigned char digest[EVP_MAX_MD_SIZE];
        std::size_t length = 0;
        if (EVP_MAC_CTX* copy = keyed_ != nullptr ? EVP_MAC_CTX_dup(keyed_) : nullptr) {
            const bool done =
                EVP_MAC_update(copy, reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1 &&
                EVP_MAC_final(copy, digest, &length, sizeof digest) == 1;
            EVP_MAC_CTX_free(copy);
            if (done) return hexText(digest, length);
        }
        // Without the keyed state, the one-step form.
        unsigned int oneStep = 0;
        if (HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
                 reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &oneStep) == nullptr ||
            oneStep == 0)
            return std::nullopt;
        return hexText(digest, oneStep);
    }

    // Told apart from every other digest of the process, one of another key made at the same
    // address among them.
    static inline std::atomic<std::uint64_t> digests_{0};
    const std::uint64_t owner_ = ++digests_;
    std::string key_;
    EVP_MAC* mac_ = nullptr;
    EVP_MAC_CTX* keyed_ = nullptr;
};

std::string plainPage(const std::string& title, const std::string& text) {
    return "<HTML>\r\n<HEAD><TITLE>" + title + "</TITLE></HEAD>\r\n<BODY>\r\n<P>" + text +
           "</P>\r\n</BODY>\r\n</HTML>\r\n";
}

// Serves each connection on a thread of its own, made when none is idle, up to `limit`
// threads at once; beyond that, connections wait their turn. Idle threads end after a few
// seconds. A slow client or an idle connection thus holds only its own thread.
class ConnectionThreads final : public httplib::TaskQueue {
public:
    explicit ConnectionThreads(int limit) : limit_(limit > 0 ? limit : 1) {}
    ~ConnectionThreads() override { shutdown(); }

    void enqueue(std::function<void()> task) override {
        std::unique_lock lock(mutex_);
        tasks_.push_back(std::move(task));
        // An idle thread takes a connection only once it has woken: connections that come
        // faster than idle threads wake are each given a thread of their own, never left
        // waiting behind a connection that stays open.
        if (tasks_.size() <= static_cast<std::size_t>(idle_)) {
            ready_.notify_one();
            return;
        }
        if (running_ >= limit_) return;
        ++running_;
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, 512 * 1024);
        pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
        pthread_t thread;
        if (pthread_create(&thread, &attributes, &ConnectionThreads::work, this) != 0) --running_;
        pthread_attr_destroy(&attributes);
    }

    void shutdown() override {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        ready_.notify_all();
        done_.wait(lock, [this] { return running_ == 0; });
    }

private:
    static void* work(void* self) {
        static_cast<ConnectionThreads*>(self)->serve();
        return nullptr;
    }
    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!tasks_.empty()) {
                auto task = std::move(tasks_.front());
                tasks_.pop_front();
                lock.unlock();
                task();
                lock.lock();
                continue;
            }
            if (stopping_) break;
            ++idle_;
            const bool woken =
                ready_.wait_for(lock, std::chrono::seconds(5), [this] { return !tasks_.empty() || stopping_; });
            --idle_;
            if (!woken) break;
        }
        --running_;
        done_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable ready_, done_;
    std::deque<std::function<void()>> tasks_;
    int limit_;
    int running_ = 0;
    int idle_ = 0;
    bool stopping_ = false;
};

constexpr const char* HtmlType = "text/html; charset=utf-8";

// Connections waiting to be accepted.
constexpr int ListenBacklog = 1024;
// Requests one kept-alive connection may carry: in effect no limit.
constexpr int KeepAliveMaxRequests = 100000;
// Start waits up to 400 turns of 5 ms for the server to run.
constexpr int StartWaitTurns = 400;
constexpr int StartWaitTurnMillis = 5;
// The characters of the XS id a new session is given.
constexpr std::size_t NonceLength = 14;
// A reply is waited for in turns of at most this long. One of another front's that a
// reader here took goes back to the queue; should it come straight back (no reader of the
// other front waits at that moment), the reader pauses before it reads again, so that the
// other front's reader gets it.
constexpr long long ReplyWaitTurnMillis = 500;
constexpr int ReturnedReplyPauseMillis = 5;
// Over a queue that keeps each front's replies apart, the front's reader takes up to this
// many at once, waiting in turns of this long (so that a front that stops ends it soon), and
// waits this long before it tries again when the queue server cannot be reached.
constexpr std::size_t ReaderRunLength = 64;
constexpr int ReaderWaitTurnMillis = 250;
constexpr int ReaderRetryMillis = 50;
// The characters of a front's own mark in its stamps.
constexpr std::size_t MarkLength = 8;
// A reply body reads "id|OUT|stamp|page".
constexpr std::string_view ReplyTag = "|OUT|";

// The statuses the front answers itself.
constexpr int BadRequestStatus = 400;
constexpr int ForbiddenStatus = 403;
constexpr int TimedOutStatus = 408;
constexpr int LengthRequiredStatus = 411;
constexpr int TooLargeStatus = 413;
constexpr int UnavailableStatus = 503;
constexpr int TimeoutStatus = 504;

// The front's own page for a status it answers itself.
std::string statusPage(int status) {
    switch (status) {
        case 400: return plainPage("Bad request", "The request could not be read.");
        case 403: return plainPage("Refused", "This request is not allowed.");
        case 404: return plainPage("Not found", "There is no such page.");
        case 408: return plainPage("Request timeout", "The request took too long to arrive.");
        case 411: return plainPage("Length required", "The request must say how long its body is.");
        case 413: return plainPage("Too large", "The request is larger than the service takes.");
        case 414: return plainPage("Address too long", "The address is longer than the service takes.");
        case 431: return plainPage("Headers too large", "The request's headers are larger than the service takes.");
        case 503: return plainPage("Service busy", "The service is busy. Please try again in a few minutes.");
        default: return plainPage("Error", "The request could not be served.");
    }
}

// The answer to a request whose line, headers or body did not arrive in time, sent as its
// connection is closed.
std::string timedOutAnswer() {
    const std::string page = statusPage(TimedOutStatus);
    return "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Type: " + std::string(HtmlType) +
           "\r\nContent-Length: " + std::to_string(page.size()) + "\r\n\r\n" + page;
}

// The page by which the service refuses a browser a session that is another's, whether the
// front or the engine holding the session refuses it: answered with one status.
const std::string& refusedPage() {
    static const std::string page = SessionRefusedPage();
    return page;
}

// Whether any running engine instance has a free slot: true when some has, false when all
// that run are full, nothing when no instance has told (an engine outside this service).
std::optional<bool> anyFreeSlot(MessageQueue& queue, const std::string& path) {
    const auto instances = queue.Fields(InstancesRecordName(path));
    if (instances.empty()) return std::nullopt;
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    for (const auto& [name, value] : instances) {
        const auto blank = value.find(' ');
        if (blank == std::string::npos || now - std::atoll(value.c_str() + blank + 1) > InstanceSilenceMillis) continue;
        if (std::atoi(value.c_str()) > 0) return true;
    }
    return false;
}

// The service addresses, and whether each is the ALT form.
constexpr std::pair<std::string_view, bool> ServiceAddresses[] = {{"/Velto/Vkt_iis2.asp", false},
                                                                  {"/Velto/VKT_IIS2.ASP", false},
                                                                  {"/Velto/Vkt_iis.jsp", true},
                                                                  {"/Velto/VKT_IIS.JSP", true}};

// Whether a request's path is a service address's, and then whether it is the ALT form.
std::optional<bool> serviceAddress(const httplib::Request& request) {
    for (const auto& [path, alt] : ServiceAddresses)
        if (request.path == path) return alt;
    return std::nullopt;
}

// Whether the browser reached the service over TLS: through the web server in front of it,
// which says so in X-Forwarded-Proto (the front itself listens only on the loopback).
bool servedOverTls(const httplib::Request& request) {
    return LCase(request.get_header_value("X-Forwarded-Proto")) == "https";
}

}  // namespace

class HttpFrontServer final : public FrontServer {
public:
    HttpFrontServer(MessageQueue& queue, FrontSettings settings);
    ~HttpFrontServer() override;
    HttpFrontServer(const HttpFrontServer&) = delete;
    HttpFrontServer& operator=(const HttpFrontServer&) = delete;

    // Listens on 127.0.0.1 (port 0: a free port); false when it cannot.
    bool Start(int port) override;
    void Stop() override;
    int port() const override { return port_; }

    // A stamp: the time of day "HH:MM:SS", "@", the date, "#", this front's own mark and
    // "-" with a serial number. The mark tells this front's replies from another's.
    std::string NextStamp() override;

private:
    // The server's limits, error pages and web-root files.
    void configureServer();
    // The watch over each connection's share and deadlines: told when a request's headers
    // are in and when its reply has gone; a body the front will not take is refused before
    // it is read (one without a length, or longer than the limit) and its connection ended.
    void watchConnections();
    // The service addresses and their ALT forms, each for GET and POST.
    void addServiceRoutes();
    // Binds 127.0.0.1 at `port` (0: a free port) with the wider backlog; false when it cannot.
    [[nodiscard]] bool bindLoopback(int port);
    // One request to a service address: mapped to its envelope, sent to the instance that
    // holds its session, answered with the reply page or a page that says why not.
    void serve(const httplib::Request& request, httplib::Response& response, bool alt);
    // The page of a request that cannot reach the service while its queue server is away.
    static void answerTryAgain(httplib::Response& response);
    // Counts a request of `client` as waiting for the service; false when the client already
    // has its share of requests waiting.
    [[nodiscard]] bool admitClient(const std::string& client);
    void releaseClient(const std::string& client);
    // Checks that the browser owns the session (binding a new one to the first browser that
    // uses it) and sets `route` to the queue of the instance holding it (read by the queue
    // server as the request goes, when the cookie proved the browser's); false, with the
    // refusal in `response`, when the browser is not the session's. `unbound` is set for an
    // id the queue server knows nothing of: the engines refuse it a session they hold.
    [[nodiscard]] bool routeToSession(const httplib::Request& request, const FrontRequest& mapped,
                                      httplib::Response& response, QueueRoute& route, bool& unbound);
    // The binding cookie's value for a session: the keyed digest of its id, in hex.
    std::string bindingToken(const std::string& sessionId) const;
    // Sends `envelope` by `route`, waits for the reply to `mapped` stamped `stamp` and
    // sets it as the response; 504 when none comes in time. The requests of one session wait
    // on one label: one of them at a time reads the label's replies and hands each to the
    // request it answers, so that no tab's reply waits on another's.
    void awaitReply(const FrontRequest& mapped, const std::string& stamp, const QueueRoute& route,
                    const std::string& envelope, httplib::Response& response);
    // The waiters of one label of one queue, by stamp, and whether one of them reads.
    struct LabelWaiters {
        std::map<std::string, std::optional<std::string>*> byStamp;
        bool reading = false;
    };
    // Takes a reply read for `label` to the waiter of its stamp; a reply of this front that
    // nobody waits for any longer is dropped, one of another front's goes back to the queue.
    // Under `repliesMutex_`; true when it was handed over or dropped.
    // The body is moved to the waiter it is handed to.
    [[nodiscard]] bool handOver(LabelWaiters& waiters, std::string& body);
    // As awaitReply, over a queue that keeps this front's replies apart from other fronts':
    // the front's one reader of the queue takes the replies of every request waiting, many
    // at a time, and hands each to the request of its stamp.
    void awaitKeptReply(const FrontRequest& mapped, const std::string& stamp, const QueueRoute& route,
                        const std::string& envelope, httplib::Response& response);
    // The reader of this front's replies in the queue `path`, until the front stops.
    void readReplies(const std::string& path);
    // The sender of the requests: those waiting to go when it is free go together, in one
    // exchange with the queue server. It ends once the front stops and none is left.
    void sendRequests();
    // A request waiting for its reply from the front's reader: whether it is still to go,
    // whether it went, and its reply.
    struct KeptReplyWaiter {
        bool sending = true;
        bool sent = false;
        std::optional<std::string> reply;
        std::condition_variable arrived;
    };
    struct PendingSend {
        RoutedMessage message;
        KeptReplyWaiter* waiter;
    };
    // Sets the reply's page as the response; the time-out page when none came.
    static void answerWithReply(std::optional<std::string>& reply, httplib::Response& response);
    MessageQueue& queue_;
    FrontSettings settings_;
    httplib::Server http_;
    std::unique_ptr<FrontConnections> connections_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<unsigned> serial_{0};
    std::string mark_;  // this front's mark in its stamps
    KeyedDigest bindingDigest_;
    std::mutex repliesMutex_;
    std::condition_variable replyArrived_;
    std::map<std::string, LabelWaiters> replyWaiters_;          // by queue path, "\n" and label
    std::map<std::string, KeptReplyWaiter*> keptReplyWaiters_;  // by stamp
    std::map<std::string, std::thread> replyReaders_;           // by queue path
    std::deque<PendingSend> pendingSends_;
    std::condition_variable sendsPending_;
    std::thread sender_;
    std::atomic<bool> stopping_{false};
    std::mutex clientsMutex_;
    std::map<std::string, int> waitingByClient_;  // requests waiting for the service, by address
};

HttpFrontServer::HttpFrontServer(MessageQueue& queue, FrontSettings settings)
    : queue_(queue),
      settings_(std::move(settings)),
      connections_(
          std::make_unique<FrontConnections>(ConnectionLimits{settings_.connectionsPerClient, settings_.headerSeconds,
                                                              settings_.bodySeconds, settings_.keepAliveSeconds},
                                             timedOutAnswer())),
      mark_(randomToken().substr(0, MarkLength)),
      bindingDigest_(settings_.bindingKey.empty() ? randomToken() + randomToken() : settings_.bindingKey) {}

HttpFrontServer::~HttpFrontServer() { Stop(); }

std::string HttpFrontServer::NextStamp() {
    // The time and date are worked out once a second on each thread: the conversion to local
    // time takes a lock of the whole process.
    thread_local std::time_t second = -1;
    thread_local char text[32] = {};
    if (const std::time_t now = std::time(nullptr); now != second) {
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(text, sizeof text, "%H:%M:%S@%Y%m%d", &local);
        second = now;
    }
    std::string stamp = text;
    stamp += '#';
    stamp += mark_;
    stamp += '-';
    stamp += std::to_string(++serial_);
    return stamp;
}

bool HttpFrontServer::Start(int port) {
    configureServer();
    watchConnections();
    addServiceRoutes();
    if (!bindLoopback(port)) return false;
    connections_->Start(port_);
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    // Serving has begun before Start returns, so that a Stop right after it cannot be missed.
    httplib::Server& http = http_;
    for (int turn = 0; turn < StartWaitTurns && !http.is_running(); ++turn)
        std::this_thread::sleep_for(std::chrono::milliseconds(StartWaitTurnMillis));
    return true;
}

void HttpFrontServer::configureServer() {
    httplib::Server& http = http_;
    const int connections = settings_.connections;
    http.new_task_queue = [connections] { return new ConnectionThreads(connections); };
    http.set_read_timeout(settings_.requestSeconds, 0);
    http.set_write_timeout(settings_.requestSeconds, 0);
    http.set_keep_alive_timeout(settings_.keepAliveSeconds);
    // A browser keeps its connection for as many requests as it makes while it is active;
    // the idle time above still ends it.
    http.set_keep_alive_max_count(KeepAliveMaxRequests);
    http.set_payload_max_length(settings_.bodyLimit);
    // Pages go out at once, not after the client's delayed acknowledgement.
    http.set_tcp_nodelay(true);
    // Every status the front answers itself has a page that says what happened.
    http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty()) response.set_content(statusPage(response.status), HtmlType);
    });
    // The pages call their files relative to the service address under "/Velto/".
    if (!settings_.webRoot.empty()) {
        http.set_mount_point("/Velto", settings_.webRoot.string());
        http.set_mount_point("/", settings_.webRoot.string());
    }
}

void HttpFrontServer::watchConnections() {
    httplib::Server& http = http_;
    const std::size_t limit = settings_.bodyLimit;
    http.set_pre_routing_handler([this, limit](const httplib::Request& request, httplib::Response& response) {
        connections_->HeadersRead(request.remote_addr, request.remote_port);
        // The library reads a body sent in chunks whole, whatever its size: the front takes
        // a body only with its length given, and never reads one longer than the limit.
        const bool chunked = InStr(LCase(request.get_header_value("Transfer-Encoding")), "chunked") > 0;
        const bool tooLong = request.get_header_value<std::uint64_t>("Content-Length") > limit;
        if (!chunked && !tooLong) {
            // A service address asked for without a body is served here, before the library
            // looks for a web-root file of its name and matches the routes' patterns.
            if (const std::optional<bool> alt = serviceAddress(request);
                alt && request.method == "GET" && !request.has_header("Content-Length")) {
                serve(request, response, *alt);
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        }
        response.status = chunked ? LengthRequiredStatus : TooLargeStatus;
        response.set_content(statusPage(response.status), HtmlType);
        response.set_header("Connection", "close");
        connections_->EndAfterReply(request.remote_addr, request.remote_port);
        return httplib::Server::HandlerResponse::Handled;
    });
    http.set_logger([this](const httplib::Request& request, const httplib::Response&) {
        connections_->Answered(request.remote_addr, request.remote_port);
    });
}

void HttpFrontServer::addServiceRoutes() {
    httplib::Server& http = http_;
    const auto route = [this, &http](const std::string& path, bool alt) {
        const auto serveIt = [this, alt](const httplib::Request& q, httplib::Response& r) { serve(q, r, alt); };
        http.Get(path, serveIt);
        http.Post(path, serveIt);
    };
    for (const auto& [path, alt] : ServiceAddresses) route(std::string(path), alt);
    // The site's own addresses start a new interview of the default product.
    http.Get("/|/Velto/?", [this](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(StartAddress(settings_));
    });
}

bool HttpFrontServer::bindLoopback(int port) {
    httplib::Server& http = http_;
    auto listening = std::make_shared<int>(-1);
    http.set_socket_options([listening](socket_t socket) {
        httplib::default_socket_options(socket);
        *listening = socket;
    });
    port_ = port == 0 ? http.bind_to_any_port("127.0.0.1") : (http.bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0) return false;
    // The library listens with room for 5 connections waiting to be accepted: browsers that
    // connect at once (a page's files, many users after a pause) beyond that have their
    // attempts dropped and retried by their system after 1, 3, 7 ... 63 seconds. Listening
    // again on the bound socket widens the room (the system caps it at its own limit).
    if (*listening >= 0) ::listen(*listening, ListenBacklog);
    return true;
}

void HttpFrontServer::serve(const httplib::Request& request, httplib::Response& response, bool alt) {
    // Waiting for the service has no deadline of the connection's own.
    connections_->Serving(request.remote_addr, request.remote_port);
    const std::string& target = request.target;
    const auto question = target.find('?');
    const std::string stamp = NextStamp();
    const std::string query = question == std::string::npos ? std::string() : target.substr(question + 1);
    auto mapped = MapFrontQuery(query, alt, settings_, stamp, {});
    // Only a new session is given an XS id: the random bytes cost a system call.
    if (mapped && mapped->sessionId.empty())
        mapped = MapFrontQuery(query, alt, settings_, stamp, randomToken().substr(0, NonceLength));
    if (!mapped) {
        response.status = BadRequestStatus;
        response.set_content(plainPage("Error", "The request could not be read."), "text/html; charset=utf-8");
        return;
    }
    // One client address waits for the service with a bounded number of requests.
    const std::string client =
        ClientAddress(request.remote_addr, request.get_header_value("X-Forwarded-For"), settings_.trustedProxy);
    if (!admitClient(client)) {
        response.status = UnavailableStatus;
        response.set_content(statusPage(UnavailableStatus), HtmlType);
        return;
    }
    struct Waiting {
        HttpFrontServer& front;
        const std::string& client;
        ~Waiting() { front.releaseClient(client); }
    } waiting{*this, client};

    QueueRoute route{mapped->queuePath, {}, {}, {}};
    std::string envelope = mapped->body;
    if (mapped->sessionId.empty()) {
        // A new session: at once "busy" when no running instance has a slot for it.
        if (anyFreeSlot(queue_, mapped->queuePath) == false) {
            response.status = UnavailableStatus;
            response.set_content(plainPage("Service busy",
                                           "The service is busy and cannot start a new interview "
                                           "now. Please try again in a few minutes."),
                                 HtmlType);
            return;
        }
        envelope += ClientTail + client;
    } else if (bool unbound = false; !routeToSession(request, *mapped, response, route, unbound)) {
        return;
    } else if (unbound) {
        envelope += UnboundTail;
    }
    awaitReply(*mapped, stamp, route, envelope, response);
}

void HttpFrontServer::answerTryAgain(httplib::Response& response) {
    response.status = UnavailableStatus;
    response.set_content(
        plainPage("Try again in a moment", "The service cannot be reached just now. Please try again in a moment."),
        HtmlType);
}

bool HttpFrontServer::admitClient(const std::string& client) {
    std::lock_guard lock(clientsMutex_);
    int& waiting = waitingByClient_[client];
    if (waiting >= settings_.requestsPerClient) return false;
    ++waiting;
    return true;
}

void HttpFrontServer::releaseClient(const std::string& client) {
    std::lock_guard lock(clientsMutex_);
    if (--waitingByClient_[client] <= 0) waitingByClient_.erase(client);
}

bool HttpFrontServer::routeToSession(const httplib::Request& request, const FrontRequest& mapped,
                                     httplib::Response& response, QueueRoute& route, bool& unbound) {
    const std::string cookieName = "tvs_" + mapped.sessionId;
    const std::string cookies = request.get_header_value("Cookie");
    std::string presented;
    if (const auto at = cookies.find(cookieName + "="); at != std::string::npos) {
        const auto start = at + cookieName.size() + 1;
        presented = cookies.substr(start, cookies.find(';', start) - start);
    }
    const std::string token = bindingToken(mapped.sessionId);
    const std::string record = SessionRecordName(mapped.sessionId);
    // The session's requests go to the instance that holds it: the queue server reads which
    // as the request is sent.
    route = QueueRoute{mapped.queuePath, record, SessionOwnerField, InstanceQueuePath({}, {})};
    const auto refuse = [&response] {
        response.status = ForbiddenStatus;
        response.set_content(refusedPage(), HtmlType);
        return false;
    };
    // The cookie proves itself: it is the front's keyed digest of the id, which only the
    // browser that first used the session was given. No record on the queue server is
    // needed to check it, so a browser keeps its session when the server lost its data.
    if (presented.size() != token.size() || CRYPTO_memcmp(presented.data(), token.data(), token.size()) != 0) {
        // Only a session that its engine told of as new and that no browser used yet is
        // bound to the browser that comes first; any other id is refused, or the browser
        // asked to come back while the queue server does not answer.
        const auto fields = queue_.Fields(record);
        route = QueueRoute{route.PathFor(fields), {}, {}, {}};
        if (fields.contains(SessionCookieField) || (!fields.empty() && !fields.contains(SessionNewField)))
            return refuse();
        if (!fields.contains(SessionNewField)) {
            if (!queue_.Reachable()) {
                answerTryAgain(response);
                return false;
            }
            // An id the queue server knows nothing of: the engines answer it, refusing it a
            // session one of them holds.
            unbound = true;
            return true;
        }
        if (!queue_.SetField(record, SessionCookieField, "bound", true)) {
            if (!queue_.Fields(record).contains(SessionCookieField)) {
                answerTryAgain(response);
                return false;
            }
            return refuse();
        }
        response.set_header("Set-Cookie", BindingCookie(cookieName, token, servedOverTls(request)));
    } else {
        // Each request of the session renews the cookie, so that it lasts as long as the session.
        response.set_header("Set-Cookie", BindingCookie(cookieName, token, servedOverTls(request)));
    }
    return true;
}

std::string HttpFrontServer::bindingToken(const std::string& sessionId) const { return bindingDigest_.Hex(sessionId); }

namespace {

// The stamp of a reply body "id|OUT|stamp|page"; nothing when it is no reply.
std::optional<std::string> replyStamp(const std::string& body) {
    const int first = InStr(body, "|");
    const int second = first > 0 ? InStr(body, "|", first + 1) : 0;
    const int third = second > 0 ? InStr(body, "|", second + 1) : 0;
    if (third == 0 || Mid(body, first, static_cast<int>(ReplyTag.size())) != ReplyTag) return std::nullopt;
    return Mid(body, second + 1, third - second - 1);
}

// The seconds since a front's stamp "HH:MM:SS@YYYYMMDD#..." was made; 0 for another stamp.
long long stampAgeSeconds(const std::string& stamp) {
    std::tm made{};
    if (stamp.size() < 17 || stamp[8] != '@' ||
        std::sscanf(stamp.c_str(), "%2d:%2d:%2d@%4d%2d%2d", &made.tm_hour, &made.tm_min, &made.tm_sec, &made.tm_year,
                    &made.tm_mon, &made.tm_mday) != 6)
        return 0;
    made.tm_year -= 1900;
    made.tm_mon -= 1;
    made.tm_isdst = -1;
    const std::time_t at = std::mktime(&made);
    return at < 0 ? 0 : static_cast<long long>(std::time(nullptr) - at);
}

}  // namespace

bool HttpFrontServer::handOver(LabelWaiters& waiters, std::string& body) {
    const auto stamp = replyStamp(body);
    if (!stamp) return true;
    if (const auto waiter = waiters.byStamp.find(*stamp); waiter != waiters.byStamp.end()) {
        *waiter->second = std::move(body);
        replyArrived_.notify_all();
        return true;
    }
    // A reply of this front whose request gave up waiting (it had the time-out page), or one
    // older than any front waits (its front stopped).
    return InStr(*stamp, "#" + mark_ + "-") > 0 || stampAgeSeconds(*stamp) > settings_.timeoutSeconds;
}

void HttpFrontServer::awaitReply(const FrontRequest& mapped, const std::string& stamp, const QueueRoute& route,
                                 const std::string& envelope, httplib::Response& response) {
    if (queue_.KeepsReaderLists()) return awaitKeptReply(mapped, stamp, route, envelope, response);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(settings_.timeoutSeconds);
    const auto turnLeft = [&deadline] {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        return static_cast<int>(std::min<long long>(left.count(), ReplyWaitTurnMillis));
    };
    const std::string key = mapped.queuePath + "\n" + mapped.label;
    std::optional<std::string> reply;
    std::unique_lock lock(repliesMutex_);
    LabelWaiters& waiters = replyWaiters_[key];
    // The waiter is known before its request goes: a reply that another tab's reader takes
    // at once is handed to it, never dropped as one whose waiter gave up.
    waiters.byStamp[stamp] = &reply;
    // When no other request of the label reads its replies, this one sends its request and
    // waits for the first reply in one exchange with the queue server.
    const bool readsAtOnce = !waiters.reading;
    waiters.reading = waiters.reading || readsAtOnce;
    lock.unlock();
    bool sent = false;
    std::optional<QueueMessage> taken;
    if (readsAtOnce)
        taken = route.record.empty() ? queue_.SendThenReceiveByLabel(route.path, envelope, mapped.queuePath,
                                                                     mapped.label, turnLeft(), sent)
                                     : queue_.SendRoutedThenReceiveByLabel(route, envelope, mapped.queuePath,
                                                                           mapped.label, turnLeft(), sent);
    else
        sent = route.record.empty() ? queue_.Send(route.path, "", envelope) : queue_.SendRouted(route, envelope);
    lock.lock();
    if (readsAtOnce) {
        waiters.reading = false;
        replyArrived_.notify_all();
    }
    if (!sent) {
        waiters.byStamp.erase(stamp);
        if (waiters.byStamp.empty() && !waiters.reading) replyWaiters_.erase(key);
        lock.unlock();
        return answerTryAgain(response);
    }
    // Another front's reply that came straight back to this reader: no other front reads the
    // label now, and this reader pauses before it reads again, so that one can.
    std::string returned;
    for (;;) {
        if (taken && !handOver(waiters, taken->body)) {
            // Another front's: it goes back for its own waiter, behind the replies waiting
            // here. Should the queue fail to take it, that waiter ends with the time-out page,
            // as every waiter does while the queue is down.
            const bool cameBack = taken->body == returned;
            returned = taken->body;
            lock.unlock();
            (void)queue_.SendForLabel(mapped.queuePath, taken->label, taken->body);
            lock.lock();
            if (cameBack && !reply) replyArrived_.wait_for(lock, std::chrono::milliseconds(ReturnedReplyPauseMillis));
        } else if (taken) {
            returned.clear();
        }
        taken.reset();
        // Waited for in short turns, so that a front that stops ends its waits at once.
        if (reply || stopping_) break;
        const int turn = turnLeft();
        if (turn <= 0) break;
        if (waiters.reading) {
            replyArrived_.wait_for(lock, std::chrono::milliseconds(turn));
            continue;
        }
        waiters.reading = true;
        lock.unlock();
        taken = queue_.ReceiveByLabel(mapped.queuePath, mapped.label, turn);
        lock.lock();
        waiters.reading = false;
        // Another waiter of the label may read now.
        replyArrived_.notify_all();
    }
    waiters.byStamp.erase(stamp);
    if (waiters.byStamp.empty() && !waiters.reading) replyWaiters_.erase(key);
    lock.unlock();
    answerWithReply(reply, response);
}

void HttpFrontServer::awaitKeptReply(const FrontRequest& mapped, const std::string& stamp, const QueueRoute& route,
                                     const std::string& envelope, httplib::Response& response) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(settings_.timeoutSeconds);
    KeptReplyWaiter waiter;
    std::unique_lock lock(repliesMutex_);
    // A front that stops sends nothing more.
    if (stopping_) {
        lock.unlock();
        return answerTryAgain(response);
    }
    // The waiter is known before its request goes, so that a reply the reader takes at once
    // is handed to it.
    keptReplyWaiters_[stamp] = &waiter;
    if (!replyReaders_.contains(mapped.queuePath))
        replyReaders_.emplace(mapped.queuePath, std::thread([this, path = mapped.queuePath] { readReplies(path); }));
    if (!sender_.joinable()) sender_ = std::thread([this] { sendRequests(); });
    pendingSends_.push_back(PendingSend{RoutedMessage{route, envelope}, &waiter});
    sendsPending_.notify_one();
    // The sender tells whether the request went, whatever happens meanwhile.
    while (waiter.sending) waiter.arrived.wait(lock);
    // Waited for in short turns, so that a front that stops ends its waits at once.
    while (waiter.sent && !waiter.reply && !stopping_ && std::chrono::steady_clock::now() < deadline)
        waiter.arrived.wait_for(lock, std::chrono::milliseconds(ReaderWaitTurnMillis));
    keptReplyWaiters_.erase(stamp);
    lock.unlock();
    if (!waiter.sent) return answerTryAgain(response);
    answerWithReply(waiter.reply, response);
}

void HttpFrontServer::readReplies(const std::string& path) {
    while (!stopping_) {
        std::optional<std::vector<QueueMessage>> taken =
            queue_.ReceiveForReader(path, mark_, ReaderRunLength, ReaderWaitTurnMillis);
        if (!taken) {
            // The queue server is away: the waiting requests end with their time-out.
            std::this_thread::sleep_for(std::chrono::milliseconds(ReaderRetryMillis));
            continue;
        }
        std::lock_guard lock(repliesMutex_);
        for (QueueMessage& message : *taken) {
            const auto stamp = replyStamp(message.body);
            // A reply whose request gave up waiting is dropped.
            const auto waiter = stamp ? keptReplyWaiters_.find(*stamp) : keptReplyWaiters_.end();
            if (waiter == keptReplyWaiters_.end()) continue;
            waiter->second->reply = std::move(message.body);
            waiter->second->arrived.notify_one();
        }
    }
}

void HttpFrontServer::sendRequests() {
    std::unique_lock lock(repliesMutex_);
    for (;;) {
        sendsPending_.wait(lock, [this] { return !pendingSends_.empty() || stopping_; });
        if (pendingSends_.empty()) return;
        std::vector<RoutedMessage> messages;
        std::vector<KeptReplyWaiter*> waiters;
        for (; !pendingSends_.empty() && messages.size() < ReaderRunLength; pendingSends_.pop_front()) {
            messages.push_back(std::move(pendingSends_.front().message));
            waiters.push_back(pendingSends_.front().waiter);
        }
        lock.unlock();
        const std::vector<bool> sent = queue_.SendEachRouted(messages);
        lock.lock();
        bool anySent = false;
        for (std::size_t m = 0; m < waiters.size(); ++m) {
            waiters[m]->sending = false;
            waiters[m]->sent = m < sent.size() && sent[m];
            anySent = anySent || waiters[m]->sent;
            waiters[m]->arrived.notify_one();
        }
        // When nothing went, the queue server is away or not answering: the requests that
        // waited meanwhile are told to try again now rather than each wait out another
        // exchange's time-out behind the one before.
        if (anySent || messages.empty()) continue;
        for (; !pendingSends_.empty(); pendingSends_.pop_front()) {
            KeptReplyWaiter* waiter = pendingSends_.front().waiter;
            waiter->sending = false;
            waiter->sent = false;
            waiter->arrived.notify_one();
        }
    }
}

void HttpFrontServer::answerWithReply(std::optional<std::string>& reply, httplib::Response& response) {
    if (!reply) {
        response.status = TimeoutStatus;
        response.set_content(plainPage("Service busy", "The service did not answer in time. Please try again."),
                             HtmlType);
        return;
    }
    // The page goes out without another copy of it.
    const std::size_t pageAt = ReplyPageStart(*reply);
    const std::string_view page = std::string_view(*reply).substr(pageAt);
    if (page.starts_with("%PDF")) {
        reply->erase(0, pageAt);
        response.body = std::move(*reply);
        response.set_header("Content-Type", "application/pdf");
    } else {
        // The engine's refusal of a session held for another browser has the front's status.
        if (page == refusedPage()) response.status = ForbiddenStatus;
        response.body = Cp1252ToUtf8(page);
        response.set_header("Content-Type", HtmlType);
    }
}

void HttpFrontServer::Stop() {
    if (!thread_.joinable()) return;
    stopping_ = true;
    http_.stop();
    thread_.join();
    connections_->Stop();
    std::map<std::string, std::thread> readers;
    std::thread sender;
    {
        std::lock_guard lock(repliesMutex_);
        readers.swap(replyReaders_);
        sender.swap(sender_);
        sendsPending_.notify_all();
    }
    for (auto& [path, reader] : readers) reader.join();
    if (sender.joinable()) sender.join();
}

}  // namespace torvaline

extern "C" __attribute__((visibility("default"))) torvaline::FrontServer* TorvalineMakeFrontServer(
    torvaline::MessageQueue& queue, const torvaline::FrontSettings& settings) {
    return new torvaline::HttpFrontServer(queue, settings);
}
