/*
 * Opens the monster panel on two made-up monsters and checks what it derives from them: power,
 * rarity badges, loot rows, the places where they are met and the 3D model. The fixture first
 * creates the world database and the asset keys, then the panel, and each test calls SetInfo and
 * reads the panel's widgets. Several tests call it twice, since the panel is reused and must not
 * keep anything of the previous monster. Models come from a fake provider that delivers when told
 * to, which lets a test hold two loads open at once.
 */
#include "economy/loot_widget.h"
#include "economy/rarity_chance_badge_widget.h"
#include "engine/assets/fake_asset_provider.h"
#include "engine/core/game_object.h"
#include "engine/rig/monster_rig.h"
#include "engine/ui/sprite_renderer.h"
#include "model/asset_key_map.h"
#include "model/expedition_monster.h"
#include "model/monster_data.h"
#include "model/rarity_static.h"
#include "tests/support/player_fixture.h"
#include "ui/monster_avatar.h"
#include "ui/ui_inventory_item.h"
#include "world/expedition_group_template.h"
#include "world/expedition_template.h"
#include "world/monster_encounter_location_widget.h"
#include "world/monster_panel.h"
#include "world/swipe_world_database.h"
#include "world/swipe_world_location_template.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace game;
namespace items = game::testing::items;

// Must stay absent from the item data; otherwise the loot test's second slot would no longer be
// empty.
constexpr int kNoSuchItem = 99999;

// One location whose single expedition may meet `monsters`.
std::shared_ptr<SwipeWorldLocationTemplate> Location(const std::string& name, int requiredLevel,
                                                     std::vector<std::string> monsters) {
    // Builds the chain from the inside out: expedition, group, location. The previous location is
    // left unset, so a caller who wants one place to depend on another links them afterwards.
    auto expedition = std::make_shared<ExpeditionTemplate>();
    for (auto& monster : monsters) expedition->possibleMonsters.push_back({monster, 50, 1});
    auto group = std::make_shared<ExpeditionGroupTemplate>();
    group->uniqId = name + "_1";
    group->expeditionTemplates = {expedition};
    auto location = std::make_shared<SwipeWorldLocationTemplate>();
    location->locationName = name;
    location->requiredLevel = requiredLevel;
    location->expeditionGroupTemplates = {group};
    return location;
}

// The monsters are created by member initializers, so they exist when the constructor body fills
// them in.
class MonsterPanelTest : public game::testing::PlayerTest {
protected:
    MonsterPanelTest() {
        // Rats in the Vale, the Hollows (twice, listed once) and the Crypt, not in the Reach; the
        // Hollows lie behind the Vale's unfinished map.
        std::vector<std::shared_ptr<SwipeWorldLocationTemplate>> world = {
            Location("Vale", 0, {"Rat", "Bug"}),
            Location("Hollows", 6, {"Rat", "Rat"}),
            Location("Reach", 0, {"Bug", "rat"}),
            Location("Crypt", 0, {"Rat"}),
        };
        // Linked while the templates can still be changed; the database receives them as pointers
        // to const.
        world[1]->prevTemplate = world[0];
        engine::GameObject::Create("SwipeWorldDatabase")
            ->AddComponent<SwipeWorldDatabase>(
                std::vector<std::shared_ptr<const SwipeWorldLocationTemplate>>(world.begin(), world.end()));
        engine::GameObject::Create("AssetKeyMap")
            ->AddComponent<AssetKeyMap>(
                std::vector<AssetKeyEntry>{{"Rat", "Monsters/rat"}, {"Bug", "Monsters/bug"}});
        for (const char* key : {"Monsters/rat", "Monsters/bug"}) {
            models.SetPrefab(key, [key](engine::GameObject* parent) {
                auto* model = engine::GameObject::Create(key, parent);
                model->AddComponent<engine::MonsterRig>();
                model->AddComponent<engine::SortingGroup>();
                return model;
            });
        }
        // The last two numbers are the loot slots and the location rows.
        panel = MonsterPanelPrefab(engine::GameObject::Create("UiController"), "monsterPanel", 4, 4);
        rat->name = "Rat";
        rat->hp = 100;
        rat->exp = 50;
        rat->armor = 3;
        rat->voices = {"Squeak!", "Hiss"};
        // Each entry is item, largest amount and chance, the chance in thousandths of a percent:
        // 1500 is 1.5% and 100000 is 100%.
        rat->loot = {{items::kGoldCoin, 3, 1500}, {kNoSuchItem, 1, 50000}, {items::kSword, 1, 100000}};
        bug->name = "Bug";
        bug->immunities = {"fire", "poison"};
        test.Step();
    }

