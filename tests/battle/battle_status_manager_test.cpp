/*
 * Checks the BattleStatusManager, which keeps the list of active statuses and fires them from a
 * repeating pass, and the statuses it runs. Registering replaces a status of the same type on the
 * same target, shows a label and refreshes the target's icons. Each pass then fires the statuses
 * whose interval has elapsed, spends a stack and removes those with none left. Initialize has to
 * run before anything fires, which StatusScene does for every test here. The later tests cover the
 * party message, the fixed field damage and the counterattack, partly by calling the statuses
 * directly without the ticker.
 */
#include "battle/battle_status_manager.h"

#include "battle/battle_statuses.h"
#include "engine/core/clock.h"
#include "engine/core/time.h"
#include "engine/json/json.h"
#include "model/game_spell.h"
#include "social/battle_status_message.h"
#include "tests/battle/hit_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::Combatant;
using testing::HitScene;
using testing::MonsterState;
using testing::PlayerState;

// A status that writes down the engine time of every firing.
class CountingStatus final : public BattleStatus {
public:
    // The target doubles as instigator because the ticker tests only care about when a status
    // fires. The type still matters, since two statuses of one type on one target replace each
    // other.
    CountingStatus(BattleStatusType type, const Combatant& target, int stacks, int interval)
        : BattleStatus(type, target.character, target.character, stacks, interval, std::nullopt) {}
    std::vector<double> firings;
    // Optional hook that runs inside the pass, after the time is recorded, so a test can change
    // the status list while the manager is working through it.
    std::function<void()> onFire;
    void ExecuteStatus() override {
        firings.push_back(engine::Time::time());
        if (onFire) onFire();
    }
    // No hit is offered, so these statuses leave health and charges alone and only measure timing.
    std::optional<BattleHit> GetBattleHit() override { return std::nullopt; }
};

struct StatusScene : HitScene {
    Combatant hero = Add("hero", PlayerState());
    Combatant rat = Add("rat", MonsterState());

    // The members above are initialised before this body runs, so both characters are in the scene
    // when the ticker starts.
    StatusScene() { statuses->Initialize(); }

    // Builds and registers in one step, so the interval counts from this call. A test that needs
    // two of these at once must vary the target or the type, or the second evicts the first.
    std::shared_ptr<CountingStatus> Counting(const Combatant& target, int stacks, int interval,
                                             BattleStatusType type = BattleStatusType::Poison) {
        auto status = std::make_shared<CountingStatus>(type, target, stacks, interval);
        statuses->RegisterBattleStatus(status, nullptr, true);
        return status;
    }
    // Counts the passes: a status of interval 0 fires at every one.
    std::shared_ptr<CountingStatus> PassCounter() { return Counting(rat, 1000000, 0, BattleStatusType::StormWard); }
    // Compares pointers, so a replacement of the same type and target does not count as the
    // original.
    bool Holds(const std::shared_ptr<BattleStatus>& status) const {
        auto list = statuses->GetActiveStatuses();
        return std::find(list.begin(), list.end(), status) != list.end();
    }
};

