#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// The reply of "account/login".
struct AccountEntity {
    std::string id;
    std::string login;
    // What the server sends back as the account's password; the login screen remembers it.
    std::string password;
};
BOOST_DESCRIBE_STRUCT(AccountEntity, (), (id, login, password))

}  // namespace game
