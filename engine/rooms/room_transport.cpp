/*
 * Makes a room's two network exchanges, a one-shot JSON POST for a seat and a long-lived
 * WebSocket, over a plain or a TLS stream as RoomEndpoint::secure says. Both chain asynchronous
 * steps on the context of RoomsIo: TCP connect, the TLS handshake if there is one, then HTTP or
 * the WebSocket upgrade. The handlers hold a shared_ptr to their object, which keeps it alive
 * until the chain ends. A socket is used in the order Connect, Listen, then Send and Close, and
 * its close code is reported from Finish, whether a read or the closing handshake saw the end
 * first.
 */
#include "engine/rooms/room_transport.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <deque>
#include <nlohmann/json.hpp>
#include <type_traits>

#include <fmt/format.h>

#include "engine/json/reader.h"
#include "engine/rooms/room_operation.h"
#include "engine/rooms/rooms_io.h"

namespace engine {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// Connecting and the matchmaking exchange; an open room has no time-out of its own.
constexpr auto kConnectTimeout = std::chrono::seconds(15);
// 1 MiB (1,048,576 bytes). A longer reply ends the read with an error, so it is reported like a
// missing reply, with code 0.
constexpr size_t kMaxReplyBody = 1 << 20;
// The largest frame a room takes: the room payload limit. Beast's own default is 16 MB.
constexpr size_t kMaxRoomFrame = 1 << 20;
constexpr int kCloseTooBig = 1009;

using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;
template <class Stream>
constexpr bool kIsTls = std::is_same_v<Stream, TlsStream>;

// The endpoint as error texts show it. An IPv6 literal gets its brackets back so the port stays
// readable: "::1" with port 2567 gives "[::1]:2567".
std::string Where(const RoomEndpoint& ep) {
    return ep.host.find(':') != std::string::npos ? fmt::format("[{}]:{}", ep.host, ep.port)
                                                   : fmt::format("{}:{}", ep.host, ep.port);
}

// Server name for SNI, and the name or address the certificate must carry.
std::string PrepareTls(TlsStream& stream, const RoomEndpoint& ep) {
    SSL* handle = stream.native_handle();
    const bool address = ep.HostIsAddress();
    // SNI carries host names only, so the step is left out for an IP literal.
    if (!address && SSL_set_tlsext_host_name(handle, ep.host.c_str()) != 1) return "cannot set the TLS server name";
    X509_VERIFY_PARAM* param = SSL_get0_param(handle);
    // The two setters match different entries of the certificate: an address is compared with its
    // IP entries, a host name with its DNS names. The check itself happens during the handshake,
    // so this has to be set before it starts.
    const int ok = address ? X509_VERIFY_PARAM_set1_ip_asc(param, ep.host.c_str())
                           : X509_VERIFY_PARAM_set1_host(param, ep.host.c_str(), 0);
    // An empty text means success, here as in the `done` callback of Connect.
    return ok == 1 ? "" : "cannot set the TLS peer name";
}

// An address is connected to directly; only a host name goes through the resolver.
template <class Next>
void ConnectTcp(beast::tcp_stream& stream, tcp::resolver& resolver, const RoomEndpoint& ep, Next next) {
    // The deadline belongs to the stream and is not renewed per step: for matchmaking the same 15
    // seconds also cover the TLS handshake, the write and the read of the reply. The WebSocket
    // path lifts it in Upgrade.
    stream.expires_after(kConnectTimeout);
    boost::system::error_code ec;
    const auto address = asio::ip::make_address(ep.host, ec);
    if (!ec) {
        stream.async_connect(tcp::endpoint(address, ep.port), [next](beast::error_code e) mutable { next(e); });
        return;
    }
    // `stream` and `resolver` are held by reference, so `next` must keep their owner alive; both
    // callers do so by capturing `self`.
    resolver.async_resolve(ep.host, std::to_string(ep.port),
                           [&stream, next](beast::error_code e, tcp::resolver::results_type results) mutable {
                               if (e) {
                                   next(e);
                                   return;
                               }
                               // Tries the resolved endpoints one after another; `e2` is an error
                               // only if none of them accepted the connection.
                               stream.async_connect(results, [next](beast::error_code e2, const tcp::endpoint&) mutable {
                                   next(e2);
                               });
                           });
}

template <class Stream>
std::unique_ptr<Stream> MakeStream() {
    if constexpr (kIsTls<Stream>) {
        return std::make_unique<Stream>(RoomsIo::Instance().Context(), RoomsIo::Instance().Tls());
    } else {
        return std::make_unique<Stream>(RoomsIo::Instance().Context());
    }
}

// --- Matchmaking ---------------------------------------------------------------------------

template <class Stream>
class MatchmakeOp : public std::enable_shared_from_this<MatchmakeOp<Stream>> {
public:
    MatchmakeOp(RoomEndpoint ep, std::string target, std::string body, std::function<void(MatchmakeResult)> done)
        : ep_(std::move(ep)), resolver_(RoomsIo::Instance().Context()), stream_(MakeStream<Stream>()), done_(std::move(done)) {
        request_.method(http::verb::post);
        request_.target(target);
        request_.version(11);
        request_.set(http::field::host, ep_.HostHeader());
        request_.set(http::field::content_type, "application/json");
        request_.set(http::field::accept, "application/json");
        // One request per connection, so the server is told not to keep it open.
        request_.keep_alive(false);
        request_.body() = std::move(body);
        // Derives Content-Length from the body, so it must come after the body is set.
        request_.prepare_payload();
        parser_.body_limit(kMaxReplyBody);
    }

