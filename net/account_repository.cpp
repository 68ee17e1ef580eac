/*
 * Builds the request bodies for creating an account, logging in and asking about a ban, and posts
 * them through the ApiClient member. Each method returns the client's task directly, so awaiting
 * it and handling a failed reply is left to the caller.
 */
#include "net/account_repository.h"

#include "model/player_account.h"

namespace game {
namespace {

// The described field names serve as the JSON keys, so renaming a field changes what the server
// receives.
struct CreateAccountBody {
    std::string login;
    std::string password;
    std::string email;
};
BOOST_DESCRIBE_STRUCT(CreateAccountBody, (), (login, password, email))

struct LoginBody {
    std::string login;
    std::string password;
};
BOOST_DESCRIBE_STRUCT(LoginBody, (), (login, password))

struct HasBanBody {
    std::string accountId;
};
BOOST_DESCRIBE_STRUCT(HasBanBody, (), (accountId))

}  // namespace

AccountRepository::Reply<AccountRepository::None> AccountRepository::CreateAccount(
    std::string login, std::string password, std::string email) {
    return apiClient.PostAsync<None>(
        "account/create", CreateAccountBody{std::move(login), std::move(password), std::move(email)});
}

AccountRepository::Reply<AccountEntity> AccountRepository::Login(std::string login, std::string password) {
    return apiClient.PostAsync<AccountEntity>("account/login",
                                              LoginBody{std::move(login), std::move(password)});
}

AccountRepository::Reply<HasBanEntity> AccountRepository::HasBan() {
    const PlayerAccount* account = PlayerAccount::Instance();
    // The id is copied into the body, so the body does not depend on the account object staying
    // alive.
    return apiClient.PostAsync<HasBanEntity>("account/has-ban",
                                             HasBanBody{account ? account->id : std::string()});
}

}  // namespace game