TEST(BattleStatusTickerTest, TenStacksAtTwoSecondsFireTenTimesThenTheStatusIsGone) {
    StatusScene scene;
    auto passes = scene.PassCounter();
    auto status = scene.Counting(scene.hero, 10, 2000);
    // Taken right after registering, with no frame in between, so it is the moment from which the
    // 2000 ms are counted.
    double registered = engine::Time::time();

    // Stops just short of the interval: at 1.95 s nothing may have fired.
    scene.test.RunFor(2.0f - 0.05f);
    EXPECT_TRUE(status->firings.empty());
    // Ten firings a little over 2 s apart need roughly 21 s, so the 30 s limit leaves room without
    // hiding a stalled ticker.
    ASSERT_TRUE(scene.test.RunUntil([&] { return status->firings.size() == 10; }, 30));
    // The status leaves the list in the pass of its tenth firing and does not linger with 0 stacks
    // until the next one.
    EXPECT_FALSE(scene.Holds(status));
    EXPECT_EQ(status->stacks, 0);

    // The first firing is the first pass at least 2 s after it landed; each later one is the
    // first pass at least 2 s after the one before.
    auto passBefore = [&](double t) {
        double last = 0;
        for (double p : passes->firings)
            if (p < t) last = p;
        return last;
    };
    // These two checks bracket the first firing: the pass that fired was at least 2000 ms after
    // registering, and the pass just before it was still too early.
    EXPECT_GE((status->firings[0] - registered) * 1000.0, 2000.0);
    EXPECT_LT((passBefore(status->firings[0]) - registered) * 1000.0, 2000.0);
    for (size_t i = 1; i < status->firings.size(); ++i) {
        double gap = status->firings[i] - status->firings[i - 1];
        EXPECT_GE(gap * 1000.0, 2000.0) << i;
        // A firing can be late by at most one pass, because a status that just misses a pass waits
        // for the next. The extra 0.05 s allows for frame length.
        EXPECT_LT(gap, 2.0 + BattleStatusManager::STATUS_PASS_SECONDS + 0.05) << i;
    }

    // Five more seconds would fit two further firings, so the count staying at ten shows that the
    // expired status is really dropped.
    scene.test.RunFor(5);
    EXPECT_EQ(status->firings.size(), 10u);
}

// Passes come about 0.3 s apart, so 500 ms is not over at 0.3 s but is at 0.6 s. The count then
// restarts from that firing, giving 0.6, 1.2, 1.8 and so on instead of an average of 0.5 s.
TEST(BattleStatusTickerTest, HalfASecondFiresOnEverySecondPass) {
    StatusScene scene;
    auto passes = scene.PassCounter();
    auto status = scene.Counting(scene.hero, 100, 500);
    scene.test.RunFor(6.1f);
    // Makes sure there are enough passes to compare; two nearly empty lists would match without
    // proving anything.
    ASSERT_GE(passes->firings.size(), 20u);
    std::vector<double> everySecond;
    // Starts at index 1 because the first pass comes too early for the status.
    for (size_t i = 1; i < passes->firings.size(); i += 2) everySecond.push_back(passes->firings[i]);
    // Exact equality of doubles works here because both statuses record the engine time within the
    // same pass.
    EXPECT_EQ(status->firings, everySecond);
    EXPECT_EQ(status->stacks, 100 - static_cast<int>(everySecond.size()));
}

TEST(BattleStatusTickerTest, InitializeTwiceRunsOneTicker) {
    StatusScene scene;
    // The scene's constructor has already called Initialize, so this is the second call.
    scene.statuses->Initialize();
    auto passes = scene.PassCounter();
    scene.test.RunFor(3.05f);
    // At about 0.3 s per pass, 3.05 s holds ten passes. A second ticker running beside the first
    // would give about twice as many.
    EXPECT_EQ(passes->firings.size(), 10u);
    EXPECT_TRUE(scene.statuses->statusRoutine.IsRunning());
}

TEST(BattleStatusTickerTest, TheTickerStopsWithTheBattleScene) {
    StatusScene scene;
    auto passes = scene.PassCounter();
    scene.test.RunFor(1.0f);
    size_t before = passes->firings.size();
    // The routine is tied to the manager's game object, so destroying the object ends it. The
    // counter stays readable because the test holds its own shared pointer.
    engine::Destroy(scene.statuses->gameObject());
    scene.test.RunFor(2.0f);
    EXPECT_EQ(passes->firings.size(), before);
}

