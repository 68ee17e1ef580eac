/*
 * Publishes one database pointer and answers look-ups by name and by player level over the monster
 * list. Level queries resolve a fixed name table against that list on each call, so they follow a
 * reload at the price of one linear search per name. The pointer does not own its object.
 */
#include "model/monster_database.h"

#include "engine/core/log.h"

#include <string>
#include <utility>

namespace game {

namespace {

MonsterDatabase* instance = nullptr;

const std::vector<std::pair<int, std::vector<const char*>>>& Bands() {
    static const std::vector<std::pair<int, std::vector<const char*>>> bands = {
        {1, {"Rat", "Cave Rat", "Bug", "Poison Spider"}},
        {5, {"Troll", "Wolf", "Bear"}},
        {10, {"Orc", "Dread Eye", "Orc Spearman", "Ghoul"}},
        {20, {"Minotaur", "Minotaur Archer", "Amazon", "Cyclops", "Valkyrie", "Fire Devil", "Minotaur Guard",
              "Minotaur Mage"}},
        {40, {"Dragon", "Vampire", "Demon Skeleton", "Giant Worm", "Ancient Worm", "Necromancer"}},
        {60, {"Dragon Lord", "Hero", "Black Knight", "Giant Worm"}},
        {90, {"Behemoth", "Warlock", "Demon"}},
        {130, {"Orshabaal", "Plaguebringer"}},
    };
    return bands;
}

}  // namespace

MonsterDatabase::~MonsterDatabase() {
    // Without the check, a rejected second database would unpublish the live one on its way out.
    if (instance == this) instance = nullptr;
}

MonsterDatabase* MonsterDatabase::Instance() { return instance; }

bool MonsterDatabase::TryBecomeInstance() {
    if (instance && instance != this) return false;
    instance = this;
    return true;
}

std::shared_ptr<const MonsterData> MonsterDatabase::GetMonsterByName(std::string_view name) const {
    for (const auto& monster : monsters) {
        if (monster && monster->name == name) return monster;
    }
    engine::Log::Info(std::string(name) + " mosnter not found!");
    return nullptr;
}

std::map<int, std::vector<std::shared_ptr<const MonsterData>>> MonsterDatabase::MonstersByLevel() const {
    std::map<int, std::vector<std::shared_ptr<const MonsterData>>> byLevel;
    for (const auto& [key, names] : Bands()) {
        // Created before the look-ups, so a band whose names are all absent remains as an empty
        // entry.
        auto& band = byLevel[key];
        for (const char* name : names) {
            if (auto monster = GetMonsterByName(name)) band.push_back(std::move(monster));
        }
    }
    return byLevel;
}

std::vector<std::shared_ptr<const MonsterData>> MonsterDatabase::GetMonstersForPlayerLevel(int playerLevel) const {
    auto byLevel = MonstersByLevel();
    int chosen = 0;
    for (const auto& [key, band] : byLevel) {
        // Map keys ascend, so the last match is the highest: level 25 ends on 20. Below level 1
        // nothing matches and `chosen` stays 0, which is no key.
        if (key <= playerLevel) chosen = key;
    }
    auto found = byLevel.find(chosen);
    if (found == byLevel.end()) return {};
    return found->second;
}

}  // namespace game
