#pragma once
#include "engine/core/component.h"
#include "engine/core/task.h"
#include "model/content_files.h"
#include "net/database_versions_entity.h"

#include <string>

namespace game {

// Keeps the four content files in the data folder up to date with the server. Runs once per app
// start, before the content databases read the files.
class DatabaseLoaderManager : public engine::Component {
public:
    // The names the content databases read the files by.
    static inline const std::string ItemsFileName = ContentFileNames::ItemsFileName;
    static inline const std::string PricesFileName = ContentFileNames::PricesFileName;
    static inline const std::string MonstersFileName = ContentFileNames::MonstersFileName;
    static inline const std::string SpellsFileName = ContentFileNames::SpellsFileName;

    // Stored settings holding the versions of the content held; 0 or absent means none.
    static constexpr const char* ItemsVersionKey = "ver_items";
    static constexpr const char* MonstersVersionKey = "ver_monsters";
    static constexpr const char* SpellsVersionKey = "ver_spells";

    // Asks the server's versions and, when needed, downloads all four files one after the other.
    // The versions are stored only when every download succeeded, so a partial download is
    // repeated on the next start. Without an answer from the server the files already held are
    // kept and nothing is stored.
    engine::Task<> CheckAndLoadDatabaseFiles();

    // Always in a development build; else when no content is held or any version differs.
    bool ShouldDownloadDatabases(const DatabaseVersionsEntity& serverVersions) const;

    static DatabaseVersionsEntity GetCachedVersions();
    static void SaveVersionsToCache(const DatabaseVersionsEntity& versions);
};

}  // namespace game
