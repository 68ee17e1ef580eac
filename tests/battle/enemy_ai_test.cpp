#include "battle/enemy_ai.h"

#include "battle/battle_brain_manager.h"
#include "battle/battle_character.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_random.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_statuses.h"
#include "battle/character_animator.h"
#include "battle/character_attack_controller.h"
#include "battle/character_base_controller.h"
#include "battle/character_movement.h"
#include "battle/turn_battle_manager.h"
#include "engine/core/game_object.h"
#include "tests/support/battle_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace game::testing {
namespace {

// Turns of the monsters here never hurt: every attack's chance is 0, so a brain that plays the
// lists ends them without a hit, and the tests see only what the AI itself decides.
MonsterAttack Attack(int range) {
    MonsterAttack attack;
    attack.name = "strike";
    attack.type = "melee";
    attack.interval = 2000;
    attack.min = 1;
    attack.max = 2;
    attack.chance = 0;
    attack.range = range;
    return attack;
}

struct Placed {
    std::string name;
    int x, y;
};

// A plain field in the player's first turn: no obstacles inside the border, the player at
// (4,3), each monster where the test puts it, every monster with one range-0 attack.
void Field(BattleHarness& h, const std::vector<Placed>& monsters) {
    std::vector<std::string> names;
    for (const Placed& m : monsters) {
        if (std::find(names.begin(), names.end(), m.name) == names.end())
            h.AddMonster(m.name, 10)->attacks = {Attack(0)};
        names.push_back(m.name);
    }
    ASSERT_TRUE(h.StartBattle(names));
    ASSERT_TRUE(h.Turns()->IsPlayerTurn());
    h.ClearInnerObstacles();
    h.Player()->characterMovement->TeleportTo(h.Node(4, 3)->worldPosition);
    for (size_t k = 0; k < monsters.size(); ++k)
        h.Enemy(k)->characterMovement->TeleportTo(h.Node(monsters[k].x, monsters[k].y)->worldPosition);
}

void Field(BattleHarness& h, int x, int y) { Field(h, {{"Slime", x, y}}); }

bool At(BattleHarness& h, CharacterBaseController* who, int x, int y) {
    return h.Grid()->GetNodeFromWorldPosition(who->transform().position()) == h.Node(x, y) &&
           engine::Vector3::Distance(who->transform().position(), h.Node(x, y)->worldPosition) < 1e-4f;
}

// Whether the monster started an attack on the player since its current target was cleared.
bool AttackedPlayer(BattleHarness& h, CharacterBaseController* monster) {
    return monster->battleState->currentTarget.get() == h.Player()->battleCharacter.get();
}

void ClearAttack(CharacterBaseController* monster) { monster->battleState->currentTarget = nullptr; }

bool Walking(CharacterBaseController* who) { return who->characterMovement->isMoving; }

// Runs until the monster's walk under way has ended.
void FinishWalk(BattleHarness& h, CharacterBaseController* who) {
    ASSERT_TRUE(h.RunUntil([&] { return !Walking(who); }, 3));
}

// The k-th enemy's turn is the running one, without its AI having acted yet; the test calls it.
EnemyAi* BeginTurnQuietly(BattleHarness& h, size_t k) {
    CharacterBaseController* enemy = h.Enemy(k);
    EnemyAi* ai = enemy->enemyAi.get();
    enemy->enemyAi = nullptr;
    h.Turns()->EndPlayerTurn();
    enemy->enemyAi = ai;
    return ai;
}

// The turn that began at `serial` has ended and the player's has begun.
bool EndedIntoPlayerTurn(BattleHarness& h, uint64_t serial) {
    return h.Turns()->turnSerial != serial && h.Turns()->IsPlayerTurn();
}

void Paralyze(BattleHarness& h, CharacterBaseController* who) {
    BattleCharacter* character = who->battleCharacter.get();
    h.Controller()->battleStatusManager->battleStatusList.push_back(
        std::make_shared<ParalyzeStatus>(character, character, 5, 2000, std::nullopt));
}

// A facing no turn produces.
constexpr engine::Vector2 kUnturned{9, 9};

BattleBrainManager* Brain(CharacterBaseController* who) { return who->battleCharacter->battleBrainManager.get(); }

TEST(EnemyAiTest, AMonsterOutOfReachMovesAtMostTwoCellsTowardTheFreeCellBesideItsTargetAndAttacksThere) {
    struct Case {
        int fromX, fromY;
        int toX, toY;
    } cases[] = {
        // Four cells to (4,4): the move covers the first two.
        {4, 8, 4, 6},
        // One diagonal cell to (5,4), the only cell of its path.
        {6, 5, 5, 4},
        // The free cell beside the player nearest to the monster is a diagonal one.
        {8, 7, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fromX << "," << c.fromY);
        BattleHarness h;
        Field(h, c.fromX, c.fromY);
        CharacterBaseController* slime = h.Enemy(0);
        ClearAttack(slime);
        h.Turns()->EndPlayerTurn();
        EXPECT_TRUE(Walking(slime));
        EXPECT_FALSE(AttackedPlayer(h, slime));
        FinishWalk(h, slime);
        EXPECT_TRUE(At(h, slime, c.toX, c.toY));
        // The walk's end starts the attack; the brain decides what reaches.
        EXPECT_TRUE(AttackedPlayer(h, slime));
    }
}

TEST(EnemyAiTest, FromAfarAPureMonsterAttacksClosesInAndAttacksAgainButAPvpEnemyOnlyAttacks) {
    struct Case {
        bool pvp;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pvp ? "PvP enemy" : "pure monster");
        BattleHarness h;
        h.AddMonster("Slime", 10)->attacks = {Attack(0), Attack(4)};
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        h.ClearInnerObstacles();
        h.Player()->characterMovement->TeleportTo(h.Node(4, 3)->worldPosition);
        CharacterBaseController* monster = h.Enemy(0);
        monster->characterMovement->TeleportTo(h.Node(4, 6)->worldPosition);
        monster->battleState->isPvpEnemy = c.pvp;
        ClearAttack(monster);

        h.Turns()->EndPlayerTurn();
        // Grid distance 3, within the range-4 attack: the first attack starts at once.
        EXPECT_TRUE(AttackedPlayer(h, monster));
        ClearAttack(monster);
        bool walked = h.RunUntil([&] { return Walking(monster); }, 2);
        EXPECT_EQ(walked, !c.pvp);
        if (!walked) {
            EXPECT_TRUE(At(h, monster, 4, 6));
            continue;
        }
        FinishWalk(h, monster);
        EXPECT_TRUE(At(h, monster, 4, 4));
        EXPECT_TRUE(AttackedPlayer(h, monster));
    }
}

