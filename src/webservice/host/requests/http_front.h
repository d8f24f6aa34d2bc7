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
// new session is refused at once when no running instance has a free slot. Over a queue
// server that keeps each front's replies apart, the front sends the requests waiting at once
// together and takes its replies many at a time, each handed to the request of its stamp.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace torvaline {

class MessageQueue;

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
[[nodiscard]] std::optional<FrontRequest> MapFrontQuery(const std::string& rawQuery, bool alt,
                                                        const FrontSettings& settings, const std::string& stamp,
                                                        const std::string& nonce);

// The page of a reply body "id|OUT|stamp|page", and where it begins (the body's length when
// it holds no page).
std::string ReplyPage(const std::string& body);
std::size_t ReplyPageStart(std::string_view body);

// The front that made a stamp "...#mark-serial": its mark, which names the list the front's
// replies are kept on; empty for a stamp that no front made.
std::string StampReader(std::string_view stamp);

// The server a front runs: cpp-httplib's, with the limits, routes and reply waits below.
// It lives in the module libtorvaline_http.so beside the engine, loaded when the first
// front is made: cpp-httplib starts OpenSSL as it loads, which only the processes that
// serve HTTP pay for.
class FrontServer {
public:
    virtual ~FrontServer() = default;
    [[nodiscard]] virtual bool Start(int port) = 0;
    virtual void Stop() = 0;
    virtual int port() const = 0;
    virtual std::string NextStamp() = 0;
};

class HttpFront {
public:
    HttpFront(MessageQueue& queue, FrontSettings settings);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Listens on 127.0.0.1 (port 0: a free port); false when it cannot, or when the
    // server's module cannot be loaded (said on the standard error).
    [[nodiscard]] bool Start(int port);
    void Stop();
    int port() const;

    // A stamp: the time of day "HH:MM:SS", "@", the date, "#", this front's own mark and
    // "-" with a serial number. The mark tells this front's replies from another's.
    std::string NextStamp();

private:
    std::unique_ptr<FrontServer> server_;  // null when the module cannot be loaded
};

}  // namespace torvaline
