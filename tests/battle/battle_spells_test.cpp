// One spell or rune on one target: its hits over time, the statuses it leaves and the effects
// it shows.
#include "battle/battle_controller.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_spell_effects_manager.h"
#include "battle/battle_spells_manager.h"
#include "battle/battle_status.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_statuses.h"
#include "battle/character_animator.h"
#include "battle/character_ui_controller.h"
#include "battle/hit_label.h"
#include "engine/json/json.h"
#include "social/battle_status_message.h"
#include "tests/support/battle_harness.h"
#include "ui/object_pool.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// These shortcuts hand out borrowed pointers and check nothing on the way, so they need a
// character that has already been set up for battle and has not been destroyed.
BattleCharacter* Of(CharacterBaseController* who) { return who->battleCharacter.get(); }
BattleEventsManager* Events(CharacterBaseController* who) { return Of(who)->battleEventsManager.get(); }
BattleSpellsManager* Spells(CharacterBaseController* who) { return Events(who)->battleSpellsManager.get(); }
BattleSpellEffectsManager& Effects(BattleHarness& h) { return *h.Controller()->battleSpellEffectsManager; }

template <class T>
T Decoded(const engine::json::Json& json) {
    // A failed read is reported but does not stop the test: the caller still gets the value, in
    // whatever state the read left it.
    T out;
    EXPECT_TRUE(engine::json::Read(json, out));
    return out;
}

// A level-1 caster without magic level makes a hit of exactly 20 with the multiplier 10.
std::shared_ptr<GameSpell> Spell(BattleHarness& h, const std::string& name, const std::string& group = "attack") {
    auto spell = std::make_shared<GameSpell>();
    spell->name = name;
    spell->spellName = name;
    spell->group = group;
    spell->type = "TARGET";
    spell->range = {{1}};
    spell->shootEffect = "energy";
    spell->element = "energy";
    spell->minMultiplier = 10;
    spell->maxMultiplier = 10;
    // The harness list and the caller share one object, so fields a test changes after this call
    // are also seen when a rune or a status message looks the spell up in the list.
    h.spells.spells.push_back(spell);
    return spell;
}

// Reads the hits back from the messages sent to the party. Pass the log's size from before a cast
// as the start index to leave out everything sent earlier. Misses count too, since they travel as
// the same message type with isHit false.
std::vector<BattleHit> Hits(BattleHarness& h, size_t from = 0) {
    std::vector<BattleHit> out;
    const auto& sent = h.SentToParty();
    for (size_t k = from; k < sent.size(); ++k)
        if (sent[k].second.type == MultiplayerBattleEventType::DealDamageToTarget)
            out.push_back(Decoded<BattleHit>(sent[k].second.objectValue));
    return out;
}

// Matches on the target and ignores the caster, so a buff that a spell turns back on its caster is
// found under the caster, even if the spell was aimed at an enemy.
std::vector<std::shared_ptr<BattleStatus>> StatusesOn(BattleHarness& h, CharacterBaseController* who) {
    std::vector<std::shared_ptr<BattleStatus>> out;
    for (const auto& status : h.Controller()->battleStatusManager->battleStatusList)
        if (status->target.get() == Of(who)) out.push_back(status);
    return out;
}

// Gives an empty string when no label is showing, which lets tests compare text without a null
// check.
std::string Label(CharacterBaseController* who) {
    const HitLabel* label = who->characterUiController->ShownLabel();
    return label ? label->label->text() : "";
}

// A running battle against a single Slime. With 1000 hit points it survives many hits of 20, so a
// test can read exact losses. The result of the start is kept in a field because GoogleTest's
// fatal assertions cannot be used in a constructor; each test asserts it first.
struct Fight {
    explicit Fight(int slimeHp = 1000, std::vector<std::string> immunities = {}) {
        auto slime = h.AddMonster("Slime", slimeHp);
        slime->immunities = std::move(immunities);
        // The battle names its monsters, so the Slime and its immunities have to be in place
        // before this call.
        started = h.StartBattle({"Slime"});
    }
    BattleHarness h;
    bool started = false;
};

