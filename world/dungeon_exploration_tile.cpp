/*
 * Runs a single step of a dungeon exploration, from its look on the board to the fight or reward
 * behind it. SetInfo gives the tile its kind and step, and Refresh derives the completed or
 * current state from the player's record. A tap on the current tile branches by kind: monsters are
 * searched for and then fought, a boss opens its encounter, and the reward kinds pay out and
 * complete the step. Completing a step writes to the record and refreshes the whole panel, so this
 * same tile may have been set up again by the time the call returns.
 */
#include "world/dungeon_exploration_tile.h"

#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "economy/popup_reward.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "model/item_database.h"
#include "model/monster_database.h"
#include "model/percent_roulette.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "model/player_item.h"
#include "model/static_reward_formula.h"
#include "model/weapon_type.h"
#include "net/character_repository.h"
#include "ui/badge_widget.h"
#include "ui/popup_controller.h"
#include "ui/translation_manager.h"
#include "ui/ui_controller.h"
#include "world/dungeon_exploration_panel.h"
#include "world/expedition_group_template.h"
#include "world/locked_timer_widget.h"
#include "world/swipe_world_location_template.h"

#include <fmt/format.h>

#include <utility>

namespace game {

namespace {

PlayerDungeonExplore* Record() {
    auto* character = PlayerCharacter::Instance();
    return character ? &character->dungeonExplore : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

// Reaches the grid through the registered panel. The grid then sets up all its tiles again,
// including the one that asked for the refresh.
void RefreshPanel() {
    auto* registry = UiController::Instance();
    if (auto* panel = registry ? registry->dungeonExplorationPanel.get() : nullptr) panel->Refresh();
}

bool AutoExploreOn() {
    const auto* character = PlayerCharacter::Instance();
    return character && character->playerBattleConfig.autoDungeonExplore;
}

// The monsters of `names` the database knows, in order; the rest are named in one warning.
std::shared_ptr<Encounter> EncounterOf(const std::vector<std::string>& names, const ExpeditionGroupTemplate* group) {
    // The encounter is created even when no name is known, so callers have to check whether its
    // monster list is empty.
    auto encounter = std::make_shared<Encounter>();
    const MonsterDatabase* database = MonsterDatabase::Instance();
    std::string unknown;
    for (const std::string& name : names) {
        auto monster = database ? database->GetMonsterByName(name) : nullptr;
        if (!monster) {
            // Builds one quoted list for the warning: the first unknown name is added as "A", the
            // next as , "B".
            unknown += (unknown.empty() ? "\"" : ", \"") + name + "\"";
            continue;
        }
        encounter->monsters.push_back(std::move(monster));
    }
    if (!unknown.empty())
        engine::Log::Warning("Dungeon exploration of " + (group ? group->uniqId : std::string()) +
                             " names monsters the monster database does not know: " + unknown);
    if (group) {
        // The location is held weakly, so it is locked first, and without it the encounter keeps
        // its default background.
        if (auto location = group->swipeWorldLocationTemplate.lock())
            encounter->gridBackground = location->gridBackground;
    }
    return encounter;
}

}  // namespace

// Only the current tile reacts, which keeps the steps in order: completed tiles cannot pay out
// twice and tiles ahead cannot be reached early.
void DungeonExplorationTile::HandleOnTap() {
    if (!isCurrent) return;
    switch (type) {
        case DungeonTileType::Monster: PlayEncounter(); break;
        case DungeonTileType::Loot: TakeLoot(); break;
        case DungeonTileType::Boss: PlayBossBattle(); break;
        case DungeonTileType::Exp: TakeExp(); break;
        case DungeonTileType::Skill: TakeSkill(); break;
        case DungeonTileType::Magic: TakeMagic(); break;
        case DungeonTileType::Empty: break;
    }
}

// Clears what an earlier step left on the tile before taking the new one. The current mark is not
// cleared here, so Enable has to run first, as SetupTiles does.
void DungeonExplorationTile::SetInfo(DungeonTileType tileType, int stepIndex,
                                     std::shared_ptr<const ExpeditionGroupTemplate> groupTemplate) {
    if (auto* badge = encounteredBadgeWidget.get()) badge->gameObject()->SetActive(false);
    Show(allyWidget, false);
    isCompleted = false;
    isSearchingMonster = false;
    type = tileType;
    currentStepIndex = stepIndex;
    currentExpeditionGroupTemplate = std::move(groupTemplate);
    if (auto* timer = lockedTimer.get()) {
        // The timer is keyed by the group, so a group with the id "cave" uses "boss_cave". Other
        // kinds hide it, because IsBossOnCooldown reads nothing but whether the timer is active.
        if (type == DungeonTileType::Boss && currentExpeditionGroupTemplate)
            timer->SetInfo("boss_" + currentExpeditionGroupTemplate->uniqId);
        else timer->gameObject()->SetActive(false);
    }
    Refresh();
}

// Steps are completed in order, so the number of completed steps is also the index of the next
// one: with steps 0 and 1 done, the tile of step 2 becomes current.
void DungeonExplorationTile::Refresh() {
    const PlayerDungeonExplore* record = Record();
    if (!record) return;
    if (IsCompleted()) {
        SetAsCompleted();
    } else if (static_cast<int>(record->completedSteps.size()) == currentStepIndex) {
        SetAsCurrent();
    }
    // Brings back the badges of a search that finished before the board was set up again. The
    // found monsters are one list for the whole run, so only the current tile may show them.
    if (!isSearchingMonster && isCurrent && record->currentStepIndex == currentStepIndex &&
        !record->encounteredMonsters.empty()) {
        ShowEncounteredMonstersBadgeWidget();
        ShowAllyWidget();
        Show(battleBadge, true);
    }
    SetIconSprite();
}

void DungeonExplorationTile::Enable() {
    if (auto* i = icon.get()) i->gameObject()->SetActive(true);
    if (auto* group = canvasGroup.get()) group->SetAlpha(1);
    if (auto* background = backgroundImage.get()) background->SetSprite(normalSprite);
    isCurrent = false;
}

void DungeonExplorationTile::Disable() {
    if (auto* badge = encounteredBadgeWidget.get()) badge->gameObject()->SetActive(false);
    Show(allyWidget, false);
    Show(battleBadge, false);
    if (auto* i = icon.get()) i->gameObject()->SetActive(false);
    isCompleted = false;
    isSearchingMonster = false;
    isCurrent = false;
    if (auto* group = canvasGroup.get()) group->SetAlpha(DisabledAlpha);
    if (auto* background = backgroundImage.get()) background->SetSprite(normalSprite);
}

// Asks the record and not the isCompleted flag, so the answer is right even before Refresh has
// run. It goes by the step from the latest SetInfo and means nothing for a tile that is off the
// path.
bool DungeonExplorationTile::IsCompleted() const {
    const PlayerDungeonExplore* record = Record();
    return record && record->IsCompleted(currentStepIndex);
}

void DungeonExplorationTile::SetAsCompleted() {
    isCompleted = true;
    if (auto* background = backgroundImage.get()) background->SetSprite(completedSprite);
}

void DungeonExplorationTile::SetAsCurrent() {
    isCurrent = true;
    if (auto* background = backgroundImage.get()) background->SetSprite(currentSprite);
    SetIconSprite();
    // The grid finds its current tile through this value, so the buttons and automatic taps depend
    // on it being written during setup.
    if (auto* record = Record()) record->currentStepIndex = currentStepIndex;
    // The three tweens play one after another, 0.9 seconds in all, and end at scale 1 so that the
    // tile keeps its normal size.
    auto sequence = engine::tween::NewSequence();
    sequence.Append(engine::tween::Scale(gameObject(), 1.2f, 0.2f));
    sequence.Append(engine::tween::ShakePosition(gameObject(), 0.5f, 10.0f, 10, 90, true));
    sequence.Append(engine::tween::Scale(gameObject(), 1.0f, 0.2f));
}

void DungeonExplorationTile::SetIconSprite() {
    auto* image = icon.get();
    if (!image) return;
    if (isCurrent || isCompleted) {
        switch (type) {
            case DungeonTileType::Monster: image->SetSprite(iconEncounter); break;
            case DungeonTileType::Loot: image->SetSprite(iconLoot); break;
            case DungeonTileType::Boss: image->SetSprite(iconBoss); break;
            case DungeonTileType::Exp: image->SetSprite(iconExp); break;
            case DungeonTileType::Skill: image->SetSprite(iconSkill); break;
            case DungeonTileType::Magic: image->SetSprite(iconMagic); break;
            case DungeonTileType::Empty: image->SetSprite(iconDefault); break;
        }
        return;
    }
    // The kinds ahead stay hidden, except the boss waiting at the end.
    image->SetSprite(type == DungeonTileType::Boss ? iconBoss : iconDefault);
}

void DungeonExplorationTile::ShowEncounteredMonstersBadgeWidget() {
    auto* badge = encounteredBadgeWidget.get();
    const PlayerDungeonExplore* record = Record();
    if (!badge || !record) return;
    const size_t found = record->encounteredMonsters.size();
    // The flag passed along with the count is true only once the search has used all its steps and
    // found at least one monster.
    badge->SetInfo(fmt::format("{0}", found), currentMonsterSearchStep >= maxMonsterSearchSteps && found > 0);
    badge->gameObject()->SetActive(true);
}

void DungeonExplorationTile::ShowAllyWidget() {
    const PlayerDungeonExplore* record = Record();
    Show(allyWidget, record && record->isAllyFounded);
}

// A tap means different things over time: during a search it only shows a message, with monsters
// on record it opens the encounter, and otherwise it starts the search. Monsters already found are
// never searched for again, so repeated taps cannot reroll them.
void DungeonExplorationTile::PlayEncounter() {
    const PlayerDungeonExplore* record = Record();
    if (!record) return;
    if (isSearchingMonster) {
        if (currentMonsterSearchStep < maxMonsterSearchSteps)
            player_feedback::Toast(ExploringText, NotificationType::Error);
        else OpenEncounterPopup();
        return;
    }
    if (!record->encounteredMonsters.empty()) {
        OpenEncounterPopup();
        return;
    }
    isSearchingMonster = true;
    // Tiles are reused from run to run, so the count left by an earlier search has to go.
    currentMonsterSearchStep = 0;
    RunMonsterSearch();
    // A search that found nobody has completed the step and set the board up anew.
    if (!isCurrent) return;
    ShowEncounteredMonstersBadgeWidget();
    ShowAllyWidget();
}

// Each step adds at most one monster, so the number found is limited by both the search steps and
// the group's maximum. The search flag is dropped at the last step, which lets the panel close
// again. A search without any result completes the step without a fight, so the run is not stuck
// on it.
void DungeonExplorationTile::RunMonsterSearch() {
    if (maxMonsterSearchSteps > 0) {
        for (int step = 0; step < maxMonsterSearchSteps; ++step) {
            ++currentMonsterSearchStep;
            GenerateEncounter();
            ShowEncounteredMonstersBadgeWidget();
            ShowAllyWidget();
            if (currentMonsterSearchStep >= maxMonsterSearchSteps) {
                isSearchingMonster = false;
                Show(battleBadge, true);
                break;
            }
        }
    }
    const PlayerDungeonExplore* record = Record();
    if (record && record->encounteredMonsters.empty()) {
        player_feedback::Toast(NoOpponentText, NotificationType::Normal);
        CompleteAndRefresh();
    }
}

// A positive limit in the group overrides the player's level. Otherwise levels 1 and 2 give 1
// monster, 3 and 4 give 2, 5 to 10 give 3, 11 to 20 give 4, and higher levels 5. TakeExp scales
// its reward by the same number.
int DungeonExplorationTile::GetMaxEncounterMonsterCount() const {
    if (currentExpeditionGroupTemplate && currentExpeditionGroupTemplate->maxMonstersInExpedition > 0)
        return currentExpeditionGroupTemplate->maxMonstersInExpedition;
    const PlayerCharacter* character = PlayerCharacter::Instance();
    const int level = character ? character->GetCurrentLevel() : 1;
    if (level < 3) return 1;
    if (level < 5) return 2;
    if (level <= 10) return 3;
    if (level <= 20) return 4;
    return 5;
}

void DungeonExplorationTile::GenerateEncounter() {
    PlayerDungeonExplore* record = Record();
    const ExpeditionGroupTemplate* group = currentExpeditionGroupTemplate.get();
    if (!record || !group) return;
    const int maximum = GetMaxEncounterMonsterCount();
    std::vector<const ExpeditionMonster*> candidates;
    for (const auto& expedition : group->expeditionTemplates) {
        if (!expedition) continue;
        // A monster listed by several expeditions is added once for each, which makes it more
        // likely to be picked.
        for (const ExpeditionMonster& entry : expedition->possibleMonsters) candidates.push_back(&entry);
    }
    // A group that lists nobody finds nobody.
    if (candidates.empty()) return;
    if (static_cast<int>(record->encounteredMonsters.size()) >= maximum) return;
    // One candidate is picked evenly and then has to pass its own chance: among four candidates,
    // one with a chance of 50 joins in 12.5 percent of the steps. Step 0 uses 100 instead, so the
    // first fight finds somebody whenever the group lists anyone.
    const ExpeditionMonster* candidate = candidates[random->Range(0, static_cast<int>(candidates.size()))];
    const float chance = currentStepIndex == 0 ? 100.0f : candidate->encounterChance;
    if (!PercentRoulette::Exec(chance, *random)) return;
    if (static_cast<int>(record->encounteredMonsters.size()) < maximum)
        record->encounteredMonsters.push_back(candidate->monsterName);
    // Reached only when a monster has just joined, so a step that finds nobody cannot bring an
    // ally. Once found, the ally stays and is not rolled for again.
    if (!record->isAllyFounded && PercentRoulette::Exec(AllyChance, *random)) record->isAllyFounded = true;
}

std::shared_ptr<Encounter> DungeonExplorationTile::BuildEncounter() const {
    const PlayerDungeonExplore* record = Record();
    if (!record) return nullptr;
    auto encounter = EncounterOf(record->encounteredMonsters, currentExpeditionGroupTemplate.get());
    // An encounter without monsters is turned into null, so that callers have a single case to
    // check before they open or start a fight.
    return encounter->monsters.empty() ? nullptr : encounter;
}

std::shared_ptr<Encounter> DungeonExplorationTile::BuildBossEncounter() const {
    const ExpeditionGroupTemplate* group = currentExpeditionGroupTemplate.get();
    if (!group) return nullptr;
    // This is a copy, so adding the boss leaves the template's own list as it was. The boss comes
    // last, after its companions.
    std::vector<std::string> names = group->bossStage.monsters;
    names.push_back(group->bossStage.bossName);
    auto encounter = EncounterOf(names, group);
    return encounter->monsters.empty() ? nullptr : encounter;
}

// A tile without a timer counts as ready.
bool DungeonExplorationTile::IsBossOnCooldown() const {
    const auto* timer = lockedTimer.get();
    return timer && timer->gameObject()->activeSelf();
}

void DungeonExplorationTile::OpenEncounterPopup() {
    auto encounter = BuildEncounter();
    auto* hub = PopupController::Instance();
    if (!encounter || !hub) return;
    // The callback looks the record up when it runs instead of holding a pointer to it. It sets
    // both flags, so a boss mark from an earlier fight cannot stay on a normal one.
    hub->ShowEncounterPopup(std::move(encounter), [] {
        if (auto* record = Record()) {
            record->isBattle = true;
            record->isBossBattle = false;
        }
    });
}

void DungeonExplorationTile::PlayBossBattle() {
    if (IsBossOnCooldown()) return;
    auto encounter = BuildBossEncounter();
    auto* hub = PopupController::Instance();
    if (!encounter || !hub) return;
    hub->ShowEncounterPopup(std::move(encounter), [] {
        if (auto* record = Record()) {
            record->isBattle = true;
            record->isBossBattle = true;
        }
    });
}

// All checks come before the flags, so a battle that may not start leaves the record unmarked. The
// flags are set before StartEncounter, so they are in place when the encounter begins.
void DungeonExplorationTile::InstantlyRunBattle() {
    auto encounter = BuildEncounter();
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!encounter || !character || !character->CanStartBattle()) return;
    character->dungeonExplore.isBattle = true;
    character->dungeonExplore.isBossBattle = false;
    if (auto* manager = EncounterManager::Instance()) manager->StartEncounter(std::move(encounter));
}

void DungeonExplorationTile::InstantlyRunBossBattle() {
    // The cooldown is checked here as well, because this path does not go through PlayBossBattle.
    if (IsBossOnCooldown()) return;
    auto encounter = BuildBossEncounter();
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!encounter || !character || !character->CanStartBattle()) return;
    character->dungeonExplore.isBattle = true;
    character->dungeonExplore.isBossBattle = true;
    if (auto* manager = EncounterManager::Instance()) manager->StartEncounter(std::move(encounter));
}

