#pragma once
#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_state.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_statuses_widget.h"
#include "engine/core/game_object.h"
#include "engine/testing/test_engine.h"
#include "model/game_item.h"
#include "model/player_item.h"
#include "model/random_source.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game::testing {

// Hands out the values a test lists, whatever kind of draw asks next, and writes down every draw
// with its bounds ("int[5,9)", "float[5,36]", "value"), so a case names the draws it expects.
class ScriptedDraws final : public RandomSource {
public:
    ScriptedDraws() = default;
    ScriptedDraws(std::initializer_list<double> values) : script(values) {}

    std::deque<double> script;
    std::vector<std::string> draws;

    // The upper bound is exclusive, and is not checked when the range is empty. A scripted 7 for
    // `Range(5, 9)` logs "int[5,9)" and returns 7. A 9 fails the test but is still returned.
    // Fractions are cut off, so 5.9 gives 5.
    int Range(int min, int max) override {
        draws.push_back(fmt::format("int[{},{})", min, max));
        int v = static_cast<int>(Next(min));
        EXPECT_GE(v, min) << draws.back();
        if (max > min) EXPECT_LT(v, max) << draws.back();
        return v;
    }
    // Unlike the integer draw, the upper bound itself is allowed here.
    float Range(float min, float max) override {
        draws.push_back(fmt::format("float[{},{}]", min, max));
        float v = static_cast<float>(Next(min));
        EXPECT_GE(v, min) << draws.back();
        EXPECT_LE(v, max) << draws.back();
        return v;
    }
    float Value() override {
        draws.push_back("value");
        return static_cast<float>(Next(0));
    }

private:
    // The caller must log its draw first, because the failure message reads the last entry. With
    // the script used up, the test fails but goes on with the fallback, the lower bound of the
    // draw.
    double Next(double fallback) {
        EXPECT_FALSE(script.empty()) << "unscripted draw " << draws.back();
        if (script.empty()) return fallback;
        double v = script.front();
        script.pop_front();
        return v;
    }
};

// The status icons of one character, counting their refreshes.
class CountingStatusesWidget final : public BattleStatusesWidget {
public:
    int refreshes = 0;
    void SetInfo(bool breakInitPlayerBattleStatusWidget) override {
        EXPECT_FALSE(breakInitPlayerBattleStatusWidget);
        ++refreshes;
    }
};

// Holds a copy of the hit as it was when dealt, so later changes to the caller's object do not
// show here. The target is only pointed to, not owned.
struct DealtHit {
    BattleCharacter* target;
    BattleHit hit;
    bool preventAnimation;
    bool preventBroadcast;
};

struct ShownLabel {
    std::string text;
    engine::Color color;
};

// The events of one character, writing down what it deals and shows.
class RecordingEvents final : public BattleEventsManager {
public:
    std::vector<DealtHit> dealt;
    std::vector<ShownLabel> labels;
    void DealDamageToTarget(BattleCharacter* target, BattleHit& hit, bool preventAnimation,
                            bool preventBroadcast) override {
        // Only records: the target's hp stays as it was, and the hit goes back to the caller
        // unchanged.
        dealt.push_back({target, hit, preventAnimation, preventBroadcast});
    }
    void SpawnCustomLabel(const std::string& text, engine::Color color) override { labels.push_back({text, color}); }
};

// Works as a handle to the battle state, so `c->currentHp` reads the state directly. Copies share
// that one state, while the component pointers own nothing.
struct Combatant {
    BattleCharacter* character = nullptr;
    RecordingEvents* events = nullptr;
    CountingStatusesWidget* widget = nullptr;
    std::shared_ptr<BattleState> state;
    BattleState& operator*() const { return *state; }
    BattleState* operator->() const { return state.get(); }
};

// A battle reduced to what the hit formulas and the statuses read: the controller with its
// status manager on a test engine, and characters bound to their states both ways.
struct HitScene {
    // Declared first, so the engine exists before the constructor creates objects on it.
    engine::testing::TestEngine test;
    BattleController* controller = nullptr;
    BattleStatusManager* statuses = nullptr;

    HitScene() {
        auto* object = engine::GameObject::Create("battleController");
        controller = object->AddComponent<BattleController>();
        statuses = object->AddComponent<BattleStatusManager>();
        controller->battleStatusManager = statuses;
        // The manager is linked before this first step, so anything the components do in it
        // already finds the link.
        test.Step();
    }

    Combatant Add(std::string name, BattleState state = {}) {
        Combatant c;
        auto* object = engine::GameObject::Create(name);
        c.character = object->AddComponent<BattleCharacter>();
        c.events = object->AddComponent<RecordingEvents>();
        c.widget = object->AddComponent<CountingStatusesWidget>();
        c.character->battleEventsManager = c.events;
        c.character->battleStatusesWidget = c.widget;
        // Replaces any name the caller put into the state, so object and state carry the same one.
        state.name = name;
        c.state = std::make_shared<BattleState>(std::move(state));
        c.state->battleCharacter = c.character;
        c.character->battleState = c.state;
        // Set by hand, as no regular set-up of the character runs here.
        c.character->isInitialized = true;
        return c;
    }
};

inline BattleState PlayerState() {
    BattleState state;
    state.isPlayer = true;
    state.turnBattleCharacterIndex = 1;
    return state;
}

inline BattleState MonsterState() {
    BattleState state;
    state.isMonster = true;
    return state;
}

// The template is moved into a constant object, so its fields must be set before the call. Only
// the stack can be changed afterwards.
inline std::shared_ptr<PlayerItem> Item(GameItem item, int qty = 1) {
    auto stack = std::make_shared<PlayerItem>();
    stack->SetGameItem(std::make_shared<const GameItem>(std::move(item)));
    stack->qty = qty;
    return stack;
}

inline GameItem Template(int id, std::string name) {
    GameItem item;
    item.id = id;
    item.name = std::move(name);
    return item;
}

}  // namespace game::testing