    // Needs an owning shared_ptr already in place because of shared_from_this, which is why this
    // work is not done in the constructor. Each outcome leads to Done, through Fail or Parse.
    void Start() {
        auto self = this->shared_from_this();
        ConnectTcp(beast::get_lowest_layer(*stream_), resolver_, ep_, [self](beast::error_code ec) {
            if (ec) return self->Fail(0, fmt::format("could not connect to {}: {}", Where(self->ep_), ec.message()));
            if constexpr (kIsTls<Stream>) {
                // The TLS settings go in between connect and handshake: the server name is part of
                // the client's first handshake message.
                if (auto why = PrepareTls(*self->stream_, self->ep_); !why.empty()) return self->Fail(0, why);
                self->stream_->async_handshake(ssl::stream_base::client, [self](beast::error_code e) {
                    if (e) return self->Fail(0, fmt::format("TLS handshake with {} failed: {}", Where(self->ep_), e.message()));
                    self->Write();
                });
            } else {
                self->Write();
            }
        });
    }

private:
    // Request, buffer and parser are members because the asynchronous calls refer to them until
    // their handlers run.
    void Write() {
        auto self = this->shared_from_this();
        http::async_write(*stream_, request_, [self](beast::error_code ec, size_t) {
            if (ec) return self->Fail(0, fmt::format("matchmaking request to {} failed: {}", Where(self->ep_), ec.message()));
            http::async_read(*self->stream_, self->buffer_, self->parser_, [self](beast::error_code e, size_t) {
                if (e) return self->Fail(0, fmt::format("no matchmaking reply from {}: {}", Where(self->ep_), e.message()));
                self->Parse();
            });
        });
    }