TEST(BattleStatusTickerTest, ARemovalDuringAPassLeavesThePassOnItsStartingList) {
    StatusScene scene;
    auto later = std::make_shared<CountingStatus>(BattleStatusType::Guard, scene.rat, 5, 0);
    // Registration order matters: this status must come before "later" in the list, so that its
    // hook removes "later" while that one is still waiting for its turn. Interval 0 makes both due
    // in the same pass.
    auto first = scene.Counting(scene.hero, 1, 0);
    scene.statuses->RegisterBattleStatus(later, nullptr, true);
    // Declared outside the hook, which captures by reference, so the checks below can reach the
    // status created during the pass.
    std::shared_ptr<CountingStatus> added;
    first->onFire = [&] {
        scene.statuses->RemoveBattleStatusFromList(later);
        added = std::make_shared<CountingStatus>(BattleStatusType::Fire, scene.hero, 5, 0);
        scene.statuses->RegisterBattleStatus(added, nullptr, true);
    };

    scene.test.RunUntil([&] { return !first->firings.empty(); }, 1);
    // The removed status still fired in the pass that removed it; the added one waits for the next.
    EXPECT_EQ(later->firings.size(), 1u);
    // The added status also has interval 0, so it was due at once; only its absence from the
    // pass's starting list held it back.
    EXPECT_TRUE(added->firings.empty());
    EXPECT_FALSE(scene.Holds(first));
    EXPECT_FALSE(scene.Holds(later));

    // Long enough for one more pass: the added status gets its first firing, and the removed one
    // stays at the single firing it already had.
    scene.test.RunFor(0.31f);
    EXPECT_EQ(later->firings.size(), 1u);
    EXPECT_EQ(added->firings.size(), 1u);
}

TEST(BattleStatusTickerTest, StatusesOfTheDeadKeepFiring) {
    StatusScene scene;
    // Death is set before the status lands and still changes nothing: the ticker neither skips nor
    // removes statuses of a dead target, so all three stacks are spent.
    scene.rat->isDead = true;
    auto status = scene.Counting(scene.rat, 3, 300);
    scene.test.RunFor(2);
    EXPECT_EQ(status->firings.size(), 3u);
}

TEST(BattleStatusTickerTest, StatusesRunOnEngineTimeNotTheWallClock) {
    // Puts the normal speed back even when an assertion below ends the test early.
    struct NormalSpeedAfterwards {
        ~NormalSpeedAfterwards() { engine::Time::SetTimeScale(1); }
    } normalSpeed;
    // Created after the speed guard and therefore destroyed before it, so normal speed returns
    // only once the scene is gone.
    StatusScene scene;
    engine::FakeClock wall;
    // The fake clock is declared first so that it outlives this scope object, which puts the
    // previous clock back when the test ends.
    engine::ScopedClock useWall(wall);
    auto status = scene.Counting(scene.hero, 10, 2000);
    // The wall clock stands still while the battle runs.
    scene.test.RunFor(4.3f);
    // The firings fall at about 2.1 s and 4.2 s. The wall clock has not moved, so a ticker reading
    // it would still be at zero.
    EXPECT_EQ(status->firings.size(), 2u);

    // Paused for a minute of frames (and of wall time): nothing is due when the game resumes.
    engine::Time::SetTimeScale(0);
    wall.AdvanceSeconds(60);
    // At time scale 0 the frames go on but engine time does not, so a full minute of frames brings
    // the status no closer to its third firing.
    scene.test.RunFor(60);
    engine::Time::SetTimeScale(1);
    // Covers at least one pass after resuming. If the paused minute had counted, the third firing
    // would show up here.
    scene.test.RunFor(0.35f);
    EXPECT_EQ(status->firings.size(), 2u);

    // Fast-forwarded: ten times the battle time in the same frames.
    engine::Time::SetTimeScale(10);
    // Ten times 2.2 s is about 22 s of engine time, enough for the eight remaining firings at a
    // little over 2 s each. The tenth spends the last stack, so the count cannot go beyond it.
    scene.test.RunFor(2.2f);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(status->firings.size(), 10u);
}

