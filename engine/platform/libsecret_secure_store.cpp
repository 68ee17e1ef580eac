#include "engine/platform/libsecret_secure_store.h"

#include <libsecret/secret.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

const SecretSchema* Schema() {
    // Kept for the whole run: libsecret refers to the schema on every call.
    static const SecretSchema* schema = secret_schema_new(
        "local.game-client.Secret", SECRET_SCHEMA_NONE, "key", SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
    return schema;
}

// Logs the service's reason only: it never carries the value.
void WarnFailure(const char* operation, const std::string& key, GError* error) {
    Log::Warning(std::string("Secure storage: cannot ") + operation + " \"" + key + "\": " +
                 (error != nullptr && error->message != nullptr ? error->message : "unknown error"));
    if (error != nullptr) g_error_free(error);
}

struct ConnectState {
    GDBusConnection* connection = nullptr;
    bool done = false;
    bool timedOut = false;
};

void OnConnected(GObject*, GAsyncResult* result, gpointer data) {
    auto* state = static_cast<ConnectState*>(data);
    state->connection = g_dbus_connection_new_for_address_finish(result, nullptr);
    state->done = true;
}

gboolean OnTimeout(gpointer data) {
    static_cast<ConnectState*>(data)->timedOut = true;
    return G_SOURCE_REMOVE;
}

// Connecting can stall in the authentication handshake when the peer accepts and never speaks,
// so the connection is made asynchronously on a private context and cancelled at the deadline.
// It is not made as a message-bus connection: that would send Hello with the default time-out
// of 25 s, which the cancellation does not cut short; the caller says Hello itself.
GDBusConnection* ConnectWithin(const std::string& address, guint timeoutMs) {
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    GCancellable* cancellable = g_cancellable_new();
    // Left behind on purpose should the cancelled attempt never complete: its callback may still
    // refer to it.
    auto* state = new ConnectState;
    GSource* timer = g_timeout_source_new(timeoutMs);
    g_source_set_callback(timer, OnTimeout, state, nullptr);
    g_source_attach(timer, context);
    g_dbus_connection_new_for_address(address.c_str(), G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT, nullptr,
                                      cancellable, OnConnected, state);
    while (!state->done && !state->timedOut) g_main_context_iteration(context, TRUE);
    if (!state->done) {
        g_cancellable_cancel(cancellable);
        // A cancelled attempt normally completes at once; it gets one more period, no more.
        state->timedOut = false;
        g_source_destroy(timer);
        g_source_unref(timer);
        timer = g_timeout_source_new(timeoutMs);
        g_source_set_callback(timer, OnTimeout, state, nullptr);
        g_source_attach(timer, context);
        while (!state->done && !state->timedOut) g_main_context_iteration(context, TRUE);
        state->timedOut = true;
    }
    g_source_destroy(timer);
    g_source_unref(timer);
    g_object_unref(cancellable);
    bool done = state->done;
    GDBusConnection* connection = state->connection;
    if (done) {
        // Completions still queued on the context must run before it goes.
        while (g_main_context_iteration(context, FALSE)) {
        }
    }
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    if (!done) return nullptr;
    delete state;
    if (connection != nullptr && g_dbus_connection_is_closed(connection)) {
        g_object_unref(connection);
        return nullptr;
    }
    return connection;
}

// Each step gets what is left of the probe's time, at least a millisecond.
gint MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<gint>(std::max<long long>(1, left.count()));
}

bool CallSucceeds(GDBusConnection* connection, const char* destination, const char* path, const char* interface,
                  const char* method, GVariant* parameters, gint timeoutMs) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(connection, destination, path, interface, method, parameters,
                                                  nullptr, G_DBUS_CALL_FLAGS_NONE, timeoutMs, nullptr, &error);
    if (reply != nullptr) g_variant_unref(reply);
    if (error != nullptr) g_error_free(error);
    return reply != nullptr;
}

}  // namespace

bool LibsecretSecureStore::ServiceAnswers(const std::string& busAddress, std::chrono::milliseconds timeout) {
    if (busAddress.empty()) return false;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    GDBusConnection* connection = ConnectWithin(busAddress, static_cast<guint>(std::max<long long>(1, timeout.count())));
    if (connection == nullptr) return false;
    // A real secret service answers for its collections; the bus starts it if it is activatable,
    // and the call's own time-out bounds the wait.
    bool answers =
        CallSucceeds(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello",
                     nullptr, MillisecondsLeft(deadline)) &&
        CallSucceeds(connection, "org.freedesktop.secrets", "/org/freedesktop/secrets",
                     "org.freedesktop.DBus.Properties", "Get",
                     g_variant_new("(ss)", "org.freedesktop.Secret.Service", "Collections"), MillisecondsLeft(deadline));
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
    return answers;
}

bool LibsecretSecureStore::Set(const std::string& key, const std::string& value) {
    GError* error = nullptr;
    std::string label = "game-client " + key;
    gboolean stored = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(),
                                                 nullptr, &error, "key", key.c_str(), nullptr);
    if (error != nullptr || !stored) {
        WarnFailure("store", key, error);
        return false;
    }
    return true;
}

std::optional<std::string> LibsecretSecureStore::Get(const std::string& key) {
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "key", key.c_str(), nullptr);
    if (error != nullptr) {
        WarnFailure("read", key, error);
        if (secret != nullptr) secret_password_free(secret);
        return std::nullopt;
    }
    if (secret == nullptr) return std::nullopt;
    std::string value(secret);
    // Wipes the service's copy of the secret before it is freed.
    secret_password_free(secret);
    return value;
}

bool LibsecretSecureStore::Remove(const std::string& key) {
    GError* error = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &error, "key", key.c_str(), nullptr);
    if (error != nullptr) {
        WarnFailure("remove", key, error);
        return false;
    }
    return true;
}

}  // namespace engine