// The step must be recorded first, since the refresh works out the next current tile from the
// record. If that tile is a monster, its search already runs inside this call.
void DungeonExplorationTile::CompleteAndRefresh() {
    if (auto* record = Record()) record->CompleteStep(currentStepIndex);
    RefreshPanel();
}

void DungeonExplorationTile::TakeLoot() {
    const ExpeditionGroupTemplate* group = currentExpeditionGroupTemplate.get();
    if (!group) return;
    std::vector<std::shared_ptr<PlayerItem>> rewards;
    const ItemDatabase* items = ItemDatabase::Instance();
    // Every treasure is rolled on its own, so one chest can hold several stacks or none.
    for (const ExpeditionTreasureEntity& treasure : group->treasures) {
        if (!PercentRoulette::Exec(treasure.chance, *random)) continue;
        const int qty = random->Range(treasure.qtyFrom, treasure.qtyTo);
        auto item = items ? items->GetItemByName(treasure.itemName) : nullptr;
        if (!item) {
            engine::Log::Warning("Treasure of " + group->uniqId + " names item \"" + treasure.itemName +
                                 "\", which the item database does not know");
            continue;
        }
        // A stack of nothing would show an empty slot in the chest.
        if (qty < 1) continue;
        auto stack = std::make_shared<PlayerItem>();
        stack->SetGameItem(item);
        stack->qty = qty;
        rewards.push_back(std::move(stack));
    }
    if (rewards.empty()) {
        player_feedback::Toast(EmptyTreasureText, NotificationType::Normal);
    } else if (auto* hub = PopupController::Instance()) {
        hub->ShowPopupReward(std::move(rewards));
        // With automatic exploration on, the rewards are taken at once, so the run does not wait
        // for a tap on the chest.
        if (AutoExploreOn()) {
            if (auto* chest = hub->PopupReward()) chest->InstantlyTakeRewards();
        }
    }
    // An empty chest completes the step too, otherwise the run could not go on.
    CompleteAndRefresh();
}