TEST(BattleStatusRegistryTest, TheSameKindOnTheSameCharacterIsReplaced) {
    StatusScene scene;
    auto haste = [&](int chance) {
        auto status =
            std::make_shared<DodgeStatus>(scene.hero.character, scene.hero.character, 20, 2000, "Haste", chance);
        scene.statuses->RegisterBattleStatus(status, nullptr, true);
        return status;
    };
    auto first = haste(15);
    // Lets the first status spend some stacks, so that a refreshed count can be told apart from
    // one that was carried over.
    scene.test.RunFor(4.5f);
    EXPECT_LT(first->stacks, 20);
    auto second = haste(15);

    std::vector<std::shared_ptr<BattleStatus>> list = scene.statuses->GetActiveStatuses();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], second);
    // The replacement starts with its own full 20 stacks; nothing is merged with what the old one
    // had left.
    EXPECT_EQ(second->stacks, 20);
    // If both were still active, the dodge would add up to 30.
    EXPECT_EQ(scene.hero->GetDodge(), 15);

    // Other kinds, and the same kind on another character, stay beside it.
    scene.statuses->RegisterBattleStatus(
        std::make_shared<GuardStatus>(scene.hero.character, scene.hero.character, 20, 2000, "Guard"), nullptr, true);
    scene.statuses->RegisterBattleStatus(
        std::make_shared<GuardStatus>(scene.rat.character, scene.rat.character, 20, 2000, "Guard"), nullptr, true);
    // Dodge and Guard on the hero plus Guard on the rat. Only type and target together identify a
    // duplicate.
    EXPECT_EQ(scene.statuses->GetActiveStatuses().size(), 3u);
    EXPECT_TRUE(scene.statuses->ContainsStatus(BattleStatusType::Guard, scene.hero.character));
    EXPECT_TRUE(scene.statuses->ContainsStatus(BattleStatusType::Guard, scene.rat.character));
    EXPECT_FALSE(scene.statuses->ContainsStatus(BattleStatusType::Dodge, scene.rat.character));
    EXPECT_FALSE(scene.statuses->ContainsStatus(BattleStatusType::Guard, nullptr));
    // This lookup goes by type alone, so with two Guards active it returns the hero's, which was
    // registered first. Code that needs the status of a certain character must check the target
    // too.
    EXPECT_EQ(scene.statuses->GetBattleStatus(BattleStatusType::Guard)->target, scene.hero.character);
    EXPECT_EQ(scene.statuses->GetBattleStatus(BattleStatusType::Paralyze), nullptr);

    // A status whose character is gone does not count for a state that has no character.
    engine::Destroy(scene.rat.character->gameObject());
    scene.test.Step();
    EXPECT_FALSE(scene.statuses->ContainsStatus(BattleStatusType::Guard, nullptr));

    // Registering or removing null is ignored. The three that remain still include the Guard of
    // the destroyed rat, because losing its target does not take a status off the list.
    scene.statuses->RegisterBattleStatus(nullptr, nullptr, false);
    scene.statuses->RemoveBattleStatusFromList(nullptr);
    EXPECT_EQ(scene.statuses->GetActiveStatuses().size(), 3u);
}

TEST(BattleStatusRegistryTest, EveryChangeRefreshesTheIconsOfTheTarget) {
    StatusScene scene;
    // Instigator and target differ here, so the hero's count of 0 shows that only the one carrying
    // the status is refreshed.
    auto guard = std::make_shared<GuardStatus>(scene.hero.character, scene.rat.character, 20, 2000, std::nullopt);
    scene.statuses->RegisterBattleStatus(guard, nullptr, true);
    EXPECT_EQ(scene.rat.widget->refreshes, 1);
    EXPECT_EQ(scene.hero.widget->refreshes, 0);

    // A replacement refreshes for the removal and for the new status.
    scene.statuses->RegisterBattleStatus(std::make_shared<GuardStatus>(scene.hero.character, scene.rat.character, 20,
                                                                       2000, std::nullopt),
                                         nullptr, true);
    // One refresh from before, one for taking the old Guard out and one for putting the new one
    // in.
    EXPECT_EQ(scene.rat.widget->refreshes, 3);

    scene.statuses->RemoveBattleStatusFromList(scene.statuses->GetActiveStatuses().front());
    EXPECT_EQ(scene.rat.widget->refreshes, 4);
    EXPECT_EQ(scene.hero.widget->refreshes, 0);

    // Expiry is a removal too.
    scene.Counting(scene.hero, 1, 300);
    EXPECT_EQ(scene.hero.widget->refreshes, 1);
    // Enough time for two passes, so the 300 ms status with its single stack has fired and
    // expired. The count goes from 1 on landing to 2 on removal.
    scene.test.RunFor(0.65f);
    EXPECT_EQ(scene.hero.widget->refreshes, 2);
}

