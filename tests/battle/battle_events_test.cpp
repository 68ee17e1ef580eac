/*
 * Runs whole battles in BattleHarness and checks what BattleEventsManager does to them, from
 * damage, death and healing to counter-attacks, weapon use, mana costs, potions and poison. A test
 * adds its monsters, starts the battle, then adjusts the live BattleState or registers a status,
 * because the battle objects it reaches for belong to the started battle. It then calls an event
 * on one character's manager and reads the outcome from the states, hit labels, party messages,
 * server posts and toasts. Tests that loop over cases build a new harness for each one, so
 * counters and sent messages start afresh.
 */
#include "battle/battle_events_manager.h"
#include "battle/battle_spell_effects_manager.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_statuses.h"
#include "battle/battle_ui_controller.h"
#include "battle/character_animator.h"
#include "battle/character_ui_controller.h"
#include "battle/hit_label.h"
#include "battle/popup_battle_result.h"
#include "engine/json/json.h"
#include "model/game_spell.h"
#include "tests/support/battle_harness.h"
#include "ui/object_pool.h"

#include <gtest/gtest.h>

#include <optional>

namespace game::testing {
namespace {

// What a player would see of one hit label. The defaulted equality lets a test compare whole
// vectors, so the number, order, text and colour of labels are checked at once.
struct Label {
    std::string text;
    engine::Color color;
    friend bool operator==(const Label&, const Label&) = default;
};

// Lets a failed comparison print readable labels. Alpha is left out, so two labels that print the
// same may still differ there.
std::ostream& operator<<(std::ostream& os, const Label& l) {
    return os << l.text << " (" << l.color.r << "," << l.color.g << "," << l.color.b << ")";
}

// The labels showing over a character, oldest first.
std::vector<Label> Labels(CharacterBaseController* who) {
    std::vector<Label> out;
    // The order comes straight from the pool's active list. An entry can be empty, lack a HitLabel
    // or be switched off, and such entries are skipped, not reported.
    for (auto& ref : who->characterUiController->hitLabelObjectPool->GetActiveObjects()) {
        engine::GameObject* object = ref.get();
        HitLabel* label = object ? object->GetComponent<HitLabel>() : nullptr;
        if (label && object->activeSelf()) out.push_back({label->label->text(), label->label->color()});
    }
    return out;
}

BattleEventsManager* Events(CharacterBaseController* who) { return who->battleCharacter->battleEventsManager.get(); }
BattleCharacter* Of(CharacterBaseController* who) { return who->battleCharacter.get(); }

// A plain successful hit; fields other than value and isHit keep the defaults of BattleHit.
BattleHit Damage(int value) {
    BattleHit hit;
    hit.value = value;
    hit.isHit = true;
    return hit;
}

// Registers a status that the character holds and has cast on itself. Only the two types below are
// built, so a further type needs its own branch here; otherwise a null status would be registered.
void Give(BattleHarness& h, CharacterBaseController* who, BattleStatusType type) {
    std::shared_ptr<BattleStatus> status;
    if (type == BattleStatusType::ManaShield)
        status = std::make_shared<ManaShieldStatus>(Of(who), Of(who), 10, 2000, std::nullopt);
    if (type == BattleStatusType::CounterAttack)
        status = std::make_shared<CounterAttackStatus>(Of(who), Of(who), 10, 2000, std::nullopt);
    h.Controller()->battleStatusManager->RegisterBattleStatus(status, nullptr, true);
}

// Filters everything sent so far on each call, so a count covers the whole battle up to that
// moment and not just the latest action.
std::vector<BattleMessage> DamageEvents(BattleHarness& h) {
    std::vector<BattleMessage> out;
    for (const auto& [type, message] : h.SentToParty())
        if (message.type == MultiplayerBattleEventType::DealDamageToTarget) out.push_back(message);
    return out;
}

// A weapon of the catalogue's sword with changes, worn by the player.
std::shared_ptr<PlayerItem> Wear(BattleHarness& h, int id, const std::function<void(GameItem&)>& change, int qty = 1) {
    // The catalogue's sword is copied before it is changed, so the shared entry keeps its values.
    // The copy then gets its own id and goes into the catalogue as a separate item.
    auto item = std::make_shared<GameItem>(*h.items.GetItemById(items::kSword));
    item->id = id;
    item->name = "weapon " + std::to_string(id);
    change(*item);
    h.AddItem(item);
    auto stack = std::make_shared<PlayerItem>();
    stack->SetGameItem(item);
    stack->qty = qty;
    // The battle is already running when the tests call this, so the weapon is put into both the
    // inventory and the battle state. Both hold the same stack, which means a unit used up through
    // one is gone from the other. The damage of 12 is set by hand to give the tests a nonzero
    // value that can drop to 0.
    h.Character().playerInventory.weaponEqItem = stack;
    h.States()->playerBattleState->weaponItem = stack;
    h.States()->playerBattleState->weaponDmg = 12;
    return stack;
}

// The shield spends mana point for point before hp. A hit of 30 against 20 mana leaves 0 mana and
// takes the remaining 10 from hp; against 50 mana it leaves 20 and hp is untouched.
TEST(ManaShieldTest, TheManaTakesTheHitFirstAndTheRestGoesToHp) {
    struct Case {
        int mana;
        int manaAfter;
        int hpLost;
        std::vector<Label> labels;
    };
    // A split hit shows two labels, the mana part and then the hp part, both in the magic colour.
    // With no mana at all the hit looks like an ordinary white one.
    const Case cases[] = {
        {20, 0, 10, {{"20", HitLabel::MagicColor}, {"10", HitLabel::MagicColor}}},
        {0, 0, 30, {{"30", engine::Color::White()}}},
        {50, 20, 0, {{"30", HitLabel::MagicColor}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mana);
        BattleHarness h;
        h.AddMonster("Slime");
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        BattleState& player = *h.States()->playerBattleState;
        player.currentHp = player.maxHp = 100;
        player.currentMana = c.mana;
        player.maxMana = 100;
        Give(h, h.Player(), BattleStatusType::ManaShield);
        // The status's own label has gone.
        h.RunFor(1.1f);
        BattleHit hit = Damage(30);
        Events(h.Enemy(0))->DealDamageToTarget(Of(h.Player()), hit, true, false);
        EXPECT_EQ(player.currentMana, c.manaAfter);
        EXPECT_EQ(player.currentHp, 100 - c.hpLost);
        EXPECT_EQ(Labels(h.Player()), c.labels);
        // The hit counts as a shield hit in all three cases, even when there was no mana to absorb
        // it.
        EXPECT_EQ(h.States()->totalPlayerShieldHits, 1);
    }
}

// Damage of 10 and of 15 on 10 hp must both end at exactly 0, so the overshoot of 5 may not leave
// -5 behind.
TEST(DeathTest, HpReachingZeroOrBelowKillsOnceAndWinsTheBattle) {
    for (int overshoot : {0, 5}) {
        SCOPED_TRACE(overshoot);
        BattleHarness h;
        h.AddMonster("Slime", 10);
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        BattleState& slime = *h.Enemy(0)->battleState;
        BattleHit hit = Damage(10 + overshoot);
        Events(h.Player())->DealDamageToTarget(Of(h.Enemy(0)), hit, true, false);
        EXPECT_EQ(slime.currentHp, 0);
        EXPECT_TRUE(slime.isDead);
        EXPECT_EQ(h.Enemy(0)->characterAnimator->currentAnimation, "dead");
        EXPECT_TRUE(h.Controller()->isBattleEnd);
        // A second blow on the corpse shows that dying is not repeated: hp stays at 0 and the
        // character is still saved only once.
        BattleHit again = Damage(3);
        Events(h.Player())->DealDamageToTarget(Of(h.Enemy(0)), again, true, false);
        EXPECT_EQ(slime.currentHp, 0);
        EXPECT_EQ(h.Posts("character/base-update").size(), 1u);
    }
}

// A hit of 9 on 3 hp kills the player. The result must be handled as a loss without soul points,
// and the party must be told the new hp of 0 exactly once.
TEST(DeathTest, ThePlayersDeathLosesTheBattleOnceAndSyncsItsHp) {
    BattleHarness h;
    h.AddMonster("Slime", 10);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    // Without its result popup the battle is never left, so the field can be watched past the
    // enemies' hide delay.
    h.Controller()->battleUiController->popupBattleResult = nullptr;
    BattleState& player = *h.States()->playerBattleState;
    player.currentHp = 3;
    BattleHit hit = Damage(9);
    Events(h.Enemy(0))->DealDamageToTarget(Of(h.Player()), hit, true, true);
    EXPECT_TRUE(player.isDead);
    EXPECT_TRUE(h.Controller()->isBattleEnd);
    EXPECT_TRUE(h.Controller()->IsResultHandled());
    EXPECT_EQ(h.Controller()->awardedSoulPoints, 0);
    std::vector<BattleMessage> syncs;
    for (const auto& [type, message] : h.SentToParty())
        if (message.type == MultiplayerBattleEventType::SyncHp) syncs.push_back(message);
    // Stops the test here on a wrong count, since the next lines index the first message.
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_EQ(syncs[0].instigatorId, player.multiplayerId);
    EXPECT_EQ(syncs[0].objectValue["currentHp"], 0);
    EXPECT_EQ(syncs[0].objectValue["maxHp"], player.maxHp);
    // The player's figure stays on the field.
    h.RunFor(3);
    EXPECT_TRUE(h.Player()->gameObject()->activeSelf());
    EXPECT_EQ(h.Posts("character/base-update").size(), 1u);
}

// An ally does not hold the battle open. After the Slime dies the Rat still stands, so the battle
// goes on; after the Rat dies only the ally is left, and that counts as a win.
TEST(DeathTest, TheLastNonAllyEnemyWinsWhileAlliesStandAndIsHiddenTwoSecondsLater) {
    BattleHarness h;
    h.AddMonster("Slime", 10);
    h.AddMonster("Rat", 10);
    h.AddMonster("Friend", 10);
    ASSERT_TRUE(h.StartBattle({"Slime", "Rat", "Friend"}));
    // The flag is set on the running battle's state, before the first death, because each death
    // decides anew whether the battle is over.
    h.Enemy(2)->battleState->isAlly = true;
    // Without its result popup the won battle is never left.
    h.Controller()->battleUiController->popupBattleResult = nullptr;
    Events(h.Enemy(0))->Death();
    EXPECT_FALSE(h.Controller()->isBattleEnd);
    Events(h.Enemy(1))->Death();
    EXPECT_TRUE(h.Controller()->isBattleEnd);
    EXPECT_TRUE(h.Controller()->IsResultHandled());
    // Checks just before and just after the two seconds, at 1.9 and 2.1. No time passes between
    // the two deaths, so both bodies are due to hide together, while the ally stays visible.
    h.RunFor(1.9f);
    EXPECT_TRUE(h.Enemy(1)->gameObject()->activeSelf());
    h.RunFor(0.2f);
    EXPECT_FALSE(h.Enemy(1)->gameObject()->activeSelf());
    EXPECT_FALSE(h.Enemy(0)->gameObject()->activeSelf());
    EXPECT_TRUE(h.Enemy(2)->gameObject()->activeSelf());
}

// Only the summon dies with its owner. The Rat is unrelated and keeps the battle going, which also
// shows that the chain does not reach every enemy.
TEST(DeathTest, AMonstersDeathKillsItsLivingSummonsFirstEachWithItsOwnDeath) {
    BattleHarness h;
    h.AddMonster("Necro", 10);
    h.AddMonster("Skeleton", 10);
    h.AddMonster("Rat", 10);
    ASSERT_TRUE(h.StartBattle({"Necro", "Skeleton", "Rat"}));
    BattleState& summon = *h.Enemy(1)->battleState;
    summon.isSummon = true;
    // A summon is tied to its owner by the owner's turn index, so this must be the index the
    // running battle gave the Necro.
    summon.summonOwnerTurnIndex = h.Enemy(0)->battleState->turnBattleCharacterIndex;
    Events(h.Enemy(0))->Death();
    EXPECT_TRUE(summon.isDead);
    EXPECT_EQ(summon.currentHp, 0);
    EXPECT_EQ(h.Enemy(1)->characterAnimator->currentAnimation, "dead");
    EXPECT_FALSE(h.Enemy(2)->battleState->isDead);
    EXPECT_FALSE(h.Controller()->isBattleEnd);
    // The summon also disappears after the hide delay, so it went through a full death of its own
    // and did not merely have its flag set.
    h.RunFor(2.1f);
    EXPECT_FALSE(h.Enemy(1)->gameObject()->activeSelf());
}

// A hit left at its default isHit counts as a miss, and the block type picks the label. The party
// still has to hear of it, but the player's hit total stays at 0.
TEST(DealDamageTest, AMissChangesNothingButShowsItsLabelAndIsSent) {
    BattleHarness h;
    h.AddMonster("Slime", 10);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    BattleHit miss;
    miss.blockType = BattleHitBlockType::Dodge;
    Events(h.Player())->DealDamageToTarget(Of(h.Enemy(0)), miss, false, false);
    EXPECT_EQ(h.Enemy(0)->battleState->currentHp, 10);
    EXPECT_EQ(Labels(h.Enemy(0)), (std::vector<Label>{{"Dodge!", engine::Color::White()}}));
    auto events = DamageEvents(h);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].objectValue["isHit"], false);
    EXPECT_EQ(events[0].intValue, 1);
    EXPECT_EQ(h.States()->totalPlayerBattleHits, 0);
}

// The Slime is marked dead yet given 4 hp, a mix that separates the two conditions: were the hit
// of 3 applied, hp would read 1. The Rat is there so that a living enemy remains.
TEST(DealDamageTest, AHitOnTheDeadAnimatesCountsAndIsSentButChangesNothing) {
    BattleHarness h;
    h.AddMonster("Slime", 10);
    h.AddMonster("Rat", 10);
    ASSERT_TRUE(h.StartBattle({"Slime", "Rat"}));
    BattleState& slime = *h.Enemy(0)->battleState;
    slime.isDead = true;
    slime.currentHp = 4;
    // The count is taken beforehand and compared as a difference, so earlier animations do not
    // matter.
    int animations = h.Player()->characterAnimator->attackAnimations;
    BattleHit hit = Damage(3);
    Events(h.Player())->DealDamageToTarget(Of(h.Enemy(0)), hit, false, false);
    EXPECT_EQ(slime.currentHp, 4);
    EXPECT_EQ(h.Player()->characterAnimator->attackAnimations, animations + 1);
    EXPECT_EQ(h.States()->totalPlayerBattleHits, 1);
    auto events = DamageEvents(h);
    ASSERT_EQ(events.size(), 1u);
    // The message reports 0 here, where the miss on a living target reports 1, although the hit's
    // own value of 3 is still sent.
    EXPECT_EQ(events[0].intValue, 0);
    EXPECT_EQ(events[0].objectValue["value"], 3);
}

// Subtracting -8 as it stands would turn 10 hp into 18, so a negative value must count as no
// damage.
TEST(DealDamageTest, ANegativeValueFromThePartyTakesNoHp) {
    BattleHarness h;
    h.AddMonster("Slime", 10);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    BattleHit hit = Damage(-8);
    Events(h.Player())->DealDamageToTarget(Of(h.Enemy(0)), hit, true, true);
    EXPECT_EQ(h.Enemy(0)->battleState->currentHp, 10);
}

// The first heal, from 5 to 8, proves that healing works in this setup. The same call after the
// encounter is cleared must then leave 8, so the missing encounter is the only difference.
TEST(HealingTest, NothingHealsWithoutAnEncounter) {
    BattleHarness h;
    h.AddMonster("Slime", 10);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    BattleState& player = *h.States()->playerBattleState;
    player.currentHp = 5;
    Events(h.Player())->IncrementHp(3);
    EXPECT_EQ(player.currentHp, 8);
    EncounterManager::Instance()->ClearEncounter();
    Events(h.Player())->IncrementHp(3);
    EXPECT_EQ(player.currentHp, 8);
}

// Half of 7 is 3.5, which is rounded to 4. The Slime takes the full 7 and falls from 50 to 43, the
// player takes 4 and falls from 50 to 46, and the status is used up by this one counter.
TEST(CounterAttackEventTest, SevenDamageSendsFourBackAndEndsTheStatus) {
    BattleHarness h;
    h.AddMonster("Slime", 50);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    BattleState& player = *h.States()->playerBattleState;
    player.currentHp = player.maxHp = 50;
    Give(h, h.Enemy(0), BattleStatusType::CounterAttack);
    BattleHit hit = Damage(7);
    Events(h.Player())->DealDamageToTarget(Of(h.Enemy(0)), hit, true, false);
    EXPECT_EQ(h.Enemy(0)->battleState->currentHp, 43);
    EXPECT_EQ(player.currentHp, 46);
    EXPECT_FALSE(h.Controller()->battleStatusManager->ContainsStatus(BattleStatusType::CounterAttack, Of(h.Enemy(0))));
    // The first event sent is the counter; the attack's own carries the halved hit.
    auto events = DamageEvents(h);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].objectValue["value"], 4);
}

