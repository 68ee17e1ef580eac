#pragma once
// An in-process HTTP peer on 127.0.0.1 for wire-level tests: handlers run on the server's
// own threads, what it received is recorded for the test to inspect.
#include "engine/core/io_source.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct ReceivedRequest {
    std::string method;
    std::string path;  // as sent on the request line, before any decoding
    std::multimap<std::string, std::string, httplib::detail::ci> headers;
    std::string body;

    bool HasHeader(const std::string& name) const { return headers.count(name) > 0; }
    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

// Holds a handler until the test lets it answer (replies out of order, requests that hang).
class Gate {
public:
    void Open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }
    // Bounded, so a failing test cannot wedge the server's shutdown.
    void Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

class LoopbackServer {
public:
    LoopbackServer() {
        // One request per connection: a kept-alive connection would hold Stop() for seconds.
        server_.set_keep_alive_max_count(1);
        server_.set_logger([this](const httplib::Request& req, const httplib::Response&) {
            std::lock_guard<std::mutex> lock(mutex_);
            ReceivedRequest r;
            r.method = req.method;
            r.path = req.target;
            r.headers.insert(req.headers.begin(), req.headers.end());
            r.body = req.body;
            received_.push_back(std::move(r));
        });
    }
    ~LoopbackServer() { Stop(); }

    httplib::Server& Http() { return server_; }

    // Call after the routes are set.
    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The socket listens from here on; connections queue until the thread accepts them.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is ignored until the accept loop runs; wait for it so Stop() cannot hang.
        while (port_ > 0 && !server_.is_running()) std::this_thread::yield();
    }
    void Stop() {
        for (auto& g : gates_) g->Open();
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    int Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return BaseUrl() + path; }

    // Gates opened by Stop() whatever the test did.
    Gate& NewGate() { return *gates_.emplace_back(std::make_unique<Gate>()); }

    std::vector<ReceivedRequest> Received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::vector<ReceivedRequest> received_;
    std::vector<std::unique_ptr<Gate>> gates_;
};

// Runs the completion phase (I/O sources, then posted continuations) until `done` holds or
// the real-time limit passes; yields briefly so the server threads can answer.
inline bool PumpUntil(const std::function<bool()>& done, double limitSeconds = 15.0) {
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(limitSeconds * 1000));
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::PollIoSources();
        engine::DrainMainThreadQueue();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A loopback port with nothing listening on it: bound, then closed again.
inline int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace testsupport
