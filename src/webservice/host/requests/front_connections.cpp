// The watcher runs on its own thread: every 200 ms (or at once when a connection is to end
// after its reply) it lists the sockets accepted on the front's port from the process's open
// descriptors, keeps one entry per client address and port, and ends a connection by
// shutting its socket down: the thread serving it then finds it closed and lets it go, and
// the socket is reset as that thread closes it rather than left to linger for its client. The
// entries' phases are set by the request path; a connection is known to the watcher from the
// first look that sees it.
#include "webservice/host/requests/front_connections.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <vector>

namespace torvaline {

namespace {

constexpr auto LookPeriod = std::chrono::milliseconds(200);

std::int64_t steadyMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The client of a socket accepted on `port`: its address and port.
std::optional<std::pair<std::string, int>> acceptedPeer(int fd, int port) {
    sockaddr_in local{};
    socklen_t size = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0 || local.sin_family != AF_INET ||
        ntohs(local.sin_port) != port)
        return std::nullopt;
    sockaddr_in remote{};
    size = sizeof remote;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &size) != 0 || remote.sin_family != AF_INET)
        return std::nullopt;
    char text[INET_ADDRSTRLEN] = {};
    if (::inet_ntop(AF_INET, &remote.sin_addr, text, sizeof text) == nullptr) return std::nullopt;
    return std::pair<std::string, int>{text, ntohs(remote.sin_port)};
}

// Shuts the connection down when the descriptor still is this client's, after `answer` (when
// not empty) as far as the socket takes it at once. The check and the shutdown act on a copy
// of the descriptor, which holds its socket meanwhile: a number that was closed and given to
// a new connection since the look is never ended by mistake. The socket is reset when its
// last descriptor closes: a client still sending a body nobody reads would otherwise wait on
// a closed window for as long as the system keeps the socket after it (a minute or two). The
// front listens on the loopback only, where what was written has reached the client by then.
void endConnection(int fd, const std::pair<std::string, int>& peer, int port, const std::string& answer) {
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return;
    if (acceptedPeer(copy, port) == peer) {
        if (!answer.empty()) (void)::send(copy, answer.data(), answer.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        const linger reset{1, 0};
        (void)::setsockopt(copy, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::shutdown(copy, SHUT_RDWR);
    }
    ::close(copy);
}

}  // namespace

std::vector<std::pair<int, FrontConnections::Peer>> FrontConnections::acceptedSockets() {
    std::vector<std::pair<int, Peer>> found;
    DIR* dir = ::opendir("/proc/self/fd");
    if (dir == nullptr) return found;
    const int own = ::dirfd(dir);
    std::map<int, KnownSocket> known;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
        const int fd = std::atoi(entry->d_name);
        struct stat status {};
        if (fd == own || ::fstat(fd, &status) != 0 || !S_ISSOCK(status.st_mode)) continue;
        // Only a socket not seen on this descriptor before is asked for its addresses.
        const auto before = known_.find(fd);
        KnownSocket& socket = known[fd];
        if (before != known_.end() && before->second.inode == status.st_ino) {
            socket = std::move(before->second);
        } else {
            socket.inode = status.st_ino;
            socket.peer = acceptedPeer(fd, port_);
        }
        if (socket.peer) found.emplace_back(fd, *socket.peer);
    }
    ::closedir(dir);
    known_ = std::move(known);
    return found;
}

void FrontConnections::Start(int port) {
    port_ = port;
    watcher_ = std::thread([this] { watch(); });
}

void FrontConnections::Stop() {
    if (!watcher_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    watcher_.join();
}

FrontConnections::Entry& FrontConnections::entryOf(const Peer& peer) {
    auto [at, made] = entries_.try_emplace(peer);
    if (made) at->second.openedMillis = at->second.phaseMillis = steadyMillis();
    return at->second;
}

void FrontConnections::HeadersRead(const std::string& address, int port) {
    std::lock_guard lock(mutex_);
    Entry& entry = entryOf({address, port});
    entry.phase = Phase::Body;
    entry.phaseMillis = steadyMillis();
}

void FrontConnections::Serving(const std::string& address, int port) {
    std::lock_guard lock(mutex_);
    entryOf({address, port}).phase = Phase::Serving;
}

void FrontConnections::Answered(const std::string& address, int port) {
    bool endNow = false;
    {
        std::lock_guard lock(mutex_);
        Entry& entry = entryOf({address, port});
        // The next request's time begins once the idle time it may wait first is over.
        entry.phase = Phase::Request;
        entry.phaseMillis = steadyMillis() + static_cast<std::int64_t>(limits_.keepAliveSeconds) * 1000;
        endNow = entry.endAfterReply;
    }
    if (endNow) wake_.notify_all();
}

void FrontConnections::EndAfterReply(const std::string& address, int port) {
    std::lock_guard lock(mutex_);
    entryOf({address, port}).endAfterReply = true;
}

int FrontConnections::ended() const {
    std::lock_guard lock(mutex_);
    return ended_;
}

void FrontConnections::watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        lock.unlock();
        look();
        lock.lock();
        wake_.wait_for(lock, LookPeriod);
    }
}

void FrontConnections::look() {
    const std::int64_t started = steadyMillis();
    const auto sockets = acceptedSockets();
    std::vector<ToEnd> toEnd;
    {
        std::lock_guard lock(mutex_);
        markEnded(sockets, started, toEnd);
    }
    static const std::string none;
    for (const ToEnd& ending : toEnd) endConnection(ending.fd, ending.peer, port_, ending.late ? lateAnswer_ : none);
}

void FrontConnections::markEnded(const std::vector<std::pair<int, Peer>>& sockets, std::int64_t started,
                                 std::vector<ToEnd>& toEnd) {
    for (auto& [peer, entry] : entries_) entry.seen = false;
    std::map<Peer, int> descriptors;
    for (const auto& [fd, peer] : sockets) {
        entryOf(peer).seen = true;
        descriptors[peer] = fd;
    }
    // A connection the look did not see has closed (one told of since the look began may
    // not be listed yet).
    std::erase_if(entries_, [&](const auto& item) { return !item.second.seen && item.second.openedMillis < started; });
    const auto end = [&](const Peer& peer, Entry& entry, bool late) {
        entry.ended = true;
        ++ended_;
        toEnd.push_back({descriptors[peer], peer, late});
    };
    // Each client address keeps its oldest connections up to its share.
    std::map<std::string, std::vector<std::pair<std::int64_t, const Peer*>>> byAddress;
    for (auto& [peer, entry] : entries_)
        if (entry.seen && !entry.ended) byAddress[peer.first].emplace_back(entry.openedMillis, &peer);
    for (auto& [address, held] : byAddress) {
        if (static_cast<int>(held.size()) <= limits_.perClient) continue;
        std::sort(held.begin(), held.end());
        for (std::size_t k = static_cast<std::size_t>(limits_.perClient); k < held.size(); ++k)
            end(*held[k].second, entries_[*held[k].second], false);
    }
    const std::int64_t now = steadyMillis();
    for (auto& [peer, entry] : entries_) {
        if (!entry.seen || entry.ended) continue;
        const std::int64_t taken = now - entry.phaseMillis;
        const bool late = (entry.phase == Phase::Request && taken > limits_.headerSeconds * 1000LL) ||
                          (entry.phase == Phase::Body && taken > limits_.bodySeconds * 1000LL);
        const bool answeredLast = entry.endAfterReply && entry.phase == Phase::Request;
        if (late || answeredLast) end(peer, entry, late && !answeredLast);
    }
}

}  // namespace torvaline
