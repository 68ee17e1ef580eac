// Loading of the spell database from the downloaded content file.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "model/content_file_reader.h"
#include "model/content_ready.h"
#include "model/spell_database.h"

namespace game {

void SpellDatabase::Initialize() {
    if (!TryBecomeInstance()) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    LoadSpells();
    Invoke([this] { OnDatabaseCreate(); }, 0.1f);
}

void SpellDatabase::LoadSpells() {
    const engine::DataFolder& folder = engine::DataFolder::Current();
    const auto path = folder.PathOf(ContentFileNames::SpellsFileName);
    if (!folder.Exists(ContentFileNames::SpellsFileName)) {
        engine::Log::Error("Spells JSON file not found in " + path.string());
        spells = {};
        return;
    }
    // Spells are read like server replies: keys exact first, then ignoring letter case.
    std::vector<std::shared_ptr<GameSpell>> loaded;
    ReadContentFile(path, loaded, {engine::json::KeyMatch::ExactThenIgnoreCase});
    spells = std::move(loaded);
    engine::Log::Info("Loaded spells: " + std::to_string(spells.size()));
}

void SpellDatabase::OnDatabaseCreate() {
    if (ContentReady().OnSpellDatabaseCreate) ContentReady().OnSpellDatabaseCreate();
}

}  // namespace game
