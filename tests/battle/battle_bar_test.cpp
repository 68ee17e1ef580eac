// The battle bar's slots and switches, in battle and on the inventory's battle tab, and the
// board's bar and armed lines.
#include "battle/attack_control.h"
#include "battle/battle_bar_prefab.h"
#include "battle/battle_bar_widget.h"
#include "battle/battle_spell_effects_manager.h"
#include "battle/popup_add_to_battle_bar.h"
#include "battle/spell_item_widget.h"
#include "economy/inventory_panel.h"
#include "engine/core/game_object.h"
#include "tests/support/battle_harness.h"
#include "ui/object_pool.h"
#include "ui/popup_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_inventory_item.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game::testing {
namespace {

constexpr int kLifePotion = 7618;
constexpr int kManaPotion = 7620;
constexpr int kRune = 10101;

// A slot holds either an item id or a spell name. An item slot leaves the name unset, a spell slot
// uses id 0, and an empty slot is id 0 with no name.
BattleBarItem ItemSlot(int id, int bar = 0) { return {id, std::nullopt, bar}; }
BattleBarItem SpellSlot(const std::string& name, int bar = 0) { return {0, name, bar}; }

// Bar 0 and bar 1 as given, each padded to ten slots.
CharacterFixture WithBars(std::vector<BattleBarItem> first, std::vector<BattleBarItem> second = {}) {
    CharacterFixture fixture;
    // Resizing pads a short bar with empty slots and would cut one longer than ten.
    first.resize(10, BattleBarItem{0, std::nullopt, 0});
    second.resize(10, BattleBarItem{0, std::nullopt, 1});
    // ItemSlot and SpellSlot default to bar 0, so the second bar's slots are renumbered here. Both
    // bars end up in one flat list where barId tells them apart.
    for (auto& slot : second) slot.barId = 1;
    fixture.battleBars = first;
    fixture.battleBars.insert(fixture.battleBars.end(), second.begin(), second.end());
    return fixture;
}

// The potions, a rune and a spell in the content; `qty` units of each item in the bag.
void Stock(BattleHarness& h, std::vector<std::pair<int, int>> bag) {
    // The content is filled before the bag, because the stacks below look up their item by id.
    h.AddItem(MakeItem(kLifePotion, "life potion", 40));
    h.AddItem(MakeItem(kManaPotion, "mana potion", 40));
    auto rune = MakeItem(kRune, "light magic missile rune", 12);
    // No spell of this name is added below, so in these tests the rune names a spell the content
    // does not know.
    rune->runeSpellName = "rune_light_missile";
    h.AddItem(rune);
    auto spell = std::make_shared<GameSpell>();
    spell->name = "Minor Healing";
    spell->spellName = "minor_healing";
    spell->type = "SELF";
    spell->group = "healing";
    spell->minMultiplier = spell->maxMultiplier = 10;
    h.spells.spells.push_back(spell);
    // An item without a pair gets no stack at all, and its slot then shows a quantity of x0.
    for (auto [id, qty] : bag) {
        auto stack = std::make_shared<PlayerItem>();
        stack->SetGameItemById(id);
        stack->qty = qty;
        h.Character().playerInventory.inventory.push_back(stack);
    }
}

// Dereferences the shared current bar without a check, so tests must first assert that the battle
// has started. Slot likewise expects k from 0 to 9.
BattleBarWidget& Bar() { return *UiController::currentBattleBarWidget; }
AttackControl& Slot(int k) { return *Bar().attackControls[k]; }

int BagCount(BattleHarness& h, int id) {
    // The bag counts by item, so a throwaway PlayerItem carrying only the id is enough to ask
    // with.
    PlayerItem probe;
    probe.SetGameItemById(id);
    return h.Character().playerInventory.GetItemQty(probe);
}

std::vector<std::string> Labels() {
    std::vector<std::string> out;
    for (auto& control : Bar().attackControls) out.push_back(control->slotLabel->text());
    return out;
}

// Sets up a fight in the order it needs: content and bag first, then the monster, the battle, and
// last the fill of the bar. GoogleTest's ASSERT macros cannot be used in a constructor, so the
// outcome is kept in started and each test asserts it first.
struct BarFight {
    explicit BarFight(CharacterFixture fixture, std::vector<std::pair<int, int>> bag) : h(std::move(fixture)) {
        Stock(h, std::move(bag));
        h.AddMonster("Slime", 100);
        started = h.StartBattle({"Slime"});
        if (started) Bar().SetInfo();
    }
    BattleHarness h;
    bool started = false;
};

TEST(AttackControlTest, ASlotShowsWhatItHoldsAndWhatTheContentDoesNotKnowShowsEmpty) {
    BarFight f(WithBars({ItemSlot(kLifePotion), ItemSlot(kRune), SpellSlot("Minor Healing"), ItemSlot(99999),
                         SpellSlot("Forgotten Word"), ItemSlot(kManaPotion)}),
               {{kLifePotion, 3}, {kRune, 1}});
    ASSERT_TRUE(f.started);
    // Slots 3 and 4 name an item and a spell missing from the content and show blank. The mana
    // potion is known but not in the bag, so it keeps its label with x0.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"life potion x3", "light magic missile rune x1", "Minor Healing", "",
                                                  "", "mana potion x0", "", "", "", ""}));
    EXPECT_EQ(Slot(1).GetItemQty(), 1);
    EXPECT_TRUE(Slot(1).uiInventoryItem->amountIndicator->activeSelf()) << "the quantity shows even for one";
    EXPECT_EQ(Slot(1).uiInventoryItem->currentType, UiInventoryButtonType::PreviewOnly);
    EXPECT_EQ(Slot(2).spellItemWidget->currentPopupSpellType, PopupSpellType::PreviewOnly);
    for (int k : {3, 4}) {
        EXPECT_TRUE(Slot(k).itemEmpty->activeSelf()) << k;
        EXPECT_FALSE(Slot(k).uiInventoryItem->gameObject()->activeSelf()) << k;
        EXPECT_FALSE(Slot(k).spellItemWidget->gameObject()->activeSelf()) << k;
    }
    EXPECT_FALSE(Slot(0).itemEmpty->activeSelf());

    // Unknown contents, an item the bag no longer holds and an empty slot do nothing.
    BattleState& player = *f.h.States()->playerBattleState;
    // Health is lowered so that a potion or spell working by mistake would show as a gain.
    player.currentHp = 10;
    for (int k : {3, 4, 5, 6}) Slot(k).HandleInBattleAction();
    EXPECT_EQ(player.currentHp, 10);
    EXPECT_FALSE(f.h.Grid()->IsAttackableGridActivated());
    EXPECT_TRUE(f.h.Toasts().empty());
}

