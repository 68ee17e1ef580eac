/*
 * Runs rarity bonuses and a socketed shard against real battle states, with the clock stepped by
 * the harness. The rarity tests call RarityBonusBattleField directly with a hand-made bonus, at
 * 100 percent where a chance is involved. The shard tests go through DealPlayerBaseAttack and
 * count the fire hits found in the messages sent to the party. Chain and shard damage land later
 * than the attack, so the checks stand just before and just after the expected moment.
 */
#include "battle/battle_events_manager.h"
#include "battle/rarity_bonus_battle_field.h"
#include "tests/support/battle_harness.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

BattleEventsManager* Events(CharacterBaseController* who) { return who->battleCharacter->battleEventsManager.get(); }
BattleCharacter* Of(CharacterBaseController* who) { return who->battleCharacter.get(); }

BattleHit Damage(int value) {
    BattleHit hit;
    hit.value = value;
    hit.isHit = true;
    return hit;
}

// Rebuilds hits from the recorded party messages. The list is cumulative: the one-charge test
// still finds its first hit after the second attack. A key absent from a message takes the default
// given here, so it shows up as a failed check.
std::vector<BattleHit> DealtHits(BattleHarness& h) {
    std::vector<BattleHit> out;
    for (const auto& [type, message] : h.SentToParty())
        if (message.type == MultiplayerBattleEventType::DealDamageToTarget) {
            BattleHit hit;
            hit.value = message.objectValue.value("value", 0);
            hit.element = message.objectValue.value("element", std::string());
            hit.isHit = message.objectValue.value("isHit", false);
            hit.isHeal = message.objectValue.value("isHeal", false);
            hit.isKaPow = message.objectValue.value("isKaPow", false);
            out.push_back(hit);
        }
    return out;
}

TEST(RarityInBattleTest, ACriticalHitDoublesTheValue) {
    RarityBonus bonus;
    bonus.critChance = 100;
    BattleHit hit = Damage(7);
    RarityBonusBattleField::ExecCriticalHit(hit, bonus);
    EXPECT_EQ(hit.value, 14);
    EXPECT_TRUE(hit.isCrit);
}

TEST(RarityInBattleTest, LifeStealHealsTheFloorOfItsShare) {
    struct Case {
        int value;
        int healed;
    };
    // The share is cut to a whole number: 8 percent of 10 is 0.8 and heals nothing, of 13 is 1.04
    // and heals 1, of 100 heals 8. Starting at half health keeps the maximum from hiding a heal.
    for (const Case& c : {Case{10, 0}, Case{13, 1}, Case{100, 8}}) {
        SCOPED_TRACE(c.value);
        BattleHarness h;
        h.AddMonster("Slime");
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        BattleState& player = *h.States()->playerBattleState;
        player.maxHp = 100;
        player.currentHp = 50;
        RarityBonus bonus;
        bonus.lifeStealPercent = 8;
        RarityBonusBattleField::ExecLifeSteal(Damage(c.value), Of(h.Player()), bonus);
        EXPECT_EQ(player.currentHp, 50 + c.healed);
    }
}

TEST(RarityInBattleTest, AChainHitsTheEnemiesWithinFourUnitsNearestFirstATenthOfASecondApart) {
    BattleHarness h;
    for (const char* name : {"Target", "Near", "Far", "Out", "Mid"}) h.AddMonster(name, 1000);
    ASSERT_TRUE(h.StartBattle({"Target", "Near", "Far", "Out", "Mid"}));
    const engine::Vector3 at{5, 10, 0};
    // Distances from Target are 1 for Near, 3 for Far, 4.5 for Out and 2 for Mid. Mid stands last
    // in the array, so a chain in list order would fail.
    const engine::Vector3 places[] = {at, {5, 11, 0}, {5, 13, 0}, {5, 14.5f, 0}, {7, 10, 0}};
    for (size_t k = 0; k < 5; ++k) h.Enemy(k)->transform().SetPosition(places[k]);
    RarityBonus bonus;
    bonus.chainDamageChance = 100;
    auto hit = std::make_shared<BattleHit>(Damage(100));
    RarityBonusBattleField::ExecChainDamage(hit, Of(h.Player()), Of(h.Enemy(0)), bonus);
    auto lost = [&](size_t k) { return 1000 - h.Enemy(k)->battleState->currentHp; };
    // A jump carries 80 percent of the one before, cut to a whole number: 100 gives 80, then 64,
    // then 51.2, which lands as 51. The clock stops at 0.11, 0.21 and 0.31 seconds, just past the
    // three jumps.
    h.RunFor(0.11f);
    EXPECT_EQ(lost(1), 80);
    EXPECT_EQ(lost(4), 0);
    h.RunFor(0.1f);
    EXPECT_EQ(lost(4), 64);
    EXPECT_EQ(lost(2), 0);
    h.RunFor(0.1f);
    EXPECT_EQ(lost(2), 51);
    h.RunFor(1);
    EXPECT_EQ(lost(3), 0);
    EXPECT_EQ(lost(0), 0);
    for (const BattleHit& dealt : DealtHits(h)) EXPECT_TRUE(dealt.isKaPow);
}

