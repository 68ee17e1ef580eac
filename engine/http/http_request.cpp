/*
 * Builds request values, one factory for each HTTP method, and gives the methods their names as
 * text.
 */
#include "engine/http/http_request.h"

namespace engine {

const char* ToString(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Delete: return "DELETE";
        case HttpMethod::Head: return "HEAD";
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // when a new one is left out.
    return "GET";
}

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest r;
    r.method = HttpMethod::Get;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::Post(std::string url, std::string body) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.body = std::move(body);
    return r;
}

HttpRequest HttpRequest::Delete(std::string url) {
    HttpRequest r;
    r.method = HttpMethod::Delete;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::HeadProbe(std::string url) {
    HttpRequest r;
    r.method = HttpMethod::Head;
    r.url = std::move(url);
    // Takes the place of the client's total limit, 60 seconds by default.
    r.timeoutSeconds = kHeadProbeTimeoutSeconds;
    return r;
}

}  // namespace engine