    UiInventoryItem* Slot(size_t i) const { return panel->lootWidget->lootSlots[i].get(); }
    // Hidden labels give a marker instead of their text, so leftover text on a switched-off label
    // cannot pass for a shown one. AmountText does the same.
    std::string SecondaryLabel(size_t i) const {
        return Slot(i)->secondaryLabel->activeSelf() ? Slot(i)->secondaryLabelText->text() : "(hidden)";
    }
    std::string AmountText(size_t i) const {
        return Slot(i)->amountIndicator->activeSelf() ? Slot(i)->amountText->text() : "(hidden)";
    }
    // Skips inactive rows, which may still hold the name from an earlier monster.
    std::vector<std::string> ShownLocations() const {
        std::vector<std::string> names;
        for (const auto& row : panel->locationWidgets)
            if (row->gameObject()->activeSelf()) names.push_back(row->label->text());
        return names;
    }

    engine::FakeAssetProvider models;
    MonsterPanel* panel = nullptr;
    std::shared_ptr<MonsterData> rat = std::make_shared<MonsterData>();
    std::shared_ptr<MonsterData> bug = std::make_shared<MonsterData>();
};

TEST_F(MonsterPanelTest, TheNumbersVoicesAndImmunitiesAreShownAndThePanelOpens) {
    panel->SetInfo(rat);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->currentMonsterData, rat);
    EXPECT_EQ(panel->nameText->text(), "Rat");
    // Each voice ends with its own line break, the last included, while immunities are joined with
    // commas and none at the end.
    EXPECT_EQ(panel->voicesText->text(), "Squeak!\nHiss\n");
    EXPECT_EQ(panel->expText->text(), "50");
    EXPECT_EQ(panel->hpText->text(), "100");
    EXPECT_EQ(panel->physicalDefText->text(), "3");
    EXPECT_EQ(panel->monsterPowerText->text(), "90");  // 100 HP x 0.5 + 50 exp x 0.8
    EXPECT_EQ(panel->immunitiesText->text(), "---");

    panel->SetInfo(bug);
    EXPECT_EQ(panel->immunitiesText->text(), "fire, poison");
    EXPECT_EQ(panel->voicesText->text(), "") << "the rat's voices are gone";
}

TEST_F(MonsterPanelTest, EachRarityAboveCommonGetsABadgeInTheMapsOrder) {
    panel->SetInfo(rat);
    std::vector<std::string> shown;
    std::vector<std::string> expected;
    for (const auto& badge : panel->rarityChanceBadgeWidgets)
        shown.push_back(badge->rarityLabelText->text() + " " + badge->chanceLabelText->text());
    // 90 is the rat's power from the numbers test, so the rat's HP or exp cannot change without
    // changing this too. Expected chances come from the same table the game uses; what is tested
    // is the order, the labels and that Common is left out.
    for (const auto& [rarity, chance] : RarityStatic::GetRarityChances(90))
        if (rarity != Rarity::Common)
            expected.push_back(std::string(rarity == Rarity::Uncommon    ? "Uncommon"
                                           : rarity == Rarity::Rare      ? "Rare"
                                           : rarity == Rarity::Epic      ? "Epic"
                                           : rarity == Rarity::Legendary ? "Legendary"
                                                                         : "Mythic") +
                               " " + fmt::format("{}%", chance));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown.size(), 5u);
}

