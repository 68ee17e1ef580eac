/*
 * Refuses every store and finds nothing on every read; the three operations share one flag, so
 * only the first call on an object logs the warning.
 */
#include "engine/platform/no_secure_store.h"

#include "engine/core/log.h"

namespace engine {

void NoSecureStore::WarnOnce() {
    if (warned_) return;
    warned_ = true;
    Log::Warning("No secure storage is available (no secret service on the session bus); "
                 "the password is not remembered");
}

bool NoSecureStore::Set(const std::string&, const std::string&) {
    WarnOnce();
    return false;
}

std::optional<std::string> NoSecureStore::Get(const std::string&) {
    WarnOnce();
    return std::nullopt;
}

// True because nothing is ever kept, so the key holds nothing afterwards.
bool NoSecureStore::Remove(const std::string&) {
    WarnOnce();
    return true;
}

}  // namespace engine
