#pragma once
#include "engine/core/component.h"
#include "model/monster_data.h"
#include "model/monster_race_config.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace game {

struct PlayerMapProgression;

// The monster templates of the app run, in file order. Look-ups are linear searches in that order.
class MonsterDatabase : public engine::Component {
public:
    // Takes its race entries from the editor content.
    MonsterDatabase();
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

    // Becomes the instance kept across scene loads (a later copy destroys its object), loads the
    // monsters and reports ready 0.1 s later. Throws ContentFileError, without reporting ready,
    // when the monsters file cannot be read.
    void Initialize();
    // Reads the monsters file of the data folder and gives each monster its race entry. A
    // missing file leaves the list as it was, with an error line.
    void LoadMonsters();
    // Tells the start-up controller that the monsters are ready.
    void OnDatabaseCreate();

    // The first monster whose name equals `name` exactly (letter case counts); null with an
    // information line when none does.
    std::shared_ptr<const MonsterData> GetMonsterByName(std::string_view name) const;
    // The fixed monster bands, keyed by the lowest player level each serves; a new map per call.
    // Names the content lacks are left out of their band.
    std::map<int, std::vector<std::shared_ptr<const MonsterData>>> MonstersByLevel() const;
    // The band with the highest key not above `playerLevel`; empty below level 1.
    std::vector<std::shared_ptr<const MonsterData>> GetMonstersForPlayerLevel(int playerLevel) const;
    // The possible monsters of the world's expeditions, each name once in the order first met:
    // of the expedition groups the map progression holds as completed (the character's own
    // when none is given; none without a character), or of every group. Names the content
    // lacks are left out.
    std::vector<std::shared_ptr<const MonsterData>> GetMonstersFromUnlockedLocationsOnly() const;
    std::vector<std::shared_ptr<const MonsterData>> GetMonstersFromUnlockedLocationsOnly(
        const PlayerMapProgression& mapProgression) const;
    std::vector<std::shared_ptr<const MonsterData>> GetMonstersPossibleInWholeSwipeWorld() const;
};

}  // namespace game
