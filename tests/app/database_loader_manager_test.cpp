/*
 * Runs the database loader against a fake server and checks which JSON files it requests, what
 * lands in the data folder and which version numbers stay in the settings. A test seeds stored
 * versions and server replies first, then CheckAndLoad drives the loader's coroutine to its end,
 * and the checks read back the server's arrivals, the files and the settings. The loader compares
 * three version numbers but fetches the four files as one set, and it stores new versions only
 * after the whole set has arrived.
 */
#include "ui/database_loader_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "ui/game_controller.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/settings.h"
#include "tests/app/startup_fake_server.h"
#include "tests/app/startup_test_support.h"

namespace {

using game::DatabaseLoaderManager;
using game::DatabaseVersionsEntity;

// The order counts: Downloads() is compared with this list as a sequence, so it must match the
// order in which the loader requests the files.
const std::vector<std::string> kFiles = {"items.json", "server-item-prices.json", "monsters.json", "spells.json"};

class DatabaseLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loader must know the fake server's address before it sends a request. The
        // development flag starts off because, when set, it forces a download even with equal
        // versions.
        game::GameSettings::Current().devApiBaseUrl = server.BaseUrl();
        game::GameSettings::Current().IS_DEV = false;
        manager = engine::GameObject::Create("databaseLoaderManager")->AddComponent<DatabaseLoaderManager>();
        test.Step();
    }

    // Runs the whole step to its end.
    void CheckAndLoad() {
        // The coroutine writes through a pointer to this local, so the flag is declared before the
        // task and outlives it, even when the wait gives up early.
        bool done = false;
        auto run = Run(&done);
        ASSERT_TRUE(test.RunUntilReal([&] { return done; })) << "the content step never ended";
    }
    engine::Task<> Run(bool* done) {
        co_await manager->CheckAndLoadDatabaseFiles();
        *done = true;
    }

    void Store(int items, int monsters, int spells) {
        DatabaseLoaderManager::SaveVersionsToCache(DatabaseVersionsEntity{items, monsters, spells});
    }
    static std::tuple<int, int, int> Stored() {
        return {engine::Settings::GetInt("ver_items"), engine::Settings::GetInt("ver_monsters"),
                engine::Settings::GetInt("ver_spells")};
    }
    // A missing file gives nullopt and an empty file gives an empty string, so a check can tell
    // the two apart.
    std::optional<std::string> File(const std::string& name) {
        std::ifstream in(test.dataFolder() / name, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Keeps the static file requests in order of arrival and cuts the eight characters of
    // "/static/", so "/static/items.json" becomes "items.json". The versions request is left out.
    // Arrivals add up over several runs within one test.
    std::vector<std::string> Downloads() const {
        std::vector<std::string> out;
        for (const auto& path : server.Arrivals())
            if (path.rfind("/static/", 0) == 0) out.push_back(path.substr(8));
        return out;
    }

    startuptest::ScopedSettings settings;
    engine::testing::TestEngine test;
    startuptest::FakeGameServer server;
    startuptest::LogCapture log;
    DatabaseLoaderManager* manager = nullptr;
};

TEST_F(DatabaseLoaderTest, DecidesWhenToDownload) {
    struct Case {
        const char* name;
        bool dev;
        std::optional<DatabaseVersionsEntity> stored;
        DatabaseVersionsEntity server;
        bool download;
    };
    // A stored items version of 0 counts as nothing stored, even when the server also says 0. A
    // lower server number, spells 2 against 1, is a difference like a higher one.
    const std::vector<Case> cases = {
        {"nothing stored", false, std::nullopt, {3, 5, 2}, true},
        {"items version 0 stored", false, DatabaseVersionsEntity{0, 5, 2}, {0, 5, 2}, true},
        {"all equal", false, DatabaseVersionsEntity{3, 5, 2}, {3, 5, 2}, false},
        {"items differ", false, DatabaseVersionsEntity{3, 5, 2}, {4, 5, 2}, true},
        {"monsters differ", false, DatabaseVersionsEntity{3, 5, 2}, {3, 6, 2}, true},
        {"spells differ", false, DatabaseVersionsEntity{3, 5, 2}, {3, 5, 1}, true},
        {"development build, all equal", true, DatabaseVersionsEntity{3, 5, 2}, {3, 5, 2}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case stored; otherwise "nothing stored" would depend on the
        // order of the cases.
        for (const char* key : {"ver_items", "ver_monsters", "ver_spells"}) engine::Settings::DeleteKey(key);
        if (c.stored) DatabaseLoaderManager::SaveVersionsToCache(*c.stored);
        game::GameSettings::Current().IS_DEV = c.dev;
        EXPECT_EQ(manager->ShouldDownloadDatabases(c.server), c.download);
    }
}

TEST_F(DatabaseLoaderTest, FirstStartDownloadsAllFourInOrderAndStoresTheVersions) {
    server.SetVersions(3, 5, 2);
    for (const auto& name : kFiles) server.SetFile(name, 200, "[\"" + name + "\"]");

    CheckAndLoad();

    EXPECT_EQ(Downloads(), kFiles);
    for (const auto& name : kFiles) EXPECT_EQ(File(name), "[\"" + name + "\"]") << name;
    EXPECT_EQ(Stored(), std::make_tuple(3, 5, 2));
    EXPECT_TRUE(log.Has("Starting download databases."));
    EXPECT_TRUE(log.Has("System db version: 3/5/2"));
}

TEST_F(DatabaseLoaderTest, UnchangedVersionsDownloadNothing) {
    Store(3, 5, 2);
    server.SetVersions(3, 5, 2);

    CheckAndLoad();

    EXPECT_TRUE(Downloads().empty());
    EXPECT_TRUE(log.Has("No need to download databases."));
}

TEST_F(DatabaseLoaderTest, OneChangedVersionDownloadsEveryFile) {
    Store(3, 5, 2);
    server.SetVersions(3, 5, 3);

    CheckAndLoad();

    EXPECT_EQ(Downloads(), kFiles);
    EXPECT_EQ(Stored(), std::make_tuple(3, 5, 3));
}

TEST_F(DatabaseLoaderTest, AFailedDownloadKeepsTheStoredVersionsAndTheOldFile) {
    Store(3, 5, 2);
    for (const auto& name : kFiles) ASSERT_TRUE(engine::DataFolder::Current().WriteText(name, "old"));
    // All three versions differ from the stored 3/5/2, so if the loader saved them after a partial
    // download, the check on Stored() would show it.
    server.SetVersions(4, 6, 3);
    for (const auto& name : kFiles) server.SetFile(name, 200, "new");
    server.Fail("/static/monsters.json");

    CheckAndLoad();

    // The files after the failed one are still tried.
    EXPECT_EQ(Downloads(), kFiles);
    EXPECT_EQ(File("items.json"), "new");
    EXPECT_EQ(File("server-item-prices.json"), "new");
    EXPECT_EQ(File("monsters.json"), "old");
    EXPECT_EQ(File("spells.json"), "new");
    EXPECT_EQ(Stored(), std::make_tuple(3, 5, 2));

    // So the next start downloads all four again.
    server.Set("/static/monsters.json", 200, "new");
    CheckAndLoad();
    // Four requests from the first run and four from the second.
    EXPECT_EQ(Downloads().size(), 8u);
    EXPECT_EQ(Stored(), std::make_tuple(4, 6, 3));
}

TEST_F(DatabaseLoaderTest, DevelopmentBuildDownloadsWhateverTheVersions) {
    game::GameSettings::Current().IS_DEV = true;
    Store(3, 5, 2);
    server.SetVersions(3, 5, 2);

    CheckAndLoad();

    EXPECT_EQ(Downloads(), kFiles);
}

TEST_F(DatabaseLoaderTest, WithoutVersionsFromTheServerTheHeldFilesStay) {
    Store(3, 5, 2);
    ASSERT_TRUE(engine::DataFolder::Current().WriteText("items.json", "held"));
    // With no versions to compare, the loader neither downloads nor touches the stored numbers.
    server.Fail("/database/versions");

    CheckAndLoad();

    EXPECT_TRUE(Downloads().empty());
    EXPECT_EQ(File("items.json"), "held");
    EXPECT_EQ(Stored(), std::make_tuple(3, 5, 2));
}

}  // namespace
