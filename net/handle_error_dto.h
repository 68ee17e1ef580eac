#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// One error report, the body of "system/error".
struct HandleErrorDto {
    // The logged message.
    std::string error;
    std::string stackTrace;
    // The played character's id; empty text while no character is loaded.
    std::string characterId;
};
BOOST_DESCRIBE_STRUCT(HandleErrorDto, (), (error, stackTrace, characterId))

}  // namespace game
