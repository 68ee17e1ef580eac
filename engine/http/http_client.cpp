/*
 * Runs HTTP requests on one libcurl multi handle without blocking. Start checks the URL, files a
 * Transfer under a new id and hands its easy handle to curl; Poll advances curl, turns finished
 * transfers into replies and then calls their callbacks. A request refused on the way stays in the
 * same map with a refusal text, so Poll answers it too. Cancel and the destructor free the curl
 * handles without calling back. Nothing here locks, so calls on one client must not overlap
 * between threads.
 */
#include "engine/http/http_client.h"

#include <curl/curl.h>

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// The function-local static makes the global set-up run once, when the first client is built and
// before it makes its multi handle.
void EnsureCurlInitialised() {
    // Never cleaned up: the shared client lives until the process ends.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

long Milliseconds(double seconds) {
    // Written as a negation so that NaN, which fails every comparison, ends here together with
    // zero and negative values.
    if (!(seconds > 0)) return 0;  // 0 tells curl "no limit"; only an explicit setting gets it
    double ms = seconds * 1000.0;
    // The cap keeps the result inside a 32-bit long, whose maximum is 2147483647: 3000000 seconds
    // would be 3.0e9 ms and becomes 2000000000.
    return ms > 2.0e9 ? 2000000000L : static_cast<long>(ms);
}

// Only absolute http(s) URLs with a host are sent. Anything else (an empty, unconfigured
// base address gives "/path") fails at once, before curl could guess a scheme or look up a
// name.
std::string CheckUrl(const std::string& url) {
    // curl reads "http:///x" as host "x"; the authority must follow the "//" directly.
    auto sep = url.find("://");
    if (sep == std::string::npos || sep + 3 >= url.size() ||
        std::string_view("/\\?#").find(url[sep + 3]) != std::string_view::npos) {
        return "malformed URL: " + url;
    }
    // This function owns the handle and the two strings read from it, and each needs its own curl
    // call to free it.
    CURLU* parsed = curl_url();
    if (!parsed) return "out of memory";
    std::string problem;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        problem = "malformed URL: " + url;
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        // A part that cannot be read leaves its pointer null, which the checks below take as an
        // empty scheme or a missing host.
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(parsed, CURLUPART_HOST, &host, 0);
        std::string s = scheme ? scheme : "";
        if (s != "http" && s != "https") {
            problem = "unsupported URL scheme: " + url;
        } else if (!host || !*host) {
            problem = "URL has no host: " + url;
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return problem;
}

}  // namespace

// What one request needs until it is answered. curl holds raw pointers to this object, its error
// buffer and its request body, so it must neither move nor be freed before Release has taken the
// easy handle away.
struct HttpClient::Transfer {
    RequestId id = 0;
    HttpRequest request;
    Callback onDone;
    // Null for a request refused before a handle was made, and again after Release.
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::size_t cap = 0;
    // Set by WriteBody so that Poll can tell a reply over the cap from other write errors.
    bool overflow = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Set for a request refused before it reached curl.
    std::string refusal;
};

namespace {

// curl calls this during curl_multi_perform with each piece of the body. A body of exactly `cap`
// bytes is accepted; with a cap of 10 and 8 bytes held, 2 more fit, while a piece of 3 is dropped
// whole and ends the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<HttpClient::Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->cap) {
        transfer->overflow = true;
        return 0;  // fails the transfer with CURLE_WRITE_ERROR
    }
    transfer->body.append(data, bytes);
    return bytes;
}

}  // namespace

// A null multi handle does not stop construction: Start then refuses its requests, and Poll skips
// the curl stage.
HttpClient::HttpClient(HttpSettings settings) : settings_(settings) {
    EnsureCurlInitialised();
    multi_ = curl_multi_init();
    RegisterIoSource(this);
}

// The easy handles must leave the multi handle before it is cleaned up. Callbacks still waiting
// are dropped uncalled.
HttpClient::~HttpClient() {
    UnregisterIoSource(this);
    for (auto& [id, transfer] : transfers_) Release(*transfer);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient& HttpClient::Shared() {
    // Deliberately leaked: it must outlive every static that might still send a request.
    static HttpClient* shared = new HttpClient();
    return *shared;
}

// Frees the curl side of a transfer and nulls the pointers, so a second call does nothing. The
// header list goes last because the easy handle refers to it until its own cleanup.
void HttpClient::Release(Transfer& transfer) {
    if (transfer.easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer.easy);
        curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
    }
    if (transfer.headers) {
        curl_slist_free_all(transfer.headers);
        transfer.headers = nullptr;
    }
}

