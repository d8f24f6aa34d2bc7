// The front's watch over the connections it accepted: how many one client address holds
// open, and how long each takes to send its request. The HTTP library serves each
// connection on a thread of its own and bounds only each single read, so a client that sends
// a byte every few seconds, or opens connections without end, would hold threads for as long
// as it likes. A watcher looks at the front's sockets a few times a second and ends those
// over their client's share (the newest first) and those whose request line and headers, or
// whose body, took longer than allowed. The request path tells it, by the client's address
// and port, when a request's headers are in, when it is being served (no deadline while it
// waits for the service) and when its reply has gone. A connection whose request took too
// long is answered first (`lateAnswer`, a whole HTTP answer); every connection the watcher
// ends is reset as it closes, so that a client still pushing a body the front stopped
// reading learns at once that nobody reads it, and the system keeps nothing of it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace torvaline {

struct ConnectionLimits {
    int perClient = 64;        // connections one client address holds open at once
    int headerSeconds = 10;    // to send a request line and its headers
    int bodySeconds = 20;      // to send a request's body
    int keepAliveSeconds = 5;  // an idle kept-alive connection, before its next request begins
};

class FrontConnections {
public:
    explicit FrontConnections(ConnectionLimits limits, std::string lateAnswer = {})
        : limits_(limits), lateAnswer_(std::move(lateAnswer)) {}
    ~FrontConnections() { Stop(); }
    FrontConnections(const FrontConnections&) = delete;
    FrontConnections& operator=(const FrontConnections&) = delete;

    // Watches the connections accepted on this loopback port.
    void Start(int port);
    void Stop();

    // What the request path tells of the connection of a client address and port.
    void HeadersRead(const std::string& address, int port);
    void Serving(const std::string& address, int port);
    void Answered(const std::string& address, int port);
    // The connection ends once its reply has gone (a refused body is left unread).
    void EndAfterReply(const std::string& address, int port);

    // Connections ended by the watcher so far, for the tests.
    int ended() const;

private:
    using Peer = std::pair<std::string, int>;
    enum class Phase { Request, Body, Serving };
    struct Entry {
        std::int64_t openedMillis = 0;  // when the watcher first saw it
        std::int64_t phaseMillis = 0;   // when its current phase began
        Phase phase = Phase::Request;
        bool endAfterReply = false;
        bool ended = false;
        bool seen = false;  // seen on the front's sockets in the last look
    };
    void watch();
    // One look at the front's sockets: new ones noted, gone ones forgotten, those over their
    // limits ended.
    void look();
    // A connection to end: its descriptor and client, and whether it is answered as late.
    struct ToEnd {
        int fd;
        Peer peer;
        bool late;
    };
    // Under the lock: the entries brought up to the sockets listed (a look that began at
    // `started`), and the connections to end put in `toEnd`.
    void markEnded(const std::vector<std::pair<int, Peer>>& sockets, std::int64_t started, std::vector<ToEnd>& toEnd);
    Entry& entryOf(const Peer& peer);
    // What the last look found of a descriptor: its socket (by inode) and that socket's client
    // when it was accepted on the port. A socket seen before is not asked about again.
    struct KnownSocket {
        std::uint64_t inode = 0;
        std::optional<Peer> peer;
    };
    // The sockets accepted on the port that are open now, with their clients.
    std::vector<std::pair<int, Peer>> acceptedSockets();

    ConnectionLimits limits_;
    std::string lateAnswer_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    int ended_ = 0;
    std::map<Peer, Entry> entries_;
    std::map<int, KnownSocket> known_;  // the watcher's own, by descriptor
    std::thread watcher_;
};

}  // namespace torvaline