// One potion cools all potion slots together: slot 1 is covered although only slot 0 was tapped,
// while the spell in slot 2 stays free. The tap goes through the slot's button, so the bag, the
// health and the label must all have changed by the time it returns.
TEST(AttackControlTest, APotionIsDrunkFromTheBagAndCoolsEveryPotionSlot) {
    BarFight f(WithBars({ItemSlot(kLifePotion), ItemSlot(kManaPotion), SpellSlot("Minor Healing")}),
               {{kLifePotion, 3}, {kManaPotion, 1}});
    ASSERT_TRUE(f.started);
    BattleState& player = *f.h.States()->playerBattleState;
    player.currentHp = 10;
    ASSERT_TRUE(f.h.Tap("attackControls0"));
    EXPECT_EQ(BagCount(f.h, kLifePotion), 2);
    EXPECT_GT(player.currentHp, 10);
    EXPECT_EQ(f.h.Controller()->battleSpellEffectsManager->blueshimmerObjectPool->GetActiveObjects().size(), 1u);
    EXPECT_EQ(Slot(0).slotLabel->text(), "life potion x2");
    EXPECT_TRUE(Slot(0).isOverlay);
    EXPECT_TRUE(Slot(1).isOverlay);
    EXPECT_FALSE(Slot(2).isOverlay);
    // A cooling slot cannot be tapped.
    EXPECT_FALSE(Slot(0).button->interactable());
    const int hp = player.currentHp;
    // Called past the disabled button, to show that the action itself also refuses while the slot
    // is cooling.
    Slot(0).HandleInBattleAction();
    EXPECT_EQ(player.currentHp, hp);
    EXPECT_EQ(BagCount(f.h, kLifePotion), 2);
    // Long enough for the potion cooldown to run out, after which the overlay is hidden and the
    // button can be pressed again.
    f.h.RunFor(1.05f);
    EXPECT_FALSE(Slot(0).isOverlay);
    EXPECT_FALSE(Slot(0).overlayImage->gameObject()->activeSelf());
    EXPECT_TRUE(Slot(0).button->interactable());
}

