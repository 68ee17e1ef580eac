#pragma once
#include "model/battle_bar_item.h"
#include "model/player_battle_config.h"
#include "model/player_skills.h"
#include "model/time_entry.h"
#include "net/inventory_get_entity.h"
#include "net/spell_entity.h"
#include "world/completed_quest.h"
#include "world/player_collect_task.h"
#include "world/player_daily_task.h"
#include "world/player_hunting_task.h"
#include "world/player_map_progression.h"
#include "world/player_tavern.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

// The character as "character/get-character/{id}" returns it. Class, tutorial step and guild
// come as member names, checked when the record is loaded. The parts are optional here so that
// a record missing one can be told apart from one that has it and refused whole.
struct PlayerSaveData {
    std::string id;
    std::string characterName;
    std::optional<std::string> partyId;
    std::string prof;
    std::string tutorialStep;
    std::string gender;
    int hairIndex = 0;
    int hairColorIndex = 0;
    int exp = 0;
    int currentHp = 0;
    int currentMana = 0;
    int feedTime = 0;
    int expBoostTime = 0;
    int expeditionBoostTime = 0;
    int soulPoints = 0;
    int tokens = 0;
    int warPoints = 0;
    std::string guild;
    int lastLocation = 0;
    bool isAutoAttack = false;
    std::optional<PlayerSkills> skills;
    // None or empty: a character without battle bars yet.
    std::optional<std::vector<BattleBarItem>> battleBarItems;
    std::optional<std::vector<SpellEntity>> spells;
    std::optional<InventoryGetEntity> playerInventory;
    std::optional<PlayerTavern> playerTavern;
    // The server's key is spelled so.
    std::optional<std::vector<CompletedQuest>> complatedQuest;
    std::optional<std::vector<TimeEntry>> timeEntry;
    std::optional<PlayerHuntingTask> playerHuntingTask;
    // None: a character that has completed no map yet.
    std::optional<PlayerMapProgression> playerMapProgression;
    std::optional<PlayerDailyTask> playerDailyTask;
    std::optional<PlayerCollectTask> playerCollectTask;
    std::optional<PlayerBattleConfig> playerBattleConfig;
};
BOOST_DESCRIBE_STRUCT(PlayerSaveData, (),
    (id, characterName, partyId, prof, tutorialStep, gender, hairIndex, hairColorIndex, exp, currentHp, currentMana,
     feedTime, expBoostTime, expeditionBoostTime, soulPoints, tokens, warPoints, guild, lastLocation, isAutoAttack,
     skills, battleBarItems, spells, playerInventory, playerTavern, complatedQuest, timeEntry, playerHuntingTask,
     playerMapProgression, playerDailyTask, playerCollectTask, playerBattleConfig))

}  // namespace game