// A counter can itself be countered, so two holders could go on hitting each other. Each status
// ends as it answers, which stops the exchange once both are spent: the Slime loses 8 + 2 and the
// player 4.
TEST(CounterAttackEventTest, TwoHoldersEndAfterOneExchange) {
    BattleHarness h;
    h.AddMonster("Slime", 100);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    BattleState& player = *h.States()->playerBattleState;
    player.currentHp = player.maxHp = 100;
    Give(h, h.Enemy(0), BattleStatusType::CounterAttack);
    Give(h, h.Player(), BattleStatusType::CounterAttack);
    BattleHit hit = Damage(8);
    Events(h.Player())->DealDamageToTarget(Of(h.Enemy(0)), hit, true, false);
    // 8 on the Slime, 4 back on the player, 2 back on the Slime, and no more.
    EXPECT_EQ(h.Enemy(0)->battleState->currentHp, 90);
    EXPECT_EQ(player.currentHp, 96);
    EXPECT_TRUE(h.Controller()->battleStatusManager->GetActiveStatuses().empty());
}

// With a break chance of 100 the only unit is lost on the first attack. That attack still deals
// its damage, the weapon's damage drops from 12 to 0, and the changed inventory is posted once.
TEST(PlayerAttackTest, ALastWeaponUnitThatBreaksIsTakenOffAndTheBagSaved) {
    CharacterFixture fixture;
    fixture.level = 6;
    BattleHarness h(fixture);
    h.AddMonster("Slime", 100);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    Wear(h, 9501, [](GameItem& item) { item.breakchance = 100; });
    Events(h.Player())->SetTarget(Of(h.Enemy(0)));
    Events(h.Player())->DealPlayerBaseAttack();
    EXPECT_EQ(h.Character().playerInventory.weaponEqItem, nullptr);
    EXPECT_EQ(h.States()->playerBattleState->weaponDmg, 0);
    EXPECT_EQ(h.Posts("character/inventory-update").size(), 1u);
    EXPECT_EQ(DamageEvents(h).size(), 1u);
}