TEST(AttackControlTest, ALockedSlotOrADecidedBattleKeepsThePotionInTheBag) {
    BarFight f(WithBars({ItemSlot(kLifePotion)}), {{kLifePotion, 3}});
    ASSERT_TRUE(f.started);
    BattleState& player = *f.h.States()->playerBattleState;
    player.currentHp = 10;
    Bar().Lock();
    EXPECT_EQ(Slot(0).canvasGroup->alpha(), 0.7f);
    EXPECT_FALSE(Slot(0).button->interactable());
    // The direct call skips the button, so the lock has to be checked in the action as well.
    Slot(0).HandleInBattleAction();
    EXPECT_EQ(BagCount(f.h, kLifePotion), 3);
    // Unlocked before the battle is stopped, so that the second refusal comes from the ended
    // battle and not from the lock.
    Bar().Unlock();
    EXPECT_EQ(Slot(0).canvasGroup->alpha(), 1.0f);

    f.h.Controller()->StopBattle();
    Slot(0).HandleInBattleAction();
    EXPECT_EQ(BagCount(f.h, kLifePotion), 3);
    EXPECT_EQ(player.currentHp, 10);
}

TEST(AttackControlTest, AnIdleBattlesCooldownRunsAThirdOfItsTime) {
    BarFight f(WithBars({SpellSlot("Minor Healing")}), {});
    ASSERT_TRUE(f.started);
    // Idle play is switched on before the cooldown starts. The 2 s then last 2/3 s: half is left
    // after 1/3 s, the slot is still covered at 0.633 s and free at 0.733 s.
    f.h.Idle()->isIdleBattle = true;
    Slot(0).ActivateOverlay(2);
    f.h.RunFor(1.0f / 3);
    EXPECT_NEAR(Slot(0).overlayImage->fillAmount(), 0.5f, 0.05f);
    f.h.RunFor(0.3f);
    EXPECT_TRUE(Slot(0).isOverlay);
    f.h.RunFor(0.1f);
    EXPECT_FALSE(Slot(0).isOverlay);
    EXPECT_EQ(Slot(0).overlayImage->fillAmount(), 0.0f);
}

// What the inventory's slots ask to open.
class RecordingPopups : public PopupController {
public:
    // Records the request instead of opening a popup. A missing item is noted as id 0 and a
    // missing spell as an empty name, so bad requests show up in the comparison instead of
    // crashing.
    void ShowInventoryItemPopup(std::shared_ptr<PlayerItem> playerItem, UiInventoryButtonType type) override {
        items.emplace_back(playerItem && playerItem->gameItem() ? playerItem->gameItem()->id : 0, type);
    }
    void ShowSpellPopup(std::shared_ptr<const GameSpell> gameSpell, PopupSpellType type) override {
        spells.emplace_back(gameSpell ? gameSpell->name : "", type);
    }
    std::vector<std::pair<int, UiInventoryButtonType>> items;
    std::vector<std::pair<std::string, PopupSpellType>> spells;
};

// Counts how often the picker is asked to open, without opening it.
class RecordingPicker : public PopupAddToBattleBar {
public:
    void OverrideOpen() override { ++opened; }
    int opened = 0;
};

