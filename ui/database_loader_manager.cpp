/*
 * Compares the content versions reported by the server with those in the stored settings and
 * downloads the content files when they differ. The stored versions are written last and so vouch
 * for the whole set: after a failed download the old numbers remain, and the next check finds the
 * difference again.
 */
#include "ui/database_loader_manager.h"

#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "net/system_repository.h"
#include "ui/game_controller.h"

#include <fmt/format.h>

namespace game {

engine::Task<> DatabaseLoaderManager::CheckAndLoadDatabaseFiles() {
    auto reply = co_await SystemRepository().GetDatabaseVersions();
    if (!reply.data) {
        // The request's failure is already logged; the version check that follows tells the
        // player when the server cannot be reached.
        engine::Log::Warning("Cannot read database versions; keeping the content files held.");
        co_return;
    }
    const DatabaseVersionsEntity serverVersions = *reply.data;
    if (!ShouldDownloadDatabases(serverVersions)) {
        engine::Log::Info("No need to download databases.");
        co_return;
    }
    engine::Log::Info("Starting download databases.");
    engine::Log::Info(fmt::format("System db version: {0}/{1}/{2}", serverVersions.items, serverVersions.monsters,
                                  serverVersions.spells));

    // One after the other, and every file is tried whatever happened to the ones before.
    bool allSaved = true;
    // Each result is awaited before it is folded into the flag, so results of true, false, true,
    // true still fetch the last two files but leave allSaved false.
    for (const std::string* name : {&ItemsFileName, &PricesFileName, &MonstersFileName, &SpellsFileName}) {
        const bool saved = co_await SystemRepository().DownloadAndSaveFile(*name);
        allSaved = allSaved && saved;
    }
    if (allSaved) SaveVersionsToCache(serverVersions);
}

bool DatabaseLoaderManager::ShouldDownloadDatabases(const DatabaseVersionsEntity& serverVersions) const {
    if (GameController::Settings().IS_DEV) return true;
    const DatabaseVersionsEntity cached = GetCachedVersions();
    // A missing key reads as 0, so this forces a download even if the server itself reports 0.
    if (cached.items == 0) return true;
    // One difference is enough: cached 3/5/2 against 3/6/2 fetches all four files again, not just
    // the monsters.
    return cached.items != serverVersions.items || cached.monsters != serverVersions.monsters ||
           cached.spells != serverVersions.spells;
}

DatabaseVersionsEntity DatabaseLoaderManager::GetCachedVersions() {
    DatabaseVersionsEntity versions;
    versions.items = engine::Settings::GetInt(ItemsVersionKey, 0);
    versions.monsters = engine::Settings::GetInt(MonstersVersionKey, 0);
    versions.spells = engine::Settings::GetInt(SpellsVersionKey, 0);
    return versions;
}

void DatabaseLoaderManager::SaveVersionsToCache(const DatabaseVersionsEntity& versions) {
    engine::Settings::SetInt(ItemsVersionKey, versions.items);
    engine::Settings::SetInt(MonstersVersionKey, versions.monsters);
    engine::Settings::SetInt(SpellsVersionKey, versions.spells);
}

}  // namespace game
