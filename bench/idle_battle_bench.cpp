// Whole idle battles through the battle harness, from StartBattle to the result popup, stepped
// at the script frame time: three slimes, and a heavier encounter of six monsters with a
// summoner and a ranged monster against a stronger Knight; one battle seed per iteration.
// Counters: "sim_per_wall" is engine seconds per wall second, "battles_per_s" whole battles per
// wall second; the "board" variants keep the battle board refreshed each frame, as
// `game-client --script` does.
#include "battle/battle_ui_controller.h"
#include "battle/popup_battle_result.h"
#include "engine/core/game_object.h"
#include "engine/testing/test_engine.h"
#include "tests/support/battle_harness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using game::testing::BattleHarness;
using game::testing::CharacterFixture;

constexpr float kFrame = engine::testing::TestEngine::kFrame;
// Counted in engine time, not wall time; it ends a battle that would otherwise never reach its
// popup.
constexpr float kLimitSeconds = 600;

// A positive range turns the attack into a ranged one: Melee(2, 4, 3) gives a "shot" of type
// "distance" with range 3, while Melee(3, 5) keeps range 0 and stays "melee".
game::MonsterAttack Melee(int min, int max, int range = 0) {
    game::MonsterAttack attack;
    attack.name = range > 0 ? "shot" : "melee";
    attack.type = range > 0 ? "distance" : "melee";
    attack.interval = 2000;
    attack.min = min;
    attack.max = max;
    attack.skill = 10;
    attack.attack = 5;
    attack.chance = 100;
    attack.range = range;
    attack.isBaseAttack = true;
    return attack;
}

// The measuring loop only steps frames and sends no input, so the battle must play itself from
// this configuration.
CharacterFixture Knight(int level) {
    CharacterFixture fixture;
    fixture.level = level;
    fixture.battleConfig.isAutoAttack = true;
    fixture.battleConfig.idleHealThreshold = 2;
    return fixture;
}

// Registers the monster kinds with the harness and returns the names to start the battle with, so
// it has to run before StartBattle. A name may repeat: the heavy case registers four kinds but
// fields six monsters. Slime is registered in both cases, and the heavy one also needs it as the
// kind that Slime Mother summons.
std::vector<std::string> Encounter(BattleHarness& h, bool heavy) {
    auto slime = h.AddMonster("Slime", 12);
    slime->exp = 5;
    slime->attacks = {Melee(3, 5)};
    slime->loot = {{2148, 1, 100000}};
    if (!heavy) return {"Slime", "Slime", "Slime"};
    auto archer = h.AddMonster("Goblin Archer", 20);
    archer->attacks = {Melee(2, 4, 3)};
    auto shaman = h.AddMonster("Slime Mother", 30);
    shaman->attacks = {Melee(2, 3)};
    shaman->summons = {{"Slime", 20, 2}};
    auto rat = h.AddMonster("Rat", 15);
    rat->attacks = {Melee(2, 4)};
    return {"Slime", "Slime", "Rat", "Rat", "Goblin Archer", "Slime Mother"};
}

// Any missing link counts as not shown, so this can be polled before the result popup exists.
bool PopupShown(BattleHarness& h) {
    game::BattleController* controller = h.Controller();
    game::BattleUiController* ui = controller ? controller->battleUiController.get() : nullptr;
    game::PopupBattleResult* popup = ui ? ui->popupBattleResult.get() : nullptr;
    return popup && popup->gameObject()->activeSelf();
}

void IdleBattles(benchmark::State& state, bool heavy, bool board) {
    double engineSeconds = 0;
    double wallSeconds = 0;
    int battles = 0;
    int won = 0;
    // Restarts at 1 on each call and rises by one per iteration, so the variants with and without
    // the board play the same seeds and can be compared.
    uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // A new harness per iteration keeps one battle's state out of the next; building it is not
        // timed.
        BattleHarness h(Knight(heavy ? 12 : 5));
        h.Character().skills.sword = heavy ? 60 : 30;
        h.Character().skills.shielding = heavy ? 50 : 20;
        std::vector<std::string> names = Encounter(h, heavy);
        h.SetBattleSeed(seed++);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        if (!h.StartBattle(names)) {
            state.SkipWithError("the battle did not begin");
            // The counters below still run after this break, which is why they guard against zero
            // battles.
            break;
        }
        if (!board)
            if (engine::GameObject* view = h.Driver().Find("battleBoard")) view->SetActive(false);
        int frames = 0;
        // Ends on the popup, on leaving the battle scene or at the time limit, whichever comes
        // first.
        while (!PopupShown(h) && h.SceneName() == "MainBattleScene" && frames * kFrame < kLimitSeconds) {
            h.Step();
            ++frames;
        }
        auto end = std::chrono::steady_clock::now();
        state.PauseTiming();
        // Only frames stepped by the loop above count as engine time, whereas the wall time also
        // includes StartBattle.
        engineSeconds += frames * kFrame;
        wallSeconds += std::chrono::duration<double>(end - start).count();
        ++battles;
        // A battle cut off by the time limit has no popup, so it counts in battles but not as won.
        if (PopupShown(h) && h.Controller() && h.States()->playerBattleState &&
            !h.States()->playerBattleState->isDead)
            ++won;
        state.ResumeTiming();
    }
    // Three battles of 40 engine seconds in 2 wall seconds in total give 120 / 2 = 60 here, 1.5
    // battles per second and 40 engine seconds per battle.
    state.counters["sim_per_wall"] = wallSeconds > 0 ? engineSeconds / wallSeconds : 0;
    state.counters["battles_per_s"] = wallSeconds > 0 ? battles / wallSeconds : 0;
    state.counters["engine_s_per_battle"] = battles > 0 ? engineSeconds / battles : 0;
    state.counters["won_share"] = battles > 0 ? static_cast<double>(won) / battles : 0;
}

void BM_IdleBattle_ThreeSlimes(benchmark::State& state) { IdleBattles(state, false, false); }
void BM_IdleBattle_Heavy(benchmark::State& state) { IdleBattles(state, true, false); }
void BM_IdleBattle_ThreeSlimes_Board(benchmark::State& state) { IdleBattles(state, false, true); }
void BM_IdleBattle_Heavy_Board(benchmark::State& state) { IdleBattles(state, true, true); }

// The fixed count pins the seeds as well: 20 iterations play seeds 1 to 20 on any machine, so
// won_share and the battle lengths do not depend on how fast it is.
BENCHMARK(BM_IdleBattle_ThreeSlimes)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_IdleBattle_Heavy)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_IdleBattle_ThreeSlimes_Board)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_IdleBattle_Heavy_Board)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