TEST(AttackControlTest, OnTheInventoryTabASlotMarksItsIndexAndOpensItsPopup) {
    BattleHarness h(WithBars({ItemSlot(kLifePotion), SpellSlot("Minor Healing")}));
    Stock(h, {{kLifePotion, 2}});
    // The existing popup controller is removed and a frame is run before the recorder is created.
    // The check on Instance further down proves that the recorder took its place.
    engine::Destroy(PopupController::Instance());
    h.Step();
    auto* popups = engine::GameObject::Create("popups")->AddComponent<RecordingPopups>();
    auto* registry = engine::GameObject::Create("registry")->AddComponent<UiController>();
    auto* panelObject = engine::GameObject::Create("inventoryPanel", nullptr, false);
    auto* panel = panelObject->AddComponent<InventoryPanel>();
    auto* picker = panelObject->AddComponent<RecordingPicker>();
    // The links are made by hand: the registry leads to the panel and the panel to the picker,
    // which is how a tapped slot can reach both.
    panel->popupAddToBattleBar = picker;
    registry->inventoryPanel = panel;
    BattleBarWidget* bar = BattleBarWidgetPrefab(engine::GameObject::Create("battleTab"), BattleBarViewType::InInventory);
    h.Step();
    ASSERT_EQ(PopupController::Instance(), popups);

    struct Row {
        int active;
        int slot;
        int index;
    };
    // The index is the active bar times ten plus the slot, so bar 2 and slot 4 give 24. A negative
    // bar counts as bar 0: slot 3 gives 3, not -7.
    for (const Row& row : {Row{2, 4, 24}, Row{0, 4, 4}, Row{1, 0, 10}, Row{-1, 3, 3}}) {
        h.Character().playerBattleConfig.activeBattleBar = row.active;
        bar->attackControls[row.slot]->OnTap();
        EXPECT_EQ(panel->tappedBattleBarIndex, row.index) << row.active << " " << row.slot;
    }
    // Bar 0: the potion, the spell, then an empty slot.
    h.Character().playerBattleConfig.activeBattleBar = 0;
    bar->SetInfo();
    // The taps in the loop above left records of their own. The popup list is emptied and the
    // picker's count is compared with its value from here.
    popups->items.clear();
    const int picked = picker->opened;
    bar->attackControls[0]->OnTap();
    bar->attackControls[1]->OnTap();
    bar->attackControls[2]->OnTap();
    EXPECT_EQ(popups->items, (std::vector<std::pair<int, UiInventoryButtonType>>{
                                 {kLifePotion, UiInventoryButtonType::RemoveFromBattleBar}}));
    EXPECT_EQ(popups->spells, (std::vector<std::pair<std::string, PopupSpellType>>{
                                  {"Minor Healing", PopupSpellType::RemoveFromBattleBar}}));
    EXPECT_EQ(picker->opened, picked + 1);
    // On the inventory tab a tap only opens a popup, so the two potions are still in the bag.
    EXPECT_EQ(BagCount(h, kLifePotion), 2);
}

TEST(BattleBarWidgetTest, TheActiveBarFillsAsManySlotsAsBothHave) {
    CharacterFixture fixture;
    // Bar 0 stores three slots, bar 1 twelve.
    fixture.battleBars = {ItemSlot(kLifePotion), SpellSlot("Minor Healing"), ItemSlot(kRune)};
    // Two more than the widget has slots. The surplus must be ignored, just as the seven slots
    // that bar 0 does not store must show blank.
    for (int k = 0; k < 12; ++k) fixture.battleBars.push_back(SpellSlot("Minor Healing", 1));
    BarFight f(fixture, {{kLifePotion, 1}, {kRune, 1}});
    ASSERT_TRUE(f.started);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"life potion x1", "Minor Healing", "light magic missile rune x1", "",
                                                  "", "", "", "", "", ""}));
    // Writing the config does not refill the widget, so SetInfo follows each change.
    f.h.Character().playerBattleConfig.activeBattleBar = 1;
    Bar().SetInfo();
    EXPECT_EQ(Labels(), std::vector<std::string>(10, "Minor Healing"));
    f.h.Character().playerBattleConfig.activeBattleBar = 0;
    Bar().SetInfo();
    EXPECT_EQ(Labels()[9], "") << "a slot the bar no longer fills is cleared";
    // ... and holds nothing: it does not cast what it showed before.
    BattleState& player = *f.h.States()->playerBattleState;
    player.currentHp = 10;
    Slot(9).HandleInBattleAction();
    EXPECT_EQ(player.currentHp, 10);
    EXPECT_TRUE(Slot(9).IsEmpty());
}