TEST(SpellHitsTest, RepeatsComeRepeatDelayApartAndEachIsMadeWhenItIsDealt) {
    Fight f;
    ASSERT_TRUE(f.started);
    BattleHarness& h = f.h;
    auto spell = Spell(h, "Triple");
    spell->repeat = 3;
    spell->repeatDelay = 500;
    BattleState& slime = *h.Enemy(0)->battleState;
    const size_t sent = h.SentToParty().size();
    // The expected hits fall at 0, 500 and 1000 ms. The Slime goes from 1000 to 980 now, then to
    // 840 and 700.
    Spells(h.Player())->PrepareAndCastSpellByName(spell, Of(h.Enemy(0)));
    // The first hit comes at once; then, before the second, the caster focuses.
    EXPECT_EQ(slime.currentHp, 980);
    EXPECT_EQ(Label(h.Enemy(0)), "20");
    // The status goes straight to the manager between the first and the second hit. Had the damage
    // been worked out once at the cast, the later hits would still be 20; their 140 shows that
    // each one reads the caster's state when it falls due.
    h.Controller()->battleStatusManager->RegisterBattleStatus(
        std::make_shared<ArcaneFocusStatus>(Of(h.Player()), Of(h.Player()), 20, 2000, std::nullopt), nullptr, true);
    std::vector<std::pair<float, int>> drops;
    std::vector<std::string> labels;
    int last = slime.currentHp;
    float elapsed = 0;
    // Steps frame by frame, counting each as 1/60 s, and notes the time and size of every change
    // in hit points. Running to 2 s leaves a full second after the last expected hit, in which a
    // surplus one would show up as a third drop.
    while (elapsed < 2) {
        h.Step();
        elapsed += 1.0f / 60;
        if (slime.currentHp != last) {
            drops.emplace_back(elapsed, last - slime.currentHp);
            labels.push_back(Label(h.Enemy(0)));
        }
        last = slime.currentHp;
    }
    // Fatal, because the lines below index both drops. The 0.05 s tolerance on their times is
    // three frames.
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_NEAR(drops[0].first, 0.5f, 0.05f);
    EXPECT_NEAR(drops[1].first, 1.0f, 0.05f);
    // The focus adds six magic levels to the later hits: 2 × (1 + 6) × 10.
    EXPECT_EQ(drops[0].second, 140);
    EXPECT_EQ(drops[1].second, 140);
    EXPECT_EQ(Hits(h, sent).size(), 3u);
    EXPECT_EQ(labels, (std::vector<std::string>{"140", "140"}));
    std::vector<std::string> effects;
    // Unlike the hit count, this reads the whole log from the start of the battle, so it also
    // requires that no spell effect was sent before the cast.
    for (const auto& [type, message] : h.SentToParty())
        if (message.type == MultiplayerBattleEventType::SpellEffect) effects.push_back(message.stringValue);
    EXPECT_EQ(effects, (std::vector<std::string>{"energy", "energy", "energy"}));
}

TEST(SpellHitsTest, ARepeatBelowTwoIsOneHit) {
    // Both values must act like a plain single cast. Each pass builds a new fight, so the Slime
    // starts again at 1000, and the 2 s run is far longer than the 300 ms delay after which a
    // wrong second hit would land.
    for (int repeat : {0, 1}) {
        SCOPED_TRACE(repeat);
        Fight f;
        ASSERT_TRUE(f.started);
        auto spell = Spell(f.h, "Once");
        spell->repeat = repeat;
        spell->repeatDelay = 300;
        const size_t sent = f.h.SentToParty().size();
        Spells(f.h.Player())->PrepareAndCastSpellByName(spell, Of(f.h.Enemy(0)));
        f.h.RunFor(2);
        EXPECT_EQ(Hits(f.h, sent).size(), 1u);
        EXPECT_EQ(f.h.Enemy(0)->battleState->currentHp, 980);
    }
}

