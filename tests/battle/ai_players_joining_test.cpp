// Other players' characters joining a battle as companions and opponents.
#include "battle/battle_ai_players_manager.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_ui_controller.h"
#include "battle/character_animator.h"
#include "battle/character_movement.h"
#include "battle/enemy_ai.h"
#include "battle/character_ui_controller.h"
#include "battle/damage_factor.h"
#include "battle/generate_battle_hit.h"
#include "net/character_entity.h"
#include "net/guild_repository.h"
#include "tests/battle/ai_player_content.h"
#include "tests/support/api_test_support.h"
#include "tests/support/battle_harness.h"
#include "ui/base_character_avatar.h"
#include "ui/character_creator_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace game::testing {
namespace {

using namespace ai_content;
using Cell = std::pair<int, int>;

// The order matters as much as the cells: row by row, left to right, the order in which companions
// are expected to fill their side and monsters theirs.
const std::vector<Cell> kPlayerArea = {{3, 3}, {4, 3}, {5, 3}, {3, 4}, {4, 4}, {5, 4}};
const std::vector<Cell> kEnemyArea = {{3, 8}, {4, 8}, {5, 8}, {3, 9}, {4, 9}, {5, 9}};

// Call this before the battle starts, since the joining characters are built from these lists. The
// model is registered under "Ai Player", the name every AI player's monster data carries, and as a
// character rig so that the figure can be dressed.
void UseAiContent(BattleHarness& h) {
    h.items.items = Items();
    h.spells.spells = Spells();
    h.SetModel("Ai Player", {ModelKind::CharacterRig});
}

// A copy of Sentinel under another name, so level 12, 285 hit points and the sword hold for
// everyone made here. With `partyPlayer` set, the character is one the battle is expected to leave
// out.
std::shared_ptr<const CharacterEntity> Other(const std::string& name, bool partyPlayer = false, int hair = 0) {
    auto entity = std::make_shared<CharacterEntity>(Sentinel());
    entity->id = "c-" + name;
    entity->characterName = name;
    entity->isMultiplayerPlayer = partyPlayer;
    entity->hairIndex = hair;
    return entity;
}

// None of these is a party player, so all of them are expected to join.
std::vector<std::shared_ptr<const CharacterEntity>> Others(size_t count) {
    std::vector<std::shared_ptr<const CharacterEntity>> out;
    for (size_t k = 0; k < count; ++k) out.push_back(Other("Other" + std::to_string(k)));
    return out;
}

// `monsters` slimes that do not die of a stray hit, and the lists of other players.
std::shared_ptr<Encounter> EncounterWith(BattleHarness& h, size_t monsters,
                                         std::vector<std::shared_ptr<const CharacterEntity>> allies,
                                         std::vector<std::shared_ptr<const CharacterEntity>> enemies) {
    auto slime = h.AddMonster("Slime", 1000);
    auto encounter = std::make_shared<Encounter>();
    // Every entry points to the same monster data; each still gets a battle state of its own.
    encounter->monsters.assign(monsters, slime);
    encounter->pvpAllies = std::move(allies);
    encounter->pvpEnemies = std::move(enemies);
    return encounter;
}

// A position off the grid gives {-1, -1}, which lies in neither area and so fails the comparisons
// instead of crashing.
Cell CellOf(BattleHarness& h, CharacterBaseController* who) {
    Node* node = h.Grid()->GetNodeFromWorldPosition(who->transform().position());
    return node ? Cell{node->x, node->y} : Cell{-1, -1};
}

// The states and the characters bound to them are kept in separate lists. The tests wait for the
// counts to agree before they ask for an enemy by index.
bool AllBound(BattleHarness& h) {
    return h.States()->enemiesBattleCharacters.size() == h.States()->enemiesBattleStates.size();
}

TEST(AiPlayersJoiningTest, WithoutAnEncounterNothingJoinsAndTheFailureIsReported) {
    BattleHarness h;
    UseAiContent(h);
    // The battle first starts properly with one companion, which shows that the normal path
    // reports nothing. Any report found later therefore stems from the second attempt.
    ASSERT_TRUE(h.StartBattle(EncounterWith(h, 1, {Other("Rook")}, {})));
    ASSERT_TRUE(h.RunUntil([&] { return AllBound(h); }, 1));
    h.Settle();
    EXPECT_TRUE(h.Posts("system/error").empty());

    // With the encounter gone there is no list of players to read, so the repeated call must give
    // up and report exactly once.
    EncounterManager::Instance()->ClearEncounter();
    h.Battle()->battleAiPlayersManager->TryToAddAiPlayers();
    h.Settle();
    std::vector<engine::json::Json> reports = h.Posts("system/error");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["error"], "Cannot TryToAddAiPlayers");
    EXPECT_EQ(reports[0]["stackTrace"], "TryToAddAiPlayers");
    // The slime and Rook from the first start are still there, and the failed attempt has added
    // nobody.
    EXPECT_EQ(h.States()->enemiesBattleStates.size(), 2u);
    EXPECT_EQ(h.Battle()->enemies.size(), 2u);
}