HttpClient::RequestId HttpClient::Start(HttpRequest request, Callback onDone) {
    RequestId id = nextId_++;
    auto transfer = std::make_unique<Transfer>();
    // The reference, and the addresses given to curl below, survive the emplace and later rehashes
    // because the map owns the Transfer through a pointer.
    Transfer& t = *transfer;
    t.id = id;
    t.request = std::move(request);
    t.onDone = std::move(onDone);
    t.cap = settings_.maxReplyBytes;
    transfers_.emplace(id, std::move(transfer));

    t.refusal = CheckUrl(t.request.url);
    if (!t.refusal.empty()) return id;
    if (!multi_ || !(t.easy = curl_easy_init())) {
        t.refusal = "cannot create an HTTP transfer";
        return id;
    }

    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
    // Poll uses this pointer to get from a finished easy handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, static_cast<void*>(&t));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, static_cast<void*>(&t));
    // Keeps curl from using signals for time-outs, which do not suit a process with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // CheckUrl sees only the first URL, so curl itself must hold redirects to the same two
    // schemes.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(settings_.maxRedirects));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(settings_.connectTimeoutSeconds));
    // The request's own limit wins even when it is 0, which Milliseconds passes on as no limit.
    double total = t.request.timeoutSeconds.value_or(settings_.totalTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(total));
    // Refuses early when the server announces a length over the cap; WriteBody catches the rest.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.cap));
    if (!settings_.useEnvironmentProxy) {
        curl_easy_setopt(e, CURLOPT_PROXY, "");
        curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
    }

    switch (t.request.method) {
        case HttpMethod::Get:
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
            break;
        case HttpMethod::Post:
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // curl does not copy this buffer but reads it while the transfer runs, so the body
            // must stay unchanged until Release. The explicit size lets it contain zero bytes.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(t.request.body.size()));
            t.headers = curl_slist_append(t.headers, ("Content-Type: " + t.request.contentType).c_str());
            // No "Expect: 100-continue" round trip before larger bodies.
            t.headers = curl_slist_append(t.headers, "Expect:");
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
            break;
        case HttpMethod::Delete:
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
        case HttpMethod::Head:
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
            break;
    }

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        // The entry stays in the map without its handle, so Poll can report the refusal without
        // touching curl.
        Release(t);
        t.refusal = "cannot start an HTTP transfer";
    }
    return id;
}

// The callback hands the reply to the resolver, and a failed transfer arrives the same way, as a
// reply with `error` set.
Task<HttpResponse> HttpClient::SendAsync(HttpRequest request) {
    co_return co_await AwaitCallback<HttpResponse>([this, &request](Resolver<HttpResponse> resolve) {
        Start(std::move(request), [resolve](HttpResponse reply) { resolve(std::move(reply)); });
    });
}

void HttpClient::Cancel(RequestId id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    // Release comes first, while the Transfer that the easy handle points to still exists.
    Release(*it->second);
    transfers_.erase(it);
}

// Works in three stages: answer refused requests, let curl advance and collect what finished, then
// run the callbacks from the local list. Refusals therefore come before transfers that finish in
// the same call.
void HttpClient::Poll() {
    std::vector<std::pair<Callback, HttpResponse>> done;

    for (auto it = transfers_.begin(); it != transfers_.end();) {
        Transfer& t = *it->second;
        if (!t.refusal.empty()) {
            HttpResponse r;
            r.error = t.refusal;
            done.emplace_back(std::move(t.onDone), std::move(r));
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }

    if (multi_ && !transfers_.empty()) {
        auto* multi = static_cast<CURLM*>(multi_);
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            auto* t = static_cast<Transfer*>(priv);
            auto it = t ? transfers_.find(t->id) : transfers_.end();
            if (it == transfers_.end()) continue;

            HttpResponse r;
            CURLcode code = msg->data.result;
            if (code == CURLE_OK) {
                // Holds for any status: a 404 is also CURLE_OK to curl, so callers must check the
                // status themselves.
                r.completed = true;
                curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
                r.body = std::move(t->body);
            } else if (t->overflow || code == CURLE_FILESIZE_EXCEEDED) {
                // The cap is passed either in WriteBody or by an announced length, and both give
                // one message; the default cap shows as 33554432 bytes.
                r.error = "reply larger than " + std::to_string(t->cap) + " bytes";
            } else {
                // curl's own message is the more specific one; the buffer starts zeroed, so a zero
                // first byte means that none was written.
                r.error = t->errorBuffer[0] ? std::string(t->errorBuffer)
                                            : std::string(curl_easy_strerror(code));
            }
            // Taken out before the erase below destroys the Transfer that holds it.
            Callback cb = std::move(t->onDone);
            Release(*t);  // msg points into the handle; it is not read after this
            transfers_.erase(it);
            done.emplace_back(std::move(cb), std::move(r));
        }
    }

    // Called after the bookkeeping, so a callback may start, cancel or even destroy clients.
    for (auto& [cb, response] : done) {
        // Calling an empty std::function would throw.
        if (!cb) continue;
        // Each callback has its own try block, so one that throws does not keep the others from
        // their replies.
        try {
            cb(std::move(response));
        } catch (const std::exception& ex) {
            Log::Exception(std::string("HTTP completion failed: ") + ex.what());
        } catch (...) {
            Log::Exception("HTTP completion failed");
        }
    }
}

// Counts refused requests too, until Poll has answered them.
int HttpClient::InFlight() const { return static_cast<int>(transfers_.size()); }

}  // namespace engine
