/*
 * Answers the org.freedesktop.Secret D-Bus calls that libsecret makes, from a list of items in
 * memory. The constructor starts a thread on Run, which connects to the bus, registers the
 * objects, takes the service name and reports the outcome through a promise. From then on the GLib
 * loop on that thread passes each call through OnCall to Handle, which reads or changes the items.
 * The test thread looks at the same items through SecretsWhere, so both sides take the mutex. The
 * destructor stops the loop and joins the thread.
 */
#pragma once
#include <gio/gio.h>

#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Plays the desktop secret service on a test bus: the plain (unencrypted) session, one
// collection behind the "default" alias, items created, searched, read and deleted. It runs its
// own thread so that it answers while the caller waits in a blocking call.
class FakeSecretService {
public:
    // Blocks until Run reports. The address is copied into the lambda but ready is taken by
    // reference, so this frame must not end before Run has set it.
    explicit FakeSecretService(const std::string& address) {
        std::promise<bool> ready;
        auto started = ready.get_future();
        thread_ = std::thread([this, address, &ready] { Run(address, ready); });
        ok_ = started.get();
    }
    ~FakeSecretService() {
        // loop_ stays null when the start failed; Run then ends by itself and only the join is
        // left to do.
        if (loop_ != nullptr) {
            // Queues the quit on the service thread's own context. A direct g_main_loop_quit that
            // came before g_main_loop_run would have no effect, while a queued one waits until the
            // loop runs.
            g_main_context_invoke(
                context_,
                [](gpointer loop) {
                    g_main_loop_quit(static_cast<GMainLoop*>(loop));
                    return G_SOURCE_REMOVE;
                },
                loop_);
        }
        // Run uses the members until it returns, and destroying a thread that is still joinable
        // ends the process.
        thread_.join();
    }
    // False when the connection, one of the object registrations or the name request failed.
    bool ok() const { return ok_; }

    // What the service holds for items whose attributes include key=value.
    std::vector<std::string> SecretsWhere(const std::string& key, const std::string& value) {
        // Handle changes the items on the service thread while a test calls this from its own.
        std::lock_guard lock(mutex_);
        std::vector<std::string> found;
        for (const auto& item : items_) {
            auto it = item.attributes.find(key);
            if (it != item.attributes.end() && it->second == value) found.push_back(item.secret);
        }
        return found;
    }

private:
    static constexpr const char* kCollection = "/org/freedesktop/secrets/collection/login";
    // Clients address the default collection by its alias path as well.
    static constexpr const char* kDefaultAlias = "/org/freedesktop/secrets/aliases/default";
    static constexpr const char* kSession = "/org/freedesktop/secrets/session/s1";

    struct Item {
        std::string path;
        std::map<std::string, std::string> attributes;
        // Raw bytes of the secret; the length comes from the message, so a NUL inside is kept.
        std::string secret;
        // Id given by GDBus when the item's object was registered; Delete needs it to take the
        // object off the bus.
        guint registration = 0;
    };

    // The &s format lends pointers into dict without copying; storing them in std::string lets the
    // map outlive the variant.
    static std::map<std::string, std::string> Attributes(GVariant* dict) {
        std::map<std::string, std::string> out;
        GVariantIter iter;
        g_variant_iter_init(&iter, dict);
        const gchar* k = nullptr;
        const gchar* v = nullptr;
        while (g_variant_iter_next(&iter, "{&s&s}", &k, &v)) out[k] = v;
        return out;
    }

