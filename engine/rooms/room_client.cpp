#include "engine/rooms/room_client.h"

#include <stdexcept>

namespace engine {

RoomClient::RoomClient(const std::string& endpointUrl) {
    std::string error;
    auto endpoint = RoomEndpoint::Parse(endpointUrl, &error);
    if (!endpoint) throw std::invalid_argument(error);
    endpoint_ = std::move(*endpoint);
}

std::string RoomClient::OptionsJson(const RoomOptions& options) {
    // The server refuses an empty body: no options are "{}".
    json::Json body = json::Json::object();
    for (const auto& [key, value] : options) body[key] = value;
    return body.dump();
}

}  // namespace engine
