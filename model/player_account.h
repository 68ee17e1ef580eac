#pragma once
#include <memory>
#include <string>

namespace game {

// The signed-in account of the run. The login flow creates it, publishes it with Init and
// fills it; the first account published stays the instance.
class PlayerAccount : public std::enable_shared_from_this<PlayerAccount> {
public:
    PlayerAccount() = default;
    ~PlayerAccount();
    PlayerAccount(const PlayerAccount&) = delete;
    PlayerAccount& operator=(const PlayerAccount&) = delete;

    static PlayerAccount* Instance() { return instance_; }
    // Null clears it. Kept alive while it is the instance.
    static void SetInstance(std::shared_ptr<PlayerAccount> account);
    // Publishes this account unless one is published already.
    void Init();

    std::string id;
    std::string login;
    // As entered at login; memory only.
    std::string password;

private:
    static inline PlayerAccount* instance_ = nullptr;
    static inline std::shared_ptr<PlayerAccount> keepAlive_;
};

}  // namespace game
