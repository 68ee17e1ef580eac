#pragma once
#include <cstddef>

namespace engine {

// Limits applied to every request of an HttpClient. The callers give no time-out of their own,
// so these are what keeps a request (and a loader shown over it) from waiting for ever.
struct HttpSettings {
    double connectTimeoutSeconds = 10.0;
    double totalTimeoutSeconds = 60.0;
    // A reply body larger than this ends the transfer as a failure.
    std::size_t maxReplyBytes = 32u * 1024u * 1024u;
    // Proxy variables in the environment are ignored unless this is set: a stray variable
    // would otherwise route loopback traffic, or a name lookup, off this machine.
    bool useEnvironmentProxy = false;
    int maxRedirects = 10;
};

}  // namespace engine