TEST(SpellHitsTest, ASelfSpellHealsWithoutTheAttackMoveAndShowsOnTheCaster) {
    Fight f;
    ASSERT_TRUE(f.started);
    BattleHarness& h = f.h;
    auto spell = Spell(h, "Mend", "healing");
    spell->type = "SELF";
    spell->shootEffect = "heal";
    BattleState& player = *h.States()->playerBattleState;
    // Being 30 short leaves room for the whole heal of 20, so the cap at full health cannot hide
    // its size: max - 30 + 20 = max - 10.
    player.currentHp = player.maxHp - 30;
    CharacterAnimator& animator = *h.Player()->characterAnimator;
    // The counter is compared with its value from before the cast, so attack moves made earlier do
    // not matter.
    const int attacks = animator.attackAnimations;
    Spells(h.Player())->PrepareAndCastSpellByName(spell, Of(h.Player()));
    EXPECT_EQ(player.currentHp, player.maxHp - 10);
    EXPECT_EQ(Label(h.Player()), "+20");
    EXPECT_EQ(animator.attackAnimations, attacks);
    const auto& heal = Effects(h).healObjectPool->GetActiveObjects();
    ASSERT_EQ(heal.size(), 1u);
    EXPECT_EQ(heal[0]->transform().position().x, h.Player()->transform().position().x);
    EXPECT_EQ(heal[0]->transform().position().y, h.Player()->transform().position().y);

    // Aimed at another, the caster makes its attack move.
    Spells(h.Player())->PrepareAndCastSpellByName(Spell(h, "Zap"), Of(h.Enemy(0)));
    EXPECT_EQ(animator.attackAnimations, attacks + 1);
}

TEST(SpellHitsTest, ASpellWithoutMultiplierRunsItsRepeatsAsMisses) {
    Fight f;
    ASSERT_TRUE(f.started);
    auto spell = Spell(f.h, "Dud");
    // A maximum of 0 is enough to make the spell harmless, even though the helper left the minimum
    // at 10. The repeats still run: one miss at once and one after 100 ms, both inside the half
    // second below.
    spell->maxMultiplier = 0;
    spell->repeat = 2;
    spell->repeatDelay = 100;
    const size_t sent = f.h.SentToParty().size();
    Spells(f.h.Player())->PrepareAndCastSpellByName(spell, Of(f.h.Enemy(0)));
    f.h.RunFor(0.5f);
    std::vector<BattleHit> hits = Hits(f.h, sent);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_FALSE(hits[0].isHit || hits[1].isHit);
    EXPECT_EQ(f.h.Enemy(0)->battleState->currentHp, 1000);
    // A miss must put some text on the target; the wording is left open here.
    EXPECT_FALSE(Label(f.h.Enemy(0)).empty());
}

// With hits due at 0, 500 and 1000 ms, the battle is cut off right after the first, once by
// stopping it and once by destroying the target. The two waiting repeats must then do nothing.
TEST(SpellHitsTest, TheRepeatsStopWhenTheBattleEndsOrTheTargetIsGone) {
    for (bool destroyTarget : {false, true}) {
        SCOPED_TRACE(destroyTarget);
        Fight f;
        ASSERT_TRUE(f.started);
        auto spell = Spell(f.h, "Triple");
        spell->repeat = 3;
        spell->repeatDelay = 500;
        const size_t sent = f.h.SentToParty().size();
        Spells(f.h.Player())->PrepareAndCastSpellByName(spell, Of(f.h.Enemy(0)));
        if (destroyTarget) {
            engine::Destroy(f.h.Enemy(0)->gameObject());
        } else {
            f.h.Controller()->StopBattle();
        }
        f.h.RunFor(2);
        // Counted from the message log and not from lost hit points, because in one of the two
        // cases the target no longer exists.
        EXPECT_EQ(Hits(f.h, sent).size(), 1u);
    }
}

TEST(SpellStatusTest, SupportSpellsBuffTheCasterWhateverTheyWereAimedAt) {
    struct Row {
        const char* name;
        int dodge;
    };
    // The spell's name decides the strength of the buff. The second name contains the first, so
    // matching on the word "Haste" alone would wrongly give 15 for both rows.
    for (const Row& row : {Row{"Haste", 15}, Row{"Strong Haste", 25}}) {
        SCOPED_TRACE(row.name);
        Fight f;
        ASSERT_TRUE(f.started);
        auto spell = Spell(f.h, row.name, "support");
        // Without a multiplier the spell deals no damage, which leaves the status as the thing
        // under test.
        spell->maxMultiplier = 0;
        Spells(f.h.Player())->PrepareAndCastSpellByName(spell, Of(f.h.Enemy(0)));
        EXPECT_TRUE(StatusesOn(f.h, f.h.Enemy(0)).empty());
        auto statuses = StatusesOn(f.h, f.h.Player());
        ASSERT_EQ(statuses.size(), 1u);
        EXPECT_EQ(statuses[0]->type, BattleStatusType::Dodge);
        EXPECT_EQ(statuses[0]->integerValue, row.dodge);
        EXPECT_EQ(statuses[0]->stacks, 20);
        EXPECT_EQ(statuses[0]->interval, 2000);
    }
}

