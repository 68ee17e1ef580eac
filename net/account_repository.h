#pragma once
#include <string>

#include "engine/core/task.h"
#include "engine/json/json.h"
#include "net/account_entity.h"
#include "net/api_client.h"
#include "net/has_ban_entity.h"

namespace game {

// Signing in, creating an account and the ban question. The login screen keeps one for its
// lifetime; other callers make one per call.
class AccountRepository {
public:
    template <class T>
    using Reply = engine::Task<ApiClient::ApiResponse<T>>;
    // A payload nobody reads.
    using None = engine::json::Json;

    // The "email" key is sent even when the text is empty.
    Reply<None> CreateAccount(std::string login, std::string password, std::string email);
    Reply<AccountEntity> Login(std::string login, std::string password);
    // Asks about the signed-in account; with none signed in the id sent is empty text.
    Reply<HasBanEntity> HasBan();

private:
    ApiClient apiClient;
};

}  // namespace game