    // Turns the reply into a result without trusting its shape: a field that is absent or of
    // another type reads as empty, or as the fallback for numbers.
    void Parse() {
        const auto& response = parser_.get();
        const int status = response.result_int();
        // Null when the body is no JSON (or nests deeper than the parsers take).
        const json::Json body = json::ParseJson(response.body()).value_or(json::Json());
        const bool isObject = body.is_object();
        auto text = [&](const char* key) -> std::string {
            if (!isObject) return {};
            auto it = body.find(key);
            return it != body.end() && it->is_string() ? it->template get<std::string>() : std::string();
        };
        auto number = [&](const char* key, int fallback) {
            if (!isObject) return fallback;
            auto it = body.find(key);
            // Only a whole number an int holds is a code; anything else keeps the fallback.
            int value = fallback;
            return it != body.end() && json::Read(*it, value) ? value : fallback;
        };
        // The framework answers its own refusals with status 200 and {code, error}.
        if (status != 200 || (isObject && body.contains("error"))) {
            std::string error = text("error");
            if (error.empty()) error = fmt::format("matchmaking failed (HTTP {})", status);
            // The server's own code wins, then the HTTP status. Status 200 with
            // {"code":4212,"error":"x"} gives 4212 and "x"; a 404 without JSON gives 404 and
            // "matchmaking failed (HTTP 404)"; status 200 with an error but no code gives 0.
            return Fail(number("code", status == 200 ? 0 : status), error);
        }
        MatchmakeResult result;
        if (isObject && body.contains("room") && body["room"].is_object()) {
            const auto& room = body["room"];
            auto field = [&](const char* key) {
                auto it = room.find(key);
                return it != room.end() && it->is_string() ? it->template get<std::string>() : std::string();
            };
            result.roomId = field("roomId");
            result.processId = field("processId");
            result.roomName = field("name");
        }
        result.sessionId = text("sessionId");
        // All three ids are required for a seat; roomName may stay empty.
        if (result.roomId.empty() || result.processId.empty() || result.sessionId.empty()) {
            return Fail(0, "the matchmaking reply names no room and seat");
        }
        result.ok = true;
        Done(std::move(result));
    }

    void Fail(int code, std::string error) {
        MatchmakeResult r;
        r.code = code;
        r.error = std::move(error);
        Done(std::move(r));
    }

    void Done(MatchmakeResult r) {
        // The callback is moved to a local first, so whatever it captured is released when it
        // returns, not when the operation is destroyed.
        if (auto done = std::move(done_)) done(std::move(r));
    }

    RoomEndpoint ep_;
    tcp::resolver resolver_;
    std::unique_ptr<Stream> stream_;
    http::request<http::string_body> request_;
    beast::flat_buffer buffer_;
    http::response_parser<http::string_body> parser_;
    std::function<void(MatchmakeResult)> done_;
    // Counts from construction until the last handler lets go of the object, which spans the whole
    // exchange.
    RoomOperation inFlight_;
};

// --- WebSocket ------------------------------------------------------------------------------

template <class Next>
class SocketImpl final : public RoomSocket, public std::enable_shared_from_this<SocketImpl<Next>> {
public:
    explicit SocketImpl(RoomEndpoint ep) : ep_(std::move(ep)), resolver_(RoomsIo::Instance().Context()) {
        if constexpr (kIsTls<Next>) {
            ws_ = std::make_unique<websocket::stream<Next>>(RoomsIo::Instance().Context(), RoomsIo::Instance().Tls());
        } else {
            ws_ = std::make_unique<websocket::stream<Next>>(RoomsIo::Instance().Context());
        }
    }

    void Connect(std::string target, std::function<void(std::string)> done) override {
        auto self = this->shared_from_this();
        auto inFlight = std::make_shared<RoomOperation>();
        // Copies of `finish` travel along the chain and share one RoomOperation, so connecting
        // counts as in flight until the last copy is gone, on success and on failure alike.
        auto finish = [done, inFlight](std::string error) { done(std::move(error)); };
        ConnectTcp(beast::get_lowest_layer(*ws_), resolver_, ep_, [self, target, finish](beast::error_code ec) {
            if (ec) return finish(fmt::format("could not connect to {}: {}", Where(self->ep_), ec.message()));
            if constexpr (kIsTls<Next>) {
                if (auto why = PrepareTls(self->ws_->next_layer(), self->ep_); !why.empty()) return finish(why);
                self->ws_->next_layer().async_handshake(ssl::stream_base::client, [self, target, finish](beast::error_code e) {
                    if (e) return finish(fmt::format("TLS handshake with {} failed: {}", Where(self->ep_), e.message()));
                    self->Upgrade(target, finish);
                });
            } else {
                self->Upgrade(target, finish);
            }
        });
    }

