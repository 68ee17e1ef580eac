#pragma once
#include <boost/describe/class.hpp>

#include <optional>
#include <string>

namespace game {

// The body of "player-store/claim" and "player-store/close".
struct ClaimStoreDto {
    // The current character, owner of the store.
    std::optional<std::string> characterId;
};
BOOST_DESCRIBE_STRUCT(ClaimStoreDto, (), (characterId))

}  // namespace game
