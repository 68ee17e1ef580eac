#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "model/random_source.h"
#include "world/dungeon_tile_type.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class BadgeWidget;
class LockedTimerWidget;
struct Encounter;
struct ExpeditionGroupTemplate;

// One cell of the exploration board: its look, the monster search of a fight step and the
// claim of a reward step.
class DungeonExplorationTile : public engine::Component {
public:
    static constexpr const char* ExploringText = "Exploring... Please wait until finish.";
    static constexpr const char* NoOpponentText = "No opponent was encountered. Go ahead.";
    static constexpr const char* EmptyTreasureText = "This treasure was empty...";
    static constexpr const char* ExpRewardText = "+{0} EXP!";
    static constexpr const char* SkillRisingText = "Your fighting skill is rising!";
    static constexpr const char* NoWeaponText = "You don't have weapon equipped, no skill reward this time.";
    static constexpr const char* MagicRisingText = "Your magic skill is rising!";
    static constexpr const char* NoRewardText = "No reward this time!";
    // Transparency of a cell that is not on the path.
    static constexpr float DisabledAlpha = 0.2f;
    // Chance in percent that a search step that found a monster also finds an ally.
    static constexpr float AllyChance = 10;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> backgroundImage;
    std::string normalSprite = "tile_normal";
    std::string currentSprite = "tile_current";
    std::string completedSprite = "tile_completed";
    std::string iconDefault = "tile_icon_default";
    std::string iconEncounter = "tile_icon_encounter";
    std::string iconBoss = "tile_icon_boss";
    std::string iconLoot = "tile_icon_loot";
    std::string iconExp = "tile_icon_exp";
    std::string iconSkill = "tile_icon_skill";
    std::string iconMagic = "tile_icon_magic";
    engine::Ref<BadgeWidget> encounteredBadgeWidget;
    engine::Ref<engine::GameObject> allyWidget;
    engine::Ref<engine::GameObject> battleBadge;
    engine::Ref<LockedTimerWidget> lockedTimer;
    DungeonTileType type = DungeonTileType::Empty;
    // The tile's step index on the path.
    int currentStepIndex = 0;
    bool isCurrent = false;
    bool isCompleted = false;
    std::shared_ptr<const ExpeditionGroupTemplate> currentExpeditionGroupTemplate;
    int maxMonsterSearchSteps = 8;
    // Search steps done by the tile's current search.
    int currentMonsterSearchStep = 0;
    bool isSearchingMonster = false;
    // Where the search and the treasure draw; tests script it.
    RandomSource* random = &EngineRandom();

    // The tile's button: acts only while the tile is current.
    void HandleOnTap();
    void SetInfo(DungeonTileType tileType, int stepIndex, std::shared_ptr<const ExpeditionGroupTemplate> groupTemplate);
    void Refresh();
    void Enable();
    void Disable();
    bool IsCompleted() const;
    bool IsCurrent() const { return isCurrent; }

    void PlayEncounter();
    void RunMonsterSearch();
    // One search step: at most one monster, and maybe an ally.
    void GenerateEncounter();
    int GetMaxEncounterMonsterCount() const;
    void OpenEncounterPopup();
    void PlayBossBattle();
    // The fights without the encounter popup, after the character's battle checks.
    void InstantlyRunBattle();
    void InstantlyRunBossBattle();
    void TakeLoot();
    void TakeExp();
    void TakeSkill();
    void TakeMagic();

    // The fight of the found monsters, or of the boss stage; none when no monster is known.
    std::shared_ptr<Encounter> BuildEncounter() const;
    std::shared_ptr<Encounter> BuildBossEncounter() const;

private:
    void SetAsCompleted();
    void SetAsCurrent();
    void SetIconSprite();
    void ShowEncounteredMonstersBadgeWidget();
    void ShowAllyWidget();
    bool IsBossOnCooldown() const;
    // The tile's step completed, then the panel set up again.
    void CompleteAndRefresh();
};

// The tile `name` with its "icon", "backgroundImage", "encounteredBadgeWidget", "allyWidget",
// "battleBadge" and "lockedTimer", tapped through its own button.
DungeonExplorationTile* DungeonExplorationTilePrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