// Paralyze is in the same "support" group as the haste spells, yet its status goes to the
// character aimed at and not to the caster. The immune case must leave no status and show a white
// label instead.
TEST(SpellStatusTest, ParalyzeFreezesTheMonsterItWasCastAtUnlessItIsImmune) {
    for (bool immune : {false, true}) {
        SCOPED_TRACE(immune);
        // Both arms need the full type written out, because a bare braced list cannot be an
        // operand of the conditional operator.
        Fight f(1000, immune ? std::vector<std::string>{"paralyze"} : std::vector<std::string>{});
        ASSERT_TRUE(f.started);
        auto spell = Spell(f.h, "Paralyze", "support");
        spell->maxMultiplier = 0;
        Spells(f.h.Player())->PrepareAndCastSpellByName(spell, Of(f.h.Enemy(0)));
        EXPECT_TRUE(StatusesOn(f.h, f.h.Player()).empty());
        auto statuses = StatusesOn(f.h, f.h.Enemy(0));
        if (immune) {
            EXPECT_TRUE(statuses.empty());
            EXPECT_EQ(Label(f.h.Enemy(0)), "Immune!");
            EXPECT_EQ(f.h.Enemy(0)->characterUiController->ShownLabel()->label->color(), engine::Color(1, 1, 1, 1));
        } else {
            ASSERT_EQ(statuses.size(), 1u);
            EXPECT_EQ(statuses[0]->type, BattleStatusType::Paralyze);
            EXPECT_EQ(statuses[0]->stacks, 10);
            EXPECT_EQ(statuses[0]->interval, 2000);
        }
    }
}

// The poison field is refused through the word "earth", while the bolt itself has the element
// "energy" and is not covered by that immunity: 1000 - 20 = 980. The label left showing is the one
// of the refusal, not the 20 of the hit.
TEST(SpellStatusTest, AFieldOnAnImmuneMonsterIsRefusedWhileTheDirectHitLands) {
    Fight f(1000, {"earth"});
    ASSERT_TRUE(f.started);
    auto spell = Spell(f.h, "Venom Bolt");
    spell->battleStatus = "poisonfield";
    Spells(f.h.Player())->PrepareAndCastSpellByName(spell, Of(f.h.Enemy(0)));
    EXPECT_EQ(f.h.Enemy(0)->battleState->currentHp, 980);
    EXPECT_TRUE(StatusesOn(f.h, f.h.Enemy(0)).empty());
    EXPECT_EQ(Label(f.h.Enemy(0)), "Immune!");
    EXPECT_TRUE(Effects(f.h).poisonObjectPool->GetActiveObjects().empty());
}

TEST(SpellStatusTest, AFieldShowsItsElementOnTheTargetAndSpendsNoCharge) {
    struct Row {
        const char* kind;
        BattleStatusType type;
        // A pointer to member lets each row name the pool its effect must come from, so the same
        // checks serve all three elements.
        engine::Ref<ObjectPool> BattleSpellEffectsManager::*pool;
    };
    const Row rows[] = {
        {"poisonfield", BattleStatusType::Poison, &BattleSpellEffectsManager::poisonObjectPool},
        {"firefield", BattleStatusType::Fire, &BattleSpellEffectsManager::fireObjectPool},
        {"energyfield", BattleStatusType::Energy, &BattleSpellEffectsManager::energyObjectPool},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        Fight f;
        ASSERT_TRUE(f.started);
        BattleHarness& h = f.h;
        // The player wears a charged amulet that absorbs every element.
        auto amuletItem = std::make_shared<GameItem>(*h.items.GetItemById(items::kChargedAmulet));
        // Set on a copy of the item, so the shared entry in the harness list stays as it was.
        // Earth is included for the poison field, which goes by that element.
        amuletItem->absorbPercentFire = amuletItem->absorbPercentEnergy = amuletItem->absorbPercentEarth = 10;
        auto amulet = std::make_shared<PlayerItem>();
        amulet->SetGameItem(amuletItem);
        amulet->charges = 5;
        h.States()->playerBattleState->amuletItem = amulet;
        auto spell = Spell(h, "Field");
        spell->maxMultiplier = 0;
        // The helper's default is "energy". Switching it off means that the single active object
        // expected below comes from the field and not from the shot.
        spell->shootEffect = "none";
        spell->battleStatus = row.kind;
        // Here the monster is the caster, since the amulet is worn by the player.
        Spells(h.Enemy(0))->PrepareAndCastSpellByName(spell, Of(h.Player()));
        auto statuses = StatusesOn(h, h.Player());
        ASSERT_EQ(statuses.size(), 1u);
        EXPECT_EQ(statuses[0]->type, row.type);
        // The outer parentheses are required: the arrow of the call binds tighter than the
        // pointer-to-member operator.
        const auto& shown = ((&Effects(h))->*row.pool)->GetActiveObjects();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->transform().position().x, h.Player()->transform().position().x);
        EXPECT_EQ(amulet->charges, 5);
    }
}