void DungeonExplorationTile::TakeExp() {
    auto monster = StaticRewardFormula::GetMonsterDataByPlayerLevel();
    // Worked out before AddExp, which can raise the level and with it the monster count. A count
    // of 3 and a monster worth 40 give 2 * 3 * 40 = 240, and without monster data the amount is 0.
    const int amount = 2 * GetMaxEncounterMonsterCount() * (monster ? monster->exp : 0);
    CompleteAndRefresh();
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character) return;
    const bool levelUp = character->AddExp(amount);
    // Saved at once: a run that ends on reward steps has no battle result to save it.
    engine::Detach(CharacterRepository().UpdateCharacterBaseData());
    player_feedback::Toast(TranslationManager::TranslateFormat(ExpRewardText, amount), NotificationType::Normal);
    if (levelUp) {
        if (auto* registry = UiController::Instance()) registry->OpenLevelUpPopup();
    }
}

void DungeonExplorationTile::TakeSkill() {
    PlayerCharacter* character = PlayerCharacter::Instance();
    // Without a reward or a character the player gets a warning, but the step is completed all the
    // same. The save is detached, so the board moves on without waiting for it.
    if (auto reward = StaticRewardFormula::GetFightingSkillHitsReward(); reward && character) {
        character->skills.AddHitsToSkill(reward->first, WeaponType::None);
        engine::Detach(CharacterRepository().UpdateSkills());
        player_feedback::Toast(SkillRisingText, NotificationType::Normal);
    } else {
        player_feedback::Toast(NoWeaponText, NotificationType::Warning);
    }
    CompleteAndRefresh();
}