TEST(PlayerAttackTest, TheLastArrowTakesTheAmmunitionOffWithoutASave) {
    BattleHarness h;
    h.AddMonster("Slime", 100);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    Wear(h, 9502, [](GameItem& item) {
        item.weaponTypeEnum = WeaponType::Distance;
        item.ammoType = "arrow";
    });
    // The test keeps its own pointer to the stack, so the quantity can still be read after the
    // inventory has let go of it. As with the weapon, inventory and battle state share one stack.
    auto arrows = std::make_shared<PlayerItem>();
    arrows->SetGameItemById(items::kArrow);
    arrows->qty = 1;
    h.Character().playerInventory.ammoEqItem = arrows;
    h.States()->playerBattleState->ammoItem = arrows;
    Events(h.Player())->SetTarget(Of(h.Enemy(0)));
    Events(h.Player())->DealPlayerBaseAttack();
    EXPECT_EQ(arrows->qty, 0);
    EXPECT_EQ(h.Character().playerInventory.ammoEqItem, nullptr);
    EXPECT_EQ(h.States()->playerBattleState->weaponDmg, 0);
    // Unlike a broken weapon, spent ammunition does not post the inventory at this point.
    EXPECT_TRUE(h.Posts("character/inventory-update").empty());
}

// Four mana is too little for the wand's 5 and for the spell's 10. A refusal must cost nothing and
// send no damage, and each kind has its own message.
TEST(ManaRefusalTest, AMagicWeaponOrASpellWithoutEnoughManaIsRefused) {
    BattleHarness h;
    h.AddMonster("Slime", 100);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    Wear(h, 9503, [](GameItem& item) {
        item.weaponType = "wand";
        item.weaponTypeEnum = WeaponType::Wand;
        item.mana = 5;
    });
    BattleState& player = *h.States()->playerBattleState;
    player.currentMana = 4;
    Events(h.Player())->SetTarget(Of(h.Enemy(0)));
    Events(h.Player())->DealPlayerBaseAttack();
    EXPECT_EQ(player.currentMana, 4);
    EXPECT_TRUE(DamageEvents(h).empty());
    auto spell = std::make_shared<GameSpell>();
    spell->mana = 10;
    spell->type = "SELF";
    Events(h.Player())->CastSpell(spell);
    EXPECT_EQ(player.currentMana, 4);
    EXPECT_EQ(h.Toasts(), (std::vector<std::string>{"Not enough mana to attack!", "Not enough mana."}));

    // With the mana the wand's attack is paid and counted.
    player.currentMana = 9;
    // The target set earlier still holds. Paying 5 out of 9 leaves 4, and a total of exactly 5
    // spent shows that the refused tries were not counted.
    Events(h.Player())->DealPlayerBaseAttack();
    EXPECT_EQ(player.currentMana, 4);
    EXPECT_EQ(h.States()->totalPlayerManaSpent, 5);
    EXPECT_EQ(DamageEvents(h).size(), 1u);
}