    // Call it once Connect has reported success, since a read needs an open WebSocket. The
    // handlers are stored before the read starts, so no frame can arrive without them.
    void Listen(FrameHandler onFrame, CloseHandler onClose) override {
        onFrame_ = std::move(onFrame);
        onClose_ = std::move(onClose);
        Read();
    }

    // On a socket that is not open, `done(false)` runs before Send returns; otherwise it runs
    // later from the poll.
    void Send(std::vector<uint8_t> frame, std::function<void(bool)> done) override {
        if (!IsOpen()) {
            if (done) done(false);
            return;
        }
        queue_.push_back(Pending{std::move(frame), std::move(done), std::make_unique<RoomOperation>()});
        // Beast allows one outstanding write per stream. While one is running the frame only
        // waits, and OnWritten picks it up.
        if (!writing_) Write();
    }

    void Close(uint16_t code) override {
        if (!IsOpen()) return;
        // From here IsOpen is false, so later sends are refused and a second Close does nothing,
        // though the connection has not ended yet.
        closing_ = true;
        auto self = this->shared_from_this();
        auto inFlight = std::make_shared<RoomOperation>();
        // The close reads the server's answering close frame itself (the outstanding read is
        // cancelled), so it is the one that reports the code.
        ws_->async_close(websocket::close_reason(code), [self, inFlight](beast::error_code ec) {
            // If the closing handshake fails, no answering close frame was read, hence 1006.
            // Should a read have reported the end already, Finish ignores this call.
            self->Finish(ec ? 1006 : self->PeerCode());
        });
    }

    bool IsOpen() const override { return open_ && !closing_ && !closed_; }

private:
    // A frame waiting in the queue or being written. Each one holds its own RoomOperation, so the
    // count drops frame by frame as they are written or failed.
    struct Pending {
        std::vector<uint8_t> bytes;
        std::function<void(bool)> done;
        std::unique_ptr<RoomOperation> inFlight;
    };

    template <class Finish>
    void Upgrade(const std::string& target, Finish finish) {
        // The WebSocket keeps its own time-outs from here on.
        beast::get_lowest_layer(*ws_).expires_never();
        // For a client, Beast's suggested settings limit the opening and closing handshakes but
        // set no idle limit, so a quiet room stays connected.
        ws_->set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        ws_->binary(true);
        ws_->read_message_max(kMaxRoomFrame);
        auto self = this->shared_from_this();
        auto response = std::make_shared<websocket::response_type>();
        // `response` is shared with the handler because the handshake fills it in while running,
        // and a refusal is explained by its HTTP status.
        ws_->async_handshake(*response, ep_.HostHeader(), target, [self, response, finish](beast::error_code ec) {
            if (ec == websocket::error::upgrade_declined) {
                return finish(fmt::format("the server refused the room connection (HTTP {})", response->result_int()));
            }
            if (ec) return finish(fmt::format("WebSocket handshake with {} failed: {}", Where(self->ep_), ec.message()));
            // Set before `finish`, so the callback can already send or listen.
            self->open_ = true;
            finish("");
        });
    }

    void Read() {
        auto self = this->shared_from_this();
        ws_->async_read(buffer_, [self](beast::error_code ec, size_t) { self->OnRead(ec); });
    }

    // One read has ended, with a whole message in buffer_ or with the error that ends the
    // connection.
    void OnRead(beast::error_code ec) {
        if (ec == asio::error::operation_aborted && closing_) return;  // our close reports it
        if (ec) {
            Finish(CloseCodeOf(ec));
            return;
        }
        const auto data = buffer_.cdata();
        const auto* p = static_cast<const uint8_t*>(data.data());
        // The bytes are copied out because buffer_ is reused by the next read; without the consume
        // the next message would be appended to this one.
        std::vector<uint8_t> frame(p, p + data.size());
        buffer_.consume(buffer_.size());
        // The next read is outstanding before the frame is handled, so a handler may close.
        Read();
        if (onFrame_) onFrame_(std::move(frame));
    }