// Builds any kind with the given character as both instigator and target; a test that needs
// another instigator sets it afterwards. The switch has no default, so compilers that warn about
// unhandled enum values point out a new kind missing here.
std::shared_ptr<BattleStatus> Make(BattleStatusType type, engine::Ref<BattleCharacter> c) {
    switch (type) {
        case BattleStatusType::Poison: return std::make_shared<PoisonBattleStatus>(c, c, 10, 2000, std::nullopt);
        case BattleStatusType::Fire: return std::make_shared<FireBattleStatus>(c, c, 10, 2000, std::nullopt);
        case BattleStatusType::Energy: return std::make_shared<EnergyBattleStatus>(c, c, 10, 2000, std::nullopt);
        case BattleStatusType::ManaShield: return std::make_shared<ManaShieldStatus>(c, c, 20, 2000, std::nullopt);
        case BattleStatusType::Dodge: return std::make_shared<DodgeStatus>(c, c, 20, 2000, std::nullopt, 15);
        case BattleStatusType::CounterAttack:
            return std::make_shared<CounterAttackStatus>(c, c, 20, 2000, std::nullopt);
        case BattleStatusType::Guard: return std::make_shared<GuardStatus>(c, c, 20, 2000, std::nullopt);
        case BattleStatusType::Paralyze: return std::make_shared<ParalyzeStatus>(c, c, 5, 2000, std::nullopt);
        case BattleStatusType::WeaponSurge: return std::make_shared<WeaponSurgeStatus>(c, c, 20, 2000, std::nullopt);
        case BattleStatusType::ArcaneFocus: return std::make_shared<ArcaneFocusStatus>(c, c, 20, 2000, std::nullopt);
        case BattleStatusType::IronWill: return std::make_shared<IronWillStatus>(c, c, 20, 2000, std::nullopt);
        case BattleStatusType::FlameWard: return std::make_shared<FlameWardStatus>(c, c, 20, 2000, std::nullopt);
        case BattleStatusType::StormWard: return std::make_shared<StormWardStatus>(c, c, 20, 2000, std::nullopt);
    }
    return nullptr;
}

TEST(BattleStatusRegistryTest, EachKindShowsItsLabelOverTheTarget) {
    struct Case {
        BattleStatusType type;
        std::string text;
        engine::Color color;
    };
    const engine::Color buff{0, 1, 0, 1};
    std::vector<Case> cases = {
        {BattleStatusType::Poison, "Poison!", {0.01f, 0.84f, 0, 1}},
        {BattleStatusType::Fire, "Fire!", {0.9f, 0.48f, 0, 1}},
        {BattleStatusType::Energy, "Energy!", {0, 0.67f, 1, 1}},
        {BattleStatusType::ManaShield, "Mana Shield!", {0, 0.31f, 1, 1}},
        {BattleStatusType::Dodge, "Dodge!", {1, 0.92f, 0, 1}},
        {BattleStatusType::CounterAttack, "Counter Atk!", {1, 0.92f, 0, 1}},
        {BattleStatusType::Guard, "Guard!", {0.01f, 0.84f, 0, 1}},
        {BattleStatusType::Paralyze, "Paralyze!", {0.84f, 0.27f, 0.28f, 1}},
        {BattleStatusType::WeaponSurge, "Atk buff!", buff},
        {BattleStatusType::ArcaneFocus, "Magic buff!", buff},
        {BattleStatusType::IronWill, "Def buff!", buff},
        {BattleStatusType::FlameWard, "Fire resist!", buff},
        {BattleStatusType::StormWard, "Energy resist!", buff},
    };
    StatusScene scene;
    for (const Case& c : cases) {
        std::shared_ptr<BattleStatus> status = Make(c.type, scene.rat.character);
        EXPECT_EQ(status->type, c.type);
        // All kinds go onto the same target without evicting each other because each type occurs
        // once. No time is run either, so every label comes from a registration and none from a
        // firing.
        scene.statuses->RegisterBattleStatus(status, nullptr, true);
        // Must be an ASSERT: calling back() on an empty list is undefined behaviour.
        ASSERT_FALSE(scene.rat.events->labels.empty());
        EXPECT_EQ(scene.rat.events->labels.back().text, c.text);
        EXPECT_EQ(scene.rat.events->labels.back().color, c.color) << c.text;
    }
    // Exactly one label per registration, so a kind that showed two would fail here even if the
    // last one was right.
    EXPECT_EQ(scene.rat.events->labels.size(), cases.size());
    EXPECT_TRUE(scene.hero.events->labels.empty());
}

