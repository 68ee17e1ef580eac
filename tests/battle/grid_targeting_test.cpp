// Area patterns on the grid, and the runes and aimed spells that wait for a target cell.
#include "battle/attack_control.h"
#include "battle/auto_battle_manager.h"
#include "battle/battle_bar_widget.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_multi_action_button.h"
#include "battle/battle_projectile_manager.h"
#include "battle/battle_spell_effects_manager.h"
#include "battle/battle_ui_controller.h"
#include "battle/character_movement.h"
#include "battle/grid_cell.h"
#include "model/helper.h"
#include "tests/support/battle_harness.h"
#include "ui/object_pool.h"
#include "ui/ui_controller.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using Cells = std::vector<std::pair<int, int>>;
using Pattern = std::vector<std::vector<int>>;

constexpr int kRuneId = 10101;
constexpr int kHealingRuneId = 10102;
// The spell name given to this rune is never added to the content, so looking it up fails at the
// moment the rune fires.
constexpr int kLostRuneId = 10103;

// Turns the pattern first and then lays it over the grid with (x, y) as its centre. The result
// keeps the order in which the grid returns the nodes, and the comparison with the expected list
// is order-sensitive: lower x first, then lower y, as in (3,4), (3,5), (4,4), (4,5).
Cells Affected(BattleHarness& h, const Pattern& range, engine::Vector2 direction, int x, int y) {
    Cells out;
    for (const game::Node* node :
         h.Grid()->GetAffectedNodes(h.Node(x, y), Helper::ConvertListTo2DArray(GridManager::RotateRange(range, direction))))
        out.emplace_back(node->x, node->y);
    return out;
}