TEST(RuneHitTest, AHarmfulRuneSparesThePlayerAndAHealingOneHeals) {
    Fight f;
    ASSERT_TRUE(f.started);
    BattleHarness& h = f.h;
    auto zap = Spell(h, "rune_zap");
    zap->runeType = "attack";
    auto mend = Spell(h, "rune_mend", "healing");
    mend->runeType = "healing";
    auto rune = std::make_shared<GameItem>();
    rune->id = 10101;
    // The rune refers to its spell by name alone, so the spell has to be registered with the
    // harness for the rune to work.
    rune->runeSpellName = "rune_zap";
    BattleState& player = *h.States()->playerBattleState;
    player.currentHp = player.maxHp - 30;
    const size_t sent = h.SentToParty().size();
    // Aimed at the player, the attack rune must not even send a miss; the same rune on the Slime
    // then takes 20 from its 1000.
    Spells(h.Player())->PrepareBattleSpellAndRuneAttack(rune, Of(h.Player()));
    EXPECT_EQ(player.currentHp, player.maxHp - 30);
    EXPECT_TRUE(Hits(h, sent).empty());
    Spells(h.Player())->PrepareBattleSpellAndRuneAttack(rune, Of(h.Enemy(0)));
    EXPECT_EQ(h.Enemy(0)->battleState->currentHp, 980);
    // A rune costs no mana and trains nothing.
    EXPECT_EQ(h.States()->totalPlayerManaSpent, 0);

    // A copy that differs from the attack rune in the spell name only, so the heal must come from
    // the spell it leads to. The player is still at max - 30, which makes the result max - 10.
    auto healing = std::make_shared<GameItem>(*rune);
    healing->runeSpellName = "rune_mend";
    Spells(h.Player())->PrepareBattleSpellAndRuneAttack(healing, Of(h.Player()));
    EXPECT_EQ(player.currentHp, player.maxHp - 10);
    EXPECT_EQ(Label(h.Player()), "+20");

    // A rune of an unknown spell does nothing.
    auto lost = std::make_shared<GameItem>(*rune);
    lost->runeSpellName = "rune_gone";
    // An unchanged log size means that neither a hit, a miss nor an effect was sent.
    const size_t before = h.SentToParty().size();
    Spells(h.Player())->PrepareBattleSpellAndRuneAttack(lost, Of(h.Enemy(0)));
    EXPECT_EQ(h.SentToParty().size(), before);
}

TEST(RuneHitTest, ARunesStatusIsChosenByItsSpellsEffectWord) {
    Fight f;
    ASSERT_TRUE(f.started);
    auto bolt = Spell(f.h, "rune_paralyzing_bolt", "support");
    // This changes name but leaves spellName as registered. The rune still finds the spell, so the
    // lookup goes by spellName, and since the new name is not "Paralyze", the status has to come
    // from the effect word set below.
    bolt->name = "Paralyzing Bolt";
    bolt->runeType = "support";
    bolt->shootEffect = "paralyze";
    bolt->maxMultiplier = 0;
    auto rune = std::make_shared<GameItem>();
    rune->id = 10110;
    rune->runeSpellName = "rune_paralyzing_bolt";
    Spells(f.h.Player())->PrepareBattleSpellAndRuneAttack(rune, Of(f.h.Enemy(0)));
    auto statuses = StatusesOn(f.h, f.h.Enemy(0));
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0]->type, BattleStatusType::Paralyze);
    // Half of the 10 stacks that casting the Paralyze spell itself leaves.
    EXPECT_EQ(statuses[0]->stacks, 5);
}

