/*
 * Checks how BattleSpellsManager turns a spell into a battle status: which type is built, who
 * carries it, how often it fires and at what interval. One entry point chooses by a kind string
 * and keeps the caller's interval for field and paralyze kinds. The "support" kind and the direct
 * support call choose by the spell's name and use their own durations. Input that matches nothing
 * yields a null pointer, which callers have to expect.
 */
#include "battle/battle_spells_manager.h"

#include "battle/battle_status.h"
#include "model/game_spell.h"
#include "tests/battle/hit_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace game {
namespace {

using testing::Combatant;
using testing::HitScene;
using testing::MonsterState;
using testing::PlayerState;

// The HitScene base is built before these members, so Add can already be used in their
// initialisers. They run in declaration order, which puts the caster into the scene first.
struct FactoryScene : HitScene {
    Combatant caster = Add("caster", PlayerState());
    Combatant monster = Add("monster", MonsterState());
};

// The name is the one field set, which is enough because support spells are told apart by it and
// field statuses merely copy it.
GameSpell Spell(std::string name) {
    GameSpell spell;
    spell.name = std::move(name);
    return spell;
}

struct Row {
    const char* kind;
    BattleStatusType type;
    bool onTarget;
    int stacks;
};

TEST(BattleStatusFactoryTest, EachSpellKindBuildsItsStatusOnTheTargetNamedAfterTheSpell) {
    FactoryScene scene;
    // One spell serves all four kinds, so a "firefield" row with a spell called "Poison Field"
    // must still give Fire. This proves that the kind decides and the name is only carried along.
    GameSpell spell = Spell("Poison Field");
    const Row rows[] = {
        {"poisonfield", BattleStatusType::Poison, true, 10},
        {"firefield", BattleStatusType::Fire, true, 10},
        {"energyfield", BattleStatusType::Energy, true, 10},
        {"paralyze", BattleStatusType::Paralyze, true, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        auto status = BattleSpellsManager::GetBattleStatusBySpellType(row.kind, scene.caster.character,
                                                                      scene.monster.character, 1500, &spell);
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->type, row.type);
        EXPECT_EQ(status->instigator.get(), scene.caster.character);
        EXPECT_EQ(status->target.get(), scene.monster.character);
        // The stack count belongs to the kind, 10 for fields and 5 for paralyze, while the
        // interval below is the 1500 handed in by the caller.
        EXPECT_EQ(status->stacks, row.stacks);
        EXPECT_EQ(status->interval, 1500);
        EXPECT_EQ(status->spellName, std::optional<std::string>("Poison Field"));
    }
    // A missing spell is allowed for these kinds: the status is still built and just has no spell
    // name.
    auto unnamed = BattleSpellsManager::GetBattleStatusBySpellType("firefield", scene.caster.character,
                                                                   scene.monster.character, 2000, nullptr);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->spellName, std::nullopt);
    // The kind must match in full and in exact case: "fire" is only the start of a known kind, and
    // "Poisonfield" differs by one capital letter.
    for (const char* other : {"", "roots", "fire", "Poisonfield"})
        EXPECT_EQ(BattleSpellsManager::GetBattleStatusBySpellType(other, scene.caster.character,
                                                                  scene.monster.character, 2000, &spell),
                  nullptr)
            << other;
}

// The integer value carries the dodge chance, so it is 15 or 25 for the two haste spells and 0 for
// buffs that have no such number.
struct SupportRow {
    const char* name;
    BattleStatusType type;
    int integerValue;
};

TEST(BattleStatusFactoryTest, SupportBuffsSitOnTheCasterForTwentyFiringsOfTwoSeconds) {
    FactoryScene scene;
    const SupportRow rows[] = {
        {"Counter Attack", BattleStatusType::CounterAttack, 0}, {"Iron Will", BattleStatusType::IronWill, 0},
        {"Flame Ward", BattleStatusType::FlameWard, 0},         {"Storm Ward", BattleStatusType::StormWard, 0},
        {"Weapon Surge", BattleStatusType::WeaponSurge, 0},     {"Arcane Focus", BattleStatusType::ArcaneFocus, 0},
        {"Magic Shield", BattleStatusType::ManaShield, 0},      {"Guard", BattleStatusType::Guard, 0},
        {"Haste", BattleStatusType::Dodge, 15},                 {"Strong Haste", BattleStatusType::Dodge, 25},
    };
    // Haste and Strong Haste share the Dodge type and differ only in chance, so a lookup matching
    // just part of the name would mix them up.
    for (const SupportRow& row : rows) {
        SCOPED_TRACE(row.name);
        GameSpell spell = Spell(row.name);
        // Through the "support" kind, aimed at the monster: a buff still lands on the caster.
        auto status = BattleSpellsManager::GetBattleStatusBySpellType("support", scene.caster.character,
                                                                      scene.monster.character, 500, &spell);
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->type, row.type);
        EXPECT_EQ(status->instigator.get(), scene.caster.character);
        EXPECT_EQ(status->target.get(), scene.caster.character);
        // Twenty firings at 2000 ms keep a buff up for about 40 seconds. The 500 passed in above
        // is not used for support spells.
        EXPECT_EQ(status->stacks, 20);
        EXPECT_EQ(status->interval, 2000);
        EXPECT_EQ(status->integerValue, row.integerValue);
        EXPECT_EQ(status->spellName, std::optional<std::string>(row.name));
    }
}

// These are the support spells that respect the target argument. They also last longer than the
// "paralyze" kind: 10 stacks instead of 5, about 20 seconds at 2000 ms each.
TEST(BattleStatusFactoryTest, ParalysingSpellsFreezeTheirTargetAndUnknownSupportGivesNone) {
    FactoryScene scene;
    for (const char* name : {"Paralyze", "Paralyzing Bolt"}) {
        SCOPED_TRACE(name);
        GameSpell spell = Spell(name);
        auto aimed = BattleSpellsManager::GetSupportBattleStatus(&spell, scene.caster.character,
                                                                 scene.monster.character);
        ASSERT_NE(aimed, nullptr);
        EXPECT_EQ(aimed->type, BattleStatusType::Paralyze);
        EXPECT_EQ(aimed->target.get(), scene.monster.character);
        EXPECT_EQ(aimed->stacks, 10);
        EXPECT_EQ(aimed->interval, 2000);
        // Without a target the caster is the one it lands on.
        auto unaimed = BattleSpellsManager::GetSupportBattleStatus(&spell, scene.caster.character);
        ASSERT_NE(unaimed, nullptr);
        EXPECT_EQ(unaimed->target.get(), scene.caster.character);
    }
    GameSpell unknown = Spell("Light Healing");
    // A spell without a status effect and a null spell both give null instead of failing, so a
    // caller can pass on any spell and test the result.
    EXPECT_EQ(BattleSpellsManager::GetSupportBattleStatus(&unknown, scene.caster.character), nullptr);
    EXPECT_EQ(BattleSpellsManager::GetSupportBattleStatus(nullptr, scene.caster.character), nullptr);
}

}  // namespace
}  // namespace game
