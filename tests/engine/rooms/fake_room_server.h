#pragma once
// A scripted room server on 127.0.0.1 for what the real one never sends: it answers one
// matchmaking request with a seat, accepts the room's WebSocket, sends its join frame, waits for
// the acknowledgement, then sends the scripted frames and reads until the client closes.
// Runs on a thread of its own; optionally over TLS with the given certificate.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace roomtest {

using Frame = std::vector<uint8_t>;

// A self-signed certificate and its key, both PEM, naming the IP address `ip`.
struct TestCertificate {
    std::string certificatePem;
    std::string keyPem;
    static TestCertificate SelfSigned(const std::string& ip);
};

class FakeRoomServer {
public:
    struct Script {
        // The matchmaking reply (status 200); by default a seat in room "r1".
        std::string matchmaking = R"({"room":{"roomId":"r1","processId":"p1","name":"fake_room"},"sessionId":"s1"})";
        // The first frame on the room's connection; by default a join without type reflection.
        Frame first = {10, 0, 6, 's', 'c', 'h', 'e', 'm', 'a'};
        std::vector<Frame> afterAck;
        const TestCertificate* tls = nullptr;
    };

    explicit FakeRoomServer(Script script);
    ~FakeRoomServer();
    FakeRoomServer(const FakeRoomServer&) = delete;
    FakeRoomServer& operator=(const FakeRoomServer&) = delete;

    std::string Url() const;
    bool AckReceived() const { return ackReceived_; }

    struct Impl;

private:
    Script script_;
    std::unique_ptr<Impl> impl_;
    uint16_t port_ = 0;
    std::atomic<bool> ackReceived_{false};
    std::thread thread_;
};

}  // namespace roomtest
