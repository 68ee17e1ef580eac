#pragma once
#include "model/monster_data.h"
#include "model/monster_race_config.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace game {

// The monster templates of the app run, in file order. Look-ups are linear searches in that order.
class MonsterDatabase {
public:
    MonsterDatabase() = default;
    ~MonsterDatabase();
    MonsterDatabase(const MonsterDatabase&) = delete;
    MonsterDatabase& operator=(const MonsterDatabase&) = delete;

    // The first database that became the instance while it lives; null when none.
    static MonsterDatabase* Instance();
    // Becomes the instance unless one exists; false when another database already is.
    bool TryBecomeInstance();

    std::vector<std::shared_ptr<MonsterData>> monsters;
    // Editor-made: one entry per monster race.
    std::vector<MonsterRaceConfig> raceConfigs;

    // The first monster whose name equals `name` exactly (letter case counts); null with an
    // information line when none does.
    std::shared_ptr<const MonsterData> GetMonsterByName(std::string_view name) const;
    // The fixed monster bands, keyed by the lowest player level each serves; a new map per call.
    // Names the content lacks are left out of their band.
    std::map<int, std::vector<std::shared_ptr<const MonsterData>>> MonstersByLevel() const;
    // The band with the highest key not above `playerLevel`; empty below level 1.
    std::vector<std::shared_ptr<const MonsterData>> GetMonstersForPlayerLevel(int playerLevel) const;
};

}  // namespace game
