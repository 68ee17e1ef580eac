#pragma once
#include <boost/describe/class.hpp>

namespace game {

// The reply of "system/version": a client speaking either version may play.
struct SystemVersionEntity {
    int apiVersion = 0;
    int nextApiVersion = 0;
    bool isMaintenance = false;
};
BOOST_DESCRIBE_STRUCT(SystemVersionEntity, (), (apiVersion, nextApiVersion, isMaintenance))

}  // namespace game
