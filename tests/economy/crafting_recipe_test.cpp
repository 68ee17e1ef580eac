// Crafting recipe items: the popup's contents, finishing, rolled rewards and rare-loot lines.
#include "economy/crafting_recipe_popup.h"
#include "economy/crafting_recipe_template.h"
#include "economy/crafting_recipe_widget.h"
#include "economy/loot_widget.h"
#include "economy/popup_reward.h"
#include "economy/rarity_chance_badge_widget.h"
#include "engine/core/game_object.h"
#include "model/rarity_static.h"
#include "social/chat_message.h"
#include "social/chat_rare_loot_message_data.h"
#include "social/chat_room_handler.h"
#include "social/multiplayer_client.h"
#include "tests/model/scripted_random.h"
#include "tests/support/player_fixture.h"
#include "ui/popup_controller.h"
#include "ui/ui_inventory_item.h"

#include <gtest/gtest.h>

namespace recipe_test {
namespace {

using namespace game;
using namespace game::testing::items;
using engine::ToastType;

// Takes a crafting recipe from its popup to the reward chest, with scripted random rolls and a
// chat that records instead of sending. Show puts the recipe in the bag and opens the popup;
// HandleFinish then checks the ingredients, takes them with one recipe, rolls the rewards and
// passes them to the reward popup. Ingredients have to be in the bag before Show where the owned
// amounts are checked, and RollNext has to queue its values before HandleFinish draws them. What
// happened is read from the bag, the reward popup's loot, the toasts and the recorded messages.
constexpr int kRecipe = 11201, kTusk = 7201, kTooth = 7202;

class RecordingChat : public ChatRoomHandler {
public:
    // Points to the fixture's list and must be set before the first message, since SendMessage
    // uses it without a check.
    std::vector<ChatMessage>* sent = nullptr;
    void SendMessage(ChatMessage message) override { sent->push_back(std::move(message)); }
};

class RewardHub : public PopupController {
public:
    // Hands the rewards straight to the reward popup, where Rewards() reads them back. Without a
    // popup they are dropped.
    void ShowPopupReward(std::vector<std::shared_ptr<PlayerItem>> rewards) override {
        if (auto* p = popupReward.get()) p->SetInfo(std::move(rewards));
    }
};

// Ingredients and rewards are given by item name, so a name has to match the catalogue to be
// found. The item id is the same for each recipe made here.
CraftingRecipeTemplate Recipe(std::vector<PlayerCollectItem> collect, std::vector<PlayerCollectItem> rewards) {
    CraftingRecipeTemplate recipe;
    recipe.itemId = kRecipe;
    recipe.collectItems = std::move(collect);
    recipe.rewards = std::move(rewards);
    return recipe;
}

class CraftingRecipeTest : public game::testing::PlayerTest {
protected:
    CraftingRecipeTest() {
        // The recipe and its two trophies are added to the catalogue before any popup looks them
        // up by name.
        database.items.push_back(game::testing::MakeItem(kRecipe, "crafting recipe: ember blade", 10));
        database.items.push_back(game::testing::MakeItem(kTusk, "troll tusk", 30));
        database.items.push_back(game::testing::MakeItem(kTooth, "orc tooth", 10));
        auto* client = engine::GameObject::Create("MultiplayerClient")->AddComponent<MultiplayerClient>();
        auto chat = std::make_unique<RecordingChat>();
        // Set while the test still owns the handler; the next line moves it into the client.
        chat->sent = &sent;
        client->SetChatRoomHandler(std::move(chat));
        auto* hubObject = engine::GameObject::Create("PopupController");
        auto* hub = hubObject->AddComponent<RewardHub>();
        hub->popupReward = PopupRewardPrefab(hubObject, "popupReward");
        popup = CraftingRecipePopupPrefab(hubObject, "craftingRecipePopup");
        hub->craftingRecipePopup = popup;
        // The popup draws from the fixture's script, so each result is decided by what the test
        // queued.
        popup->random = &random;
        // Name and guild end up in the rare-loot line, where a test compares them.
        character->characterName = "Hero";
        character->guild = Guild::Frostveil;
        test.Step();
    }

