#pragma once
#include <memory>
#include <optional>
#include <string>

namespace engine {

// The platform's secure storage (the remembered password). Implementations never write a value
// to a plain file or to the log.
class SecureStore {
public:
    virtual ~SecureStore() = default;
    // True when the value is stored.
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual std::optional<std::string> Get(const std::string& key) = 0;
    // True when nothing is stored under the key afterwards.
    virtual bool Remove(const std::string& key) = 0;

    // The store the game uses; on first use the desktop secret service when it answers, else
    // a store that remembers nothing.
    static SecureStore& Current();
    static void SetCurrent(std::unique_ptr<SecureStore> store);
    // Picks the backend for this session: the secret service when the session bus offers one.
    static std::unique_ptr<SecureStore> CreateDefault();
};

}  // namespace engine
