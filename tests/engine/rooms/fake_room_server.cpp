/*
 * Plays the server side of one scripted room session with Asio coroutines, and makes throwaway
 * certificates for its TLS variant. The constructor binds a free port and starts a thread that
 * runs the script: one connection is accepted for the HTTP matchmaking request, then a second one
 * for the WebSocket. Both exchanges are templates over the stream, so plain and TLS sessions share
 * their code. An exception ends the script quietly, which is also how a normal session finishes
 * when the client closes.
 */
#include "tests/engine/rooms/fake_room_server.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace roomtest {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// The longest a scripted exchange may take; a client that never comes cannot hang a test.
constexpr auto kScriptLimit = std::chrono::seconds(20);

// Lets an OpenSSL PEM writer print into a memory BIO. The bytes belong to the BIO, so they are
// copied into the string before it is freed.
std::string Pem(int (*write)(BIO*, void*), void* object) {
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio, object);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<size_t>(size));
    BIO_free(bio);
    return pem;
}

// Reads one whole request and answers it with the body given, whatever the request asked for. The
// status is 200 even when the body describes an error.
template <class Stream>
asio::awaitable<void> AnswerMatchmaking(Stream& stream, const std::string& body) {
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    co_await http::async_read(stream, buffer, request, asio::use_awaitable);
    http::response<http::string_body> response{http::status::ok, 11};
    response.set(http::field::content_type, "application/json");
    response.body() = body;
    response.keep_alive(false);
    // Sets Content-Length from the body, so it must come after the body is assigned.
    response.prepare_payload();
    co_await http::async_write(stream, response, asio::use_awaitable);
}

}  // namespace

TestCertificate TestCertificate::SelfSigned(const std::string& ip) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The field counts from zero: 2 means X.509 version 3, the version that allows the extensions
    // added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from a minute ago until an hour from now; the certificate is meant for the current run
    // only.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(ip.c_str()), -1, -1, 0);
    // Issuer equals subject, as a self-signed certificate requires.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    const std::string san = "IP:" + ip;
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, san.c_str());
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
    X509_EXTENSION* ca = X509V3_EXT_conf_nid(nullptr, &ctx, NID_basic_constraints, "critical,CA:TRUE");
    X509_add_ext(cert, ca, -1);
    X509_EXTENSION_free(ca);
    // Signing comes last because the signature covers every field and extension set above.
    X509_sign(cert, key, EVP_sha256());

    TestCertificate out;
    out.certificatePem = Pem([](BIO* b, void* c) { return PEM_write_bio_X509(b, static_cast<X509*>(c)); }, cert);
    out.keyPem = Pem(
        [](BIO* b, void* k) {
            return PEM_write_bio_PrivateKey(b, static_cast<EVP_PKEY*>(k), nullptr, nullptr, 0, nullptr, nullptr);
        },
        key);
    X509_free(cert);
    EVP_PKEY_free(key);
    return out;
}

struct FakeRoomServer::Impl {
    asio::io_context io;
    // Port 0 lets the system pick a free port, so several servers can run side by side.
    tcp::acceptor acceptor{io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
    std::unique_ptr<ssl::context> tls;
};

namespace {

// Runs the room's side of the WebSocket. A first frame that does not start with 10 is no join, so
// the connection is closed with 4002 after it and no acknowledgement is awaited.
template <class Ws>
asio::awaitable<void> ServeRoom(Ws& ws, const FakeRoomServer::Script& script, std::atomic<bool>& acked) {
    co_await ws.async_accept(asio::use_awaitable);
    ws.binary(true);
    co_await ws.async_write(asio::buffer(script.first), asio::use_awaitable);
    if (script.first.empty() || script.first[0] != 10) {
        co_await ws.async_close(websocket::close_reason(4002), asio::use_awaitable);
        co_return;
    }
    beast::flat_buffer buffer;
    co_await ws.async_read(buffer, asio::use_awaitable);
    const auto* p = static_cast<const uint8_t*>(buffer.cdata().data());
    // Only the exact one-byte frame 10 counts as the acknowledgement; the scripted frames follow
    // whatever was received.
    acked = buffer.size() == 1 && p[0] == 10;
    for (const auto& frame : script.afterAck) co_await ws.async_write(asio::buffer(frame), asio::use_awaitable);
    // Until the client closes (the read then ends with an error).
    for (;;) {
        buffer.consume(buffer.size());
        // Reading also lets Beast answer control frames, including the client's close.
        co_await ws.async_read(buffer, asio::use_awaitable);
    }
}

// Holds references to members of the server, so it must not run once they are gone; the destructor
// sees to that.
asio::awaitable<void> RunScript(FakeRoomServer::Impl& impl, const FakeRoomServer::Script& script,
                                std::atomic<bool>& acked) {
    try {
        if (impl.tls) {
            beast::ssl_stream<tcp::socket> https(co_await impl.acceptor.async_accept(asio::use_awaitable), *impl.tls);
            co_await https.async_handshake(ssl::stream_base::server, asio::use_awaitable);
            co_await AnswerMatchmaking(https, script.matchmaking);
            websocket::stream<beast::ssl_stream<tcp::socket>> ws(co_await impl.acceptor.async_accept(asio::use_awaitable),
                                                                 *impl.tls);
            co_await ws.next_layer().async_handshake(ssl::stream_base::server, asio::use_awaitable);
            co_await ServeRoom(ws, script, acked);
        } else {
            tcp::socket matchmaking = co_await impl.acceptor.async_accept(asio::use_awaitable);
            co_await AnswerMatchmaking(matchmaking, script.matchmaking);
            websocket::stream<tcp::socket> ws(co_await impl.acceptor.async_accept(asio::use_awaitable));
            co_await ServeRoom(ws, script, acked);
        }
    } catch (const std::exception&) {
        // The client went away or refused the peer: the script ends there.
    }
}

}  // namespace

FakeRoomServer::FakeRoomServer(Script script) : script_(std::move(script)), impl_(std::make_unique<Impl>()) {
    // The acceptor already listens once Impl is built, so a client may connect as soon as the
    // constructor returns.
    port_ = impl_->acceptor.local_endpoint().port();
    if (script_.tls) {
        impl_->tls = std::make_unique<ssl::context>(ssl::context::tls_server);
        impl_->tls->use_certificate_chain(asio::buffer(script_.tls->certificatePem));
        impl_->tls->use_private_key(asio::buffer(script_.tls->keyPem), ssl::context::pem);
    }
    // Only queues the script; nothing runs until the thread below drives the io_context. It is
    // given the member script_, as the parameter has been moved from.
    asio::co_spawn(impl_->io, RunScript(*impl_, script_, ackReceived_), asio::detached);
    thread_ = std::thread([this] { impl_->io.run_for(kScriptLimit); });
}

FakeRoomServer::~FakeRoomServer() {
    // Makes run_for return at once instead of waiting out the limit. The join must follow before
    // any member the thread uses is destroyed.
    impl_->io.stop();
    thread_.join();
}

std::string FakeRoomServer::Url() const {
    return std::string(script_.tls ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(port_);
}


}  // namespace roomtest