TEST(BattleBarWidgetTest, ASwitchPostsTheNewBarAndRefillsWhileTheActiveOnePostsNothing) {
    BarFight f(WithBars({ItemSlot(kLifePotion)}, {SpellSlot("Minor Healing")}), {{kLifePotion, 1}});
    ASSERT_TRUE(f.started);
    // One opacity per switch icon: 1 for the active bar and 0.65 for the other three.
    auto alphas = [] {
        std::vector<float> out;
        for (auto& icon : Bar().switchBattleBarIconCgs) out.push_back(icon->alpha());
        return out;
    };
    EXPECT_EQ(alphas(), (std::vector<float>{1, 0.65f, 0.65f, 0.65f}));
    // Bar 0 is already active, so this tap must not reach the server.
    ASSERT_TRUE(f.h.Tap("switchBattleBarIconCgs0"));
    EXPECT_TRUE(f.h.Posts("character/battle-config-update").empty());

    ASSERT_TRUE(f.h.Tap("switchBattleBarIconCgs1"));
    EXPECT_EQ(f.h.Character().playerBattleConfig.activeBattleBar, 1);
    EXPECT_EQ(Slot(0).slotLabel->text(), "Minor Healing");
    EXPECT_EQ(alphas(), (std::vector<float>{0.65f, 1, 0.65f, 0.65f}));
    const auto posts = f.h.Posts("character/battle-config-update");
    ASSERT_EQ(posts.size(), 1u);
    // The whole body is compared, because a switch sends the other battle options along with the
    // new bar number.
    EXPECT_EQ(posts[0], nlohmann::ordered_json::parse(R"({"characterId": ")" + f.h.Character().characterId +
                                              R"(", "isAutoAttack": false, "isIdleDash": false,
                                                 "isIdleFaceOff": false, "idleHealThreshold": 0,
                                                 "activeBattleBar": 1, "autoDungeonExplore": false,
                                                 "isIdleLoot": false})"));
}

TEST(BattleBarWidgetTest, ABarNumberOutsideTheFourShowsNothingUntilASwitchSetsOne) {
    CharacterFixture fixture = WithBars({ItemSlot(kLifePotion)});
    // No switch matches 7, so all four icons stay dim and every slot is blank. Bar 0 is not active
    // here, so tapping its switch does post, unlike in the test above.
    fixture.battleConfig.activeBattleBar = 7;
    BarFight f(fixture, {{kLifePotion, 1}});
    ASSERT_TRUE(f.started);
    for (auto& icon : Bar().switchBattleBarIconCgs) EXPECT_EQ(icon->alpha(), 0.65f);
    EXPECT_EQ(Labels(), std::vector<std::string>(10, ""));
    ASSERT_TRUE(f.h.Tap("switchBattleBarIconCgs0"));
    EXPECT_EQ(f.h.Character().playerBattleConfig.activeBattleBar, 0);
    EXPECT_EQ(Slot(0).slotLabel->text(), "life potion x1");
    EXPECT_EQ(f.h.Posts("character/battle-config-update").size(), 1u);
}

TEST(BattleBarBoardTest, TheBoardShowsTheActiveBarAndWhatWaitsForACell) {
    BarFight f(WithBars({ItemSlot(kLifePotion), ItemSlot(kRune), SpellSlot("Minor Healing")}),
               {{kLifePotion, 3}, {kRune, 2}});
    ASSERT_TRUE(f.started);
    // Cuts the board down to its last part, from the bar line on, so the map and the combatants do
    // not matter. If there were no bar line, the whole board would be returned and the comparison
    // would fail with it in view.
    auto tail = [&] {
        const std::string board = f.h.BoardText();
        return board.substr(board.find("\nbar ") + 1);
    };
    // The board counts bars from 1, so active bar 0 is printed as bar 1, while the slots in
    // brackets count from 0.
    EXPECT_EQ(tail(), "bar 1: [0] life potion x3 | [1] light magic missile rune x2 | [2] Minor Healing | [3] - | "
                      "[4] - | [5] - | [6] - | [7] - | [8] - | [9] -");
    // Three states at once: slot 0 cools, slot 2 is locked and slot 1 arms its rune. While
    // something is armed every slot carries the cancel mark, even the empty ones, after any mark
    // of its own, and the armed line is added at the end.
    Slot(0).ActivateOverlay(1);
    Slot(2).Lock();
    // The rune's spell is unknown here: arming needs none.
    Slot(1).RuneAttack(Slot(1).currentGameItem);
    EXPECT_EQ(tail(),
              "bar 1: [0] life potion x3 (cooldown) (cancel) | [1] light magic missile rune x2 (cancel) | "
              "[2] Minor Healing (locked) (cancel) | [3] - (cancel) | [4] - (cancel) | [5] - (cancel) | "
              "[6] - (cancel) | [7] - (cancel) | [8] - (cancel) | [9] - (cancel)\n"
              "armed: light magic missile rune");
}

}  // namespace
}  // namespace game::testing
