// The idle player's battle-bar choices, the idle base attack and the rune action.
#include "battle/attack_control.h"
#include "battle/auto_battle_manager.h"
#include "battle/battle_bar_widget.h"
#include "battle/battle_multi_action_button.h"
#include "battle/battle_random.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_statuses.h"
#include "battle/character_animator.h"
#include "battle/character_attack_controller.h"
#include "battle/character_movement.h"
#include "battle/grid_cell.h"
#include "battle/idle_battle_ai_decision_strategy_manager.h"
#include "battle/idle_battle_manager.h"
#include "tests/model/scripted_random.h"
#include "tests/support/battle_harness.h"
#include "ui/ui_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game::testing {
namespace {

// Stocked registers the items under these ids, and bar slots, bag stacks and counts refer to them
// by the same numbers.
constexpr int kLifePotion = 7618;
constexpr int kManaPotion = 7620;
constexpr int kHealRune = 10201;
constexpr int kZapRune = 10202;

// The returned pointer is the registered record itself, so a caller can still change it
// afterwards, as Stocked does with runeType.
std::shared_ptr<GameSpell> Spell(BattleHarness& h, const std::string& name, const std::string& group, int mana) {
    auto spell = std::make_shared<GameSpell>();
    spell->name = name;
    spell->spellName = name;
    spell->group = group;
    // Aimed, so a cast arms the grid and shows which spell was chosen.
    spell->type = "TARGET";
    spell->mana = mana;
    spell->range = {{1}};
    spell->minMultiplier = 2;
    spell->maxMultiplier = 3;
    h.spells.spells.push_back(spell);
    return spell;
}

// A rune names its spell by text alone, so a spell of exactly that name has to be registered as
// well.
void Rune(BattleHarness& h, int id, const std::string& spellName) {
    auto rune = std::make_shared<GameItem>();
    rune->id = id;
    rune->name = "rune " + std::to_string(id);
    rune->runeSpellName = spellName;
    rune->stackable = true;
    h.AddItem(rune);
}

// The stack is tied to its item by id, so Stocked registers the items before it hands them out. It
// is appended as a new stack, without merging into one already there.
void Give(BattleHarness& h, int id, int qty) {
    auto stack = std::make_shared<PlayerItem>();
    stack->SetGameItemById(id);
    stack->qty = qty;
    h.Character().playerInventory.inventory.push_back(stack);
}

int BagCount(BattleHarness& h, int id) {
    PlayerItem probe;
    probe.SetGameItemById(id);
    return h.Character().playerInventory.GetItemQty(probe);
}

// A slot holds either an item id with no spell name, or a spell name with id 0.
BattleBarItem ItemSlot(int id) { return {id, std::nullopt, 0}; }
BattleBarItem SpellSlot(const std::string& name) { return {0, name, 0}; }

// The widget is reached through a static, so this works only while a battle's bar exists. The
// pointer is borrowed and must not outlive the harness, and k is not checked against the number of
// controls.
AttackControl* Slot(int k) { return UiController::currentBattleBarWidget->attackControls[k].get(); }

// The bar every decision test uses: 0 life potion, 1 healing rune, 2 attack rune, 3 healing
// spell, 4 attack spell, 5 mana potion.
CharacterFixture IdleBar(WeaponType weapon = WeaponType::Sword) {
    CharacterFixture fixture;
    fixture.battleConfig.isAutoAttack = true;
    if (weapon == WeaponType::Wand) fixture.weapon = items::kWand;
    fixture.battleBars = {ItemSlot(kLifePotion), ItemSlot(kHealRune), ItemSlot(kZapRune), SpellSlot("Mend"),
                          SpellSlot("Zap"),      ItemSlot(kManaPotion)};
    // The six filled slots are followed by four default ones, which makes a bar of ten.
    fixture.battleBars.resize(10);
    return fixture;
}

// The player at (4,3) with full mana; the Slime next to it at (4,4) or far away at (4,9).
// The idle turn's bar step has found the bar empty and its tap is refused.
void Stocked(BattleHarness& h, bool enemyInReach) {
    h.AddItem(MakeItem(kLifePotion, "life potion", 40));
    h.AddItem(MakeItem(kManaPotion, "mana potion", 40));
    Rune(h, kHealRune, "rune_mend");
    Rune(h, kZapRune, "rune_zap");
    Spell(h, "rune_mend", "healing", 0)->runeType = "healing";
    Spell(h, "rune_zap", "attack", 0)->runeType = "attack";
    Spell(h, "Mend", "healing", 5);
    Spell(h, "Zap", "attack", 5);
    // Three of each leave room to see a single use as a drop to 2. All of this is in place before
    // StartBattle, so the battle begins with its items and spells known.
    for (int id : {kLifePotion, kHealRune, kZapRune, kManaPotion}) Give(h, id, 3);
    h.AddMonster("Slime", 1000);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    // The idle turn's tap would start a walk under the test's feet.
    h.Battle()->autoBattleManager->LockBattleMultiActionButton();
    ASSERT_FALSE(h.Player()->characterMovement->isMoving);
    // Obstacles are cleared before the teleports, so the fixed cells, and the paths between them,
    // do not depend on the map's layout.
    h.ClearInnerObstacles();
    h.Player()->characterMovement->TeleportTo(h.Node(4, 3)->worldPosition);
    h.Enemy(0)->characterMovement->TeleportTo(h.Node(4, enemyInReach ? 4 : 9)->worldPosition);
    h.States()->playerBattleState->currentTarget = h.Enemy(0)->battleCharacter.get();
    UiController::currentBattleBarWidget->SetInfo();
    // The routine's own first step found the bar empty; the grid is clear again.
    h.Grid()->ClearAttackableCells();
}

// What the decision used: "potion", a rune's or a spell's name, or "nothing".
std::string Used(BattleHarness& h, int potionsBefore) {
    // A potion is used up at once and shows in the bag, while aimed runes and spells show as
    // registered on the grid. The rune is looked at before the spell, so it gives the name should
    // both be registered.
    if (BagCount(h, kLifePotion) < potionsBefore) return "potion";
    if (h.Grid()->registeredGameRune) return h.Grid()->registeredGameRune->runeSpellName;
    if (h.Grid()->registeredGameSpell) return h.Grid()->registeredGameSpell->name;
    return "nothing";
}

// When two kinds compete, a draw below 0.5 decides: 0.49 takes the potion over a healing spell or
// rune, and the rune over a spell, while 0.5 goes the other way. A single candidate takes no such
// draw. A hurt player without heals falls through to attacking, still with one draw. Healing works
// with the enemy out of reach, whereas a healthy player with no enemy in reach uses nothing.
TEST(IdleDecisionTest, EachBranchOfTheHealAndAttackTablesOnBothSidesOfTheHalfDraw) {
    // The values double as slot numbers of IdleBar, since they are passed straight to Slot, so the
    // two orders have to change together.
    enum Kind { Potion = 0, HealRune = 1, ZapRune = 2, Mend = 3, Zap = 4 };
    struct Case {
        const char* what;
        bool hurt;
        bool enemyInReach;
        std::vector<int> slots;
        std::vector<float> values;
        std::string used;
    } cases[] = {
        {"a potion alone", true, true, {Potion}, {}, "potion"},
        {"a potion beside a healing spell, drawn", true, true, {Potion, Mend}, {0.49f}, "potion"},
        {"a potion beside a healing spell, not drawn", true, true, {Potion, Mend}, {0.5f}, "Mend"},
        {"a potion beside a healing rune, not drawn", true, true, {Potion, HealRune}, {0.5f}, "rune_mend"},
        {"a healing spell and rune, drawn", true, true, {Mend, HealRune}, {0.49f}, "rune_mend"},
        {"a healing spell and rune, not drawn", true, true, {Mend, HealRune}, {0.5f}, "Mend"},
        {"a healing rune alone", true, false, {HealRune}, {}, "rune_mend"},
        {"hurt without any heal attacks", true, true, {Zap, ZapRune}, {0.5f}, "Zap"},
        {"an attack spell alone", false, true, {Zap}, {}, "Zap"},
        {"an attack spell and rune, drawn", false, true, {Zap, ZapRune}, {0.49f}, "rune_zap"},
        {"an attack spell and rune, not drawn", false, true, {Zap, ZapRune}, {0.5f}, "Zap"},
        {"an attack rune alone", false, true, {ZapRune}, {}, "rune_zap"},
        {"healthy, heals on the bar, no enemy in reach", false, false, {Potion, Mend, Zap, ZapRune}, {}, "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleHarness h(IdleBar());
        Stocked(h, c.enemyInReach);
        BattleState& player = *h.States()->playerBattleState;
        // A tenth of the health lies below even the lowest heal step of 20%, and full health lies
        // above the highest of 80%, so the configured step cannot change the outcome.
        player.currentHp = c.hurt ? player.maxHp / 10 : player.maxHp;
        std::vector<AttackControl*> potions, spells, runes;
        for (int k : c.slots) {
            // Runes share one list whether they heal or attack, and so do spells; telling them
            // apart is left to the strategy.
            auto& list = k == Potion ? potions : (k == Mend || k == Zap) ? spells : runes;
            list.push_back(Slot(k));
        }
        ScriptedRandom draws;
        draws.values.assign(c.values.begin(), c.values.end());
        // One uniform pick of each chosen list, always its only entry.
        if (c.used != "nothing") draws.ints = {0};
        IdleBattleAiDecisionStrategyManager* strategy = h.Idle()->battleAiDecisionStrategyManager.get();
        strategy->random = &draws;
        const std::string noAction = "IdleBattleAiDecisionStrategyManager.No action needed.";
        std::vector<std::string> logs = h.Logs();
        // The battle's own idle step may already have logged this line, so the difference is
        // checked and not the total.
        const auto before = std::count(logs.begin(), logs.end(), noAction);
        strategy->MakeAndCallDecision(potions, spells, runes);
        EXPECT_EQ(Used(h, 3), c.used);
        // Leftover scripted values would mean a branch drew less often than expected, even if it
        // reached the right choice.
        EXPECT_TRUE(draws.Exhausted());
        logs = h.Logs();
        EXPECT_EQ(std::count(logs.begin(), logs.end(), noAction) - before, c.used == "nothing" ? 1 : 0);
        // The strategy holds a bare pointer to draws, which is destroyed before the harness at the
        // end of each pass, so it is taken back first.
        strategy->random = nullptr;
    }
}

// Goes through TryToUseBattleBar, which builds the three lists from the bar itself, unlike the
// table test that hands them over. The mana potion is not offered as a heal or an attack, and its
// count stays at 3 in both cases.
TEST(IdleDecisionTest, TheBarIsSortedBySlotAndEmptiedItemsAndActiveSupportSpellsAreLeftOut) {
    struct Case {
        const char* what;
        bool shieldActive;
        std::string used;
    } cases[] = {{"active: never recast", true, "nothing"}, {"worn off: cast", false, "Shield"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterFixture fixture = IdleBar();
        // Emptied runes, a mana potion and a support spell: only the spell can be chosen.
        fixture.battleBars = {ItemSlot(kZapRune), ItemSlot(kManaPotion), SpellSlot("Shield")};
        fixture.battleBars.resize(10);
        BattleHarness h(fixture);
        // Added before Stocked starts the battle. It costs no mana, so only the active status can
        // keep it from being cast.
        Spell(h, "Shield", "support", 0);
        Stocked(h, true);
        // Stocked has just put three of these runes in the bag. Removing them leaves a slot naming
        // an item no longer held, and SetInfo then refreshes the bar.
        h.Character().playerInventory.inventory.erase(
            std::remove_if(h.Character().playerInventory.inventory.begin(),
                           h.Character().playerInventory.inventory.end(),
                           [](const auto& stack) { return stack && stack->ItemId() == kZapRune; }),
            h.Character().playerInventory.inventory.end());
        UiController::currentBattleBarWidget->SetInfo();
        BattleCharacter* player = h.Player()->battleCharacter.get();
        if (c.shieldActive)
            h.Controller()->battleStatusManager->battleStatusList.push_back(
                std::make_shared<GuardStatus>(player, player, 3, 2000, std::string("Shield")));
        // A status of the same name on the enemy does not count.
        BattleCharacter* enemy = h.Enemy(0)->battleCharacter.get();
        h.Controller()->battleStatusManager->battleStatusList.push_back(
            std::make_shared<GuardStatus>(enemy, enemy, 3, 2000, std::string("Mend")));
        h.Idle()->TryToUseBattleBar();
        EXPECT_EQ(Used(h, 3), c.used);
        EXPECT_EQ(BagCount(h, kManaPotion), 3);
    }
}

TEST(IdleDecisionTest, CastSpellOfAnUnknownNameLogsAndUsesNothing) {
    BattleHarness h(IdleBar());
    Stocked(h, true);
    // No spell of this name is registered, so the lookup finds nothing; the name has to appear in
    // the log and the grid stay unarmed.
    Slot(4)->currentBattleBarItem.spellName = "Forgotten";
    h.Idle()->battleAiDecisionStrategyManager->CastSpell(Slot(4));
    std::vector<std::string> logs = h.Logs();
    EXPECT_NE(std::find(logs.begin(), logs.end(), "IdleBattleAiDecisionStrategyManager.CastSpell.gameSpell null Forgotten"),
              logs.end());
    EXPECT_EQ(Used(h, 3), "nothing");
}

// Zap costs 5, so 5 mana is just enough and 4 is one short. The player first faces (1, 0) while
// the enemy stands on the other side, which makes a turn visible. Too little mana prevents only
// the turn: the spell is registered on the grid in both cases.
TEST(IdleDecisionTest, ASpellCastWithTheManaForItTurnsThePlayerToItsTarget) {
    for (bool mana : {true, false}) {
        SCOPED_TRACE(mana);
        BattleHarness h(IdleBar());
        Stocked(h, false);
        h.Enemy(0)->characterMovement->TeleportTo(h.Node(1, 3)->worldPosition);
        h.States()->playerBattleState->currentMana = mana ? 5 : 4;
        h.Player()->characterAnimator->RotateToDirection(engine::Vector2(1, 0));
        engine::Vector2 before = h.Player()->characterAnimator->currentDirection;
        h.Idle()->battleAiDecisionStrategyManager->CastSpell(Slot(4));
        EXPECT_EQ(h.Player()->characterAnimator->currentDirection == before, !mana);
        EXPECT_EQ(Used(h, 3), "Zap");
    }
}

TEST(IdleDecisionTest, AChosenSlotOnCooldownDoesNothingAndTheTurnGoesOnWithTheBaseAttack) {
    BattleHarness h(IdleBar());
    Stocked(h, false);
    BattleState& player = *h.States()->playerBattleState;
    player.currentHp = player.maxHp / 10;
    // The overlay marks each slot as cooling down, so whichever one the badly hurt player's turn
    // chooses is refused. Ending the turn and waiting for the next runs the idle routine from its
    // start, bar step first.
    for (auto& control : UiController::currentBattleBarWidget->attackControls) control->isOverlay = true;
    h.Turns()->EndPlayerTurn();
    ASSERT_TRUE(h.RunUntilTurn(1));
    h.RunFor(0.15f);
    EXPECT_EQ(BagCount(h, kLifePotion), 3);
    EXPECT_EQ(Used(h, 3), "nothing");
    // The Slime is out of reach: the tap walks towards it.
    EXPECT_TRUE(h.Battle()->autoBattleManager->BattleMultiActionButton()->wasTapped);
}

TEST(IdleDecisionTest, AnIdleWandAttackWithoutManaDrinksAManaPotionFromTheBar) {
    BattleHarness h(IdleBar(WeaponType::Wand));
    // The fixture's wand is no magic weapon of the content; the character already holds that record.
    for (const auto& item : h.items.items) {
        if (!item || item->id != items::kWand) continue;
        auto& wand = const_cast<GameItem&>(*item);
        wand.weaponType = "wand";
        wand.mana = 5;
    }
    Stocked(h, true);
    // The wand needs 5 mana, so with 0 the attack cannot be paid for and a mana potion goes from 3
    // to 2.
    h.States()->playerBattleState->currentMana = 0;
    h.Player()->characterAttackController->TryToPlayerAttack(h.Enemy(0));
    h.RunFor(0.5f);
    EXPECT_EQ(BagCount(h, kManaPotion), 2);
    EXPECT_EQ(BagCount(h, kLifePotion), 3);
}

// Three mana potions are still in the bag, but the bar holds only a life potion. The search is
// limited to the bar and does not take the life potion instead.
TEST(IdleDecisionTest, WithoutAManaPotionOnTheBarNothingIsDrunk) {
    CharacterFixture fixture = IdleBar();
    fixture.battleBars = {ItemSlot(kLifePotion)};
    fixture.battleBars.resize(10);
    BattleHarness h(fixture);
    Stocked(h, true);
    h.Idle()->TryToUseManaPotionFromBattleBar();
    EXPECT_EQ(BagCount(h, kManaPotion), 3);
    EXPECT_EQ(BagCount(h, kLifePotion), 3);
}

// ---- The rune action ----

TEST(RuneActionTest, AHealingRuneTargetsThePlayerAndAnAttackRuneTheNearestEnemy) {
    for (int slot : {1, 2}) {
        SCOPED_TRACE(slot);
        BattleHarness h(IdleBar());
        Stocked(h, true);
        // With idle play off, the armed rune waits for the tap on the button. Stocked locked that
        // button, so it is unlocked after the rune is armed and before its type is read.
        h.Idle()->isIdleBattle = false;
        BattleState& player = *h.States()->playerBattleState;
        // The 50 missing points leave room for a heal to show.
        player.currentHp = player.maxHp - 50;
        const int enemyHp = h.Enemy(0)->battleState->currentHp;
        Slot(slot)->HandleInBattleAction();
        h.Battle()->autoBattleManager->UnlockBattleMultiActionButton();
        ASSERT_EQ(h.Battle()->autoBattleManager->BattleMultiActionButton()->CurrentType(),
                  BattleMultiActionButtonType::Rune);
        ASSERT_TRUE(h.Tap("battleMultiActionButton").ok);
        // Each comparison has to be true for one slot and false for the other, so a rune that also
        // touched the wrong side would fail.
        EXPECT_EQ(player.currentHp > player.maxHp - 50, slot == 1);
        EXPECT_EQ(h.Enemy(0)->battleState->currentHp < enemyHp, slot == 2);
        EXPECT_EQ(BagCount(h, slot == 1 ? kHealRune : kZapRune), 2);
    }
}

// ---- The idle base attack ----

TEST(IdleAutoAttackTest, AboutOneAttackInFourStepsAsideFirst) {
    for (bool roams : {true, false}) {
        SCOPED_TRACE(roams);
        BattleHarness h(IdleBar());
        Stocked(h, true);
        // Looks for a seed whose first gameplay draw falls on the wanted side of 0.25: below it
        // the player steps aside, otherwise the attack comes straight away. This relies on
        // TryToAutoAttack making that decision with its first draw.
        uint64_t seed = 1;
        while (true) {
            BattleRandom::Seed(seed);
            if ((BattleRandom::Gameplay().Value() < 0.25f) == roams) break;
            ++seed;
        }
        // Probing used up the first draw, so the same seed is set again to bring it back.
        BattleRandom::Seed(seed);
        h.Battle()->autoBattleManager->TryToAutoAttack();
        EXPECT_EQ(h.Player()->characterMovement->isMoving, roams);
        // Stepping aside delays the base attack without replacing it: the flag is still false
        // while the walk lasts and true once it ends.
        EXPECT_EQ(h.Turns()->wasPlayerBaseAttackInCurrentTurn, !roams);
        if (roams) {
            ASSERT_TRUE(h.RunUntil([&] { return !h.Player()->characterMovement->isMoving; }, 2));
            EXPECT_TRUE(h.Turns()->wasPlayerBaseAttackInCurrentTurn);
        }
    }
}

}  // namespace
}  // namespace game::testing