TEST(PotionTest, AHealthPotionHealsWithTheShimmerOnThePlayer) {
    BattleHarness h;
    h.AddMonster("Slime", 100);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    BattleState& player = *h.States()->playerBattleState;
    // A high maximum leaves room above 1 hp for the heal. The amount is not pinned, only that hp
    // rises.
    player.maxHp = 500;
    player.currentHp = 1;
    GameItem potion;
    // Only the id is filled in, so the potion has to be recognised by it.
    potion.id = 7618;
    Events(h.Player())->UsePotion(potion);
    EXPECT_GT(player.currentHp, 1);
    auto& shimmer = h.Controller()->battleSpellEffectsManager->blueshimmerObjectPool;
    ASSERT_EQ(shimmer->GetActiveObjects().size(), 1u);
    EXPECT_EQ(shimmer->GetActiveObjects()[0]->transform().position(), h.Player()->transform().position());
}

// Ten firings of 5 take the Slime from 100 to 50. An immune Slime keeps its 100 hp but shows its
// label at each firing all the same.
TEST(FieldDamageTest, APoisonFieldDealsFiveTenTimesTwoSecondsApartOrShowsImmune) {
    for (bool immune : {false, true}) {
        SCOPED_TRACE(immune);
        BattleHarness h;
        auto slime = h.AddMonster("Slime", 100);
        // The immunity is given to the monster before the battle starts, so the battle state is
        // built with it.
        if (immune) slime->immunities = {"poison"};
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        h.Controller()->battleStatusManager->RegisterBattleStatus(
            std::make_shared<PoisonBattleStatus>(Of(h.Player()), Of(h.Enemy(0)), 10, 2000, std::nullopt), nullptr,
            true);
        // Waits until the label of the registration itself is gone, so that only the firings are
        // recorded.
        h.RunFor(1.1f);
        // Each label that comes up over the Slime, with the time it came up.
        std::vector<std::pair<float, std::string>> shown;
        std::string last;
        float elapsed = 0;
        // Looks at the label after each frame of 1/60 second. The 25 seconds outlast the ten
        // firings, which take about 20, so an eleventh would be caught as well.
        while (elapsed < 25) {
            h.Step();
            elapsed += 1.0f / 60;
            const HitLabel* label = h.Enemy(0)->characterUiController->ShownLabel();
            std::string now = label ? label->label->text() : "";
            // A label counts when its text differs from the previous frame's. Equal texts in a row
            // are told apart only because the label vanishes between firings, which resets the
            // remembered text to empty.
            if (!now.empty() && now != last) shown.emplace_back(elapsed, now);
            last = now;
        }
        ASSERT_EQ(shown.size(), 10u);
        for (size_t k = 0; k < shown.size(); ++k) {
            EXPECT_EQ(shown[k].second, immune ? "Immune!" : "5");
            if (k > 0) EXPECT_NEAR(shown[k].first - shown[k - 1].first, 2.0f, 0.35f);
        }
        EXPECT_EQ(h.Enemy(0)->battleState->currentHp, immune ? 100 : 50);
    }
}

}  // namespace
}  // namespace game::testing