TEST(AiPlayersJoiningTest, CompanionsThenOpponentsJoinAfterTheMonstersAndPartyPlayersAreLeftOut) {
    BattleHarness h;
    UseAiContent(h);
    // Party players stand between and before the others, so leaving them out must not leave gaps
    // in the turn indices or shift who gets which.
    auto encounter = EncounterWith(h, 2, {Other("Rook", false, 4), Other("Mate", true), Other("Bishop", false, 1)},
                                   {Other("Foe", true), Other("Knave", false, 2)});
    ASSERT_TRUE(h.StartBattle(encounter));
    ASSERT_TRUE(h.RunUntil([&] { return AllBound(h); }, 1));

    // The player holds turn 1 and the two slimes 2 and 3, so the joining characters go on from 4.
    // Each has a different hair index, which exposes figures that were mixed up.
    struct Expected {
        std::string name;
        int turnIndex;
        bool ally;
        int hair;
    } expected[] = {{"Rook", 4, true, 4}, {"Bishop", 5, true, 1}, {"Knave", 6, false, 2}};
    const auto& states = h.States()->enemiesBattleStates;
    ASSERT_EQ(states.size(), 5u);
    ASSERT_EQ(h.Battle()->enemies.size(), 5u);
    EXPECT_EQ(states[0]->turnBattleCharacterIndex, 2);
    EXPECT_EQ(states[1]->turnBattleCharacterIndex, 3);
    // The joining characters follow the two slimes in both lists, hence the offset of 2.
    for (size_t k = 0; k < 3; ++k) {
        const Expected& e = expected[k];
        SCOPED_TRACE(e.name);
        CharacterBaseController* joined = h.Enemy(k + 2);
        const BattleState& state = *states[k + 2];
        // Compares addresses: the controller must share the very state in the list, not hold an
        // equal copy.
        EXPECT_EQ(joined->battleState.get(), &state);
        ASSERT_TRUE(state.aiPlayer);
        EXPECT_EQ(state.aiPlayer->characterName, e.name);
        EXPECT_EQ(state.turnBattleCharacterIndex, e.turnIndex);
        EXPECT_EQ(state.isAlly, e.ally);
        EXPECT_EQ(state.isPvpEnemy, !e.ally);
        EXPECT_TRUE(state.isFakeMonster);
        EXPECT_FALSE(state.isSummon);
        EXPECT_EQ(state.maxHp, 285);
        EXPECT_EQ(joined->characterUiController->nameText->text(), e.name + " [Lv. 12]");
        // The figure is the character rig, dressed and with the hair of that player.
        EXPECT_EQ(joined->characterAnimator->type, CharacterAnimatorType::CharacterRig);
        // The search includes inactive children, so the avatar is found even while it is switched
        // off.
        auto* avatar = joined->gameObject()->GetComponentInChildren<BaseCharacterAvatar>(true);
        ASSERT_NE(avatar, nullptr);
        EXPECT_EQ(avatar->characterCreatorController->currentHairIndex, e.hair);
    }

    // They take their turns after the monsters: a round from the player's turn back to it is six turns.
    EXPECT_EQ(h.Turns()->GetLastIndex(), 6);
    std::vector<int> seen;
    // Taken while the player is on turn, so the difference at the end counts whole turns of one
    // round.
    uint64_t firstSerial = h.Turns()->turnSerial;
    ASSERT_EQ(h.Turns()->currentIndexTurn, 1);
    ASSERT_TRUE(h.RunUntil(
        [&] {
            // Notes an index only when it changes, as many checks fall within one turn. The round
            // is over when 1 returns after another index: 2, 3, 4, 5, 6 and 1 again make six
            // steps.
            int now = h.Turns()->currentIndexTurn;
            if (seen.empty() || seen.back() != now) seen.push_back(now);
            return seen.size() > 1 && now == 1;
        },
        60));
    EXPECT_EQ(h.Turns()->turnSerial - firstSerial, 6u) << ::testing::PrintToString(seen);
}

