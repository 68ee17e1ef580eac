/*
 * Shows one crafting recipe and trades its ingredients for its rewards. SetInfo stores the recipe
 * and the stack it came from, then opens the popup; HandleFinish works on that stored pair. It
 * checks every ingredient before taking any, rolls the rarity of the rewards, uses up one recipe
 * item and passes the rewards to the reward popup. CraftingRecipeWidget::MissingItems guards both
 * steps, since an unknown item name has no item to work with.
 */
#include "economy/crafting_recipe_popup.h"

#include "economy/crafting_recipe_template.h"
#include "economy/crafting_recipe_widget.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/ui/button.h"
#include "model/game_item.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "model/rarity_static.h"
#include "social/chat_message.h"
#include "social/chat_rare_loot_message_data.h"
#include "social/multiplayer_client.h"
#include "ui/popup_controller.h"

#include <fmt/format.h>

#include <map>

namespace game {

namespace {

std::shared_ptr<const GameItem> ItemNamed(const std::string& name) {
    auto* database = ItemDatabase::Instance();
    return database ? database->GetItemByName(name) : nullptr;
}

std::shared_ptr<PlayerItem> StackOf(std::shared_ptr<const GameItem> item, int qty) {
    auto stack = std::make_shared<PlayerItem>();
    stack->SetGameItem(std::move(item));
    stack->qty = qty;
    return stack;
}

bool RollsRarity(const GameItem& item) {
    // Amulets, rings and ammunition are equipment too but get no roll, so they keep the rarity of
    // a fresh stack.
    return item.IsEqItem() && !item.IsAmulet() && !item.IsRing() && !item.IsAmmo();
}

void AnnounceRareLoot(const PlayerCharacter& character, const PlayerItem& reward) {
    auto* client = MultiplayerClient::Instance();
    // The announcement is optional: without a client the reward is given all the same.
    if (client == nullptr) return;
    ChatMessage line;
    line.from = character.characterName;
    line.type = ChatMessageType::Global;
    line.subType = ChatMessageSubType::RareLoot;
    line.guildId = character.guild;
    // Sent as item id, rarity and effect in JSON rather than as finished text.
    line.data = engine::json::ToJson(ChatRareLootMessageData{reward.ItemId(), static_cast<Rarity>(reward.rarity),
                                                             reward.rarityEffect},
                                     engine::json::WriteMode::Names);
    client->ChatRoomHandler().SendMessage(std::move(line));
}

}  // namespace

CraftingRecipePopup::CraftingRecipePopup() {
    animationDuration = 0.5f;
    // 10 of 255 is about 0.04 per colour channel: nearly black, at 60 percent opacity.
    constexpr float kDim = 10.0f / 255.0f;
    dimColor = {kDim, kDim, kDim, 0.6f};
}

void CraftingRecipePopup::SetInfo(std::shared_ptr<const CraftingRecipeTemplate> recipeTemplate,
                                  std::shared_ptr<PlayerItem> playerItem, UiInventoryButtonType currentType) {
    // A null recipe leaves the stored one in place and does not open the popup.
    if (!recipeTemplate) {
        engine::Log::Info("Crafting recipe is null!");
        return;
    }
    const auto missing = CraftingRecipeWidget::MissingItems(*recipeTemplate);
    for (const auto& name : missing)
        engine::Log::Warning(
            fmt::format("Crafting recipe {0} names an unknown item: {1}", recipeTemplate->itemId, name));
    // A recipe naming an unknown item would give a reward no slot can show: it is read-only.
    if (auto* finish = finishButton.get())
        finish->SetActive(currentType == UiInventoryButtonType::Inventory && missing.empty());
    const auto& gameItem = playerItem ? playerItem->gameItem() : nullptr;
    if (auto* label = nameLabel.get())
        label->SetText((gameItem ? gameItem->name : std::string()) + " crafting recipe.");
    // The label above reads playerItem, so it must be set before the pointers are moved away; from
    // here on only the members are valid.
    currentTemplate = std::move(recipeTemplate);
    currentPlayerItem = std::move(playerItem);
    if (auto* widget = craftingRecipeWidget.get()) widget->SetInfo(*currentTemplate);
    OverrideOpen();
}

void CraftingRecipePopup::HandleFinish() {
    auto* character = PlayerCharacter::Instance();
    if (!currentTemplate || character == nullptr) return;
    // Checked again although SetInfo hides the button for such a recipe: the code below
    // dereferences the looked-up items without a null test.
    if (!CraftingRecipeWidget::MissingItems(*currentTemplate).empty()) return;
    auto& bag = character->playerInventory;

    // An item named on two lines needs both quantities: each line alone would pass on the same pieces.
    std::vector<std::shared_ptr<PlayerItem>> ingredients;
    // Lines of 3 and 2 of the same item merge into one need of 5. A bag holding 4 then fails,
    // though it would pass each line alone.
    for (const auto& entry : currentTemplate->collectItems) {
        auto item = ItemNamed(entry.itemName);
        auto same = std::find_if(ingredients.begin(), ingredients.end(),
                                 [&](const auto& stack) { return stack->gameItem() == item; });
        if (same != ingredients.end()) (*same)->qty += entry.qty;
        else ingredients.push_back(StackOf(item, entry.qty));
    }
    // Every need is checked before anything is removed, so a failed attempt leaves the bag
    // untouched.
    for (const auto& needed : ingredients) {
        if (bag.GetItemQty(*needed) < needed->qty) {
            player_feedback::Toast("Collect required items first!", NotificationType::Error);
            return;
        }
    }
    for (const auto& needed : ingredients) bag.RemoveFromInventory(needed);

    // A source set in random replaces the engine's one for all the draws below.
    RandomSource& draws = random != nullptr ? *random : EngineRandom();
    std::vector<std::shared_ptr<PlayerItem>> rewards;
    for (const auto& entry : currentTemplate->rewards) {
        auto reward = StackOf(ItemNamed(entry.itemName), entry.qty);
        if (RollsRarity(*reward->gameItem())) {
            // The rarity is drawn first because the choice of bonus depends on it.
            const Rarity rarity = RarityStatic::RollRarity(CraftingRecipeWidget::kPowerScore, draws);
            reward->rarity = static_cast<int>(rarity);
            reward->rarityEffect = RarityStatic::RollSingleBonusSlug(rarity, draws);
            // Only a rarity above Epic that also received a bonus is announced.
            if (rarity > Rarity::Epic && !reward->rarityEffect.empty()) AnnounceRareLoot(*character, *reward);
        }
        rewards.push_back(std::move(reward));
    }
    // A new stack of 1 is removed, not the stored stack: with 3 recipes in it, 2 remain.
    if (currentPlayerItem) bag.RemoveFromInventory(StackOf(currentPlayerItem->gameItem(), 1));
    // The rewards are not put in the bag here; the list is moved to the reward popup.
    if (auto* hub = PopupController::Instance()) hub->ShowPopupReward(std::move(rewards));
    player_feedback::Toast("Crafting recipe has been finished!", NotificationType::Normal);
    OverrideClose();
}

void CraftingRecipePopup::OverrideOpen() { OpenPopup(); }

void CraftingRecipePopup::OverrideClose() { ClosePopup(); }

CraftingRecipePopup* CraftingRecipePopupPrefab(engine::GameObject* parent, const std::string& name) {
    auto* popup = BuildPopup<CraftingRecipePopup>(parent, name);
    auto* root = popup->gameObject();
    popup->craftingRecipeWidget =
        CraftingRecipeWidgetPrefab(root, "craftingRecipeWidget")->GetComponent<CraftingRecipeWidget>();
    popup->nameLabel = engine::GameObject::Create("nameLabel", root)->AddComponent<engine::Text>();
    auto* finish = engine::GameObject::Create("finishButton", root);
    engine::Ref<CraftingRecipePopup> self(popup);
    finish->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) p->HandleFinish();
    });
    // Holds the object and not its Button, because SetInfo shows or hides it as a whole.
    popup->finishButton = finish;
    return popup;
}

}  // namespace game