void DungeonExplorationTile::TakeMagic() {
    PlayerCharacter* character = PlayerCharacter::Instance();
    const auto reward = StaticRewardFormula::GetMagicSkillHitsReward();
    // The magic reward always comes as a pair, so an amount of 0 or less stands for no reward,
    // where the fighting skill uses an empty result.
    if (character && reward.first > 0) {
        character->skills.AddManaSpentToSkill(reward.first);
        engine::Detach(CharacterRepository().UpdateSkills());
        player_feedback::Toast(MagicRisingText, NotificationType::Normal);
    } else {
        player_feedback::Toast(NoRewardText, NotificationType::Warning);
    }
    CompleteAndRefresh();
}

// The badge, ally and battle marks start hidden and are shown by Refresh or the monster search.
// The button sits on the root, so the whole tile takes the tap, and HandleOnTap drops it unless
// the tile is current.
DungeonExplorationTile* DungeonExplorationTilePrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* tile = root->AddComponent<DungeonExplorationTile>();
    tile->canvasGroup = root->AddComponent<engine::CanvasGroup>();
    tile->backgroundImage = engine::GameObject::Create("backgroundImage", root)->AddComponent<engine::Image>();
    tile->icon = engine::GameObject::Create("icon", root)->AddComponent<engine::Image>();
    auto* badge = BadgeWidgetPrefab(root);
    badge->SetName("encounteredBadgeWidget");
    badge->SetActive(false);
    tile->encounteredBadgeWidget = badge->GetComponent<BadgeWidget>();
    tile->allyWidget = engine::GameObject::Create("allyWidget", root, false);
    tile->battleBadge = engine::GameObject::Create("battleBadge", root, false);
    tile->lockedTimer = LockedTimerWidgetPrefab(root, "lockedTimer");
    engine::Ref<DungeonExplorationTile> self(tile);
    root->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* t = self.get()) t->HandleOnTap();
    });
    return tile;
}

}  // namespace game
