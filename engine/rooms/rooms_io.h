#pragma once
// The one I/O context of every room connection and matchmaking request, polled by the engine in
// the completion phase of each frame (never run on a thread of its own).
#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/io_source.h"

namespace engine {

class RoomsIo : public IoSource {
public:
    // Created on first use and never destroyed: sockets still open at exit must not outlive
    // the context their handlers live in.
    static RoomsIo& Instance();

    boost::asio::io_context& Context() { return io_; }
    // Client TLS context: the system's trusted certificates, peers verified.
    boost::asio::ssl::context& Tls();

    // Runs `fn` at the start of the next Poll, before any socket is read: work that must not
    // happen in the poll that asked for it.
    void Defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }

    void Poll() override;
    int InFlight() const override { return inFlight_; }

private:
    friend class RoomOperation;
    RoomsIo();
    ~RoomsIo() override;

    boost::asio::io_context io_;
    std::unique_ptr<boost::asio::ssl::context> tls_;
    std::vector<std::function<void()>> deferred_;
    int inFlight_ = 0;
};

}  // namespace engine