// Covers rebuilding a status from a message. The spell name outranks the announced kind: Guard
// with "Strong Haste" comes back as Dodge. Without a spell, the four elemental and paralyzing
// kinds are built from the kind alone, while Guard gives null, as does a spell name that is not
// registered.
TEST(StatusByTypeTest, AnAnnouncedStatusIsRebuiltFromItsKindAndSpell) {
    Fight f;
    ASSERT_TRUE(f.started);
    BattleHarness& h = f.h;
    Spell(h, "Strong Haste", "support");
    BattleCharacter* caster = Of(h.Enemy(0));
    BattleCharacter* target = Of(h.Player());
    struct Row {
        BattleStatusType type;
        std::optional<std::string> spell;
        // Empty means that no status may be built; the two numbers after it are then not looked
        // at.
        std::optional<BattleStatusType> built;
        int stacks;
        int integerValue;
    };
    const Row rows[] = {
        {BattleStatusType::Poison, std::nullopt, BattleStatusType::Poison, 10, 0},
        {BattleStatusType::Fire, std::nullopt, BattleStatusType::Fire, 10, 0},
        {BattleStatusType::Energy, std::nullopt, BattleStatusType::Energy, 10, 0},
        {BattleStatusType::Paralyze, std::nullopt, BattleStatusType::Paralyze, 5, 0},
        {BattleStatusType::Dodge, "Strong Haste", BattleStatusType::Dodge, 20, 25},
        {BattleStatusType::Guard, "Strong Haste", BattleStatusType::Dodge, 20, 25},
        {BattleStatusType::Dodge, "Vanished Spell", std::nullopt, 0, 0},
        {BattleStatusType::Guard, std::nullopt, std::nullopt, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        BattleStatusMessage message;
        message.type = row.type;
        message.interval = 1500;
        // The 99 stacks and the value 77 are decoys that no row expects, so a status that copied
        // them from the message would fail. The interval is different: a poison status must take
        // over the 1500.
        message.stacks = 99;
        message.integerValue = 77;
        message.gameSpellName = row.spell;
        auto status = BattleSpellsManager::GetBattleStatusByType(message, caster, target);
        if (!row.built) {
            EXPECT_EQ(status, nullptr);
            continue;
        }
        // Fatal, as the status is dereferenced next; a failure here also skips the remaining rows.
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->type, *row.built);
        EXPECT_EQ(status->stacks, row.stacks);
        EXPECT_EQ(status->integerValue, row.integerValue);
        if (row.type == BattleStatusType::Poison) EXPECT_EQ(status->interval, 1500);
    }
}

TEST(SpawnSpellEffectTest, AKnownEffectLandsOnTheTargetKeepingItsDepthAndIsOfferedToTheParty) {
    Fight f;
    ASSERT_TRUE(f.started);
    BattleHarness& h = f.h;
    const size_t sent = h.SentToParty().size();
    // An unknown effect name is dropped quietly, without telling the party.
    Spells(h.Player())->SpawnSpellEffect(Of(h.Enemy(0)), "no such effect");
    EXPECT_EQ(h.SentToParty().size(), sent);

    ObjectPool& pool = *Effects(h).fireObjectPool;
    // Filling the pool by hand makes its objects exist before the spawn. All of them are then
    // moved to depth -3, so it does not matter which one the pool hands out.
    pool.Initialize();
    for (auto& object : pool.instantiedObjects) object->transform().SetPosition(engine::Vector3(0, 0, -3));
    Spells(h.Player())->SpawnSpellEffect(Of(h.Enemy(0)), "fire");
    ASSERT_EQ(pool.GetActiveObjects().size(), 1u);
    const engine::Vector3 at = pool.GetActiveObjects()[0]->transform().position();
    const engine::Vector3 target = h.Enemy(0)->transform().position();
    // Only x and y come from the target; z must still be the -3 given to the object above.
    EXPECT_EQ(at, engine::Vector3(target.x, target.y, -3));
    // Exactly one more message than at the start, which again confirms that the unknown effect
    // sent none.
    ASSERT_EQ(h.SentToParty().size(), sent + 1);
    const BattleMessage& message = h.SentToParty().back().second;
    EXPECT_EQ(message.type, MultiplayerBattleEventType::SpellEffect);
    EXPECT_EQ(message.stringValue, "fire");
    // The party receives the final position, including the kept depth, and it must survive the
    // trip through JSON unchanged.
    EXPECT_EQ(Decoded<engine::Vector3>(message.objectValue), at);
}

}  // namespace
}  // namespace game::testing
