#pragma once
#include <boost/describe/enum.hpp>

namespace game {

// The kind of a toast; it travels nowhere, it only picks the toast's title, colours, icon and sound.
enum class NotificationType : int { Normal = 0, Warning = 1, Error = 2 };
BOOST_DESCRIBE_ENUM(NotificationType, Normal, Warning, Error)

}  // namespace game
