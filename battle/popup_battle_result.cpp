/*
 * Shows the outcome of a battle and offers its loot. SetInfo picks the win or lose image; on a win
 * SetWinVariant rolls loot to suit the kind of encounter, stores it in loot and fills the labels
 * and the row. During auto exploration SetInfo then tries to take the loot at once and leaves the
 * battle if nothing remains. While enabled, the popup listens for items added to the inventory and
 * drops them from loot, so that the list and the row stay in step. Leaving goes through the
 * BattleController.
 */
#include "battle/popup_battle_result.h"

#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_random.h"
#include "battle/battle_state.h"
#include "battle/battle_state_controller.h"
#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "economy/inventory_widget.h"
#include "economy/loot_widget.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "model/assets_database.h"
#include "model/item_database.h"
#include "model/percent_roulette.h"
#include "model/player_character.h"
#include "model/player_events.h"
#include "model/player_feedback.h"
#include "model/rarity_static.h"
#include "net/character_entity.h"
#include "social/chat_message.h"
#include "social/chat_rare_loot_message_data.h"
#include "social/multiplayer_client.h"
#include "world/swipe_world_database.h"
#include "world/swipe_world_location_template.h"

#include <fmt/format.h>

#include <string>
#include <utility>

namespace game {

namespace {

// Each potion or rune on a PvP opponent's bars is looted as 1 to this many.
constexpr int kPvpMaxQty = 14;

// Null when there is no manager or no current encounter. The callers then treat the battle as a
// plain one with monster loot.
const Encounter* CurrentEncounter() {
    const EncounterManager* encounters = EncounterManager::Instance();
    return encounters ? encounters->currentEncounter.get() : nullptr;
}

std::shared_ptr<const GameItem> ItemById(int id) {
    const ItemDatabase* items = ItemDatabase::Instance();
    return items ? items->GetItemById(id) : nullptr;
}

std::shared_ptr<const GameItem> ItemByName(const std::string& name) {
    const ItemDatabase* items = ItemDatabase::Instance();
    return items ? items->GetItemByName(name) : nullptr;
}

std::shared_ptr<PlayerItem> Stack(std::shared_ptr<const GameItem> item, int qty) {
    auto stack = std::make_shared<PlayerItem>();
    stack->SetGameItem(std::move(item));
    stack->qty = qty;
    return stack;
}

// Amulets, rings and ammunition keep their plain look; other equipment carries a rarity.
bool RollsRarity(const GameItem& item) {
    return item.IsEqItem() && !item.IsAmulet() && !item.IsRing() && !item.IsAmmo();
}

// Everyone in the global chat learns of a Legendary or Mythic find with an effect. Not awaited:
// the loot is the player's whatever the chat does.
void AnnounceRareLoot(const PlayerItem& drop) {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    MultiplayerClient* client = MultiplayerClient::Instance();
    if (!character || !client) return;
    ChatMessage line;
    line.from = character->characterName;
    line.type = ChatMessageType::Global;
    line.subType = ChatMessageSubType::RareLoot;
    line.guildId = character->guild;
    line.data = engine::json::ToJson(
        ChatRareLootMessageData{drop.ItemId(), static_cast<Rarity>(drop.rarity), drop.rarityEffect},
        engine::json::WriteMode::Names);
    client->ChatRoomHandler().SendMessage(std::move(line));
}

// Rewards of editor content (item name, chance in per cent, quantity): each won one is a stack.
template <class Reward>
void RollRewards(const std::vector<Reward>& rewards, const std::string& source, RandomSource& random,
                 std::vector<std::shared_ptr<PlayerItem>>& into, int* count) {
    for (const Reward& reward : rewards) {
        // The chance is rolled before the name is looked up, so an unknown item is reported when
        // it would have been won, and the number of chance rolls does not depend on the database.
        if (!PercentRoulette::Exec(static_cast<float>(reward.chance), random)) continue;
        auto item = ItemByName(reward.itemName);
        if (!item) {
            engine::Log::Warning(fmt::format("{}: reward \"{}\" is not in the item database", source, reward.itemName));
            continue;
        }
        into.push_back(Stack(std::move(item), reward.qty));
        // Counts stacks, not pieces: a reward with quantity 5 adds 1.
        if (count) ++*count;
    }
}

}  // namespace

// The rolls in this class take their source from here, so a source set in random governs them
// together. A new roll should do the same.
RandomSource& PopupBattleResult::Random() const { return random ? *random : BattleRandom::Gameplay(); }

void PopupBattleResult::SetInfo(bool isWin) {
    engine::Log::Info("Popup BR SetInfo");
    if (isWin) {
        if (engine::Image* image = resultImage.get()) image->SetSprite(winSprite);
        SetWinVariant();
    } else if (engine::Image* image = resultImage.get()) {
        image->SetSprite(loseSprite);
    }

    const PlayerCharacter* character = PlayerCharacter::Instance();
    const Encounter* encounter = CurrentEncounter();
    const bool autoExplore = character && character->playerBattleConfig.autoDungeonExplore;
    // Loot is taken automatically just in battles of none of these four kinds; a missing encounter
    // counts as plain.
    const bool plainBattle = !encounter || (!encounter->isGuildWar && !encounter->isMultiplayerBattle &&
                                            !encounter->isWorldDungeonBattle && !encounter->isWorldPvpBattle);
    LootWidget* row = lootWidget.get();
    // SetWinVariant has to run before this check, because it is what fills loot. A lost battle
    // rolls nothing.
    if (loot.empty() || !autoExplore || !plainBattle || !row) return;
    row->TryToTakeAll();
    // The row keeps what it could not take (all of it when the bag is too small); the popup,
    // still hidden, heard nothing of the bag, so it takes its list from the row. With anything
    // left the popup opens as for any battle with loot, and the player takes what fits or leaves.
    loot = row->Items();
    if (loot.empty()) HandleContinue();
}

void PopupBattleResult::SetWinVariant() {
    RandomSource& draws = Random();
    BattleController* controller = BattleController::Instance();
    int exp = controller ? controller->GetExpGain() : 0;
    // The draw the result made when it added them; a second draw could show another number.
    int soul = controller ? controller->awardedSoulPoints : 0;
    const Encounter* encounter = CurrentEncounter();

    // Tested first, so a guild war wins over the other flags: it gives no loot, and both labels
    // read +0.
    if (encounter && encounter->isGuildWar) {
        loot = {};
        exp = 0;
        soul = 0;
    } else if (encounter && encounter->isWorldPvpBattle) {
        loot = RollPvpLoot(*encounter);
    } else {
        std::vector<std::shared_ptr<PlayerItem>> rolled = RollMonsterLoot();
        int count = static_cast<int>(rolled.size());
        if (encounter && encounter->isWorldDungeonBattle) {
            PlayerCharacter* character = PlayerCharacter::Instance();
            const SwipeWorldDatabase* world = SwipeWorldDatabase::Instance();
            // Without a character the location is -1 and fails the range check below. That check
            // must stay ahead of the cast to size_t, which would turn a negative number into a
            // huge index.
            const int location = character ? character->lastLocation : -1;
            if (world && location >= 0 && location < static_cast<int>(world->templates.size()) &&
                world->templates[static_cast<size_t>(location)]) {
                // The count goes on from the monster loot: 2 drops and 1 reward won here report 3
                // to the daily task.
                RollRewards(world->templates[static_cast<size_t>(location)]->worldDungeonTemplate.rewards,
                            fmt::format("World dungeon of location {}", location), draws, rolled, &count);
            } else {
                engine::Log::Warning(fmt::format("No location {} for the world dungeon's rewards", location));
            }
        }
        loot = std::move(rolled);
        // Reported in this branch alone, so PvP loot does not count towards the task. With nothing
        // won the call is still made, with 0.
        if (PlayerCharacter* character = PlayerCharacter::Instance())
            character->dailyTask.TryToCompleteTask(DailyTaskType::Loot, count);
    }

    if (engine::Text* text = totalExpText.get()) text->SetText(fmt::format("+{0}", exp));
    if (engine::Text* text = soulPointsText.get()) text->SetText(fmt::format("+{0}", soul));
    // The row is filled from loot, so this has to follow the branches that set it.
    ShowLoot();
    if (InventoryWidget* bag = inventoryWidget.get()) bag->SetInfo();
}

std::vector<std::shared_ptr<PlayerItem>> PopupBattleResult::RollPvpLoot(const Encounter& encounter) const {
    RandomSource& draws = Random();
    std::vector<std::shared_ptr<PlayerItem>> rolled;
    const PlayerCharacter* character = PlayerCharacter::Instance();
    const int playerLevel = character ? character->GetCurrentLevel() : 0;
    bool tooFarBelow = false;
    // Without an opponent on record there is neither a level to compare nor a bar to loot.
    if (!encounter.pvpEnemies.empty() && encounter.pvpEnemies.front()) {
        // The first opponent's level stands for the whole side in the comparison, while the loop
        // below goes through the bars of the others as well.
        const int opponentLevel = PlayerCharacter::_GetCurrentLevel(encounter.pvpEnemies.front()->exp);
        for (const auto& enemy : encounter.pvpEnemies) {
            if (!enemy) continue;
            for (const BattleBarItem& slot : enemy->battleBarItems) {
                // An itemId of 0 skips the lookup. Slots that hold something other than a rune or
                // potion yield nothing.
                auto item = slot.itemId != 0 ? ItemById(slot.itemId) : nullptr;
                if (!item || !(item->IsRune() || item->IsPotion())) continue;
                // The upper end of Range is exclusive, hence the + 1: a stack has 1 to 14 pieces.
                rolled.push_back(Stack(std::move(item), draws.Range(1, kPvpMaxQty + 1)));
            }
        }
        tooFarBelow = opponentLevel < playerLevel && playerLevel - opponentLevel > 9;
    }
    // Being too far above the opponent costs the template's rewards, but what was rolled from the
    // bars is kept.
    if (tooFarBelow) {
        player_feedback::Toast(
            "The level difference between you and your opponent was greater than 10. You can only claim potential "
            "loot from the player.",
            NotificationType::Warning);
    } else if (const AssetsDatabase* assets = AssetsDatabase::Instance();
               assets && assets->worldPvpRewardsTemplate) {
        RollRewards(assets->worldPvpRewardsTemplate->rewards, "World PvP rewards", draws, rolled, nullptr);
    }
    return rolled;
}

std::vector<std::shared_ptr<PlayerItem>> PopupBattleResult::RollMonsterLoot() const {
    RandomSource& draws = Random();
    std::vector<std::shared_ptr<PlayerItem>> rolled;
    BattleController* controller = BattleController::Instance();
    const BattleStateController* states = controller ? controller->battleStateController.get() : nullptr;
    // The enemies are read from the state controller, so without it the result is an empty list.
    if (!states) return rolled;
    for (const auto& ref : states->enemiesBattleCharacters) {
        const BattleCharacter* enemy = ref.get();
        // battleState is dereferenced below, so enemies that are gone, not initialised or without
        // a state are passed over.
        if (!enemy || !enemy->isInitialized || !enemy->battleState) continue;
        const BattleState& state = *enemy->battleState;
        if (state.isAlly || state.isPvpEnemy) continue;
        for (const MonsterLoot& entry : state.monsterLoot) {
            // Chances are stored in thousandths of a per cent.
            if (!PercentRoulette::Exec(static_cast<float>(entry.chance) / 1000.0f, draws)) continue;
            auto item = ItemById(entry.id);
            if (!item) {
                engine::Log::Warning(
                    fmt::format("{}: loot item {} is not in the item database", state.name, entry.id));
                continue;
            }
            // Must be read before the next line moves item into the stack, because the pointer is
            // empty afterwards.
            const bool withRarity = RollsRarity(*item);
            // A countMax of 0 or less gives one piece without a draw; a countMax of 3 gives 1 to
            // 3.
            auto drop = Stack(std::move(item), entry.countMax < 1 ? 1 : draws.Range(1, entry.countMax + 1));
            if (withRarity) {
                const Rarity rarity = RarityStatic::RollRarity(state.monsterPowerScore, draws);
                drop->rarity = static_cast<int>(rarity);
                // The effect is picked for the rarity rolled just above, from the same source.
                // Reordering these draws, or adding one, changes the loot a fixed sequence of
                // numbers produces.
                drop->rarityEffect = RarityStatic::RollSingleBonusSlug(rarity, draws);
                if (drop->rarity > 3 && !drop->rarityEffect.empty()) AnnounceRareLoot(*drop);
            }
            // The announcement reads the drop, so it has to come before this move.
            rolled.push_back(std::move(drop));
        }
    }
    return rolled;
}

void PopupBattleResult::Open() { gameObject()->SetActive(true); }

// Does nothing when there is loot. Otherwise it shows the message and leaves the battle half a
// second later without a press of the continue button.
void PopupBattleResult::TryToSkipPopupIfNoRewards() {
    if (IsLoot()) return;
    player_feedback::Toast("No loot this time...", NotificationType::Normal);
    // The popup may be destroyed during the delay, so the callback holds a Ref and checks it
    // before use instead of capturing this.
    engine::Ref<PopupBattleResult> self(this);
    Invoke(
        [self] {
            if (PopupBattleResult* popup = self.get()) popup->DelayedLeave();
        },
        0.5f);
}

void PopupBattleResult::DelayedLeave() {
    if (BattleController* controller = BattleController::Instance()) engine::Detach(controller->LeaveBattle());
}

void PopupBattleResult::HandleContinue() {
    engine::Log::Info("Popup BR HandleContinue");
    if (BattleController* controller = BattleController::Instance()) engine::Detach(controller->LeaveBattle());
}

void PopupBattleResult::RefreshAfterItemWillBeAddedToInventoryOrEq(const std::shared_ptr<PlayerItem>& item) {
    // Only the entry taken leaves: another entry of the same template (the sword of another
    // rarity) is still there to take. The loot row hands the bag the entry itself.
    std::vector<std::shared_ptr<PlayerItem>> left;
    for (const auto& entry : loot)
        if (entry != item) left.push_back(entry);
    // An unchanged size means the added item was not part of this loot, so the row is not redrawn.
    if (left.size() == loot.size()) return;
    loot = std::move(left);
    ShowLoot();
}

void PopupBattleResult::RefreshAndCleanLoot() {
    loot = {};
    ShowLoot();
}

void PopupBattleResult::ClearEventListeners() {
    // An id of 0 means nothing is subscribed. Resetting it below makes a second call harmless, as
    // when OnDestroy follows OnDisable.
    if (listener_ != 0) PlayerEvents::AddToInventory.Unsubscribe(listener_);
    listener_ = 0;
}

void PopupBattleResult::ShowLoot() {
    if (LootWidget* row = lootWidget.get()) row->SetInfo(loot, false);
}

void PopupBattleResult::OnEnable() {
    // A second subscription would overwrite the first id, and that listener could then no longer
    // be removed.
    if (listener_ != 0) return;
    engine::Ref<PopupBattleResult> self(this);
    listener_ = PlayerEvents::AddToInventory.Subscribe([self](const std::shared_ptr<PlayerItem>& item) {
        if (PopupBattleResult* popup = self.get()) popup->RefreshAfterItemWillBeAddedToInventoryOrEq(item);
    });
}

void PopupBattleResult::OnDisable() { ClearEventListeners(); }

void PopupBattleResult::OnDestroy() { ClearEventListeners(); }

}  // namespace game
