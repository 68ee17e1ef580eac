/*
 * Checks what a battle shows for a hit, a shot or a spell: label text and colour, bursts, missiles
 * and area effects. Apart from the label table, which builds bare prefabs, the tests start a
 * harness battle and ask its controller for the manager concerned. They then look at the active
 * objects in that manager's pools, or at the messages sent to the party. Shown objects hide
 * themselves with time, so counts are taken before the harness is stepped and disappearance is
 * checked after it.
 */
#include "battle/battle_base_effects_manager.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_projectile_manager.h"
#include "battle/battle_spell_effects_manager.h"
#include "battle/character_ui_controller.h"
#include "battle/hit_label.h"
#include "battle/projectile.h"
#include "tests/support/battle_harness.h"
#include "ui/object_pool.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// A miss takes its text from immunity or from what blocked it and stays white. A landed hit shows
// its value, with a plus sign for a heal. For the colour, a known element goes before magic, and
// heal goes before magic too; with none of these the label is white. Poison shares the colour of
// earth.
TEST(HitLabelTest, TextAndColourFollowTheHitThenItsElement) {
    const engine::Color white = engine::Color::White();
    struct Case {
        const char* name;
        BattleHit hit;
        std::string text;
        engine::Color color;
    };
    // Armor is the default block type, so a miss built without one reads "Poof!".
    auto hit = [](bool isHit, int value, BattleHitBlockType block = BattleHitBlockType::Armor) {
        BattleHit h;
        h.isHit = isHit;
        h.value = value;
        h.blockType = block;
        return h;
    };
    // Takes the hit by value, lets the row change the copy and returns it, so each table row can
    // be written as one expression.
    auto with = [](BattleHit h, auto change) {
        change(h);
        return h;
    };
    const Case cases[] = {
        {"immune", with(hit(false, 0), [](BattleHit& h) { h.isImmunity = true; }), "Immune!", white},
        {"armor", hit(false, 0, BattleHitBlockType::Armor), "Poof!", white},
        {"shield", hit(false, 0, BattleHitBlockType::Shield), "Block!", white},
        {"dodge", hit(false, 0, BattleHitBlockType::Dodge), "Dodge!", white},
        {"missed fire stays white", with(hit(false, 0), [](BattleHit& h) { h.element = "fire"; }), "Poof!", white},
        {"landed", hit(true, 9), "9", white},
        {"magic", with(hit(true, 9), [](BattleHit& h) { h.isMagic = true; }), "9", HitLabel::MagicColor},
        {"heal", with(hit(true, 12), [](BattleHit& h) { h.isHeal = true; }), "+12", HitLabel::HealColor},
        {"magic heal", with(hit(true, 3), [](BattleHit& h) { h.isHeal = h.isMagic = true; }), "+3",
         HitLabel::HealColor},
        {"magic fire",
         with(hit(true, 4),
              [](BattleHit& h) {
                  // Both are set on purpose: the label must take the fire colour rather than the
                  // magic one.
                  h.isMagic = true;
                  h.element = "fire";
              }),
         "4", HitLabel::FireColor},
        {"poison", with(hit(true, 5), [](BattleHit& h) { h.element = "poison"; }), "5", HitLabel::EarthColor},
        {"earth", with(hit(true, 5), [](BattleHit& h) { h.element = "earth"; }), "5", HitLabel::EarthColor},
        {"energy", with(hit(true, 5), [](BattleHit& h) { h.element = "energy"; }), "5", HitLabel::EnergyColor},
        {"physical", with(hit(true, 5), [](BattleHit& h) { h.element = "physical"; }), "5", HitLabel::PhysicalColor},
        {"unknown element",
         with(hit(true, 5),
              [](BattleHit& h) {
                  // An element without a colour of its own must not wipe out the magic colour, so
                  // this row ends as plain magic.
                  h.isMagic = true;
                  h.element = "ice";
              }),
         "5", HitLabel::MagicColor},
        {"one letter", with(hit(true, 5), [](BattleHit& h) { h.element = "f"; }), "5", white},
    };
    engine::testing::TestEngine test;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new label for each row keeps the colour of one hit from carrying over to the next and
        // hiding a colour that was not set.
        engine::GameObject* object = HitLabelPrefab(nullptr);
        auto* label = object->GetComponent<HitLabel>();
        label->SetInfo(c.hit);
        EXPECT_EQ(label->label->text(), c.text);
        EXPECT_EQ(label->label->color(), c.color);
    }
}