TEST(EnemyAiTest, NextToItsTargetAMonsterAttacksAboutOneTurnInFourAfterSteppingAside) {
    BattleHarness h;
    Field(h, 4, 4);
    CharacterBaseController* slime = h.Enemy(0);
    int stepped = 0;
    constexpr int kTurns = 200;
    for (int turn = 0; turn < kTurns; ++turn) {
        ASSERT_TRUE(h.Turns()->IsPlayerTurn());
        slime->characterMovement->TeleportTo(h.Node(4, 4)->worldPosition);
        // The monster attacked the player in an earlier turn: it has a current target.
        slime->battleState->currentTarget = h.Player()->battleCharacter.get();
        // An attack turns the monster toward its target.
        slime->characterAnimator->currentDirection = kUnturned;
        BattleRandom::Seed(1000 + turn);
        h.Turns()->EndPlayerTurn();
        uint64_t serial = h.Turns()->turnSerial;
        if (Walking(slime)) {
            ++stepped;
            ClearAttack(slime);
            FinishWalk(h, slime);
            // It stays beside the player and attacks from there.
            engine::Vector3 d = slime->transform().position() - h.Player()->transform().position();
            EXPECT_LE(std::max(std::abs(d.x), std::abs(d.y)), 1.0001f);
            EXPECT_FALSE(At(h, slime, 4, 4));
            EXPECT_TRUE(AttackedPlayer(h, slime));
        } else {
            EXPECT_TRUE(At(h, slime, 4, 4));
            EXPECT_NE(slime->characterAnimator->currentDirection, kUnturned);
        }
        // Whatever the brain does with the attack, the turn is over before the next one.
        if (!h.Turns()->IsPlayerTurn()) h.Turns()->EndEnemyTurn(serial);
        ASSERT_TRUE(h.RunUntil([&] { return h.Turns()->IsPlayerTurn(); }, 1));
    }
    EXPECT_GT(stepped, kTurns * 15 / 100);
    EXPECT_LT(stepped, kTurns * 35 / 100);
}