TEST(BattleStatusEventTest, ThePartyEventCarriesTheStatusAndItsSpell) {
    StatusScene scene;
    scene.hero->multiplayerId = "char-7";
    scene.rat->multiplayerId = "m-3";
    // The event is built from the status object alone, so it needs no registration and can live on
    // the stack.
    DodgeStatus status(scene.hero.character, scene.rat.character, 20, 2000, "Strong Haste", 25);
    GameSpell spell;
    spell.name = "Strong Haste";
    // Differs from the display name on purpose: the message must carry "strong_haste", although
    // the status itself holds "Strong Haste".
    spell.spellName = "strong_haste";

    BattleMessage message = BattleStatusManager::BattleStatusEvent(status, &spell);
    EXPECT_EQ(message.type, MultiplayerBattleEventType::BattleStatus);
    EXPECT_EQ(message.instigatorId, "char-7");
    EXPECT_EQ(message.targetId, "m-3");
    // Comparing the dumped text fixes the key names, their order and the type written as a word
    // rather than a number, so renaming or reordering a field breaks this test.
    EXPECT_EQ(engine::json::Dump(message.objectValue),
              R"({"type":"Dodge","instigatorId":"char-7","targetId":"m-3","interval":2000,"stacks":20,)"
              R"("integerValue":25,"gameSpellName":"strong_haste"})");

    BattleStatusMessage withoutSpell;
    // Reads the message back the way a receiver would: without a spell the name stays unset, and
    // the word "Dodge" turns into the enum value again.
    ASSERT_TRUE(engine::json::Read(BattleStatusManager::BattleStatusEvent(status, nullptr).objectValue, withoutSpell));
    EXPECT_FALSE(withoutSpell.gameSpellName.has_value());
    EXPECT_EQ(withoutSpell.type, BattleStatusType::Dodge);
}

TEST(FieldStatusTest, EachFiringDealsItsFixedHitFromTheInstigator) {
    StatusScene scene;
    struct Case {
        BattleStatusType type;
        int value;
        std::string element;
    };
    for (const Case& c : {Case{BattleStatusType::Poison, 5, "poison"}, Case{BattleStatusType::Fire, 10, "fire"},
                          Case{BattleStatusType::Energy, 15, "energy"}}) {
        // The recorder is shared by all three cases, so it must be emptied for the count of one
        // hit to hold each time.
        scene.hero.events->dealt.clear();
        std::shared_ptr<BattleStatus> status = Make(c.type, scene.rat.character);
        // Make used the rat for both roles. Hits are recorded with the one who deals them, so the
        // hero has to be the instigator for them to appear in his list.
        status->instigator = scene.hero.character;
        status->ExecuteStatus();
        ASSERT_EQ(scene.hero.events->dealt.size(), 1u) << c.element;
        const testing::DealtHit& dealt = scene.hero.events->dealt[0];
        EXPECT_EQ(dealt.target, scene.rat.character);
        EXPECT_EQ(dealt.hit.value, c.value);
        // The element is "poison" here, although the immunity word for the same status is "earth".
        EXPECT_EQ(dealt.hit.element, c.element);
        EXPECT_TRUE(dealt.hit.isHit);
        // A tick plays no attack animation for the instigator but is still broadcast to the
        // others.
        EXPECT_TRUE(dealt.preventAnimation);
        EXPECT_FALSE(dealt.preventBroadcast);
    }
    EXPECT_TRUE(scene.rat.events->dealt.empty());
    // Buffs such as Guard have no hit to offer, and callers must handle the empty optional.
    EXPECT_FALSE(Make(BattleStatusType::Guard, scene.rat.character)->GetBattleHit().has_value());
}