// Where each joining character stands: a cell holds one character.
TEST(AiPlayersJoiningTest, CompanionsTakeTheFreePlayerCellsInOrderAndOpponentsAFreeEnemyCell) {
    // The expectations do not depend on the seed, so they are checked under several.
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        {
            // Each case has its own block, so its harness is destroyed before the next one starts
            // a battle.
            BattleHarness h;
            UseAiContent(h);
            h.SetBattleSeed(seed);
            ASSERT_TRUE(h.StartBattle(EncounterWith(h, 1, Others(6), {})));
            ASSERT_TRUE(h.RunUntil([&] { return AllBound(h); }, 1));
            Cell player = CellOf(h, h.Player());
            // Built from where the player really stands. With the player on (4, 3), the companions
            // are expected on (3, 3), (5, 3), (3, 4), (4, 4), (5, 4) and then (3, 3) again.
            std::vector<Cell> expected;
            for (Cell cell : kPlayerArea)
                if (cell != player) expected.push_back(cell);
            // The sixth finds every cell taken and stands on the first.
            expected.push_back(kPlayerArea.front());
            std::vector<Cell> placed;
            // Index 0 is the slime, so the six companions are 1 to 6.
            for (size_t k = 1; k <= 6; ++k) placed.push_back(CellOf(h, h.Enemy(k)));
            EXPECT_EQ(placed, expected);
        }
        {
            // Five monsters leave one enemy cell free.
            BattleHarness h;
            UseAiContent(h);
            h.SetBattleSeed(seed);
            ASSERT_TRUE(h.StartBattle(EncounterWith(h, 5, {}, {Other("Knave")})));
            ASSERT_TRUE(h.RunUntil([&] { return AllBound(h); }, 1));
            // The monsters fill their area in order, so the cell left over is the last one, and a
            // draw from one cell has one outcome whatever the seed.
            EXPECT_EQ(CellOf(h, h.Enemy(5)), kEnemyArea.back());
        }
        {
            // With all six taken the opponent still comes, onto one of them.
            BattleHarness h;
            UseAiContent(h);
            h.SetBattleSeed(seed);
            ASSERT_TRUE(h.StartBattle(EncounterWith(h, 6, {}, {Other("Knave")})));
            ASSERT_TRUE(h.RunUntil([&] { return AllBound(h); }, 1));
            // Which of the six it shares is left open; it only has to be within the area.
            Cell cell = CellOf(h, h.Enemy(6));
            EXPECT_NE(std::find(kEnemyArea.begin(), kEnemyArea.end(), cell), kEnemyArea.end());
        }
    }
}

TEST(AiPlayersJoiningTest, AnOpponentsCellIsDrawnFromTheFreeEnemyCells) {
    // Collects the cells of Knave alone. He draws first and has all four free cells to choose
    // from, while Jack has only the three that remain.
    std::set<Cell> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        BattleHarness h;
        UseAiContent(h);
        h.SetBattleSeed(seed);
        ASSERT_TRUE(h.StartBattle(EncounterWith(h, 2, {}, {Other("Knave"), Other("Jack")})));
        ASSERT_TRUE(h.RunUntil([&] { return AllBound(h); }, 1));
        Cell knave = CellOf(h, h.Enemy(2));
        Cell jack = CellOf(h, h.Enemy(3));
        // The second draw must already count the first opponent's cell as taken.
        EXPECT_NE(knave, jack);
        for (Cell cell : {knave, jack}) {
            // The two slimes stand on the first two cells of the area, which leaves the other four
            // for the draw.
            EXPECT_NE(cell, kEnemyArea[0]) << seed;
            EXPECT_NE(cell, kEnemyArea[1]) << seed;
            EXPECT_NE(std::find(kEnemyArea.begin(), kEnemyArea.end(), cell), kEnemyArea.end()) << seed;
        }
        seen.insert(knave);
    }
    // Uniform over the four free cells: twelve battles do not all pick the same one.
    EXPECT_GE(seen.size(), 3u);
}