TEST(EnemyAiTest, ACompanionWithoutAnEnemyPassesItsTurnAtOnce) {
    BattleHarness h;
    Field(h, 4, 8);
    CharacterBaseController* companion = h.Enemy(0);
    companion->battleState->isAlly = true;
    uint64_t serial = h.Turns()->turnSerial;
    h.Turns()->EndPlayerTurn();
    EXPECT_TRUE(EndedIntoPlayerTurn(h, serial + 1));
    EXPECT_TRUE(h.LogEntries().Has("Skip, target is null"));
    EXPECT_FALSE(Walking(companion));
    EXPECT_EQ(companion->enemyAi->target.get(), nullptr);
}

TEST(EnemyAiTest, TheNearestTargetIsThePlayerUnlessALivingCompanionIsAsNearOrNearer) {
    struct Case {
        const char* what;
        Placed first, second;
        bool firstDead;
        // 0 the player, 1 the first companion, 2 the second.
        int expected;
    } cases[] = {
        {"a companion as near as the player", {"Helper", 4, 13}, {"Guard", 8, 20}, false, 1},
        {"the player strictly nearer", {"Helper", 4, 14}, {"Guard", 8, 20}, false, 0},
        {"two companions at equal distance", {"Helper", 1, 8}, {"Guard", 7, 8}, false, 1},
        {"a later companion strictly nearer", {"Helper", 4, 6}, {"Guard", 4, 7}, false, 2},
        {"a dead companion", {"Helper", 4, 7}, {"Guard", 8, 20}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleHarness h;
        Field(h, {{"Slime", 4, 8}, c.first, c.second});
        std::vector<BattleCharacter*> targets{h.Player()->battleCharacter.get(), h.Enemy(1)->battleCharacter.get(),
                                              h.Enemy(2)->battleCharacter.get()};
        // The enemy side's order is the order the characters were bound in: here their spawn order.
        const auto& side = h.States()->enemiesBattleCharacters;
        ASSERT_EQ(side.size(), 3u);
        ASSERT_EQ(side[1].get(), targets[1]);
        ASSERT_EQ(side[2].get(), targets[2]);
        h.Enemy(1)->battleState->isAlly = true;
        h.Enemy(2)->battleState->isAlly = true;
        if (c.firstDead) h.Enemy(1)->battleState->isDead = true;
        EXPECT_EQ(h.Enemy(0)->enemyAi->GetNearestTarget(), targets[c.expected]);
        h.Enemy(0)->enemyAi->TryToSetDefaultTarget();
        EXPECT_EQ(h.Enemy(0)->enemyAi->target.get(), targets[c.expected]->characterBaseController.get());
    }
}

TEST(EnemyAiTest, AMonsterThatCannotApproachEndsItsTurnAtOnceWhereItStands) {
    struct Case {
        const char* what;
        std::function<void(BattleHarness&)> before;
        const char* log;
    } cases[] = {
        {"every cell around the player taken",
         [](BattleHarness& h) {
             for (int dx = -1; dx <= 1; ++dx)
                 for (int dy = -1; dy <= 1; ++dy)
                     if (dx || dy) h.Block(4 + dx, 3 + dy);
         },
         "Cannot find closest cell"},
        {"a wall between them",
         [](BattleHarness& h) {
             for (int x = 1; x < h.Grid()->width - 1; ++x) h.Block(x, 6);
         },
         "Cannot found path. Turn end."},
        {"paralysed", [](BattleHarness& h) { Paralyze(h, h.Enemy(0)); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleHarness h;
        Field(h, 4, 8);
        c.before(h);
        uint64_t serial = h.Turns()->turnSerial;
        h.Turns()->EndPlayerTurn();
        EXPECT_TRUE(EndedIntoPlayerTurn(h, serial + 1));
        if (c.log) EXPECT_TRUE(h.LogEntries().Has(c.log));
        h.RunFor(0.5f);
        EXPECT_TRUE(At(h, h.Enemy(0), 4, 8));
        EXPECT_TRUE(h.ErrorReports().empty());
    }
}

TEST(EnemyAiTest, ACombatantThatCannotTakeItsTurnEndsItAtOnce) {
    struct Case {
        const char* what;
        std::function<void(CharacterBaseController*)> before;
        const char* report;
    } cases[] = {
        {"dead", [](CharacterBaseController* e) { e->battleState->isDead = true; }, "Go is dead"},
        {"inactive", [](CharacterBaseController* e) { e->gameObject()->SetActive(false); }, "Go is not active"},
        {"without its state", [](CharacterBaseController* e) { e->battleState = nullptr; }, "Go is null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleHarness h;
        Field(h, 4, 8);
        EnemyAi* ai = BeginTurnQuietly(h, 0);
        uint64_t serial = h.Turns()->turnSerial;
        c.before(h.Enemy(0));
        ai->OnTurnBegin();
        EXPECT_TRUE(EndedIntoPlayerTurn(h, serial));
        EXPECT_EQ(h.ErrorReports(), std::vector<std::string>{c.report});
        if (std::string(c.report) == "Go is null") {
            auto reports = h.Posts("system/error");
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].value("stackTrace", std::string()), "OnTurnBegin." + ai->gameObject()->name());
        } else {
            EXPECT_EQ(h.LogEntries().Errors(), std::vector<std::string>{c.report});
        }
    }
}

// Events whose label cannot be shown: the paralysed monster's refused walk fails inside its turn.
class BrokenLabelEvents : public BattleEventsManager {
public:
    void SpawnCustomLabel(const std::string&, engine::Color) override { throw std::runtime_error("no label pool"); }
};

TEST(EnemyAiTest, AFailureInsideATurnIsReportedOnceEndsTheTurnAndGoesNoFurther) {
    BattleHarness h;
    Field(h, {{"Slime", 4, 8}, {"Rat", 6, 8}});
    CharacterBaseController* slime = h.Enemy(0);
    Paralyze(h, slime);
    // The Rat's turn comes next; it is left to the test.
    h.Enemy(1)->enemyAi = nullptr;
    BattleCharacter* character = slime->battleCharacter.get();
    engine::Ref<BattleEventsManager> events = character->battleEventsManager;
    auto* broken = slime->gameObject()->AddComponent<BrokenLabelEvents>();
    character->battleEventsManager = broken;

    EXPECT_NO_THROW(h.Turns()->EndPlayerTurn());
    character->battleEventsManager = events;
    EXPECT_EQ(h.Turns()->currentIndexTurn, 3);
    EXPECT_EQ(h.ErrorReports(), std::vector<std::string>{"ERROR! Something went wrong in enemy AI!"});
    auto reports = h.Posts("system/error");
    ASSERT_EQ(reports.size(), 1u);
    std::string stack = reports[0].value("stackTrace", std::string());
    std::string head = "OnTurnBegin." + slime->gameObject()->name() + ". ";
    EXPECT_EQ(stack.substr(0, head.size()), head) << stack;
    EXPECT_NE(stack.find("std::runtime_error"), std::string::npos) << stack;
    EXPECT_NE(stack.find("no label pool"), std::string::npos) << stack;
    // Nothing of it reached the engine's own failure handling.
    EXPECT_EQ(h.LogEntries().Count(engine::LogType::Exception), 0);
    h.RunFor(0.5f);
    EXPECT_EQ(h.ErrorReports().size(), 1u);
}

TEST(EnemyAiTest, AWalkEndingAfterItsTurnIsOverStartsNoAttack) {
    BattleHarness h;
    Field(h, 4, 8);
    CharacterBaseController* slime = h.Enemy(0);
    h.Turns()->EndPlayerTurn();
    ASSERT_TRUE(Walking(slime));
    uint64_t enemyTurn = h.Turns()->turnSerial;
    // The watchdog, say, ends the turn before the walk does.
    h.Turns()->EndEnemyTurn(enemyTurn);
    ASSERT_TRUE(h.Turns()->IsPlayerTurn());
    uint64_t playerTurn = h.Turns()->turnSerial;
    ClearAttack(slime);
    FinishWalk(h, slime);
    EXPECT_FALSE(AttackedPlayer(h, slime));
    EXPECT_EQ(h.Turns()->turnSerial, playerTurn);
}

// The first enemy, a PvP enemy with a range-4 attack, has begun its turn: it attacked from where
// it stands, and the brain is to ask for the retreat once the attack is over.
EnemyAi* AttackedFromAfar(BattleHarness& h) {
    CharacterBaseController* enemy = h.Enemy(0);
    enemy->battleState->isPvpEnemy = true;
    enemy->battleState->targetRange = 2;
    enemy->battleState->monsterAttacks = {Attack(4)};
    EnemyAi* ai = BeginTurnQuietly(h, 0);
    // Its brain is left out of this attack: the retreat comes once the attack is over.
    BattleCharacter* character = enemy->battleCharacter.get();
    engine::Ref<BattleBrainManager> brain = character->battleBrainManager;
    character->battleBrainManager = nullptr;
    ai->OnTurnBegin();
    character->battleBrainManager = brain;
    EXPECT_TRUE(AttackedPlayer(h, enemy));
    EXPECT_FALSE(Walking(enemy));
    ClearAttack(enemy);
    Brain(enemy)->isRunningOut = true;
    return ai;
}

TEST(EnemyAiTest, ARetreatStepsAtMostTwoCellsAwayFromThePlayers) {
    BattleHarness h;
    Field(h, 4, 5);
    CharacterBaseController* monster = h.Enemy(0);
    EnemyAi* ai = AttackedFromAfar(h);
    ai->TryToRunOut();
    EXPECT_TRUE(Walking(monster));
    EXPECT_TRUE(Brain(monster)->isRunningOut);
    FinishWalk(h, monster);
    EXPECT_TRUE(At(h, monster, 4, 7));
    // The walk's end hands back to the brain, which then ends the turn.
    EXPECT_TRUE(AttackedPlayer(h, monster));
}

TEST(EnemyAiTest, ARetreatThatCannotStartEndsTheTurnAtOnceAndLeavesTheNextAttackWhole) {
    struct Case {
        const char* what;
        std::function<void(BattleHarness&, EnemyAi*)> before;
    } cases[] = {
        {"no target", [](BattleHarness&, EnemyAi* ai) { ai->SetTarget(nullptr); }},
        {"no escape cell",
         [](BattleHarness& h, EnemyAi*) {
             for (int dx = -2; dx <= 2; ++dx)
                 for (int dy = -2; dy <= 2; ++dy)
                     if ((dx || dy) && std::abs(dx) + std::abs(dy) <= 2) h.Block(4 + dx, 7 + dy);
         }},
        {"a refused walk", [](BattleHarness& h, EnemyAi*) { Paralyze(h, h.Enemy(0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleHarness h;
        Field(h, 4, 7);
        CharacterBaseController* monster = h.Enemy(0);
        EnemyAi* ai = AttackedFromAfar(h);
        uint64_t serial = h.Turns()->turnSerial;
        c.before(h, ai);
        ai->TryToRunOut();
        EXPECT_FALSE(Brain(monster)->isRunningOut);
        EXPECT_TRUE(EndedIntoPlayerTurn(h, serial));
        EXPECT_FALSE(Walking(monster));
        EXPECT_TRUE(At(h, monster, 4, 7));

        // Its next turn: it attacks from where it stands.
        h.Controller()->battleStatusManager->battleStatusList.clear();
        h.Turns()->EndPlayerTurn();
        EXPECT_TRUE(AttackedPlayer(h, monster));
        EXPECT_FALSE(Brain(monster)->isRunningOut);
        EXPECT_TRUE(h.ErrorReports().empty());
    }
}

// A summoner whose template calls an "Imp"; the Imp could summon too, were it not a summon.
std::shared_ptr<MonsterData> AddSummoner(BattleHarness& h) {
    auto shaman = h.AddMonster("Shaman", 10);
    shaman->summons = {{"Imp", 100, 4}};
    shaman->attacks = {Attack(0)};
    auto imp = h.AddMonster("Imp", 10);
    imp->summons = {{"Imp", 100, 4}};
    return shaman;
}

size_t EnemyStates(BattleHarness& h) { return h.States()->enemiesBattleStates.size(); }

TEST(EnemyAiTest, ASummonerKeepsUpToTwoLivingSummonsAndASummonNeverSummons) {
    BattleHarness h;
    AddSummoner(h);
    ASSERT_TRUE(h.StartBattle({"Shaman"}));
    h.ClearInnerObstacles();
    h.Player()->characterMovement->TeleportTo(h.Node(4, 3)->worldPosition);
    CharacterBaseController* shaman = h.Enemy(0);
    // Its first summon, called straight on the brain.
    shaman->battleCharacter->battleBrainManager->TryToSummon();
    ASSERT_EQ(EnemyStates(h), 2u);
    h.RunFor(0.1f);

    // One living summon: the Shaman's turn summons a second.
    h.Turns()->EndPlayerTurn();
    EXPECT_EQ(EnemyStates(h), 3u);
    // The Imps' turns summon nothing; with two living summons neither does the Shaman.
    ASSERT_TRUE(h.RunUntilTurn(1, 40));
    EXPECT_EQ(EnemyStates(h), 3u);
    h.Turns()->EndPlayerTurn();
    ASSERT_TRUE(h.RunUntilTurn(1, 40));
    EXPECT_EQ(EnemyStates(h), 3u);
    // One of them dies: the next turn summons again.
    h.States()->enemiesBattleStates[1]->isDead = true;
    h.Turns()->EndPlayerTurn();
    ASSERT_TRUE(h.RunUntil([&] { return EnemyStates(h) == 4u; }, 1));
}

TEST(EnemyAiTest, ASummonerWhoseTurnHasAlreadyEndedSummonsNothing) {
    BattleHarness h;
    AddSummoner(h);
    ASSERT_TRUE(h.StartBattle({"Shaman"}));
    h.ClearInnerObstacles();
    h.Player()->characterMovement->TeleportTo(h.Node(4, 3)->worldPosition);
    h.Enemy(0)->characterMovement->TeleportTo(h.Node(4, 8)->worldPosition);
    h.Enemy(0)->battleCharacter->battleBrainManager->TryToSummon();
    h.RunFor(0.1f);
    // Its approach fails and ends the turn before the summon step comes.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) h.Block(4 + dx, 3 + dy);
    size_t before = EnemyStates(h);
    uint64_t serial = h.Turns()->turnSerial;
    h.Turns()->EndPlayerTurn();
    ASSERT_TRUE(h.LogEntries().Has("Cannot find closest cell"));
    EXPECT_TRUE(EndedIntoPlayerTurn(h, serial));
    EXPECT_EQ(EnemyStates(h), before);
}

}  // namespace
}  // namespace game::testing
