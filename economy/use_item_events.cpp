/*
 * Applies a used item's effects to the player character, then takes the item out of the bag and
 * saves. HandleUseItem is the full path: it checks the bag, runs each effect that matches the
 * item, then the item's script, and only then removes the item and sends the character's data. The
 * single-effect methods repeat their own null checks and leave the bag alone, so a caller using
 * one directly must handle removal and saving itself.
 */
#include "economy/use_item_events.h"

#include "economy/item_use_scripts.h"

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "model/global_variables.h"
#include "model/item_database.h"
#include "model/on_after_item_use_script.h"
#include "model/player_character.h"
#include "model/hp_mana_regen_manager.h"
#include "model/player_feedback.h"
#include "model/player_item.h"
#include "model/static_reward_formula.h"
#include "net/character_repository.h"
#include "ui/ui_sound_manager.h"

namespace game {

namespace {

// The script kinds are known before any content is read: the item database makes its scripts
// by kind name as it loads.
const bool scriptsRegistered = (RegisterItemUseScripts(), true);

bool IsHpPotionId(int id) { return id == 7618 || id == 8039 || id == 8041; }
// No id is in both lists, so one potion never runs both potion effects.
bool IsManaPotionId(int id) { return id == 8040 || id == 7620; }

}  // namespace

void UseItemEvents::HandleUseItem(const std::shared_ptr<PlayerItem>& playerItem) {
    auto* character = PlayerCharacter::Instance();
    if (playerItem == nullptr || playerItem->gameItem() == nullptr || character == nullptr) return;
    PlayerInventory& bag = character->playerInventory;
    // An effect is only ever paid for by a piece the bag still holds.
    if (!bag.HasItem(*playerItem, 1)) {
        engine::Log::Warning("Used item " + playerItem->gameItem()->name + " is no longer in the inventory");
        return;
    }
    const GameItem& g = *playerItem->gameItem();
    // These tests are independent, not alternatives: an item with a feed time and id 7618 would
    // both feed and heal.
    if (g.feedTime > 0) UseFeedItem(*playerItem);
    if (IsHpPotionId(g.id)) UseHpPotion(*playerItem);
    if (IsManaPotionId(g.id)) UseManaPotion(*playerItem);
    if (g.id == 8015) {
        UseFightingMasteryBook(false);
        // Detached, so the use goes on without waiting for the server; it starts after the book
        // has changed the skills.
        engine::Detach(CharacterRepository().UpdateSkills());
    }
    if (g.id == 8016) {
        UseMagicMasteryBook(false);
        engine::Detach(CharacterRepository().UpdateSkills());
    }
    if (auto* database = ItemDatabase::Instance()) {
        // Scripts are matched by item name and the first match ends the search, so a second script
        // for the same name would not run.
        for (const auto& script : database->onAfterItemUseScripts) {
            if (script == nullptr || script->itemName != g.name) continue;
            script->Exec(playerItem);
            break;
        }
    }
    // Removal waits until the effects and the script are done with the item, and the save follows
    // it so that the stored bag no longer counts the used piece.
    bag.RemoveFromInventory(playerItem);
    bag.SaveInventoryData();
    engine::Detach(CharacterRepository().UpdateCharacterBaseData());
}

void UseItemEvents::UseFeedItem(const PlayerItem& playerItem) {
    auto* character = PlayerCharacter::Instance();
    if (character == nullptr || playerItem.gameItem() == nullptr) return;
    character->feedTime += playerItem.gameItem()->feedTime;
    // With a cap of 300, 250 + 80 gives 330, which is cut to 300 with the "full" message. 220 + 80
    // gives exactly 300, which is not above the cap and gets the ordinary message.
    if (character->feedTime > kMaxFeedTime) {
        character->feedTime = kMaxFeedTime;
        player_feedback::Toast("You are full.", NotificationType::Normal);
    } else {
        player_feedback::Toast("You have eat something good.", NotificationType::Normal);
    }
    if (auto* regen = HpManaRegenManager::Instance()) regen->RefreshProgressIcons();
    if (auto* sound = UiSoundManager::Instance()) sound->PlayEat();
}

void UseItemEvents::UseHpPotion(const PlayerItem& playerItem) {
    auto* character = PlayerCharacter::Instance();
    if (character == nullptr || playerItem.gameItem() == nullptr) return;
    character->IncrementCurrentHp(playerItem.gameItem()->GetHpPotionStrength());
    // The hit points are already added here; battle only suppresses the message and the widget
    // refresh.
    if (GlobalVariables::isInBattle) return;
    player_feedback::Toast("Gulp.", NotificationType::Normal);
    if (auto* regen = HpManaRegenManager::Instance()) regen->RefreshActiveWidgets();
}

void UseItemEvents::UseManaPotion(const PlayerItem& playerItem) {
    auto* character = PlayerCharacter::Instance();
    if (character == nullptr || playerItem.gameItem() == nullptr) return;
    character->IncrementCurrentMana(playerItem.gameItem()->GetManaPotionStrength());
    // As with the hp potion, the mana counts in battle as well and only the feedback is skipped.
    if (GlobalVariables::isInBattle) return;
    player_feedback::Toast("Gulp.", NotificationType::Normal);
    if (auto* regen = HpManaRegenManager::Instance()) regen->RefreshActiveWidgets();
}

void UseItemEvents::UseFightingMasteryBook(bool preventNotification) {
    auto* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    // The reward can be absent; then no hits are added and the player gets the warning instead.
    auto reward = StaticRewardFormula::GetFightingSkillHitsReward();
    if (reward) character->skills.AddHitsToSkill(reward->first, WeaponType::None);
    // Silences the messages only: the hits have been added by now.
    if (preventNotification) return;
    if (reward)
        player_feedback::Toast("Your fighting skill is rising!", NotificationType::Normal);
    else
        player_feedback::Toast("You don't have weapon equipped, no skill reward this time.", NotificationType::Warning);
}

void UseItemEvents::UseMagicMasteryBook(bool preventNotification) {
    auto* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    auto reward = StaticRewardFormula::GetMagicSkillHitsReward();
    character->skills.magicHits += reward.first;
    // Must follow the added hits, since it is the step that can turn them into a level.
    character->skills.TryLevelUpMagic();
    if (!preventNotification) player_feedback::Toast("Your magic skill is rising!", NotificationType::Normal);
}

}  // namespace game
