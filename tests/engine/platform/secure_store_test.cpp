/*
 * Tests the secure store backends and the choice between them. The in-memory and the do-nothing
 * store are called directly; the libsecret one runs against a private dbus-daemon with
 * FakeSecretService on it, so the user's own keyring is not involved. Those tests start the bus
 * first, then the service, then point DBUS_SESSION_BUS_ADDRESS at the bus before making a store.
 * Where dbus-daemon can't be started, they are skipped.
 */
#include "engine/platform/secure_store.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <libsecret/secret.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/in_memory_secure_store.h"
#include "engine/platform/libsecret_secure_store.h"
#include "engine/platform/no_secure_store.h"
#include "tests/engine/platform/environment_variable.h"
#include "tests/engine/platform/fake_secret_service.h"
#include "tests/engine/platform/log_capture.h"
#include "tests/engine/platform/scratch_folder.h"

// posix_spawnp takes the environment as an argument, so the daemon is given this process's own.
extern char** environ;

namespace {

using engine::LogType;
using engine::SecureStore;

TEST(InMemorySecureStoreTest, KeepsRemovesAndTellsEmptyFromAbsent) {
    engine::InMemorySecureStore store;
    EXPECT_EQ(store.Get("curr_pass"), std::nullopt);
    EXPECT_TRUE(store.Set("curr_pass", "first"));
    EXPECT_TRUE(store.Set("curr_pass", "second"));
    EXPECT_TRUE(store.Set("other", ""));
    EXPECT_EQ(store.Get("curr_pass"), "second");
    EXPECT_EQ(store.Get("other"), "");
    EXPECT_TRUE(store.Remove("curr_pass"));
    // Removing a key that is already gone still counts as success.
    EXPECT_TRUE(store.Remove("curr_pass"));
    EXPECT_EQ(store.Get("curr_pass"), std::nullopt);
    EXPECT_EQ(store.Get("other"), "");
}

TEST(NoSecureStoreTest, RemembersNothingWarnsOnceAndNeverLogsTheValue) {
    LogCapture log;
    engine::NoSecureStore store;
    EXPECT_FALSE(store.Set("curr_pass", "s3cret-value"));
    EXPECT_EQ(store.Get("curr_pass"), std::nullopt);
    EXPECT_FALSE(store.Set("curr_pass", "s3cret-value"));
    EXPECT_TRUE(store.Remove("curr_pass"));
    // Two refused writes, a read and a remove give one warning in all.
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_FALSE(log.AnyContains("s3cret-value"));
}

TEST(SecureStoreCurrentTest, TheGameReachesTheInstalledBackend) {
    SecureStore::SetCurrent(std::make_unique<engine::InMemorySecureStore>());
    SecureStore::Current().Set("curr_pass", "pw");
    EXPECT_EQ(SecureStore::Current().Get("curr_pass"), "pw");
    // A fresh store takes the place of the first, so the password does not stay behind for later
    // tests.
    SecureStore::SetCurrent(std::make_unique<engine::InMemorySecureStore>());
    EXPECT_EQ(SecureStore::Current().Get("curr_pass"), std::nullopt);
}

TEST(SecureStoreDefaultTest, WithoutASessionBusNothingIsRemembered) {
    // Null unsets the variable for the length of this test.
    EnvironmentVariable bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    auto store = SecureStore::CreateDefault();
    // The cast gives null for any other type, so this checks which backend was picked.
    EXPECT_NE(dynamic_cast<engine::NoSecureStore*>(store.get()), nullptr);
}

// A socket that accepts connections (the kernel queues them) but never says a word.
class SilentSocket {
public:
    explicit SilentSocket(const std::filesystem::path& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
        // Listening is enough for a client's connect to succeed. Since accept is never called, the
        // client then waits for an answer that doesn't come.
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(fd_, 4) == 0;
    }
    ~SilentSocket() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return ok_; }

private:
    int fd_ = -1;
    bool ok_ = false;
};

