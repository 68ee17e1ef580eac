#pragma once
#include <string>
#include <vector>

namespace game {

// The start-up settings of the run. They are read by the REST and real-time clients even
// before (or without) a GameController object, so they live in one process-wide holder.
struct GameSettings {
    // Development build: content always downloaded, development-only objects shown.
    bool IS_DEV = false;
    // Production (true) or development (false) server, for REST and the real-time rooms.
    bool USE_PROD_API = false;
    // The API version this client speaks.
    int apiVersion = 1;

    // Scheme, host and port, no path. Development defaults to the local stand-in server.
    std::string devApiBaseUrl = "http://127.0.0.1:2567";
    std::string devRoomsEndpoint = "ws://127.0.0.1:2567";
    // No built-in production address: requests to it fail at once until one is configured.
    std::string prodApiBaseUrl;
    std::string prodRoomsEndpoint;

    std::string storePageUrl;
    std::string communityInviteUrl;
    // Empty: the REST base in use.
    std::string internetProbeUrl;

    // The addresses chosen by USE_PROD_API, read again at every call.
    const std::string& ApiBaseUrl() const { return USE_PROD_API ? prodApiBaseUrl : devApiBaseUrl; }
    const std::string& RoomsEndpoint() const { return USE_PROD_API ? prodRoomsEndpoint : devRoomsEndpoint; }
    const std::string& InternetProbeUrl() const { return internetProbeUrl.empty() ? ApiBaseUrl() : internetProbeUrl; }

    // Takes the options this holder owns ("--server URL", "--rooms URL", "--dev") and leaves
    // the rest in `args` for their own owners. Returns a description of a malformed option
    // (a missing URL, or one that is not http(s):// resp. ws(s):// with a host and a valid
    // port), or empty text.
    std::string ApplyCommandLine(std::vector<std::string>& args);

    // The one holder of the run.
    static GameSettings& Current();
};

}  // namespace game
