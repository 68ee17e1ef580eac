#pragma once
#include "engine/core/task.h"
#include "model/battle_bar_item.h"
#include "model/character_prof.h"
#include "model/guild.h"
#include "model/player_battle_config.h"
#include "model/player_inventory.h"
#include "model/player_saving_system.h"
#include "model/player_skills.h"
#include "model/player_timer.h"
#include "model/tutorial_step.h"
#include "world/player_collect_task.h"
#include "world/player_daily_task.h"
#include "world/player_dungeon_explore.h"
#include "world/player_hunting_task.h"
#include "world/player_map_progression.h"
#include "world/player_quest_log.h"
#include "world/player_tavern.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct PlayerSaveData;

// The one character of the app run and the root of everything the game knows about the
// player. Level, maximum HP and mana and capacity are computed from experience and class
// whenever they are asked for. Changes to what the server keeps are posted part by part
// without waiting; changes to plain numbers leave the posting to the caller.
//
// The character lives in a shared pointer; the published instance is kept alive for the run.
class PlayerCharacter : public std::enable_shared_from_this<PlayerCharacter> {
public:
    PlayerCharacter();
    ~PlayerCharacter();
    PlayerCharacter(const PlayerCharacter&) = delete;
    PlayerCharacter& operator=(const PlayerCharacter&) = delete;

    // The character of the run; null before the first load.
    static PlayerCharacter* Instance() { return instance_; }
    // Null clears it.
    static void SetInstance(std::shared_ptr<PlayerCharacter> character);
    // Publishes this character unless one is published already.
    void Init();
    // Publishes this character if none is, then loads the record into the published one. False,
    // with the character left as it was, when the record cannot be read.
    bool LoadCharacter(const PlayerSaveData& data);

    PlayerSavingSystem playerSavingSystem;
    std::string characterId;
    std::string characterName;
    // The party room's id while in a party; empty or none otherwise.
    std::optional<std::string> partyId;
    CharacterProf prof = CharacterProf::None;
    int hairIndex = 0;
    int hairColorIndex = 0;
    int exp = 0;
    int currentHp = 0;
    int currentMana = 0;
    // Remaining food time, counted down by the regeneration ticker.
    int feedTime = 0;
    // Remaining 3 s ticks of the boosts.
    int expBoostTime = 0;
    int expeditionBoostTime = 0;
    // 0 to 100.
    int soulPoints = 0;
    int tokens = 0;
    int warPoints = 0;
    Guild guild = Guild::None;
    // Index of the last world location shown.
    int lastLocation = 0;
    TutorialStep tutorialStep = TutorialStep::FirstScreen;
    PlayerInventory playerInventory;
    PlayerSkills skills;
    // Four bars of ten slots: positions 0-9 bar 0, 10-19 bar 1 and so on (after loading).
    std::vector<BattleBarItem> battleBarItems;
    // Learnt spell names, no duplicates.
    std::vector<std::string> spells;
    PlayerTavern playerTavern;
    PlayerQuestLog questLog;
    PlayerTimer timer;
    PlayerHuntingTask huntingTask;
    // Memory only.
    PlayerDungeonExplore dungeonExplore;
    PlayerMapProgression mapProgression;
    PlayerDailyTask dailyTask;
    PlayerCollectTask playerCollectTask;
    PlayerBattleConfig playerBattleConfig;

    // Raises `currentLevel` while `exp` reaches the next level's experience.
    static void IsNextLevelUp(int& currentLevel, int exp);
    static int _GetCurrentLevel(int exp);
    // For `forceExp`, or for the character's own experience when `forceExp` <= 0.
    int GetCurrentLevel(int forceExp = 0) const;
    // At `forceLevel` when it is > 0, otherwise at the level of `exp`.
    static int _GetMaxHp(CharacterProf prof, int exp, int forceLevel);
    // The character's class unless `forceProf` is given; always the character's experience.
    int GetMaxHp(CharacterProf forceProf = CharacterProf::None, int forceLevel = 0) const;
    static int _GetMaxMana(CharacterProf prof, int exp);
    int GetMaxMana() const;
    // Free carrying capacity in hundredths of an ounce; negative above the limit.
    int GetCap() const;
    // Release builds stop experience above level 64.
    bool IsLevelGap() const;
    // Dodge bonus in percent from the boots and the ring.
    int GetDodge() const;
    int GetExpBoostRate() const;

    // True when the level rose. No post.
    bool AddExp(int expEntry);
    // Add and clamp to the maximum; no lower clamp. No post.
    void IncrementCurrentHp(int value);
    void IncrementCurrentMana(int value);
    // Capped at 100. No post.
    void AddSoulPoints(int value);
    // Spend if enough and post the base data; otherwise an error toast. A negative amount is
    // refused: false, nothing changed or posted.
    bool ConsumeSoulPoints(int value);
    bool ConsumeTokens(int value);

    void LearnSpell(const std::string& spellName);
    // `index` is bar × 10 + slot; the slot is the bar's slot as the screens show it, whatever
    // the length of the list. Posts the battle bars.
    void AddToBattleBar(int index, int itemId, std::optional<std::string> spellName);
    void RemoveFromBattleBar(int index);
    // Copies of the active bar's entries, in list order.
    std::vector<BattleBarItem> GetActiveBattleBar() const;
    // Does nothing unless `onlyIf` is None or the current step.
    void SetTutorialStep(TutorialStep step, TutorialStep onlyIf = TutorialStep::None, bool refreshUiComponents = false,
                         std::function<void()> callbackIfSet = {});

    bool IsInParty() const;
    bool IsPartyOwner() const;
    // Clears the party id and posts it; completes when the reply arrives.
    engine::Task<> LeaveFromParty();
    // A guildless character from level 10 asks the server for a guild.
    engine::Task<> TryToAssignToGuild();

    // Every battle entry asks this first: enough HP and a weapon.
    bool CanStartBattle() const;

    static constexpr int MAX_SOUL_POINTS = 100;
    static constexpr int LEVEL_CAP = 64;
    static constexpr int BATTLE_BAR_COUNT = 4;
    static constexpr int BATTLE_BAR_SLOTS = 10;
    static constexpr int MIN_HP_TO_START_BATTLE = 20;

private:
    friend class PlayerSavingSystem;
    // Only for bringing the published character back to the state of a new one.
    PlayerCharacter& operator=(PlayerCharacter&&) = default;
    // The entry that slot `index % 10` of bar `index / 10` is, or null.
    BattleBarItem* BattleBarSlot(int index);
    void SetBattleBarSlot(int index, BattleBarItem item);

    static inline PlayerCharacter* instance_ = nullptr;
    static inline std::shared_ptr<PlayerCharacter> keepAlive_;
};

}  // namespace game
