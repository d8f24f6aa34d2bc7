#include "webservice/host/requests/front_connections.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace torvaline {
namespace {

// A listening socket on a free loopback port, whose connections this process accepts itself.
class Listener {
public:
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(0);
        (void)::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        (void)::listen(fd_, 8);
        socklen_t size = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    ~Listener() { ::close(fd_); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    int port() const { return port_; }
    // A client connection and the descriptor this process accepted it on.
    std::pair<int, int> connect() const {
        const int client = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(port_);
        if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return {-1, -1};
        return {client, ::accept(fd_, nullptr, nullptr)};
    }
    static sockaddr_in loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Whether the other end ended the connection within `seconds`.
bool endedWithin(int client, int seconds) {
    pollfd ready{client, POLLIN, 0};
    char byte = 0;
    return ::poll(&ready, 1, seconds * 1000) == 1 && ::read(client, &byte, 1) == 0;
}

// A connection accepted on the descriptor of one that has closed is a new connection to the
// watcher: it is held to its own deadline and ended, not taken for the one before it.
TEST(FrontConnectionsTest, AConnectionOnTheDescriptorOfAClosedOneIsWatchedAsItsOwn) {
    Listener listener;
    FrontConnections watch(ConnectionLimits{64, 1, 1, 0});
    watch.Start(listener.port());
    const auto [firstClient, first] = listener.connect();
    ASSERT_GE(first, 0);
    // Seen by a look or two well within its deadline, then closed.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::close(first);
    ::close(firstClient);
    // The next connection is given the lowest free descriptor: the one just closed.
    const auto [client, accepted] = listener.connect();
    ASSERT_EQ(accepted, first);
    // It sends nothing: past its second for the request line and headers, it is ended.
    EXPECT_TRUE(endedWithin(client, 4));
    EXPECT_GE(watch.ended(), 1);
    watch.Stop();
    ::close(accepted);
    ::close(client);
}

}  // namespace
}  // namespace torvaline
