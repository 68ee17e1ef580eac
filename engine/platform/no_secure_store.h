#pragma once
#include "engine/platform/secure_store.h"

namespace engine {

// Used when the platform offers no secure storage: nothing is remembered, and the first use
// says so once instead of falling back to a plain file.
class NoSecureStore : public SecureStore {
public:
    bool Set(const std::string& key, const std::string& value) override;
    std::optional<std::string> Get(const std::string& key) override;
    bool Remove(const std::string& key) override;

private:
    void WarnOnce();
    bool warned_ = false;
};

}  // namespace engine