// A weapon whose socket holds a fire soulshard of 5 damage with `charges` left.
struct SocketedWeapon {
    std::shared_ptr<PlayerItem> weapon;
    std::shared_ptr<GameItem> shard;
};

// Needs a started battle, as it writes to the player's battle state and targets the first enemy.
// The returned weapon is the equipped object itself, so a test can watch or change its charges.
// The range of 5 to 6 must give 5, the value FireHits looks for.
SocketedWeapon Socket(BattleHarness& h, int charges) {
    auto shard = std::make_shared<GameItem>(*h.items.GetItemById(items::kSoulshard));
    shard->id = 9601;
    shard->name = "Test Shard";
    shard->soulshardScript = "BaseSoulshard";
    shard->socketDmgMin = 5;
    shard->socketDmgMax = 6;
    shard->socketElement = "fire";
    h.AddItem(shard);
    auto weapon = h.Character().playerInventory.weaponEqItem;
    weapon->socketId = shard->id;
    weapon->socketCharges = charges;
    BattleState& player = *h.States()->playerBattleState;
    player.weaponItem = weapon;
    player.socketGameItem = shard;
    Events(h.Player())->SetTarget(Of(h.Enemy(0)));
    return {weapon, shard};
}

size_t FireHits(BattleHarness& h) {
    size_t n = 0;
    for (const BattleHit& hit : DealtHits(h))
        if (hit.element == "fire" && hit.value == 5) ++n;
    return n;
}

TEST(SoulshardInBattleTest, OneChargeGivesOneHitAFifthOfASecondAfterTheAttack) {
    BattleHarness h;
    h.AddMonster("Slime", 1000);
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    SocketedWeapon socketed = Socket(h, 1);
    Events(h.Player())->DealPlayerBaseAttack();
    h.RunFor(0.15f);
    EXPECT_EQ(FireHits(h), 0u);
    h.RunFor(0.1f);
    EXPECT_EQ(FireHits(h), 1u);
    EXPECT_EQ(socketed.weapon->socketCharges, 0);
    Events(h.Player())->DealPlayerBaseAttack();
    h.RunFor(0.5f);
    EXPECT_EQ(FireHits(h), 1u);
}

TEST(SoulshardInBattleTest, NoHitAndNoChargeWhenASideDiesOrTheWeaponChangesMeanwhile) {
    enum class Change { TargetDies, PlayerDies, WeaponOff, SocketCleared };
    for (Change change : {Change::TargetDies, Change::PlayerDies, Change::WeaponOff, Change::SocketCleared}) {
        SCOPED_TRACE(static_cast<int>(change));
        BattleHarness h;
        h.AddMonster("Slime", 1000);
        // Rat stays alive when Slime is marked dead, so the battle still has a living enemy.
        h.AddMonster("Rat", 1000);
        ASSERT_TRUE(h.StartBattle({"Slime", "Rat"}));
        SocketedWeapon socketed = Socket(h, 1);
        Events(h.Player())->DealPlayerBaseAttack();
        // The change falls between the attack and the delayed hit, so the conditions must hold
        // when the delay ends and not just at the attack.
        switch (change) {
            case Change::TargetDies: h.Enemy(0)->battleState->isDead = true; break;
            case Change::PlayerDies: h.States()->playerBattleState->isDead = true; break;
            case Change::WeaponOff: h.Character().playerInventory.RemoveFromEq(SlotType::OneHanded); break;
            case Change::SocketCleared: socketed.weapon->socketId = 0; break;
        }
        h.RunFor(0.5f);
        EXPECT_EQ(FireHits(h), 0u);
        if (change != Change::SocketCleared) EXPECT_EQ(socketed.weapon->socketCharges, 1);
    }
}

}  // namespace
}  // namespace game::testing