TEST(HitEffectsTest, ALandedHealShowsItsLabelWithoutABurst) {
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    BattleHit heal;
    // The heal counts as a hit that landed, which would normally bring a burst; the heal flag is
    // what holds it back.
    heal.isHit = heal.isHeal = true;
    heal.value = 12;
    h.Player()->battleCharacter->battleEventsManager->SpawnHitLabel(heal);
    const HitLabel* label = h.Player()->characterUiController->ShownLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->label->text(), "+12");
    EXPECT_EQ(label->label->color(), HitLabel::HealColor);
    // The board text prints labels in quotes, so searching with them avoids matching the same
    // characters elsewhere.
    EXPECT_NE(h.BoardText().find("\"+12\""), std::string::npos) << h.BoardText();
    BattleBaseEffectsManager* effects = h.Controller()->battleBaseEffectsManager.get();
    EXPECT_TRUE(effects->baseHitEffectPool->GetActiveObjects().empty());
    // Labels and bursts hide themselves after a second.
    h.RunFor(1.05f);
    EXPECT_EQ(h.Player()->characterUiController->ShownLabel(), nullptr);
    EXPECT_EQ(h.BoardText().find("\"+12\""), std::string::npos);
}

TEST(HitEffectsTest, ALandedHitShowsItsBurstsAndAMissAPoofOrAMiss) {
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    BattleBaseEffectsManager* effects = h.Controller()->battleBaseEffectsManager.get();
    BattleHit hit;
    // One hit with both extras must fill three pools at once, with one object in each: the base
    // burst, the crit and the ka-pow.
    hit.isHit = hit.isCrit = hit.isKaPow = true;
    hit.value = 3;
    effects->SpawnEffect({1, 2, 0}, hit);
    EXPECT_EQ(effects->baseHitEffectPool->GetActiveObjects().size(), 1u);
    EXPECT_EQ(effects->critEffectPool->GetActiveObjects().size(), 1u);
    EXPECT_EQ(effects->kaPowEffectPool->GetActiveObjects().size(), 1u);
    EXPECT_EQ(effects->baseHitEffectPool->GetActiveObjects()[0]->transform().position(), engine::Vector3(1, 2, 0));
    // A hit left at its defaults counts as a miss.
    BattleHit miss;
    // Twenty misses give both outcomes a chance to turn up, and no time is stepped between them,
    // so none has hidden itself when they are counted. The sum of 20 shows that a miss brings one
    // effect, not both; how they divide is left open.
    for (int i = 0; i < 20; ++i) effects->SpawnEffect({0, 0, 0}, miss);
    size_t poofs = effects->poofEffectPool->GetActiveObjects().size();
    size_t misses = effects->missEffectPool->GetActiveObjects().size();
    EXPECT_EQ(poofs + misses, 20u);
    EXPECT_GT(poofs, 0u);
    EXPECT_GT(misses, 0u);
}

TEST(ProjectileTest, EachShootTypeFliesFromItsPoolAndEveryOtherAsEnergy) {
    BattleHarness h;
    ASSERT_TRUE(h.StartBattle(std::vector<std::string>{}));
    BattleProjectileManager* projectiles = h.Controller()->battleProjectileManager.get();
    struct Case {
        const char* type;
        // A pointer to member lets the table name the expected pool before there is a manager to
        // take it from.
        engine::Ref<ObjectPool> BattleProjectileManager::*pool;
    };
    const Case cases[] = {
        {"huntingspear", &BattleProjectileManager::spearProjectilePool},
        {"axe", &BattleProjectileManager::spearProjectilePool},
        {"smallstone", &BattleProjectileManager::arrowProjectilePool},
        {"earth", &BattleProjectileManager::poisonProjectilePool},
        {"fire", &BattleProjectileManager::fireProjectilePool},
        {"energy", &BattleProjectileManager::energyProjectilePool},
        {"boulder", &BattleProjectileManager::energyProjectilePool},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        engine::GameObject* object = projectiles->GetProjectile(c.type);
        ASSERT_NE(object, nullptr);
        // A pooled object hangs under its pool's own object, so the parent tells which pool it
        // came from. "boulder" has no entry and must come from the energy pool.
        EXPECT_EQ(object->parent(), (projectiles->*c.pool)->gameObject());
    }
}

