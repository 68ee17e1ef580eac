/*
 * Checks that the manager passes food time and redraw requests on to the bars registered with it.
 * Each test sets the current character or the battle flags, triggers a refresh by hand and reads
 * from a recording bar which calls arrived. The food time text is tested apart, without an engine.
 */
#include "model/hp_mana_regen_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/testing/test_engine.h"
#include "model/global_variables.h"
#include "model/hp_mana_bar.h"
#include "model/player_character.h"

namespace {

using game::GlobalVariables;
using game::HpManaRegenManager;

// Writes down what the ticker asked of it.
class RecordingBar : public game::HpManaBar {
public:
    void ShowFeedTime(int feedTime) override { calls.push_back("feed " + std::to_string(feedTime)); }
    void RefreshWithPlayerCharacterState() override { calls.push_back("character"); }
    void RefreshWithBattleState() override { calls.push_back("battle"); }
    std::vector<std::string> calls;
};

// The current character and the battle flags are global, so the destructor resets them; otherwise
// they would leak into the next test.
class HpManaRegenManagerTest : public ::testing::Test {
protected:
    HpManaRegenManagerTest() {
        manager = engine::GameObject::Create("hpManaRegenManager")->AddComponent<HpManaRegenManager>();
        te.Step();
        character = std::make_shared<game::PlayerCharacter>();
        game::PlayerCharacter::SetInstance(character);
    }
    ~HpManaRegenManagerTest() override {
        game::PlayerCharacter::SetInstance(nullptr);
        GlobalVariables::isInBattle = false;
        GlobalVariables::isInBattleAndFighting = false;
    }

    engine::testing::TestEngine te;
    HpManaRegenManager* manager = nullptr;
    std::shared_ptr<game::PlayerCharacter> character;
};

// One unit of food time lasts one and a half seconds: 300 units are 450 seconds, or 7m:30s.
// Fractions are dropped, so 41 units, 61.5 seconds, show as 1m:01s.
TEST(HpManaRegenManagerText, FoodTimeIsWrittenAsMinutesAndTwoDigitSeconds) {
    struct Case {
        int feed;
        const char* text;
    };
    for (const Case& c : {Case{300, "7m:30s"}, Case{41, "1m:01s"}, Case{1, "0m:01s"}, Case{0, "0m:00s"},
                          Case{100, "2m:30s"}}) {
        EXPECT_EQ(HpManaRegenManager::CalcFeedTimeToHumanTimeString(c.feed), c.text) << c.feed;
    }
}

// The second registration of the first bar neither adds an entry nor moves it behind the other.
TEST_F(HpManaRegenManagerTest, ABarRegisteredTwiceIsListedOnceAndGoneAfterUnregistering) {
    RecordingBar a, b;
    manager->RegisterHpManaWidget(&a);
    manager->RegisterHpManaWidget(&b);
    manager->RegisterHpManaWidget(&a);
    EXPECT_EQ(manager->GetActiveWidgets(), (std::vector<game::HpManaBar*>{&a, &b}));
    manager->UnregisterHpManaWidget(&a);
    character->feedTime = 5;
    manager->RefreshProgressIcons();
    EXPECT_TRUE(a.calls.empty());
    EXPECT_EQ(b.calls, std::vector<std::string>{"feed 5"});
}

// At zero the bar gets no call at all, not a call with 0.
TEST_F(HpManaRegenManagerTest, TheFoodIconIsShownOnlyWhileFoodTimeIsLeft) {
    RecordingBar bar;
    manager->RegisterHpManaWidget(&bar);
    character->feedTime = 0;
    manager->RefreshProgressIcons();
    EXPECT_TRUE(bar.calls.empty());
    character->feedTime = 120;
    manager->RefreshProgressIcons();
    EXPECT_EQ(bar.calls, std::vector<std::string>{"feed 120"});
}

// In battle but not fighting, neither source is drawn from and the bar stays as it is.
TEST_F(HpManaRegenManagerTest, BarsRedrawFromTheCharacterOrTheFoughtBattleAndNotBetweenFights) {
    struct Case {
        bool inBattle, fighting;
        std::vector<std::string> calls;
    };
    for (const Case& c : {Case{false, false, {"character"}}, Case{true, true, {"battle"}}, Case{true, false, {}}}) {
        SCOPED_TRACE(std::to_string(c.inBattle) + std::to_string(c.fighting));
        RecordingBar bar;
        manager->RegisterHpManaWidget(&bar);
        GlobalVariables::isInBattle = c.inBattle;
        GlobalVariables::isInBattleAndFighting = c.fighting;
        manager->RefreshActiveWidgets();
        EXPECT_EQ(bar.calls, c.calls);
        // The manager holds a plain pointer and this bar ends with the pass, so the refresh of the
        // next pass must not find it.
        manager->UnregisterHpManaWidget(&bar);
    }
}

}  // namespace
