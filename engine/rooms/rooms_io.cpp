#include "engine/rooms/rooms_io.h"

#include "engine/rooms/room_operation.h"

#include "engine/core/log.h"

namespace engine {

RoomsIo& RoomsIo::Instance() {
    static RoomsIo* instance = new RoomsIo();
    return *instance;
}

RoomsIo::RoomsIo() { RegisterIoSource(this); }

RoomsIo::~RoomsIo() { UnregisterIoSource(this); }

boost::asio::ssl::context& RoomsIo::Tls() {
    if (!tls_) {
        tls_ = std::make_unique<boost::asio::ssl::context>(boost::asio::ssl::context::tls_client);
        tls_->set_default_verify_paths();
        tls_->set_verify_mode(boost::asio::ssl::verify_peer);
    }
    return *tls_;
}

RoomOperation::RoomOperation() { ++RoomsIo::Instance().inFlight_; }

RoomOperation::~RoomOperation() { --RoomsIo::Instance().inFlight_; }

void RoomsIo::Poll() {
    auto deferred = std::move(deferred_);
    deferred_.clear();
    for (auto& fn : deferred) fn();
    // poll() leaves the context stopped once it runs out of work; restart so new work runs.
    io_.restart();
    // A handler that throws leaves the context usable: log it and go on with the others.
    for (;;) {
        try {
            io_.poll();
            return;
        } catch (const std::exception& e) {
            Log::Exception(std::string("room I/O: ") + e.what());
        }
    }
}

}  // namespace engine