// At speed 8 a step of 1/60 s covers 0.13 units, so after seven steps the missile is at 0.93,
// within 0.1 of the target. At speed 30 it covers 0.5 and passes 1.25 by way of 1.0 and 1.5, both
// 0.25 away. In the last row the depth gap of 1 counts towards the distance and is not closed in
// flight.
TEST(ProjectileTest, AMissileHidesWithinATenthOfItsTargetOrOnlyByItsTimer) {
    struct Case {
        const char* name;
        engine::Vector3 target;
        float speed;
        bool hiddenEarly;
    };
    const Case cases[] = {
        {"arrives", {1, 0, 0}, 8, true},
        {"steps past", {1.25f, 0, 0}, 30, false},
        {"another depth", {1, 0, 1}, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleHarness h;
        ASSERT_TRUE(h.StartBattle(std::vector<std::string>{}));
        engine::GameObject* object = h.Controller()->battleProjectileManager->GetProjectile("arrow");
        auto* projectile = object->GetComponent<Projectile>();
        projectile->speed = c.speed;
        projectile->Init({0, 0, 0}, c.target);
        EXPECT_FLOAT_EQ(projectile->transform().localRotationZ, 0);
        // After 1 s just the missile that arrived may be gone. The further 1.1 s takes the others
        // past their timer.
        h.RunFor(1);
        EXPECT_EQ(object->activeSelf(), !c.hiddenEarly);
        h.RunFor(1.1f);
        EXPECT_FALSE(object->activeSelf());
    }
}

TEST(ProjectileTest, TheMissileTurnsAlongItsDirection) {
    BattleHarness h;
    ASSERT_TRUE(h.StartBattle(std::vector<std::string>{}));
    auto* projectile = h.Controller()->battleProjectileManager->GetProjectile("arrow")->GetComponent<Projectile>();
    // Straight up: the offset (0, 2) is scaled to length 1, so direction.y is 1 and not 2, and the
    // angle is 90 degrees.
    projectile->Init({1, 1, 0}, {1, 3, 0});
    EXPECT_FLOAT_EQ(projectile->transform().localRotationZ, 90);
    EXPECT_FLOAT_EQ(projectile->direction.y, 1);
    // Initialising the same missile again must replace the old angle. The offset (-2, -2) points
    // down and left, which is -135; working from the ratio y / x alone would give 45.
    projectile->Init({0, 0, 0}, {-2, -2, 0});
    EXPECT_FLOAT_EQ(projectile->transform().localRotationZ, -135);
}

TEST(SpellEffectTest, ANamedEffectShowsAndIsSentAndAnUnknownOneNeither) {
    BattleHarness h;
    ASSERT_TRUE(h.StartBattle(std::vector<std::string>{}));
    BattleSpellEffectsManager* effects = h.Controller()->battleSpellEffectsManager.get();
    effects->SpawnSpellEffectOnAnyPosition({2, 3, 4}, "firearea", false);
    ASSERT_EQ(effects->fireObjectPool->GetActiveObjects().size(), 1u);
    EXPECT_EQ(effects->fireObjectPool->GetActiveObjects()[0]->transform().position(), engine::Vector3(2, 3, 4));
    // The absolute count works because starting a battle without monsters has sent nothing to the
    // party.
    ASSERT_EQ(h.SentToParty().size(), 1u);
    EXPECT_EQ(h.SentToParty()[0].second.type, MultiplayerBattleEventType::SpellEffect);
    EXPECT_EQ(h.SentToParty()[0].second.stringValue, "firearea");
    EXPECT_EQ(h.SentToParty()[0].second.objectValue["z"], 4);
    effects->SpawnSpellEffectOnAnyPosition({0, 0, 0}, "sparkles", false);
    // With true as the last argument the effect is shown here but not sent, so the message count
    // stays at 1 while the heal pool gains an object. The unknown name above adds to neither.
    effects->SpawnSpellEffectOnAnyPosition({0, 0, 0}, "heal", true);
    EXPECT_EQ(h.SentToParty().size(), 1u);
    EXPECT_EQ(effects->healObjectPool->GetActiveObjects().size(), 1u);
    EXPECT_EQ(effects->GetSpellByShootEffect("sparkles"), nullptr);
}

}  // namespace
}  // namespace game::testing
