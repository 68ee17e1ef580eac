#pragma once
#include <chrono>
#include <string>

#include "engine/platform/secure_store.h"

namespace engine {

// The desktop secret service (org.freedesktop.secrets) through libsecret, on the session bus.
class LibsecretSecureStore : public SecureStore {
public:
    bool Set(const std::string& key, const std::string& value) override;
    std::optional<std::string> Get(const std::string& key) override;
    bool Remove(const std::string& key) override;

    // Whether a secret service answers on the bus at `busAddress` within `timeout`. Never blocks
    // longer: a bus that accepts and then stays silent counts as none.
    static bool ServiceAnswers(const std::string& busAddress, std::chrono::milliseconds timeout);
};

}  // namespace engine