TEST(AiPlayersJoiningTest, TheBattleIsWonWhileTheCompanionStandsWithTheMonstersExperienceOnly) {
    BattleHarness h;
    UseAiContent(h);
    auto encounter = std::make_shared<Encounter>();
    // Ten hit points, so the single hit of 10 below kills it exactly.
    encounter->monsters = {h.AddMonster("Slime", 10)};
    encounter->pvpAllies = {Other("Rook")};
    ASSERT_TRUE(h.StartBattle(encounter));
    ASSERT_TRUE(h.RunUntil([&] { return AllBound(h); }, 1));
    // Done before the fatal hit, because the battle ends inside that very call.
    h.Controller()->battleUiController->popupBattleResult = nullptr;
    const int before = h.Character().exp;
    // The expected gain rests on this value, so it is pinned here before the companion's is
    // changed.
    ASSERT_EQ(h.Enemy(0)->battleState->monsterExp, 40);
    // Were the companion counted, this would show.
    h.Enemy(1)->battleState->monsterExp = 1000;

    // The hit is made by hand instead of rolled, so neither a miss nor a low roll can spoil the
    // kill.
    BattleHit hit;
    hit.value = 10;
    hit.isHit = true;
    h.Player()->battleCharacter->battleEventsManager->DealDamageToTarget(h.Enemy(0)->battleCharacter.get(), hit, true,
                                                                         false);
    // No time passes between the hit and this check. A living companion is in the enemy list too,
    // but must not keep the battle going.
    EXPECT_TRUE(h.Controller()->isBattleEnd);
    EXPECT_FALSE(h.Enemy(1)->battleState->isDead);
    // The slime's 40 with the tenth every battle's experience gets.
    EXPECT_EQ(h.Character().exp - before, 44);
}

// The reply the stand-in server gives for "guild/guild-opponents": another guild's Knight.
constexpr const char* kGuildOpponentsReply =
    R"({"success":true,"message":null,"data":[{"id":"c-rival","characterName":"Rival","partyId":"",)"
    R"("isMultiplayerPlayer":false,"prof":"Knight","exp":18000,"warPoints":4,"hairIndex":2,"hairColorIndex":1,)"
    R"("playerInventory":{"characterId":"c-rival","helmet":null,"armor":null,"legs":null,"boots":null,)"
    R"("ring":null,"amulet":null,"weapon":{"itemId":2383,"qty":1,"charges":0,"isUsedByCharges":false,)"
    R"("socketId":0,"socketCharges":0,"rarity":0,"rarityEffect":""},"shield":{"itemId":2509,"qty":1,)"
    R"("charges":0,"isUsedByCharges":false,"socketId":0,"socketCharges":0,"rarity":0,"rarityEffect":""},)"
    R"("ammo":null,"items":[]},"battleBarItems":[{"itemId":0,"spellName":"Flame Strike","barId":0}],)"
    R"("skills":{"magic":4,"fist":10,"club":10,"sword":31,"axe":10,"distance":10,"shielding":20,)"
    R"("magicHits":0,"swordHits":0,"clubHits":0,"axeHits":0,"distanceHits":0,"shieldingHits":0},)"
    R"("guild":"Frostveil","currentHp":285,"maxHp":285,"position":{"x":0,"y":0,"z":0}}]})";

TEST(AiPlayersJoiningTest, AnOpponentFromTheGuildOpponentsReplyTakesHalfThePlayersDamage) {
    BattleHarness h;
    UseAiContent(h);
    // The reply has to be in place before the request is made. It sends the opponent through the
    // real JSON reading, instead of building the entity in code.
    h.server.SetReply("/guild/guild-opponents", 200, kGuildOpponentsReply);
    auto opponents = nettest::RunTask(h.test, GuildRepository().GetGuildAllyOrEnemyPlayers(Guild::Frostveil, 1));
    ASSERT_TRUE(opponents);
    ASSERT_EQ(opponents->size(), 1u);

    auto encounter = std::make_shared<Encounter>();
    encounter->isGuildWar = true;
    // The first reply entry is copied into a shared entity. There are no monsters in this
    // encounter, so Rival is enemy 0.
    encounter->pvpEnemies = {std::make_shared<CharacterEntity>(opponents->front())};
    ASSERT_TRUE(h.StartBattle(encounter));
    ASSERT_TRUE(h.RunUntil([&] { return AllBound(h); }, 1));
    ASSERT_EQ(h.Battle()->enemies.size(), 1u);
    const BattleState& rival = *h.Enemy(0)->battleState;
    EXPECT_TRUE(rival.isPvpEnemy);
    EXPECT_EQ(rival.GetDisplayName(), "Rival [Lv. 12]");
    // The sum of weapon and shield, which shows that both survived the way from the reply's item
    // ids to the battle state.
    EXPECT_EQ(rival.defense, 22);
    // The base attack comes first and the one spell from the battle bar second.
    ASSERT_EQ(rival.monsterAttacks.size(), 2u);
    EXPECT_EQ(rival.monsterAttacks[1].name, "Flame Strike");

    // The same hit on the same monster without the flag, from the same draws.
    BattleState asMonster = rival;
    asMonster.isPvpEnemy = false;
    // A trained player, so that the hits are large enough to halve.
    BattleState player = *h.States()->playerBattleState;
    // Set on a copy, so the state of the running battle stays as it is.
    player.attackingSkill = 50;
    player.weaponDmg = 20;
    int compared = 0;
    // Seeds are tried until five usable hits have been compared, with 40 as the limit.
    for (uint64_t seed = 1; seed <= 40 && compared < 5; ++seed) {
        BattleRandom::Seed(seed);
        BattleHit full = GenerateBattleHit::GetBattleHit(player, asMonster, DamageFactor::FullAttack, nullptr, nullptr,
                                                         false);
        // Seeding again with the same number makes the second hit repeat the random draws of the
        // first. Without it the two values could not be compared.
        BattleRandom::Seed(seed);
        BattleHit halved = GenerateBattleHit::GetBattleHit(player, rival, DamageFactor::FullAttack, nullptr, nullptr,
                                                           false);
        // A miss has no damage to halve, and a value of 1 would halve to 0, so neither tells
        // anything.
        if (!full.isHit || full.value < 2) continue;
        // Integer division rounds down: a full hit of 7 becomes 3.
        EXPECT_EQ(halved.value, full.value / 2) << seed;
        compared += 1;
    }
    // Without this the test would pass even if every hit had been skipped.
    EXPECT_EQ(compared, 5);
}

