/*
 * Checks what a BattleState answers about itself: its dodge chance, usable weapon and ammunition,
 * summed rarity bonuses, living summons, role and health percentage, and the immunities that
 * statuses read from it. Tests that need bound characters or a status list add their states to a
 * HitScene, while the others query a bare state. The dodge test draws on two shared sources, the
 * scene's status list and the character published through PlayerCharacter::SetInstance.
 */
#include "battle/battle_state.h"

#include "battle/battle_statuses.h"
#include "model/player_character.h"
#include "tests/battle/hit_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::Combatant;
using testing::HitScene;
using testing::Item;
using testing::MonsterState;
using testing::PlayerState;
using testing::Template;

// Publishes a character wearing the dodge boots (5 %) for one test.
struct PublishedDodger {
    // The instance is global to the process, so the destructor has to clear it; otherwise the 5 %
    // from the boots would leak into later tests that read a player's dodge.
    PublishedDodger() {
        auto character = std::make_shared<PlayerCharacter>();
        GameItem boots = Template(2195, "Swift Boots");
        boots.slotType = "feet";
        character->playerInventory.bootsEqItem = Item(boots);
        PlayerCharacter::SetInstance(character);
    }
    ~PublishedDodger() { PlayerCharacter::SetInstance(nullptr); }
};

// Caster and target are the same character, and the dodge lookup finds the status through that
// target.
void GiveDodge(HitScene& scene, const Combatant& holder, int chance) {
    scene.statuses->RegisterBattleStatus(std::make_shared<DodgeStatus>(holder.character, holder.character, 20, 2000,
                                                                       std::nullopt, chance),
                                         nullptr, true);
}

TEST(BattleStateDodgeTest, OwnDodgeStatusOnlyPlusTheGearForThePlayer) {
    HitScene scene;
    PublishedDodger dodger;
    Combatant player = scene.Add("player", PlayerState());
    Combatant monster = scene.Add("monster", MonsterState());
    Combatant other = scene.Add("other", MonsterState());
    // With no status registered yet, the 5 comes from the boots alone, and the monster gets
    // nothing from the published character.
    EXPECT_EQ(player->GetDodge(), 5);
    EXPECT_EQ(monster->GetDodge(), 0);

    GiveDodge(scene, monster, 25);
    GiveDodge(scene, player, 15);
    // The player adds status and gear, 15 + 5 = 20. The monster below stays at its own 25, which
    // shows that neither the boots nor the player's status reaches it.
    EXPECT_EQ(player->GetDodge(), 20);
    EXPECT_EQ(monster->GetDodge(), 25);
    EXPECT_EQ(other->GetDodge(), 0);

    // A state whose character is gone holds no status, even one whose target reads as gone too.
    engine::Destroy(monster.character->gameObject());
    scene.test.Step();
    // This state was not added to the scene, so it has no character. The destroyed monster's 25 %
    // status is the one it could wrongly match if two missing characters were compared as equal.
    BattleState unbound = MonsterState();
    EXPECT_EQ(unbound.GetDodge(), 0);
    // The gear part does not depend on a bound character: a loose player state still reads the
    // published boots.
    EXPECT_EQ(PlayerState().GetDodge(), 5);
}

TEST(BattleStateItemsTest, AWeaponOrAmmunitionNeedsQuantityAndTemplate) {
    BattleState state = PlayerState();
    EXPECT_EQ(state.GetWeapon(), nullptr);
    state.weaponItem = Item(Template(3300, "Bronze Sword"));
    EXPECT_EQ(state.GetWeapon(), state.weaponItem);
    // The state shares this item, so emptying it here takes effect without assigning the weapon
    // again. The pointer stays set, but the getter treats quantity 0 as no weapon.
    state.weaponItem->qty = 0;
    EXPECT_EQ(state.GetWeapon(), nullptr);

    // A quantity of 10 rules out the empty stack as the reason for the null result, leaving the
    // missing template as the cause.
    state.ammoItem = std::make_shared<PlayerItem>();
    state.ammoItem->SetGameItemById(99999);  // an item the content does not know
    state.ammoItem->qty = 10;
    EXPECT_EQ(state.GetAmmoItem(), nullptr);
    state.ammoItem = Item(Template(2544, "Arrow"), 10);
    EXPECT_EQ(state.GetAmmoItem(), state.ammoItem);
}

// The expected fields are experience 4 + 6 = 10, critical chance 3 + 2 + 1 = 6, life steal 1 and
// chain damage 5. The 50 on the ammunition is large on purpose: if that slot were counted,
// critical chance would read 56.
TEST(BattleStateRarityTest, TheEightWornItemsWithoutAmmunition) {
    BattleState state = PlayerState();
    auto rare = [](std::string effect) {
        auto item = Item(Template(3300, "Bronze Sword"));
        item->rarityEffect = std::move(effect);
        return item;
    };
    state.weaponItem = rare("critChance_3");
    state.armorItem = rare("critChance_2");
    state.helmetItem = rare("extraExpPercent_4");
    state.shieldItem = rare("lifeStealPercent_1");
    state.legsItem = rare("chainDamageChance_5");
    state.bootsItem = rare("");
    state.ringItem = rare("critChance_1");
    state.amuletItem = rare("extraExpPercent_6");
    state.ammoItem = rare("critChance_50");
    EXPECT_EQ(state.GetTotalRarityBonus(), (RarityBonus{10, 6, 1, 5}));
}