    // Beast leaves the reason at `none` when the peer's close frame carried no code; that becomes
    // 1005.
    int PeerCode() const {
        const auto code = static_cast<int>(ws_->reason().code);
        return code == static_cast<int>(websocket::close_code::none) ? 1005 : code;
    }

    // Examples: a server closing with 4000 gives 4000, a frame over 1 MiB gives 1009, a dropped
    // connection gives 1006.
    int CloseCodeOf(beast::error_code ec) const {
        if (ec == websocket::error::closed) return PeerCode();
        if (ec == websocket::error::message_too_big) return kCloseTooBig;  // our refusal, sent as such
        return 1006;  // no close frame came: the connection dropped
    }

    // Ends the socket once; later calls return at the first line. The handlers are dropped here
    // too, so a handler that captured the socket does not keep it alive.
    void Finish(int code) {
        if (closed_) return;
        closed_ = true;
        open_ = false;
        onFrame_ = nullptr;
        auto onClose = std::move(onClose_);
        onClose_ = nullptr;
        // With a write outstanding the front frame's bytes are still in use, so the queue is left
        // for OnWritten to fail.
        if (!writing_) FailQueued();
        // Comes last, so the handler finds the socket already closed.
        if (onClose) onClose(code);
    }

    // Needs a non-empty queue and no write in progress. The buffer points into the front element,
    // which stays in place while other frames are pushed behind it.
    void Write() {
        writing_ = true;
        auto self = this->shared_from_this();
        ws_->async_write(asio::buffer(queue_.front().bytes), [self](beast::error_code ec, size_t) { self->OnWritten(ec); });
    }

    void OnWritten(beast::error_code ec) {
        Pending item = std::move(queue_.front());
        queue_.pop_front();
        // Still "writing" while the callback runs: a send it makes only queues.
        if (item.done) item.done(!ec);
        writing_ = false;
        if (queue_.empty()) return;
        // If the first of three queued frames fails, it got `done(false)` above and the other two
        // get theirs from FailQueued.
        if (ec || closed_) {
            FailQueued();
        } else {
            Write();
        }
    }

    void FailQueued() {
        // Moved to a local so that a callback which sends again cannot alter the deque being
        // walked.
        auto queue = std::move(queue_);
        queue_.clear();
        for (auto& item : queue) {
            if (item.done) item.done(false);
        }
    }

    RoomEndpoint ep_;
    tcp::resolver resolver_;
    std::unique_ptr<websocket::stream<Next>> ws_;
    beast::flat_buffer buffer_;
    std::deque<Pending> queue_;
    bool writing_ = false;
    bool open_ = false;
    bool closing_ = false;
    bool closed_ = false;
    FrameHandler onFrame_;
    CloseHandler onClose_;
};

}  // namespace

void Matchmake(const RoomEndpoint& endpoint, const std::string& method, const std::string& nameOrId, std::string body,
               std::function<void(MatchmakeResult)> done) {
    // With path "/game", method "joinOrCreate" and name "my room" the target is
    // "/game/matchmake/joinOrCreate/my%20room".
    const std::string target = endpoint.path + "/matchmake/" + EncodeUrlComponent(method) + "/" + EncodeUrlComponent(nameOrId);
    if (endpoint.secure) {
        std::make_shared<MatchmakeOp<TlsStream>>(endpoint, target, std::move(body), std::move(done))->Start();
    } else {
        std::make_shared<MatchmakeOp<PlainStream>>(endpoint, target, std::move(body), std::move(done))->Start();
    }
}

// Returned as a shared_ptr because the socket's methods call shared_from_this.
std::shared_ptr<RoomSocket> RoomSocket::Create(const RoomEndpoint& endpoint) {
    if (endpoint.secure) return std::make_shared<SocketImpl<TlsStream>>(endpoint);
    return std::make_shared<SocketImpl<PlainStream>>(endpoint);
}

}  // namespace engine