// A private message bus with nothing activatable on it, so no secret service can appear.
class PrivateBus {
public:
    // Writes the config, starts the daemon and waits for its address. If the pipe or the start
    // fails, the address stays empty, which the tests take as the sign to skip.
    explicit PrivateBus(const std::filesystem::path& folder) {
        auto config = folder / "bus.conf";
        std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                 " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                 "<busconfig><type>session</type><listen>unix:path="
                              << (folder / "bus").string()
                              << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                                 "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                 "<allow own=\"*\"/></policy></busconfig>\n";
        // The daemon writes to out[1] and this side reads from out[0]. Our copy of out[1] is
        // closed after the start, so that the read loop ends if the daemon exits without printing.
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copy on descriptor 1 loses the close-on-exec flag, while both original pipe ends
        // close in the daemon.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        // argv points into this string, so it must live until the spawn call is done.
        std::string configArg = "--config-file=" + config.string();
        // With --nofork the process started here stays the daemon, so pid_ is the one to stop
        // later.
        char* argv[] = {const_cast<char*>("dbus-daemon"), configArg.data(), const_cast<char*>("--nofork"),
                        const_cast<char*>("--print-address=1"), nullptr};
        // Returns the error number itself, not -1 with errno set.
        int rc = ::posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (rc != 0) {
            // After a failed spawn the value of pid_ is unspecified, so it is set back for the
            // destructor's check.
            pid_ = -1;
            ::close(out[0]);
            return;
        }
        // The daemon prints its address once it listens.
        char c = 0;
        while (::read(out[0], &c, 1) == 1 && c != '\n') address_ += c;
        ::close(out[0]);
    }
    ~PrivateBus() {
        // The check matters: kill with -1 would signal every process it is allowed to reach. The
        // wait that follows reaps the daemon, so it is gone when the destructor ends.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& address() const { return address_; }

private:
    pid_t pid_ = -1;
    std::string address_;
};

TEST(SecretServiceProbeTest, NoServiceOrAnUnresponsiveBusCountsAsNone) {
    ScratchFolder scratch;
    SilentSocket silent(scratch.Path() / "silent");
    ASSERT_TRUE(silent.ok());
    // In turn: no address, a path without a socket, malformed text, and a socket that accepts but
    // stays silent. For the last one only the 200 ms limit can end the probe.
    const std::string addresses[] = {
        "",
        "unix:path=" + (scratch.Path() / "nobody-listens").string(),
        "not an address",
        "unix:path=" + (scratch.Path() / "silent").string(),
    };
    for (const auto& address : addresses) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(engine::LibsecretSecureStore::ServiceAnswers(address, std::chrono::milliseconds(200)));
    }
}

TEST(SecretServiceProbeTest, ABusWithoutASecretServiceCountsAsNone) {
    ScratchFolder scratch;
    PrivateBus bus(scratch.Path());
    if (bus.address().empty()) GTEST_SKIP() << "dbus-daemon is not installed";
    EXPECT_FALSE(engine::LibsecretSecureStore::ServiceAnswers(bus.address(), std::chrono::milliseconds(1000)));

    // CreateDefault takes no address, so the bus is handed over through the environment.
    EnvironmentVariable env("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str());
    auto store = SecureStore::CreateDefault();
    EXPECT_NE(dynamic_cast<engine::NoSecureStore*>(store.get()), nullptr);
}

TEST(SecretServiceProbeTest, AServiceThatAnswersIsUsed) {
    ScratchFolder scratch;
    PrivateBus bus(scratch.Path());
    if (bus.address().empty()) GTEST_SKIP() << "dbus-daemon is not installed";
    // Declared after bus and so destroyed before it, which lets the service leave while the daemon
    // still runs.
    FakeSecretService service(bus.address());
    ASSERT_TRUE(service.ok());
    // An upper limit rather than a delay: a service that is already up answers well before it.
    EXPECT_TRUE(engine::LibsecretSecureStore::ServiceAnswers(bus.address(), std::chrono::milliseconds(5000)));

    EnvironmentVariable env("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str());
    auto store = SecureStore::CreateDefault();
    EXPECT_NE(dynamic_cast<engine::LibsecretSecureStore*>(store.get()), nullptr);
}

TEST(LibsecretSecureStoreTest, StoresReadsReplacesAndRemovesThroughTheService) {
    ScratchFolder scratch;
    PrivateBus bus(scratch.Path());
    if (bus.address().empty()) GTEST_SKIP() << "dbus-daemon is not installed";
    FakeSecretService service(bus.address());
    ASSERT_TRUE(service.ok());
    // Must be set before g_bus_get_sync, which looks up the address when it first opens the shared
    // connection.
    EnvironmentVariable env("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str());
    // libsecret talks over the shared session bus, which by default ends the process when its
    // peer goes away, as this test's bus does at the end.
    GDBusConnection* session = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    ASSERT_NE(session, nullptr);
    g_dbus_connection_set_exit_on_close(session, FALSE);
    {
        LogCapture log;
        engine::LibsecretSecureStore store;
        EXPECT_EQ(store.Get("curr_pass"), std::nullopt);
        EXPECT_TRUE(store.Set("curr_pass", "first"));
        EXPECT_TRUE(store.Set("curr_pass", "z\xC5\x82oty pass"));
        EXPECT_TRUE(store.Set("other", "kept"));
        EXPECT_EQ(store.Get("curr_pass"), "z\xC5\x82oty pass");
        // Looks at the service's side: exactly one item means the second Set replaced the first
        // and did not add another.
        EXPECT_EQ(service.SecretsWhere("key", "curr_pass"), std::vector<std::string>{"z\xC5\x82oty pass"});
        EXPECT_TRUE(store.Remove("curr_pass"));
        EXPECT_TRUE(store.Remove("curr_pass"));
        EXPECT_EQ(store.Get("curr_pass"), std::nullopt);
        EXPECT_EQ(store.Get("other"), "kept");
        EXPECT_EQ(log.Count(LogType::Warning), 0);
    }
    // Drops the service proxy that libsecret caches for the process, so later calls don't reuse
    // one tied to this bus.
    secret_service_disconnect();
    g_object_unref(session);
}

}  // namespace