    std::shared_ptr<PlayerItem> BagStack(int itemId, int qty) {
        auto stack = Stack(itemId, qty);
        bag().AddToInventory(stack, true);
        return stack;
    }
    // Each call adds another recipeQty recipes to the bag, so a test that shows more than once and
    // counts recipes has to take the earlier ones out. The popup gets the very stack that went
    // into the bag.
    void Show(CraftingRecipeTemplate recipe, UiInventoryButtonType type = UiInventoryButtonType::Inventory) {
        recipeItem = BagStack(kRecipe, recipeQty);
        popup->SetInfo(std::make_shared<const CraftingRecipeTemplate>(std::move(recipe)), recipeItem, type);
        test.Step();
    }
    int Qty(int itemId) { return bag().GetItemQty(*Stack(itemId)); }
    std::vector<std::shared_ptr<PlayerItem>> Rewards() const {
        return PopupController::Instance()->PopupReward()->loot;
    }
    // The chance roll that lands on `rarity` at power score 3000, and a draw for the slug.
    void RollNext(Rarity rarity, bool withSlug) {
        float sum = 0;
        // Chances are added up to and including the wanted rarity, giving the top of its range.
        // With chances of 70, 20 and 10, for example, the second rarity would queue 90. A roll
        // equal to the top still belongs to that rarity.
        for (const auto& [r, chance] : RarityStatic::GetRarityChances(3000)) {
            sum += chance;
            if (r == rarity) break;
        }
        random.floats.push_back(sum);
        // The draw decides whether the item gets a bonus: 0.9 gives one, 0.1 doesn't.
        random.values.push_back(withSlug ? 0.9f : 0.1f);
        // Queued only with a bonus, because only then is one picked from a list; 0 takes the
        // first.
        if (withSlug) random.ints.push_back(0);
    }

    static CraftingRecipeTemplate EmberBlade() {
        return Recipe({{"troll tusk", 5}, {"orc tooth", 5}, {"Fire Soulshard", 1}}, {{"Short Sword", 1}});
    }
    // Exactly what EmberBlade asks for, so a finish has to bring each count to 0.
    void OwnIngredients() {
        BagStack(kTusk, 5);
        BagStack(kTooth, 5);
        BagStack(kSoulshard, 1);
    }

    game::testing::ScriptedRandom random;
    std::vector<ChatMessage> sent;
    CraftingRecipePopup* popup = nullptr;
    std::shared_ptr<PlayerItem> recipeItem;
    // Read by Show, so change it before calling that.
    int recipeQty = 1;
};

TEST_F(CraftingRecipeTest, PopupShowsTheRecipeWithOwnedAmountsAndTheChances) {
    // Three of the five tusks and no teeth, which gives "5 (3)" and "5 (0)" below.
    BagStack(kTusk, 3);
    Show(EmberBlade());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->nameLabel->text(), "crafting recipe: ember blade crafting recipe.");
    EXPECT_TRUE(popup->finishButton->activeSelf());
    auto ingredients = popup->craftingRecipeWidget->collectItemsLootWidget->GetUiInventoryItems();
    EXPECT_EQ(ingredients[0]->amountText->text(), "5 (3)");
    EXPECT_EQ(ingredients[1]->amountText->text(), "5 (0)");
    ASSERT_EQ(popup->craftingRecipeWidget->rewardItemsLootWidget->Items().size(), 1u);
    EXPECT_EQ(popup->craftingRecipeWidget->rewardItemsLootWidget->Items()[0]->ItemId(), kSword);

