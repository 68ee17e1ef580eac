#pragma once
#include <boost/describe/class.hpp>

namespace game {

// The payload of requests that carry nothing: goes out as {}.
struct EmptyMessage {};
BOOST_DESCRIBE_STRUCT(EmptyMessage, (), ())

}  // namespace game