TEST(BattleStateSummonTest, LivingSummonsOfThisOwnerOnly) {
    HitScene scene;
    BattleState ownerState = MonsterState();
    // Summons point to their owner by this turn index, not by pointer, so the value 2 must match
    // the one passed to the summon helper below.
    ownerState.turnBattleCharacterIndex = 2;
    ownerState.monsterSummons.resize(1);
    Combatant owner = scene.Add("owner", ownerState);
    auto summon = [&](int ownerIndex, bool dead, std::string name) {
        BattleState s = MonsterState();
        s.isSummon = true;
        s.summonOwnerTurnIndex = ownerIndex;
        s.isDead = dead;
        // The summon gets a summon entry of its own, so an empty list cannot explain why
        // IsAbleToSummon refuses it later.
        s.monsterSummons.resize(1);
        return scene.Add(std::move(name), s).state;
    };
    std::vector<std::shared_ptr<BattleState>> enemies = {owner.state, summon(2, false, "first"),
                                                         summon(2, true, "dead"), summon(3, false, "foreign"),
                                                         summon(2, false, "second")};
    // A summon whose model is not bound yet counts but has no character to list.
    auto unbound = std::make_shared<BattleState>(MonsterState());
    unbound->isSummon = true;
    unbound->summonOwnerTurnIndex = 2;
    enemies.push_back(unbound);

    // The three are "first", "second" and the unbound summon. The dead one and the one owned by
    // index 3 drop out.
    EXPECT_EQ(owner->GetActiveSummon(enemies), 3);
    std::vector<engine::Ref<BattleCharacter>> list = owner->GetActiveSummonList(enemies);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], enemies[1]->battleCharacter);
    EXPECT_EQ(list[1], enemies[4]->battleCharacter);

    EXPECT_TRUE(owner->IsAbleToSummon());
    // A living summon with an entry to call is still refused because it is a summon itself; the
    // plain monster on the next line is refused without being one.
    EXPECT_FALSE(enemies[1]->IsAbleToSummon());
    EXPECT_FALSE(MonsterState().IsAbleToSummon());

    // A state never bound to a character has no summons.
    BattleState loose = ownerState;
    // The copy still carries turn index 2, which three living summons name as their owner, so the
    // zero comes from the missing character.
    EXPECT_EQ(loose.GetActiveSummon(enemies), 0);
    EXPECT_TRUE(loose.GetActiveSummonList(enemies).empty());
}

TEST(BattleStateRolesTest, PureMonsterAndHpPercentage) {
    struct Case {
        bool isMonster, isAlly, isPvpEnemy, pure;
    };
    // Being a monster is required, and either the ally flag or the PvP flag alone is enough to
    // cancel it.
    for (const Case& c : {Case{true, false, false, true}, Case{true, true, false, false},
                          Case{true, false, true, false}, Case{false, false, false, false}}) {
        BattleState state;
        state.isMonster = c.isMonster;
        state.isAlly = c.isAlly;
        state.isPvpEnemy = c.isPvpEnemy;
        EXPECT_EQ(state.IsPureMonster(), c.pure) << c.isMonster << c.isAlly << c.isPvpEnemy;
    }
    BattleState state;
    state.currentHp = 30;
    state.maxHp = 120;
    // The result is on a scale of 0 to 100, not a fraction: 30 / 120 * 100 = 25.
    EXPECT_FLOAT_EQ(state.GetCurrentHpPercentage(), 25.0f);
}

TEST(BattleStatusImmunityTest, TheFourWordsOnMonstersOnly) {
    HitScene scene;
    BattleState everything = MonsterState();
    everything.immunities = {"earth", "fire", "energy", "paralyze", "poison", "guard", "melee"};
    Combatant immune = scene.Add("immune", everything);
    BattleState player = PlayerState();
    // The hero gets the same words as the immune monster, so the different answer below can only
    // come from being a player.
    player.immunities = everything.immunities;
    Combatant hero = scene.Add("hero", player);
    BattleState partial = MonsterState();
    partial.immunities = {"poison"};
    Combatant poisonOnly = scene.Add("poisonOnly", partial);

    // The statuses in this test are asked directly and never registered, so the immunity answer
    // needs only the target's state.
    auto poison = [](const Combatant& t) {
        return PoisonBattleStatus(t.character, t.character, 10, 2000, std::nullopt);
    };
    EXPECT_TRUE(poison(immune).IsTargetImmune());
    EXPECT_TRUE(FireBattleStatus(immune.character, immune.character, 10, 2000, std::nullopt).IsTargetImmune());
    EXPECT_TRUE(EnergyBattleStatus(immune.character, immune.character, 10, 2000, std::nullopt).IsTargetImmune());
    EXPECT_TRUE(ParalyzeStatus(immune.character, immune.character, 5, 2000, std::nullopt).IsTargetImmune());
    // The word "guard" is in the immunity list, yet it has no effect on the Guard status.
    EXPECT_FALSE(GuardStatus(immune.character, immune.character, 20, 2000, std::nullopt).IsTargetImmune());
    EXPECT_FALSE(DodgeStatus(immune.character, immune.character, 20, 2000, std::nullopt, 15).IsTargetImmune());
    EXPECT_FALSE(poison(hero).IsTargetImmune());
    // Poison's word is "earth": a monster immune to "poison" still takes the status.
    EXPECT_FALSE(poison(poisonOnly).IsTargetImmune());
}

}  // namespace
}  // namespace game