    // Returns a floating reference, which the builder it is added to takes over, so callers don't
    // unref it.
    static GVariant* Bytes(const std::string& s) {
        return g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, s.data(), s.size(), 1);
    }

    // GDBus wants a plain function, so the object comes back through the user data pointer given
    // at registration.
    static void OnCall(GDBusConnection* connection, const gchar*, const gchar* path, const gchar*, const gchar* method,
                       GVariant* params, GDBusMethodInvocation* call, gpointer self) {
        static_cast<FakeSecretService*>(self)->Handle(connection, path, method, params, call);
    }

    // Collections is the only property in the XML, so the property name needs no check.
    static GVariant* OnGetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GError**,
                                   gpointer) {
        const gchar* paths[] = {kCollection};
        return g_variant_new_objv(paths, 1);
    }

    void Handle(GDBusConnection* connection, const std::string& path, const std::string& method, GVariant* params,
                GDBusMethodInvocation* call) {
        // Held for the whole call, so SecretsWhere never sees an item half changed.
        std::lock_guard lock(mutex_);
        if (method == "OpenSession") {
            const gchar* algorithm = nullptr;
            GVariant* input = nullptr;
            g_variant_get(params, "(&sv)", &algorithm, &input);
            // The v format hands out a reference of its own, unlike &s, which only borrows from
            // params.
            g_variant_unref(input);
            // On NotSupported libsecret tries again with the plain algorithm, so its first,
            // encrypted attempt is meant to end here.
            if (std::string(algorithm) != "plain") {
                g_dbus_method_invocation_return_dbus_error(call, "org.freedesktop.DBus.Error.NotSupported", algorithm);
                return;
            }
            g_dbus_method_invocation_return_value(call, g_variant_new("(vo)", g_variant_new_string(""), kSession));
        } else if (method == "ReadAlias") {
            // The alias asked for is not looked at: each one leads to the same collection.
            g_dbus_method_invocation_return_value(call, g_variant_new("(o)", kCollection));
        } else if (method == "SearchItems") {
            GVariant* query = g_variant_get_child_value(params, 0);
            auto wanted = Attributes(query);
            g_variant_unref(query);
            GVariantBuilder unlocked;
            g_variant_builder_init(&unlocked, G_VARIANT_TYPE("ao"));
            for (const auto& item : items_) {
                // An item matches when it has all wanted pairs; extra attributes on it don't
                // matter, and an empty query matches every item.
                bool match = true;
                for (const auto& [k, v] : wanted) {
                    auto it = item.attributes.find(k);
                    match = match && it != item.attributes.end() && it->second == v;
                }
                if (match) g_variant_builder_add(&unlocked, "o", item.path.c_str());
            }
            // The first array lists unlocked items, the second locked ones. A null builder makes
            // an empty array, so nothing is ever reported as locked.
            g_dbus_method_invocation_return_value(call, g_variant_new("(aoao)", &unlocked, nullptr));
        } else if (method == "Unlock") {
            GVariant* objects = g_variant_get_child_value(params, 0);
            // Reports all the objects passed in as unlocked; the path "/" tells the client that no
            // prompt is needed.
            g_dbus_method_invocation_return_value(call, g_variant_new("(@aoo)", objects, "/"));
        } else if (method == "GetSecrets") {
            GVariantIter* wanted = nullptr;
            const gchar* session = nullptr;
            // The iterator is allocated here and freed below, while the session path is only
            // borrowed from params.
            g_variant_get(params, "(ao&o)", &wanted, &session);
            GVariantBuilder secrets;
            g_variant_builder_init(&secrets, G_VARIANT_TYPE("a{o(oayays)}"));
            const gchar* itemPath = nullptr;
            while (g_variant_iter_next(wanted, "&o", &itemPath)) {
                for (const auto& item : items_) {
                    // A path that belongs to no item is skipped, so the reply simply has no entry
                    // for it.
                    if (item.path != itemPath) continue;
                    // Each entry maps the item path to a struct of session, parameters, value and
                    // content type, the same layout CreateItem receives.
                    g_variant_builder_add(&secrets, "{o(o@ay@ays)}", itemPath, session, Bytes(""), Bytes(item.secret),
                                          "text/plain");
                }
            }
            g_variant_iter_free(wanted);
            g_dbus_method_invocation_return_value(call, g_variant_new("(a{o(oayays)})", &secrets));
        } else if (method == "CreateItem") {
            GVariant* properties = nullptr;
            GVariant* secret = nullptr;
            gboolean replace = FALSE;
            // The @ formats return whole sub-values with a reference each, released below once
            // their contents are copied.
            g_variant_get(params, "(@a{sv}@(oayays)b)", &properties, &secret, &replace);
            std::map<std::string, std::string> attributes;
            // Without this property the item is stored with no attributes.
            if (GVariant* a = g_variant_lookup_value(properties, "org.freedesktop.Secret.Item.Attributes",
                                                     G_VARIANT_TYPE("a{ss}"))) {
                attributes = Attributes(a);
                g_variant_unref(a);
            }
            // Index 2 is the value, after the session path and the parameters.
            GVariant* value = g_variant_get_child_value(secret, 2);
            gsize size = 0;
            auto* bytes = static_cast<const char*>(g_variant_get_fixed_array(value, &size, 1));
            // bytes points into value, so the copy has to be made before the unref.
            std::string text(bytes, size);
            g_variant_unref(value);
            g_variant_unref(secret);
            g_variant_unref(properties);
            Item* target = nullptr;
            for (auto& item : items_) {
                // Replacing needs exactly equal attributes, where SearchItems accepts an item with
                // more. If several are equal, the last one is taken.
                if (replace && item.attributes == attributes) target = &item;
            }
            if (target == nullptr) {
                // Numbered by a counter and not by the list's size, so a path is not used twice:
                // with i1 and i2 stored and i1 deleted, the next is i3.
                items_.push_back({std::string(kCollection) + "/i" + std::to_string(++nextItem_), attributes, "", 0});
                // Taken after push_back, because growing the vector moves the items and would
                // leave an earlier pointer dangling.
                target = &items_.back();
                // Each item is an object of its own on the bus, so that a Delete sent to its path
                // arrives here.
                target->registration = g_dbus_connection_register_object(
                    connection, target->path.c_str(), node_->interfaces[2], &vtable_, this, nullptr, nullptr);
            }
            // Shared by both cases: a new item was added without its secret, a replaced one still
            // holds the old one.
            target->secret = text;
            g_dbus_method_invocation_return_value(call, g_variant_new("(oo)", target->path.c_str(), "/"));
        } else if (method == "Delete") {
            for (auto it = items_.begin(); it != items_.end(); ++it) {
                if (it->path != path) continue;
                // Comes before the erase, which destroys the item that holds the id.
                g_dbus_connection_unregister_object(connection, it->registration);
                items_.erase(it);
                // The erase made the iterator invalid, so the loop must not go on.
                break;
            }
            g_dbus_method_invocation_return_value(call, g_variant_new("(o)", "/"));
        } else {
            g_dbus_method_invocation_return_dbus_error(call, "org.freedesktop.DBus.Error.UnknownMethod", method.c_str());
        }
    }

    void Run(const std::string& address, std::promise<bool>& ready) {
        context_ = g_main_context_new();
        // GDBus delivers calls to the context that is the thread's default at registration.
        // Without this push they would go to the global context, which this thread does not run.
        g_main_context_push_thread_default(context_);
        // A private connection rather than the shared session one; the message bus flag makes it
        // say hello to the daemon and get a unique name.
        GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        // The order of the interfaces matters, as they are used by index: 0 service, 1 collection,
        // 2 item.
        node_ = g_dbus_node_info_new_for_xml(
            "<node>"
            "<interface name='org.freedesktop.Secret.Service'>"
            "<method name='OpenSession'><arg direction='in' type='s'/><arg direction='in' type='v'/>"
            "<arg direction='out' type='v'/><arg direction='out' type='o'/></method>"
            "<method name='ReadAlias'><arg direction='in' type='s'/><arg direction='out' type='o'/></method>"
            "<method name='SearchItems'><arg direction='in' type='a{ss}'/><arg direction='out' type='ao'/>"
            "<arg direction='out' type='ao'/></method>"
            "<method name='Unlock'><arg direction='in' type='ao'/><arg direction='out' type='ao'/>"
            "<arg direction='out' type='o'/></method>"
            "<method name='GetSecrets'><arg direction='in' type='ao'/><arg direction='in' type='o'/>"
            "<arg direction='out' type='a{o(oayays)}'/></method>"
            "<property name='Collections' type='ao' access='read'/>"
            "</interface>"
            "<interface name='org.freedesktop.Secret.Collection'>"
            "<method name='CreateItem'><arg direction='in' type='a{sv}'/><arg direction='in' type='(oayays)'/>"
            "<arg direction='in' type='b'/><arg direction='out' type='o'/><arg direction='out' type='o'/></method>"
            "</interface>"
            "<interface name='org.freedesktop.Secret.Item'>"
            "<method name='Delete'><arg direction='out' type='o'/></method>"
            "</interface>"
            "</node>",
            nullptr);
        vtable_ = {OnCall, OnGetProperty, nullptr, {}};
        // The && chain stops at the first failure, so a null connection is never used;
        // registration returns 0 when it fails.
        bool ok = connection != nullptr &&
                  g_dbus_connection_register_object(connection, "/org/freedesktop/secrets", node_->interfaces[0],
                                                    &vtable_, this, nullptr, nullptr) > 0 &&
                  g_dbus_connection_register_object(connection, kCollection, node_->interfaces[1], &vtable_, this,
                                                    nullptr, nullptr) > 0 &&
                  g_dbus_connection_register_object(connection, kDefaultAlias, node_->interfaces[1], &vtable_, this,
                                                    nullptr, nullptr) > 0;
        if (ok) {
            // The name is asked for last, so a client that finds it also finds the objects behind
            // it.
            GVariant* reply = g_dbus_connection_call_sync(
                connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                g_variant_new("(su)", "org.freedesktop.secrets", 4u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
                nullptr);
            ok = reply != nullptr;
            if (reply != nullptr) g_variant_unref(reply);
        }
        // Set before the promise, so the destructor sees the loop whenever the start succeeded.
        if (ok) loop_ = g_main_loop_new(context_, FALSE);
        // The constructor may return from here on, so ready must not be touched again.
        ready.set_value(ok);
        if (ok) {
            g_main_loop_run(loop_);
            g_main_loop_unref(loop_);
        }
        if (connection != nullptr) {
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
        // Handle takes the item interface from node_, so it is kept until the loop has ended.
        g_dbus_node_info_unref(node_);
        g_main_context_pop_thread_default(context_);
        g_main_context_unref(context_);
    }

    // Started in the constructor's body, when the members below already have their initial values.
    std::thread thread_;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    GDBusNodeInfo* node_ = nullptr;
    GDBusInterfaceVTable vtable_{};
    // Guards items_ and nextItem_.
    std::mutex mutex_;
    std::vector<Item> items_;
    int nextItem_ = 0;
    bool ok_ = false;
};
