/*
 * Previews and pays out the dissolving of a bag stack. The cauldron widget's callbacks drive it:
 * an embedded stack goes through OnEmbedItem, which stores the reward in currentResult and shows
 * it, and a clear goes to ResetRewards, which zeroes both. RunAlchemy pays what currentResult
 * holds and does not compute it again, so the labels and the payout agree. The removal of the
 * stack comes before any payment, and the cauldron is emptied last.
 */
#include "economy/alchemy_panel.h"

#include "economy/embed_item_widget.h"
#include "economy/use_item_events.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "model/game_item.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "model/player_item.h"
#include "net/character_repository.h"
#include "ui/stepper_widget.h"
#include "ui/ui_controller.h"
#include "ui/ui_sound_manager.h"

#include <fmt/format.h>

#include <cstdint>

namespace game {

namespace {

// Without a character the level counts as 1, so a reward can still be worked out.
int CharacterLevel() {
    const auto* character = PlayerCharacter::Instance();
    return character ? character->GetCurrentLevel() : 1;
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (auto* l = label.get()) l->SetText(std::move(text));
}

// The 64-bit quantity makes the product 64-bit too. An item the database does not know weighs 0.
int64_t WeightOfPieces(int itemId, int64_t qty) {
    auto* database = ItemDatabase::Instance();
    auto item = database ? database->GetItemById(itemId) : nullptr;
    return item ? qty * item->GetWeight() : 0;
}

// The weight of the fewest coins making `gold`, as the bag adds them.
int64_t WeightOfGold(int gold) {
    // 12345 gold is 1 crystal coin (10000), 23 platinum coins (100 each) and 45 gold coins: 3
    // kinds, 69 pieces.
    int64_t weight = 0;
    if (gold > 9999) weight += WeightOfPieces(GameItem::CRYSTAL_COIN_ID, gold / 10000);
    const int rest = gold % 10000;
    if (rest > 99) weight += WeightOfPieces(GameItem::PLATINUM_COIN_ID, rest / 100);
    if (rest % 100 > 0) weight += WeightOfPieces(GameItem::GOLD_COIN_ID, rest % 100);
    return weight;
}

}  // namespace

// The reset runs before the base open, so nothing of an earlier visit is left when the panel
// opens.
void AlchemyPanel::Open() {
    SetInfo();
    UiPanel::Open();
}

void AlchemyPanel::SetInfo() {
    if (auto* effect = effectObject.get()) effect->SetActive(false);
    ResetRewards();
    alchemyManager.emplace();
    auto* cauldron = embedItemWidget.get();
    if (cauldron == nullptr) return;
    // Emptied before the callbacks are set: the old ones may belong to an earlier opening.
    cauldron->Clear();
    // The callbacks capture this handle and check it on each call, so one that arrives after the
    // panel is gone does nothing.
    engine::Ref<AlchemyPanel> self(this);
    cauldron->RegisterOnEmbedCallback([self](std::shared_ptr<PlayerItem> item) {
        if (auto* p = self.get()) p->OnEmbedItem(std::move(item));
    });
    cauldron->RegisterOnClearCallback([self] {
        if (auto* p = self.get()) p->ResetRewards();
    });
    cauldron->AllowForMultipleItemSelect();
}

void AlchemyPanel::ResetRewards() {
    // This is the state RunAlchemy tests: an experience reward of 0 means there is nothing to
    // dissolve. Resetting only the labels would leave the old reward payable.
    currentResult = {};
    SetText(expRewardText, "+0");
    SetText(goldRewardText, "+0");
    SetText(scrollsRewardText, "0x");
    if (auto* stepper = stepperWidget.get()) stepper->SetInfo(3, 0, 1, false);
}

void AlchemyPanel::OnEmbedItem(std::shared_ptr<PlayerItem> playerItem) {
    if (!playerItem || !playerItem->gameItem()) return;
    const GameItem& item = *playerItem->gameItem();
    // A refused item also wipes the reward of the item before it, which could otherwise still be
    // claimed with the button.
    if (item.excludeFromAlchemy) {
        player_feedback::Toast("This item cannot be used in alchemy.", NotificationType::Warning);
        ResetRewards();
        return;
    }
    // The reward covers the whole stack at the level the character has now. It is kept until the
    // next embed or reset, so a later change of level does not alter it.
    currentResult = AlchemyManager::CalculateDissolveReward(item, playerItem->qty, CharacterLevel());
    SetRewardInfo(currentResult);
    if (auto* stepper = stepperWidget.get()) stepper->SetInfo(3, 2, 3, false);
}

void AlchemyPanel::SetRewardInfo(AlchemyManager::DissolveResult result) {
    SetText(expRewardText, fmt::format("+{0}", result.exp));
    SetText(goldRewardText, fmt::format("+{0}", result.gold));
    SetText(scrollsRewardText, fmt::format("{0}x", result.scrolls));
}

void AlchemyPanel::RunAlchemy() {
    // A zero experience reward stands for an empty cauldron, including after a refused item.
    if (currentResult.exp == 0) {
        player_feedback::Toast("First, throw an item into the cauldron", NotificationType::Error);
        return;
    }
    auto* cauldron = embedItemWidget.get();
    auto* character = PlayerCharacter::Instance();
    std::shared_ptr<PlayerItem> stack = cauldron ? cauldron->currentPlayerItem : nullptr;
    if (!stack || !stack->gameItem() || character == nullptr) return;
    if (stack->isUsedByCharges) {
        player_feedback::Toast("This item is destroyed", NotificationType::Error);
        return;
    }
    auto& bag = character->playerInventory;
    // The cauldron holds a copy: the stack may have been sold, dropped or listed since.
    if (!bag.HasItem(*stack, stack->qty)) {
        player_feedback::Toast("Ops, you don't have this item in your inventory!", NotificationType::Warning);
        cauldron->Clear();
        return;
    }
    // All or nothing: the coins must fit in what the stack leaves free, or nothing is taken.
    const int64_t freeAfter =
        static_cast<int64_t>(character->GetCap()) + static_cast<int64_t>(stack->qty) * stack->gameItem()->GetWeight();
    // With GetCap at 50 and a stack of 3 pieces weighing 40 each, the coins may weigh up to 50 +
    // 120 = 170. Both sides are 64-bit, so a large stack cannot overflow the sum. A reward without
    // gold skips the test.
    if (currentResult.gold > 0 && WeightOfGold(currentResult.gold) > freeAfter) {
        player_feedback::Toast("This item is too heavy.", NotificationType::Error);
        return;
    }
    // Copied because ResetRewards overwrites the member, and the payout below must not depend on
    // when that happens.
    const AlchemyManager::DissolveResult result = currentResult;

    // Removed before the gold is added: the capacity check above counted the weight of this stack
    // as already free.
    bag.RemoveFromInventory(stack);
    engine::tween::ShakePosition(gameObject(), 0.3f, 10.0f, 20, 90, true);
    // The effect runs beside the payout, which does not wait for its two seconds.
    StartRoutine(ShowEffect());
    if (auto* sound = UiSoundManager::Instance()) sound->PlaySuccess();

    const bool levelUp = character->AddExp(result.exp);
    player_feedback::Toast(fmt::format("+{0} exp!", result.exp), NotificationType::Normal);
    if (levelUp)
        if (auto* registry = UiController::Instance()) registry->OpenLevelUpPopup();
    if (result.gold > 0) {
        bag.AddGold(result.gold);
        bag.SaveInventoryData();
    }
    if (result.scrolls > 0) {
        // Druids and sorcerers train magic with the scrolls; every other profession trains
        // fighting.
        const bool magic = character->prof == CharacterProf::Druid || character->prof == CharacterProf::Sorcerer;
        // Each scroll is a separate book use, so 3 scrolls make 3 calls. The message and the
        // upload of the skills follow once, after the loop.
        for (int i = 0; i < result.scrolls; ++i) {
            if (magic) UseItemEvents::UseMagicMasteryBook(true);
            else UseItemEvents::UseFightingMasteryBook(true);
        }
        player_feedback::Toast(magic ? "Your magic skill is rising!" : "Your fighting skill is rising!",
                               NotificationType::Normal);
        engine::Detach(CharacterRepository().UpdateSkills());
    }
    // Detached like the skill update: the panel neither waits for the upload nor looks at its
    // outcome.
    engine::Detach(CharacterRepository().UpdateCharacterBaseData());
    // Last, since the clear callback resets the reward; a second press then stops at the first
    // check.
    cauldron->Clear();
}

engine::Routine AlchemyPanel::ShowEffect() {
    if (auto* effect = effectObject.get()) effect->SetActive(true);
    co_await engine::WaitSeconds(2.0f);
    // Looked up again after the wait, because the object may have gone in the meantime.
    if (auto* effect = effectObject.get()) effect->SetActive(false);
}

void BuildAlchemyPanelParts(AlchemyPanel* panel) {
    auto* root = panel->gameObject();
    panel->embedItemWidget = EmbedItemWidgetPrefab(root, "embedItemWidget")->GetComponent<EmbedItemWidget>();
    panel->expRewardText = engine::GameObject::Create("expRewardText", root)->AddComponent<engine::Text>("+0");
    panel->goldRewardText = engine::GameObject::Create("goldRewardText", root)->AddComponent<engine::Text>("+0");
    panel->scrollsRewardText = engine::GameObject::Create("scrollsRewardText", root)->AddComponent<engine::Text>("0x");
    auto* stepper = StepperWidgetPrefab(root, 3);
    stepper->SetName("stepperWidget");
    panel->stepperWidget = stepper->GetComponent<StepperWidget>();
    // Created inactive; ShowEffect switches it on for each run and SetInfo hides it on opening.
    panel->effectObject = engine::GameObject::Create("effectObject", root, false);
    engine::Ref<AlchemyPanel> self(panel);
    engine::GameObject::Create("RunAlchemy", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) p->RunAlchemy();
    });
}

}  // namespace game
