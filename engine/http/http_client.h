#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/io_source.h"
#include "engine/core/task.h"
#include "engine/http/http_request.h"
#include "engine/http/http_settings.h"

namespace engine {

// HTTP over libcurl's multi interface: one multi handle per client (the app uses one shared
// client, so connections are reused), one easy handle per request, advanced without blocking
// from the engine's completion phase. Requests may overlap and complete in any order; every
// completion callback runs on the main thread, from Poll(), never inside Start().
class HttpClient final : public IoSource {
public:
    using RequestId = std::uint64_t;
    using Callback = std::function<void(HttpResponse)>;

    explicit HttpClient(HttpSettings settings = {});
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The one client of the app run; made on first use and never closed.
    static HttpClient& Shared();

    // Settings are read when a request starts; a change affects later requests only.
    HttpSettings& Settings() { return settings_; }
    const HttpSettings& Settings() const { return settings_; }

    // Starts the request; `onDone` is called exactly once, from a later Poll(), unless the
    // request is cancelled or the client destroyed first.
    RequestId Start(HttpRequest request, Callback onDone);
    // The same as an awaitable operation; it resumes in a later completion phase. An awaiting
    // coroutine that is destroyed first is not resumed (the transfer runs to its end unseen).
    Task<HttpResponse> SendAsync(HttpRequest request);
    // Stops a request in flight; its callback is never called. Unknown ids are ignored.
    void Cancel(RequestId id);

    void Poll() override;
    int InFlight() const override;

    struct Transfer;  // one request in flight; defined in the source file

private:

    void Release(Transfer& transfer);

    HttpSettings settings_;
    void* multi_ = nullptr;  // CURLM*, kept out of the header
    RequestId nextId_ = 1;
    // Includes requests refused before reaching curl (malformed URL): they complete from the
    // next Poll() like any other, so callers never see a callback inside Start().
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