TEST_F(MonsterPanelTest, LootRowsShowChanceAndAmountAndAnUnknownItemLeavesItsSlotEmpty) {
    panel->SetInfo(rat);
    ASSERT_NE(Slot(0)->currentPlayerItem, nullptr);
    EXPECT_EQ(Slot(0)->currentPlayerItem->ItemId(), items::kGoldCoin);
    // The previewed item has quantity 1 even though up to 3 may drop; the range is told by the
    // amount text alone.
    EXPECT_EQ(Slot(0)->currentPlayerItem->qty, 1);
    EXPECT_EQ(SecondaryLabel(0), "1.5%");
    EXPECT_EQ(AmountText(0), "1-3");
    // The item file lacks the second entry's item: no item, no texts, and its neighbours keep
    // their own entries' texts.
    EXPECT_EQ(Slot(1)->currentPlayerItem, nullptr);
    EXPECT_EQ(SecondaryLabel(1), "(hidden)");
    EXPECT_EQ(AmountText(1), "(hidden)");
    EXPECT_EQ(Slot(2)->currentPlayerItem->ItemId(), items::kSword);
    EXPECT_EQ(SecondaryLabel(2), "100%");
    // A largest amount of 1 is written as a single number, not as "1-1".
    EXPECT_EQ(AmountText(2), "1");
    // The rat has three loot entries, so the fourth slot has nothing to show.
    EXPECT_EQ(Slot(3)->currentPlayerItem, nullptr);
}

// The chance is divided by 1000 and rounded to one decimal, halves upward: 1250 is 1.25 and shows
// 1.3%, 50 is 0.05 and shows 0.1%, 40 falls to 0%. A zero decimal is dropped, so 100000 reads
// 100%.
TEST_F(MonsterPanelTest, ALootChanceShowsAtMostOneDecimal) {
    struct Case {
        int chance;
        const char* text;
    };
    for (const Case& c : {Case{1500, "1.5%"}, Case{100000, "100%"}, Case{1250, "1.3%"}, Case{1234, "1.2%"},
                          Case{50, "0.1%"}, Case{40, "0%"}, Case{0, "0%"}}) {
        EXPECT_EQ(MonsterPanel::LootChanceText(c.chance), c.text) << c.chance;
    }
}

TEST_F(MonsterPanelTest, TheLocationsWhereTheMonsterIsMetFillTheRowsInWorldOrder) {
    // Level 8 is above the 6 the Hollows require, so their red icon can come only from the
    // unfinished map before them.
    character->exp = game::testing::ExpOfLevel(8);
    panel->SetInfo(rat);
    // An exact name: the Reach's "rat" is another monster.
    EXPECT_EQ(ShownLocations(), (std::vector<std::string>{"Vale", "Hollows", "Crypt"}));
    EXPECT_EQ(panel->locationWidgets[0]->icon->color(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(panel->locationWidgets[1]->icon->color(), (engine::Color{1, 0, 0, 1}));

    // Two places after three: the third row must be switched off, not left showing the Crypt.
    panel->SetInfo(bug);
    EXPECT_EQ(ShownLocations(), (std::vector<std::string>{"Vale", "Reach"}));

    // Two rows: the third place is not shown.
    auto* small = MonsterPanelPrefab(engine::GameObject::Create("other"), "smallPanel", 4, 2);
    small->SetInfo(rat);
    ASSERT_EQ(small->locationWidgets.size(), 2u);
    EXPECT_EQ(small->locationWidgets[0]->label->text(), "Vale");
    EXPECT_EQ(small->locationWidgets[1]->label->text(), "Hollows");
    EXPECT_TRUE(small->locationWidgets[1]->gameObject()->activeSelf());
}

// Both loads are still open when the second monster is set, and the rat's model then arrives
// first. It must not remain in the wrapper.
TEST_F(MonsterPanelTest, ASecondMonsterBeforeTheFirstModelArrivesShowsOnlyTheSecondOverThePanel) {
    panel->SetInfo(rat);
    panel->SetInfo(bug);
    ASSERT_TRUE(models.Complete("Monsters/rat"));
    ASSERT_TRUE(models.Complete("Monsters/bug"));
    test.Step();
    test.Step();
    std::vector<std::string> shown;
    // A child already marked for destruction may still be listed, so it is not counted as shown.
    for (const auto& child : panel->monsterAvatar->wrapper->children())
        if (!child->IsDestroying()) shown.push_back(child->name());
    EXPECT_EQ(shown, (std::vector<std::string>{"Monsters/bug"}));
    // The model has to be drawn over the panel, so its sorting group must have been moved to the
    // UI layer with this order.
    const auto* group = panel->monsterAvatar->instantiatedGo->GetComponent<engine::SortingGroup>();
    EXPECT_EQ(group->sortingLayerName(), "UI");
    EXPECT_EQ(group->sortingOrder(), 1002);
    EXPECT_EQ(panel->nameText->text(), "Bug");
}

}  // namespace
