/*
 * Holds the one store the process uses and picks it on first need: the secret service if a bus
 * address is set and the service answers the probe, else a store that keeps nothing. The choice
 * then stays until another store is set.
 */
#include "engine/platform/secure_store.h"

#include <cstdlib>

#include "engine/platform/libsecret_secure_store.h"
#include "engine/platform/no_secure_store.h"

namespace engine {
namespace {

std::unique_ptr<SecureStore>& CurrentStore() {
    static std::unique_ptr<SecureStore> store;
    return store;
}

// Long enough for a running service to answer, short enough not to stall the start-up.
constexpr std::chrono::milliseconds kProbeTimeout{1000};

}  // namespace

SecureStore& SecureStore::Current() {
    auto& store = CurrentStore();
    if (!store) store = CreateDefault();
    return *store;
}

// Destroys the earlier store, so references to it end here; a null pointer makes the next
// Current() choose again.
void SecureStore::SetCurrent(std::unique_ptr<SecureStore> store) { CurrentStore() = std::move(store); }

std::unique_ptr<SecureStore> SecureStore::CreateDefault() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && LibsecretSecureStore::ServiceAnswers(address, kProbeTimeout)) {
        return std::make_unique<LibsecretSecureStore>();
    }
    return std::make_unique<NoSecureStore>();
}

}  // namespace engine
