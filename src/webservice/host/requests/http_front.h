// The HTTP front: the web server side of the service. It serves the web-root files, and maps
// the service addresses "/Velto/Vkt_iis2.asp?WCI=CTLMSG&WCE=Read&..." (and the ALT address
// "/Velto/Vkt_iis.jsp?...", whose requests carry "|FromDLL") onto request envelopes in the
// service queue, then waits for the reply labelled with the session and sends its page.
// Each session id is bound to the browser that first used it by an HttpOnly, SameSite=Lax
// cookie that lasts as long as the session, whose value is the fronts' keyed digest of the id;
// a request for the id from another browser is refused. "/" and "/Velto/" lead to a new
// session's loader page. That a session is bound lives in its shared record on the queue server
// (MessageQueue::SetField), beside the engine instance that holds it: a binding is made only
// for a session its engine told of as new, so that no browser takes over a session whose
// record the queue server lost. A session's requests go to the queue of its instance; a
// new session is refused at once when no running instance has a free slot.
#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace torvaline {

class FrontConnections;
class MessageQueue;
struct QueueRoute;

// The request text of an address as the service reads it: "%7C" becomes "|", the escapes a
// browser makes of '"', "#", "'", "<" and ">" become those characters, and the escapes of
// UTF-8 characters become their Windows-1252 bytes; every other escape stays for the
// service ("%20" and "[PCT]" are decoded with the posted answers).
std::string DecodeFrontText(std::string_view text);

struct FrontRequest {
    std::string body;   // the envelope for the queue
    std::string label;  // the label of the reply to wait for
    std::string queuePath;
    std::string sessionId;  // empty for a new session
};

struct FrontSettings {
    std::string queuePrefix = ".\\PRIVATE$";
    std::string productCode = "wq";
    std::filesystem::path webRoot;
    int timeoutSeconds = 130;
    // What one client can hold: connections served at once (each on its own thread, so a
    // slow or idle one holds only its own), seconds for any one read or write, an idle
    // kept-alive connection's seconds, the bytes of a posted body, and requests waiting
    // for the service at once from one client address.
    int connections = 4096;
    int requestSeconds = 10;
    int keepAliveSeconds = 5;
    std::size_t bodyLimit = 65536;
    int requestsPerClient = 64;
    // Connections one client address holds open at once, and the seconds a request's line
    // and headers, and its body, may take in all: the shares of all the addresses a slow
    // client can come from stay well below `connections`.
    // The key of the binding cookies: every front of a service has the same (empty: one
    // of this front's own, so that its cookies hold only while it runs).
    std::string bindingKey;
    int connectionsPerClient = 64;
    int headerSeconds = 10;
    int bodySeconds = 20;
    // The address of the web server in front (nginx) whose X-Forwarded-For names the
    // browser: the shares of a client address then count browsers, not that server. Empty:
    // the header is never read, whoever sends it.
    std::string trustedProxy;
};

// The address a request counts as coming from: the connection's peer, or, when the peer is
// the trusted proxy, the browser's address the proxy put last in X-Forwarded-For (the
// entries before it are the browser's own say). A missing or malformed entry counts as the
// peer.
std::string ClientAddress(const std::string& peer, const std::string& forwardedFor, const std::string& trustedProxy);

// The Set-Cookie value that binds a session id to its browser: it lives as long as an idle
// session does, is not readable by the pages' scripts, travels with a link from another
// site, and is sent only over TLS when `secure`.
std::string BindingCookie(const std::string& name, const std::string& token, bool secure);

// The address of a new interview of the front's product: its loader page.
std::string StartAddress(const FrontSettings& settings);

// Maps the raw query of a service address; nothing when it does not hold a request.
// `stamp` is the front's stamp for this request, `nonce` the XS id for a new session.
std::optional<FrontRequest> MapFrontQuery(const std::string& rawQuery, bool alt, const FrontSettings& settings,
                                          const std::string& stamp, const std::string& nonce);

// The page of a reply body "id|OUT|stamp|page".
std::string ReplyPage(const std::string& body);

class HttpFront {
public:
    HttpFront(MessageQueue& queue, FrontSettings settings);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Listens on 127.0.0.1 (port 0: a free port); false when it cannot.
    bool Start(int port);
    void Stop();
    int port() const { return port_; }

    // A stamp: the time of day "HH:MM:SS", "@", the date, "#", this front's own mark and
    // "-" with a serial number. The mark tells this front's replies from another's.
    std::string NextStamp();

private:
    struct Server;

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
    [[nodiscard]] bool handOver(LabelWaiters& waiters, const std::string& body);
    MessageQueue& queue_;
    FrontSettings settings_;
    std::unique_ptr<Server> server_;
    std::unique_ptr<FrontConnections> connections_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<unsigned> serial_{0};
    std::string mark_;  // this front's mark in its stamps
    std::string bindingKey_;
    std::mutex repliesMutex_;
    std::condition_variable replyArrived_;
    std::map<std::string, LabelWaiters> replyWaiters_;  // by queue path, "\n" and label
    std::atomic<bool> stopping_{false};
    std::mutex clientsMutex_;
    std::map<std::string, int> waitingByClient_;  // requests waiting for the service, by address
};

}  // namespace torvaline
