// Loading of the monster database from the downloaded content file, and the monsters of the world.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "model/content_file_reader.h"
#include "model/content_ready.h"
#include "model/editor_content.h"
#include "model/monster_database.h"
#include "model/player_character.h"
#include "world/player_map_progression.h"
#include "world/swipe_world_database.h"

#include <set>
#include <string_view>
#include <unordered_map>

namespace game {

// The editor content has to be in place before a database is constructed: its race entries are
// taken here, and LoadMonsters reads only this member.
MonsterDatabase::MonsterDatabase() : raceConfigs(EditorContent::Current()->monsterRaces) {}

void MonsterDatabase::Initialize() {
    // Claiming the instance comes first, so a duplicate goes away without reading the file or
    // reporting ready.
    if (!TryBecomeInstance()) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    LoadMonsters();
    // Scheduled only once LoadMonsters has returned: an exception there leaves no report pending,
    // while a missing file, which is merely logged, still gets one.
    Invoke([this] { OnDatabaseCreate(); }, 0.1f);
}

void MonsterDatabase::LoadMonsters() {
    const engine::DataFolder& folder = engine::DataFolder::Current();
    const auto path = folder.PathOf(ContentFileNames::MonstersFileName);
    if (!folder.Exists(ContentFileNames::MonstersFileName)) {
        engine::Log::Error("Monster file not found in " + path.string());
        return;
    }
    // Read into a local list, so a read that throws leaves the present monsters untouched.
    std::vector<std::shared_ptr<MonsterData>> loaded;
    ReadContentFile(path, loaded, {engine::json::KeyMatch::Exact});
    monsters = std::move(loaded);

    // One shared entry per race; the first entry of a race name wins.
    std::unordered_map<std::string_view, std::shared_ptr<const MonsterRaceConfig>> raceByName;
    // The map's keys are views into the strings of `raceConfigs`, which must not change while the
    // map is in use.
    for (const MonsterRaceConfig& config : raceConfigs) {
        if (!raceByName.contains(config.race)) raceByName.emplace(config.race, std::make_shared<MonsterRaceConfig>(config));
    }
    for (const auto& monster : monsters) {
        auto race = raceByName.find(monster->race);
        // A race without an entry resets the reference to null. The entries are copies, so a later
        // edit of `raceConfigs` reaches the monsters only at the next load.
        monster->raceConfig = race == raceByName.end() ? nullptr : race->second;
    }
    engine::Log::Info("Loaded " + std::to_string(monsters.size()) + " monsters from Resources");
}

void MonsterDatabase::OnDatabaseCreate() {
    // With no listener set at this moment the report is dropped, not kept for one that comes
    // later.
    if (ContentReady().OnMonsterDatabaseCreate) ContentReady().OnMonsterDatabaseCreate();
}

namespace {

// Walks locations, their groups, the groups' expeditions and their possible monsters in order,
// taking each name once; `takeGroup` picks the groups counted.
template <class TakeGroup>
std::vector<std::shared_ptr<const MonsterData>> WorldMonsters(const MonsterDatabase& database, TakeGroup takeGroup) {
    std::vector<std::shared_ptr<const MonsterData>> result;
    SwipeWorldDatabase* world = SwipeWorldDatabase::Instance();
    if (!world) return result;
    std::set<std::string, std::less<>> seen;
    for (const auto& location : world->templates) {
        if (!location) continue;
        for (const auto& group : location->expeditionGroupTemplates) {
            // The filter runs before names are marked as seen, so a name met in a skipped group
            // can still be taken from a later one.
            if (!group || !takeGroup(*group)) continue;
            for (const auto& expedition : group->expeditionTemplates) {
                if (!expedition) continue;
                for (const ExpeditionMonster& entry : expedition->possibleMonsters) {
                    // Marked before the look-up, so a name the content lacks is searched for and
                    // logged once per walk. Rat, Rat, Wolf yields Rat, Wolf.
                    if (!seen.insert(entry.monsterName).second) continue;
                    if (auto monster = database.GetMonsterByName(entry.monsterName)) result.push_back(std::move(monster));
                }
            }
        }
    }
    return result;
}

}  // namespace

std::vector<std::shared_ptr<const MonsterData>> MonsterDatabase::GetMonstersFromUnlockedLocationsOnly(
    const PlayerMapProgression& mapProgression) const {
    // The progression is borrowed by reference only until the walk returns.
    return WorldMonsters(*this, [&](const ExpeditionGroupTemplate& group) {
        return mapProgression.IsMapCompleted(group.uniqId);
    });
}

std::vector<std::shared_ptr<const MonsterData>> MonsterDatabase::GetMonstersFromUnlockedLocationsOnly() const {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character) return {};
    return GetMonstersFromUnlockedLocationsOnly(character->mapProgression);
}

std::vector<std::shared_ptr<const MonsterData>> MonsterDatabase::GetMonstersPossibleInWholeSwipeWorld() const {
    return WorldMonsters(*this, [](const ExpeditionGroupTemplate&) { return true; });
}

}  // namespace game
