#include "model/player_account.h"

namespace game {

PlayerAccount::~PlayerAccount() {
    // An account that dies while published (one not held by a shared pointer) is no longer there.
    if (instance_ == this) instance_ = nullptr;
}

void PlayerAccount::SetInstance(std::shared_ptr<PlayerAccount> account) {
    instance_ = account.get();
    keepAlive_ = std::move(account);
}

void PlayerAccount::Init() {
    if (instance_ != nullptr) return;
    instance_ = this;
    keepAlive_ = weak_from_this().lock();
}

}  // namespace game