// A stored pattern faces left: its rows run along x and its columns along y, with row 0 in front.
// Each side starts at the centre minus half its length, rounded down. Five rows at x = 1 therefore
// start at 1 - 2 = -1, which is skipped, and give x = 0 to 3. Two rows at x = 4 start at 4 - 1 =
// 3, so the extra cell lies before the centre.
TEST(GridPatternTest, APatternFacingEachWayCoversItsCells) {
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    const engine::Vector2 left(-1, 0), right(1, 0), up(0, 1), down(0, -1);
    struct Row {
        const char* what;
        Pattern range;
        engine::Vector2 direction;
        int x, y;
        Cells cells;
    };
    // The direction is matched with a small tolerance: an error of 0.000001 still counts as up,
    // while 0.0001 does not. A direction that matches none of the four leaves the pattern facing
    // left, which is why the front cell lands on (3,5) in those rows.
    const Row rows[] = {
        {"one cell", {{1}}, left, 4, 5, {{4, 5}}},
        {"a line facing left", {{1}, {1}, {1}}, left, 4, 5, {{3, 5}, {4, 5}, {5, 5}}},
        {"a line facing right", {{1}, {1}, {1}}, right, 4, 5, {{3, 5}, {4, 5}, {5, 5}}},
        {"a line facing up", {{1}, {1}, {1}}, up, 4, 5, {{4, 4}, {4, 5}, {4, 6}}},
        {"a line facing down", {{1}, {1}, {1}}, down, 4, 5, {{4, 4}, {4, 5}, {4, 6}}},
        {"the front cell facing left", {{1}, {0}, {0}}, left, 4, 5, {{3, 5}}},
        {"the front cell facing up", {{1}, {0}, {0}}, up, 4, 5, {{4, 6}}},
        {"the front cell facing down", {{1}, {0}, {0}}, down, 4, 5, {{4, 4}}},
        {"the front cell facing right", {{1}, {0}, {0}}, right, 4, 5, {{5, 5}}},
        {"even sides put one more cell before the centre", {{1, 1}, {1, 1}}, left, 4, 5,
         {{3, 4}, {3, 5}, {4, 4}, {4, 5}}},
        {"only entries of 1 count", {{2, 1, 3}}, left, 4, 5, {{4, 5}}},
        {"off the grid skipped, the border kept", {{1}, {1}, {1}, {1}, {1}}, left, 1, 1,
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        {"a diagonal leaves the pattern as stored", {{1}, {0}, {0}}, engine::Vector2(0.7071f, 0.7071f), 4, 5, {{3, 5}}},
        {"almost up is up", {{1}, {0}, {0}}, engine::Vector2(0, 1.000001f), 4, 5, {{4, 6}}},
        {"not quite up is no direction", {{1}, {0}, {0}}, engine::Vector2(0, 1.0001f), 4, 5, {{3, 5}}},
        {"an empty pattern", {}, up, 4, 5, {}},
    };
    for (const Row& row : rows) EXPECT_EQ(Affected(h, row.range, row.direction, row.x, row.y), row.cells) << row.what;
    // Proves that (0,1), which the border row above expects, is a cell nobody can walk on. The
    // area lookup drops cells outside the grid but does not filter by walkability.
    EXPECT_FALSE(h.Node(0, 1)->walkable);
}

// The short row is first filled with zeros on the right, so the pattern becomes {1,0,0}, {1,0,1}.
// Facing up, the 2x3 pattern turns into 3x2 and the front row becomes the last column, the one
// with the higher y: {1,1}, {0,0}, {1,0}. Facing down puts the front row in the first column, and
// facing right reverses both the rows and the columns.
TEST(GridPatternTest, ARaggedPatternIsMadeRectangularBeforeItTurns) {
    const Pattern ragged = {{1}, {1, 0, 1}};
    EXPECT_EQ(GridManager::RotateRange(ragged, {-1, 0}), (Pattern{{1, 0, 0}, {1, 0, 1}}));
    EXPECT_EQ(GridManager::RotateRange(ragged, {0, 1}), (Pattern{{1, 1}, {0, 0}, {1, 0}}));
    EXPECT_EQ(GridManager::RotateRange(ragged, {0, -1}), (Pattern{{0, 1}, {0, 0}, {1, 1}}));
    EXPECT_EQ(GridManager::RotateRange(ragged, {1, 0}), (Pattern{{1, 0, 1}, {0, 0, 1}}));
    for (engine::Vector2 direction : {engine::Vector2(-1, 0), engine::Vector2(0, 1), engine::Vector2(1, 0)})
        EXPECT_TRUE(GridManager::RotateRange({}, direction).empty());
}

// ---- Runes and aimed spells ----

BattleEventsManager* Events(CharacterBaseController* who) { return who->battleCharacter->battleEventsManager.get(); }

// Returns the same object that it adds to the content, so a test can still set `runeType` or
// `missileEffect` on the result and the battle sees the change. `missileEffect` stays unset by
// default, while `shootEffect` is set for each spell.
std::shared_ptr<GameSpell> Spell(BattleHarness& h, const std::string& name, const std::string& group, int mana,
                                 Pattern range) {
    auto spell = std::make_shared<GameSpell>();
    spell->name = name;
    spell->spellName = name;
    spell->group = group;
    spell->type = "TARGET";
    spell->mana = mana;
    spell->range = std::move(range);
    spell->shootEffect = "energy";
    spell->element = "energy";
    spell->minMultiplier = 2;
    spell->maxMultiplier = 3;
    h.spells.spells.push_back(spell);
    return spell;
}

// The rune is tied to its spell by name alone. Nothing here checks that such a spell exists, and
// the test with the lost rune depends on that.
std::shared_ptr<GameItem> Rune(BattleHarness& h, int id, const std::string& spellName) {
    auto rune = std::make_shared<GameItem>();
    rune->id = id;
    rune->name = "rune " + std::to_string(id);
    rune->runeSpellName = spellName;
    rune->stackable = true;
    return h.AddItem(rune);
}

// The first slots of bar 0 hold `slots`; the rest are empty.
std::vector<BattleBarItem> BarOf(std::vector<BattleBarItem> slots) {
    // Fills the bar up to ten slots, and the loop then puts the filler slots on bar 0 as well. The
    // tests that expect ten cancel buttons rely on this length. More than ten slots would be cut
    // off.
    slots.resize(10);
    for (auto& slot : slots) slot.barId = 0;
    return slots;
}

// A slot holds either an item id or a spell name. An item slot has no spell name, and a spell slot
// has item id 0.
BattleBarItem ItemSlot(int id) { return {id, std::nullopt, 0}; }
BattleBarItem SpellSlot(const std::string& name) { return {0, name, 0}; }

AttackControl* Slot(int k) { return UiController::currentBattleBarWidget->attackControls[k].get(); }

// Counts only the cells whose highlight is active and shows the cell's own lock sprite, so a
// highlight with another sprite is left out. The count need not be zero before anything is armed,
// because a cell with an enemy in reach is already marked. Tests therefore compare it with a count
// taken earlier.
int Marked(BattleHarness& h) {
    int marked = 0;
    for (auto& column : h.Grid()->grid)
        for (game::Node& node : column) {
            GridCell* cell = node.gridCell.get();
            auto* highlight = cell ? cell->spriteRenderer.get() : nullptr;
            if (highlight && highlight->gameObject()->activeSelf() && highlight->sprite() == cell->lockSprite) ++marked;
        }
    return marked;
}

int CancelButtonsShown() {
    int shown = 0;
    for (auto& control : UiController::currentBattleBarWidget->attackControls)
        if (control->cancelRuneButton->activeSelf()) ++shown;
    return shown;
}

size_t Shown(const engine::Ref<ObjectPool>& pool) { return pool->GetActiveObjects().size(); }

BattleMultiActionButtonType Variant(BattleHarness& h) {
    return h.Battle()->autoBattleManager->BattleMultiActionButton()->CurrentType();
}

int BagCount(BattleHarness& h, int id) {
    // The probe is never put in the bag. It only carries the id by which the inventory finds the
    // quantity.
    PlayerItem probe;
    probe.SetGameItemById(id);
    return h.Character().playerInventory.GetItemQty(probe);
}

// The player at (4,3) and the Slime at (4,4) on a plain field, the move range shown.
void FaceOff(BattleHarness& h) {
    h.ClearInnerObstacles();
    h.Player()->characterMovement->TeleportTo(h.Node(4, 3)->worldPosition);
    h.Enemy(0)->characterMovement->TeleportTo(h.Node(4, 4)->worldPosition);
    // Must come after both teleports, because the range is worked out from where the characters
    // stand now.
    h.Grid()->ShowAccessibleCells(h.Player()->transform().position(), 0);
}

CharacterFixture WithBar(std::vector<BattleBarItem> slots) {
    CharacterFixture fixture;
    fixture.battleBars = BarOf(std::move(slots));
    return fixture;
}

// `qty` units of a template added to the content after the character was made.
void Give(BattleHarness& h, int id, int qty) {
    auto stack = std::make_shared<PlayerItem>();
    stack->SetGameItemById(id);
    stack->qty = qty;
    // Goes straight into the list as a separate stack and is not merged with one already there.
    // The template has to be registered before this, since the stack is built from its id.
    h.Character().playerInventory.inventory.push_back(stack);
}

// The spell costs 50 and the player has 10. The shot is tried once by tapping the cell and once
// through a direct call with the idle flag set. Both must leave mana, the Slime's hp, the marks
// and the armed state as they were, and only the tap may show a message.
TEST(TargetedSpellTest, WithoutTheManaItIsRefusedAndStaysArmed) {
    for (bool idle : {false, true}) {
        SCOPED_TRACE(idle);
        BattleHarness h(WithBar({SpellSlot("Bolt")}));
        Spell(h, "Bolt", "attack", 50, {{1}});
        h.AddMonster("Slime", 100);
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        FaceOff(h);
        UiController::currentBattleBarWidget->SetInfo();
        BattleState& player = *h.States()->playerBattleState;
        player.currentMana = 10;
        ASSERT_TRUE(h.Tap("attackControls0"));
        ASSERT_TRUE(h.Grid()->IsAttackableGridActivated());
        const int marked = Marked(h);
        ASSERT_GT(marked, 0);
        // Read and dropped, so that the exact list compared after the shot holds only what the
        // shot itself raised.
        h.Toasts();
        if (idle) {
            h.Idle()->isIdleBattle = true;
            h.Grid()->InvokeAttackableGrid(h.Node(4, 4));
        } else {
            ASSERT_TRUE(h.TapCell(4, 4));
        }
        EXPECT_EQ(h.Toasts(), idle ? std::vector<std::string>{} : std::vector<std::string>{"Not enough mana."});
        EXPECT_EQ(player.currentMana, 10);
        EXPECT_EQ(h.States()->totalPlayerManaSpent, 0);
        EXPECT_EQ(h.Enemy(0)->battleState->currentHp, 100);
        EXPECT_TRUE(h.Grid()->IsAttackableGridActivated());
        EXPECT_EQ(Marked(h), marked);
    }
}

// The sent messages pile up over the whole battle, so a caller notes the size before an action and
// looks only at the entries from that index on.
std::vector<BattleMessage> Hits(BattleHarness& h) {
    std::vector<BattleMessage> out;
    for (const auto& [type, message] : h.SentToParty())
        if (message.type == MultiplayerBattleEventType::DealDamageToTarget) out.push_back(message);
    return out;
}

// The same pattern is cast with three groups. An attack leaves out the player standing in the area
// and reaches only the Slime, one hit. Healing and support take in both, two hits. The cost of 30
// is taken once per cast, not per hit: 40 - 30 = 10.
TEST(TargetedSpellTest, PaidOnceItHitsThePatternAndTheGroupDecidesWhetherThePlayerIsInIt) {
    struct Row {
        const char* group;
        size_t hits;
    };
    for (const Row& row : {Row{"attack", 1}, Row{"healing", 2}, Row{"support", 2}}) {
        SCOPED_TRACE(row.group);
        BattleHarness h(WithBar({SpellSlot("Bolt"), SpellSlot("Other")}));
        // Over the player's cell (4,3), the Slime's (4,4) and the obstacle at (4,5).
        Spell(h, "Bolt", row.group, 30, {{1, 1, 1}});
        Spell(h, "Other", "attack", 5, {{1}});
        h.AddMonster("Slime", 100);
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        FaceOff(h);
        h.Block(4, 5);
        UiController::currentBattleBarWidget->SetInfo();
        BattleState& player = *h.States()->playerBattleState;
        player.currentMana = 40;
        // Leaves 50 hp of room, since healing at full health could not show up as a gain.
        player.currentHp = player.maxHp - 50;
        const std::string playerId = player.multiplayerId;
        const int unmarked = Marked(h);
        ASSERT_TRUE(h.Tap("attackControls0"));
        // All ten slots of the bar show the cancel button, the empty ones included, so the armed
        // spell can be dropped from any of them.
        ASSERT_EQ(CancelButtonsShown(), 10);
        EXPECT_EQ(Variant(h), BattleMultiActionButtonType::Rune);
        const size_t before = Hits(h).size();
        // The single row of three columns covers y = 3 to 5 at x = 4. The pattern is thus used as
        // stored, not turned towards the target. Turned to face up it would run along x, through
        // (3,4), (4,4) and (5,4), and miss the player.
        ASSERT_TRUE(h.TapCell(4, 4));

        EXPECT_EQ(player.currentMana, 10);
        EXPECT_EQ(h.States()->totalPlayerManaSpent, 30);
        std::vector<BattleMessage> hits = Hits(h);
        ASSERT_EQ(hits.size() - before, row.hits);
        // The player's hit is sent before the Slime's, so the Slime is the last entry in each of
        // the three cases.
        EXPECT_EQ(hits.back().targetId, h.Enemy(0)->battleState->multiplayerId);
        if (row.hits == 2) EXPECT_EQ(hits[before].targetId, playerId);
        if (std::string(row.group) == "attack") EXPECT_LT(h.Enemy(0)->battleState->currentHp, 100);
        if (std::string(row.group) == "healing") EXPECT_GT(player.currentHp, player.maxHp - 50);
        // Every cell of the pattern shows the effect, the obstacle's too, and so does each hit
        // character; no missile was named.
        EXPECT_EQ(Shown(h.Controller()->battleSpellEffectsManager->energyObjectPool), 3u + row.hits);
        EXPECT_EQ(Shown(h.Controller()->battleProjectileManager->energyProjectilePool), 0u);

        EXPECT_FALSE(h.Grid()->IsAttackableGridActivated());
        EXPECT_EQ(Marked(h), unmarked);
        EXPECT_EQ(Variant(h), BattleMultiActionButtonType::BaseAttack);
        EXPECT_EQ(CancelButtonsShown(), 0);
        // Firing one slot starts the cooldown on the other as well, not just on the slot that was
        // used.
        EXPECT_TRUE(Slot(0)->isOverlay);
        EXPECT_TRUE(Slot(1)->isOverlay);
    }
}

// Two columns centred on (4,5) start one cell earlier and cover (4,4) and (4,5). Only the first
// holds an enemy, yet two missiles are out, so their number follows the cells and not the targets.
TEST(TargetedSpellTest, AMissileFliesToEachCellOfThePattern) {
    BattleHarness h(WithBar({SpellSlot("Bolt")}));
    Spell(h, "Bolt", "attack", 5, {{1, 1}})->missileEffect = "energy";
    h.AddMonster("Slime", 100);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    FaceOff(h);
    UiController::currentBattleBarWidget->SetInfo();
    ASSERT_TRUE(h.Tap("attackControls0"));
    ASSERT_TRUE(h.TapCell(4, 5));
    EXPECT_EQ(Shown(h.Controller()->battleProjectileManager->energyProjectilePool), 2u);
}

TEST(RuneTest, ArmedItMarksTheMoveRangeAndFiredItSpendsOneUnitAndHitsThePattern) {
    BattleHarness h(WithBar({ItemSlot(kRuneId), SpellSlot("Other")}));
    // Over the player (4,3), the Slime (4,4) and the companion (4,5).
    Spell(h, "rune_zap", "attack", 0, {{1, 1, 1}})->runeType = "attack";
    Spell(h, "Other", "attack", 5, {{1}});
    Rune(h, kRuneId, "rune_zap");
    Give(h, kRuneId, 2);
    h.AddMonster("Slime", 100);
    h.AddMonster("Rat", 100);
    ASSERT_TRUE(h.StartBattle({"Slime", "Rat"}));
    FaceOff(h);
    h.Enemy(1)->characterMovement->TeleportTo(h.Node(4, 5)->worldPosition);
    // The second monster becomes the player's companion only after the battle has started. It has
    // moved and changed sides since `FaceOff` showed the move range, so the range is shown again
    // before the marks are counted.
    h.Enemy(1)->battleState->isAlly = true;
    h.Grid()->ShowAccessibleCells(h.Player()->transform().position(), 0);
    UiController::currentBattleBarWidget->SetInfo();
    BattleState& player = *h.States()->playerBattleState;
    const int playerHp = player.currentHp;
    const int marked = Marked(h);

    ASSERT_TRUE(h.Tap("attackControls0"));
    EXPECT_EQ(h.Grid()->registeredGameRune->id, kRuneId);
    EXPECT_EQ(CancelButtonsShown(), 10);
    EXPECT_EQ(Variant(h), BattleMultiActionButtonType::Rune);
    // Every cell of the move range is marked; the Slime's was already.
    EXPECT_GT(Marked(h), marked);
    EXPECT_EQ(BagCount(h, kRuneId), 2) << "the unit leaves only when the rune fires";

    ASSERT_TRUE(h.TapCell(4, 4));
    EXPECT_EQ(BagCount(h, kRuneId), 1);
    // The attack pattern covers all three characters, but the player is spared. The companion is
    // not: an ally in the area loses hp like the Slime.
    EXPECT_EQ(player.currentHp, playerHp);
    EXPECT_LT(h.Enemy(0)->battleState->currentHp, 100);
    EXPECT_LT(h.Enemy(1)->battleState->currentHp, 100);
    EXPECT_EQ(Slot(0)->GetItemQty(), 1);
    EXPECT_EQ(Slot(0)->slotLabel->text(), "rune 10101 x1");
    EXPECT_FALSE(h.Grid()->IsAttackableGridActivated());
    EXPECT_EQ(CancelButtonsShown(), 0);
    EXPECT_EQ(Variant(h), BattleMultiActionButtonType::BaseAttack);
    // The rune's slot cools down for 1 s, the spell's for 2 s.
    EXPECT_TRUE(Slot(0)->isOverlay);
    EXPECT_TRUE(Slot(1)->isOverlay);
    // After 1.1 s the rune's 1 s is over and the spell's 2 s is not. A further 1.0 s makes 2.1 s,
    // just past the second limit.
    h.RunFor(1.1f);
    EXPECT_FALSE(Slot(0)->isOverlay);
    EXPECT_TRUE(Slot(1)->isOverlay);
    h.RunFor(1.0f);
    EXPECT_FALSE(Slot(1)->isOverlay);
}

TEST(RuneTest, AHealingRuneHealsThePlayerOnItsPattern) {
    BattleHarness h(WithBar({ItemSlot(kHealingRuneId)}));
    auto spell = Spell(h, "rune_mend", "healing", 0, {{1}});
    spell->runeType = "healing";
    Rune(h, kHealingRuneId, "rune_mend");
    Give(h, kHealingRuneId, 1);
    h.AddMonster("Slime", 100);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    FaceOff(h);
    UiController::currentBattleBarWidget->SetInfo();
    BattleState& player = *h.States()->playerBattleState;
    player.currentHp = player.maxHp - 50;
    ASSERT_TRUE(h.Tap("attackControls0"));
    // The player's own cell is a valid target, and the 1x1 pattern heals whoever stands there. The
    // only unit is used up, so the bag count drops to 0.
    ASSERT_TRUE(h.TapCell(4, 3));
    EXPECT_GT(player.currentHp, player.maxHp - 50);
    EXPECT_EQ(BagCount(h, kHealingRuneId), 0);
}

// Arming only registers the rune. Both ways of disarming it, the cancel button and the end of the
// turn, must therefore leave the two units untouched.
TEST(RuneTest, CancelledOrLeftArmedAtTheTurnsEndTheRuneStaysInTheBag) {
    BattleHarness h(WithBar({ItemSlot(kRuneId)}));
    Spell(h, "rune_zap", "attack", 0, {{1}})->runeType = "attack";
    Rune(h, kRuneId, "rune_zap");
    Give(h, kRuneId, 2);
    h.AddMonster("Slime", 100);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    FaceOff(h);
    UiController::currentBattleBarWidget->SetInfo();

    ASSERT_TRUE(h.Tap("attackControls0"));
    ASSERT_TRUE(h.Tap("cancelRuneButton"));
    EXPECT_FALSE(h.Grid()->IsAttackableGridActivated());
    EXPECT_EQ(CancelButtonsShown(), 0);
    EXPECT_EQ(Variant(h), BattleMultiActionButtonType::BaseAttack);
    EXPECT_EQ(BagCount(h, kRuneId), 2);

    ASSERT_TRUE(h.Tap("attackControls0"));
    h.Turns()->EndPlayerTurn();
    EXPECT_FALSE(h.Grid()->IsAttackableGridActivated());
    ASSERT_TRUE(h.RunUntilTurn(1));
    EXPECT_EQ(BagCount(h, kRuneId), 2);
    // The next turn's tap on a shown cell walks there instead of firing the old rune.
    const game::Node* from = h.Grid()->GetNodeFromWorldPosition(h.Player()->transform().position());
    // Picks the neighbour on the side of x = 5, so the step does not lead off the near edge: from
    // x = 4 it goes to 5, from x = 7 to 6.
    int tx = from->x + (from->x < 5 ? 1 : -1);
    ASSERT_TRUE(h.Node(tx, from->y)->gridCell->isAccessible);
    ASSERT_TRUE(h.TapCell(tx, from->y));
    ASSERT_TRUE(h.RunUntil([&] { return h.Grid()->GetNodeFromWorldPosition(h.Player()->transform().position()) ==
                                       h.Node(tx, from->y); },
                           3));
    EXPECT_EQ(BagCount(h, kRuneId), 2);
    EXPECT_EQ(h.Enemy(0)->battleState->currentHp, 100);
}

// Arming works without the spell, because its name is looked up only when the rune fires. The
// failed lookup disarms the rune and clears the marks, unlike a lack of mana, which leaves the
// spell armed. The unit is not spent.
TEST(RuneTest, ARuneWhoseSpellIsMissingIsDroppedAndKept) {
    BattleHarness h(WithBar({ItemSlot(kLostRuneId)}));
    Rune(h, kLostRuneId, "rune_gone");
    Give(h, kLostRuneId, 1);
    h.AddMonster("Slime", 100);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    FaceOff(h);
    UiController::currentBattleBarWidget->SetInfo();
    const int unmarked = Marked(h);
    ASSERT_TRUE(h.Tap("attackControls0"));
    ASSERT_GT(Marked(h), unmarked);
    ASSERT_TRUE(h.TapCell(4, 4));
    const auto logs = h.Logs();
    EXPECT_NE(std::find(logs.begin(), logs.end(), "InvokeRegisteredRuneOnGrid game spell not found! rune_gone"),
              logs.end());
    EXPECT_FALSE(h.Grid()->IsAttackableGridActivated());
    EXPECT_EQ(Marked(h), unmarked);
    EXPECT_EQ(CancelButtonsShown(), 0);
    EXPECT_EQ(BagCount(h, kLostRuneId), 1);
    EXPECT_EQ(h.Enemy(0)->battleState->currentHp, 100);
}

// Stopping the battle disarms the rune. The test then registers it again and fires it by direct
// calls, past the bar and the taps, so the refusal has to come from the grid's own code and not
// from a hidden button.
TEST(RuneTest, NothingFiresOnceTheBattleIsDecided) {
    BattleHarness h(WithBar({ItemSlot(kRuneId)}));
    Spell(h, "rune_zap", "attack", 0, {{1}})->runeType = "attack";
    Rune(h, kRuneId, "rune_zap");
    Give(h, kRuneId, 1);
    h.AddMonster("Slime", 100);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    FaceOff(h);
    UiController::currentBattleBarWidget->SetInfo();
    ASSERT_TRUE(h.Tap("attackControls0"));
    h.Controller()->StopBattle();
    EXPECT_FALSE(h.Grid()->IsAttackableGridActivated());
    h.Grid()->RegisterRuneToCastOnAttackableGridCellTap(h.items.GetItemById(kRuneId));
    h.Grid()->InvokeAttackableGrid(h.Node(4, 4));
    EXPECT_EQ(BagCount(h, kRuneId), 1);
    EXPECT_EQ(h.Enemy(0)->battleState->currentHp, 100);
}

}  // namespace
}  // namespace game::testing
