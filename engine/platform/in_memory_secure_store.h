#pragma once
#include <map>

#include "engine/platform/secure_store.h"

namespace engine {

// Keeps values for the life of the process: tests, and runs that must not touch the desktop.
class InMemorySecureStore : public SecureStore {
public:
    bool Set(const std::string& key, const std::string& value) override {
        values_[key] = value;
        return true;
    }
    std::optional<std::string> Get(const std::string& key) override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    bool Remove(const std::string& key) override {
        values_.erase(key);
        return true;
    }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace engine