// Moves the character at once by grid coordinates, without walking there or spending a turn.
void Place(BattleHarness& h, CharacterBaseController* who, int x, int y) {
    who->characterMovement->TeleportTo(h.Node(x, y)->worldPosition);
}

TEST(AiPlayersFightingTest, ACompanionGoesForTheEnemyNearestToThePlayerNotToItself) {
    BattleHarness h;
    UseAiContent(h);
    ASSERT_TRUE(h.StartBattle(EncounterWith(h, 2, {Other("Rook")}, {})));
    ASSERT_TRUE(h.RunUntil([&] { return AllBound(h); }, 1));
    // Clears the inner field, so that obstacles do not interfere with the positions and paths set
    // up below.
    h.ClearInnerObstacles();
    CharacterBaseController* companion = h.Enemy(2);
    // The two measures point to different slimes: enemy 1 is two cells from the player but four
    // columns away from the companion, while enemy 0 is two cells from the companion. Choosing by
    // its own distance would give enemy 0.
    Place(h, h.Player(), 4, 3);
    Place(h, h.Enemy(1), 4, 5);  // two cells from the player
    Place(h, h.Enemy(0), 8, 9);  // two cells from the companion
    Place(h, companion, 8, 7);

    // The player has turn 1 and the slimes 2 and 3, so turn 4 is the companion's. The target is
    // read only once that turn has come.
    ASSERT_TRUE(h.RunUntilTurn(4));
    EXPECT_EQ(companion->enemyAi->target.get(), h.Enemy(1));
}

TEST(AiPlayersFightingTest, AnOpponentFromTheGuildOpponentsReplyAttacksThePlayer) {
    BattleHarness h;
    UseAiContent(h);
    h.server.SetReply("/guild/guild-opponents", 200, kGuildOpponentsReply);
    auto opponents = nettest::RunTask(h.test, GuildRepository().GetGuildAllyOrEnemyPlayers(Guild::Frostveil, 1));
    ASSERT_TRUE(opponents && opponents->size() == 1);
    auto encounter = std::make_shared<Encounter>();
    encounter->isGuildWar = true;
    encounter->pvpEnemies = {std::make_shared<CharacterEntity>(opponents->front())};
    ASSERT_TRUE(h.StartBattle(encounter));
    ASSERT_TRUE(h.RunUntil([&] { return AllBound(h); }, 1));
    // The two are then placed on neighbouring cells, because the sword's base attack has no extra
    // reach.
    h.ClearInnerObstacles();
    Place(h, h.Player(), 4, 3);
    Place(h, h.Enemy(0), 4, 4);

    // A reference to the live state, so the condition at the end sees the hit points change.
    const BattleState& player = *h.States()->playerBattleState;
    // Full health at the start means that any later shortfall is damage taken in this battle.
    ASSERT_EQ(player.currentHp, player.maxHp);
    // With no monsters in the encounter, the opponent comes right after the player, on turn 2.
    ASSERT_TRUE(h.RunUntilTurn(2));
    EXPECT_EQ(h.Enemy(0)->enemyAi->target.get(), h.Player());
    // A single attack can miss or do no damage, so the test waits for the first loss of hit points
    // and does not insist on the first swing.
    EXPECT_TRUE(h.RunUntil([&] { return player.currentHp < player.maxHp; }, 60));
}

}  // namespace
}  // namespace game::testing
