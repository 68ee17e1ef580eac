#pragma once
#include <optional>
#include <string>

namespace engine {

enum class HttpMethod { Get, Post, Delete, Head };

const char* ToString(HttpMethod method);

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // Sent only with POST.
    std::string body;
    std::string contentType = "application/json; charset=utf-8";
    // Replaces the client's total time-out for this request (the internet probe's short limit).
    std::optional<double> timeoutSeconds;

    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, std::string body);
    static HttpRequest Delete(std::string url);
    // The internet probe: HEAD with its own 5 s limit.
    static HttpRequest HeadProbe(std::string url);
};

inline constexpr double kHeadProbeTimeoutSeconds = 5.0;

struct HttpResponse {
    // True when the server answered with a status line, whatever the status; false when no
    // reply arrived (no connection, time-out, reply too large, malformed URL, cancelled).
    bool completed = false;
    long status = 0;
    std::string body;
    // Why no reply arrived; empty when `completed`.
    std::string error;

    bool IsSuccessStatus() const { return completed && status >= 200 && status <= 299; }
};

}  // namespace engine
