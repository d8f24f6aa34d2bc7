// A server on a loopback port that takes every connection, writes its greeting to it (the
// first connection's own, when given) and then answers nothing, as a server held still
// would: a client's calls to it can only run out of time.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace torvaline::testing {

class SilentServer {
public:
    explicit SilentServer(std::string greeting = {}, std::string firstGreeting = {})
        : greeting_(std::move(greeting)), firstGreeting_(firstGreeting.empty() ? greeting_ : std::move(firstGreeting)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) == 0 && ::listen(listener_, 16) == 0 &&
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            port_ = ntohs(address.sin_port);
        accepter_ = std::thread([this] {
            while (!stopping_) {
                pollfd waiting{listener_, POLLIN, 0};
                if (::poll(&waiting, 1, 50) <= 0) continue;
                const int fd = ::accept(listener_, nullptr, nullptr);
                if (fd < 0) continue;
                std::lock_guard lock(mutex_);
                const std::string& hello = accepted_.empty() ? firstGreeting_ : greeting_;
                if (!hello.empty()) (void)::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL);
                accepted_.push_back(fd);
            }
        });
    }
    ~SilentServer() {
        stopping_ = true;
        accepter_.join();
        for (const int fd : accepted_) ::close(fd);
        ::close(listener_);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int port() const { return port_; }
    // The connections it took so far.
    std::size_t connections() {
        std::lock_guard lock(mutex_);
        return accepted_.size();
    }

private:
    std::string greeting_, firstGreeting_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<int> accepted_;
    std::thread accepter_;
};

}  // namespace torvaline::testing