    std::vector<Rarity> shown, expected;
    // Common is left out on both sides, so the comparison covers the higher rarities and their
    // order.
    for (const auto& badge : popup->craftingRecipeWidget->rarityChanceBadgeWidgets)
        if (badge->currentRarity != Rarity::Common) shown.push_back(badge->currentRarity);
    for (const auto& [rarity, chance] : RarityStatic::GetRarityChances(3000))
        if (rarity != Rarity::Common) expected.push_back(rarity);
    EXPECT_EQ(shown, expected);
}

TEST_F(CraftingRecipeTest, FinishButtonOnlyFromTheBag) {
    const std::pair<UiInventoryButtonType, bool> cases[] = {{UiInventoryButtonType::Inventory, true},
                                                            {UiInventoryButtonType::Loot, false},
                                                            {UiInventoryButtonType::PreviewOnly, false}};
    for (const auto& [type, shown] : cases) {
        Show(EmberBlade(), type);
        EXPECT_EQ(popup->finishButton->activeSelf(), shown) << static_cast<int>(type);
    }
}

TEST_F(CraftingRecipeTest, NoTemplateOpensNothing) {
    // The stack is valid and only the template is null, so the template alone keeps the popup
    // closed.
    popup->SetInfo(nullptr, Stack(kRecipe), UiInventoryButtonType::Inventory);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(CraftingRecipeTest, ExactIngredientsFinishIntoTheRewardChest) {
    OwnIngredients();
    // Three recipes in the stack show that finishing uses up one, not the whole stack.
    recipeQty = 3;
    Show(EmberBlade());
    // One roll is queued for the one sword: rare, with a bonus.
    RollNext(Rarity::Rare, true);
    ForgetToasts();
    popup->HandleFinish();

    EXPECT_EQ(Qty(kTusk), 0);
    EXPECT_EQ(Qty(kTooth), 0);
    EXPECT_EQ(Qty(kSoulshard), 0);
    EXPECT_EQ(Qty(kRecipe), 2);
    ASSERT_EQ(Rewards().size(), 1u);
    EXPECT_EQ(Rewards()[0]->rarity, static_cast<int>(Rarity::Rare));
    // The bonus from the queued draw is stored on the item as its effect.
    EXPECT_FALSE(Rewards()[0]->rarityEffect.empty());
    EXPECT_TRUE(PopupController::Instance()->PopupReward()->gameObject()->activeSelf());
    EXPECT_EQ(Toasts(), (std::vector<std::pair<std::string, ToastType>>{
                            {"Crafting recipe has been finished!", ToastType::Normal}}));
    // The sword does have a bonus here, so it is the rarity that keeps it out of the chat.
    EXPECT_TRUE(sent.empty()) << "a rare reward is not announced";
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(CraftingRecipeTest, OnlyEquipmentOtherThanRingsIsRolled) {
    BagStack(kTusk, 1);
    Show(Recipe({{"troll tusk", 1}}, {{"Ring of Evasion", 1}, {"Short Sword", 1}, {"Ring of the Blade", 1}}));
    // Only one roll is queued, and a ring stands before the sword. If rings were rolled too, the
    // first ring would take it and the sword would not come out epic.
    RollNext(Rarity::Epic, false);
    popup->HandleFinish();
    ASSERT_EQ(Rewards().size(), 3u);
    EXPECT_EQ(Rewards()[0]->rarity, 0);
    EXPECT_EQ(Rewards()[1]->rarity, static_cast<int>(Rarity::Epic));
    EXPECT_EQ(Rewards()[2]->rarity, 0);
    EXPECT_TRUE(random.floats.empty()) << "one roll, for the sword";
}

TEST_F(CraftingRecipeTest, MythicWithABonusIsAnnouncedOnceAndLegendaryWithoutIsNot) {
    // One tusk for each of the two finishes.
    BagStack(kTusk, 2);
    Show(Recipe({{"troll tusk", 1}}, {{"Short Sword", 1}}));
    RollNext(Rarity::Legendary, false);
    popup->HandleFinish();
    EXPECT_EQ(Rewards()[0]->rarity, static_cast<int>(Rarity::Legendary));
    // Legendary without a bonus stays silent, so the single message counted later can only come
    // from the mythic sword.
    EXPECT_TRUE(sent.empty());

    // The first finish used up its recipe, so a new one is shown.
    Show(Recipe({{"troll tusk", 1}}, {{"Short Sword", 1}}));
    RollNext(Rarity::Mythic, true);
    popup->HandleFinish();
    ASSERT_EQ(sent.size(), 1u);
    const ChatMessage& line = sent[0];
    EXPECT_EQ(line.from, "Hero");
    EXPECT_EQ(line.type, ChatMessageType::Global);
    EXPECT_EQ(line.subType, ChatMessageSubType::RareLoot);
    EXPECT_EQ(line.guildId, Guild::Frostveil);
    // A global line has no receiver, no party and no text; the item travels in data alone.
    EXPECT_FALSE(line.to || line.content || line.partyId);
    // The sender leaves the time at 0.
    EXPECT_EQ(line.timestamp, 0);
    ChatRareLootMessageData data;
    // The payload is JSON text and is read back into its type, so the fields are checked without
    // depending on their order in the text.
    ASSERT_TRUE(engine::json::Read(line.data, data));
    EXPECT_EQ(data.itemId, kSword);
    EXPECT_EQ(data.rarity, Rarity::Mythic);
    // The announced effect has to be the one on the item in the chest, not a second draw.
    EXPECT_EQ(data.rarityEffect, Rewards()[0]->rarityEffect);
    EXPECT_FALSE(data.rarityEffect.empty());
}

TEST_F(CraftingRecipeTest, ShortIngredientRefusesAndRemovesNothing) {
    struct Case {
        const char* name;
        CraftingRecipeTemplate recipe;
    };
    // In the first case the tusks suffice and only the teeth are short, 5 of 6. Taking ingredients
    // while still checking would lose the 3 tusks before the refusal.
    const Case cases[] = {
        {"one short", Recipe({{"troll tusk", 3}, {"orc tooth", 6}}, {{"Short Sword", 1}})},
        // 3 + 2 tusks are needed: each line alone would pass on the same three.
        {"named twice", Recipe({{"troll tusk", 3}, {"troll tusk", 2}}, {{"Short Sword", 1}})},
    };
    BagStack(kTusk, 3);
    BagStack(kTooth, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.recipe);
        ForgetToasts();
        popup->HandleFinish();
        EXPECT_EQ(Toasts(), (std::vector<std::pair<std::string, ToastType>>{
                                {"Collect required items first!", ToastType::Error}}));
        EXPECT_EQ(Qty(kTusk), 3);
        EXPECT_EQ(Qty(kTooth), 5);
        EXPECT_EQ(Qty(kRecipe), 1);
        // Show adds a recipe on each pass. Without this the second case would count 2.
        bag().RemoveFromInventory(Stack(kRecipe, 1));
        // A refusal leaves the popup open, unlike a finish.
        EXPECT_TRUE(popup->gameObject()->activeSelf());
    }
}

TEST_F(CraftingRecipeTest, RecipeNamingAnUnknownItemCannotBeFinished) {
    BagStack(kTusk, 5);
    // "moon dust" is not in the catalogue, while the tusks are there in plenty, so only the
    // unknown name can stop the finish.
    Show(Recipe({{"troll tusk", 1}, {"moon dust", 1}}, {{"Short Sword", 1}}));
    EXPECT_FALSE(popup->finishButton->activeSelf());
    EXPECT_EQ(popup->craftingRecipeWidget->collectItemsLootWidget->Items().size(), 1u) << "what is known is shown";
    // Called directly, past the hidden button: the handler has to refuse on its own and take
    // neither tusks nor recipe.
    popup->HandleFinish();
    EXPECT_EQ(Qty(kTusk), 5);
    EXPECT_EQ(Qty(kRecipe), 1);
}

}  // namespace
}  // namespace recipe_test