TEST(FieldStatusTest, EveryTickOnAPlayerSpendsACharge) {
    StatusScene scene;
    GameItem amulet = testing::Template(2198, "Bog Amulet");
    amulet.charges = 100;
    amulet.absorbPercentEarth = 20;
    scene.hero->amuletItem = testing::Item(amulet);
    // Overrides the item's own count, which is the one that runs out; the 100 on the template does
    // not refill it.
    scene.hero->amuletItem->charges = 2;
    auto poison =
        std::make_shared<PoisonBattleStatus>(scene.rat.character, scene.hero.character, 10, 300, std::nullopt);
    scene.statuses->RegisterBattleStatus(poison, nullptr, true);
    // One second holds three passes at about 0.3 s each, and a 300 ms status is due at every one
    // of them.
    scene.test.RunFor(1.0f);
    ASSERT_EQ(scene.rat.events->dealt.size(), 3u);
    // Poison deals 5 and the amulet absorbs 20 % of earth damage, which is 1, leaving 4. The two
    // charges cover the first two ticks, so the third arrives in full.
    EXPECT_EQ(scene.rat.events->dealt[0].hit.value, 4);
    EXPECT_EQ(scene.rat.events->dealt[1].hit.value, 4);
    EXPECT_EQ(scene.rat.events->dealt[2].hit.value, 5);
    EXPECT_EQ(scene.hero->amuletItem->charges, 0);
}

TEST(CounterAttackTest, HalfOfTheHitGoesBackWhenAnythingIsLeft) {
    StatusScene scene;
    struct Case {
        int value;
        int left;
    };
    // Half is rounded up: 7 gives 3.5 and so 4, and 1 still gives 1. Zero and negative hits leave
    // 0 and send nothing back.
    for (const Case& c : {Case{7, 4}, Case{10, 5}, Case{1, 1}, Case{0, 0}, Case{-4, 0}}) {
        scene.rat.events->dealt.clear();
        BattleHit hit;
        hit.isHit = true;
        hit.value = c.value;
        // The first character struck the blow and the second one counters. The hit is changed in
        // place, so its value afterwards is what the countering character still takes.
        CounterAttackStatus::ApplyCounterAttack(scene.hero.character, scene.rat.character, hit);
        EXPECT_EQ(hit.value, c.left) << c.value;
        if (c.left >= 1) {
            ASSERT_EQ(scene.rat.events->dealt.size(), 1u) << c.value;
            EXPECT_EQ(scene.rat.events->dealt[0].target, scene.hero.character);
            // The returned hit equals the reduced one, not the remainder: for 7 both sides take 4,
            // which adds up to 8.
            EXPECT_EQ(scene.rat.events->dealt[0].hit.value, c.left);
            // Unlike a field tick, the returned blow plays its animation, and it is broadcast as
            // well.
            EXPECT_FALSE(scene.rat.events->dealt[0].preventAnimation);
            EXPECT_FALSE(scene.rat.events->dealt[0].preventBroadcast);
        } else {
            EXPECT_TRUE(scene.rat.events->dealt.empty()) << c.value;
        }
    }
    // The attacker deals nothing through this call, so one counterattack does not set off another.
    EXPECT_TRUE(scene.hero.events->dealt.empty());
}

}  // namespace
}  // namespace game
