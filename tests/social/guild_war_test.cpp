/*
 * Drives the guild war panel from opening to the start of the battle, with scripted draws, a fake
 * clock and canned server replies. Opening starts a cooldown and a roulette that picks the mode.
 * When the roulette ends, the panel fills its slots, either by searching the server for players or
 * by picking monsters locally. From then on, starting or leaving asks for confirmation. Panel and
 * roulette share one random source, so a test must queue its numbers before the step that uses
 * them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "engine/core/clock.h"
#include "engine/core/date_time.h"
#include "engine/frontend/ui_driver.h"
#include "engine/json/json.h"
#include "model/assets_database.h"
#include "model/base_formulas.h"
#include "model/monster_database.h"
#include "social/guild_war_character_widget.h"
#include "social/guild_war_panel.h"
#include "social/guild_war_roulette.h"
#include "tests/social/chat_fixture.h"
#include "tests/social/scripted_random.h"
#include "ui/monster_avatar.h"
#include "ui/popup_confirm_widget.h"

namespace {

using namespace game;
using engine::json::Json;
using social_test::ScriptedRandom;

// The data is pasted in as it stands, so it must already be valid JSON text.
std::string Envelope(const std::string& data) { return R"({"success":true,"message":null,"data":)" + data + "}"; }

// Experience 0 makes each of these players show up as "Lv. 1 Sorcerer". The name is not escaped,
// so it must hold no quotes or backslashes.
std::string Player(const std::string& name, const std::string& guild) {
    return R"({"id":"id-)" + name + R"(","characterName":")" + name + R"(","prof":"Sorcerer","exp":0,"guild":")" + guild + R"("})";
}

class GuildWarTest : public chat_test::ChatTest {
protected:
    GuildWarTest() {
        auto* assets = engine::GameObject::Create("assets")->AddComponent<AssetsDatabase>();
        // The order matters: OpenDrawing computes its start from these positions, 0 to 2.
        assets->guildWarAssets = {{GuildWarType::OneVsOne, "Duel", "One against one", "gw_1"},
                                  {GuildWarType::TwoVsTwo, "Pairs", "Two against two", "gw_2"},
                                  {GuildWarType::OneVsThreeMonsters, "Beasts", "Three monsters", "gw_5"}};
        assets->Initialize();
        this->assets = assets;
        for (const char* name : {"Minotaur", "Amazon", "Cyclops", "Valkyrie", "Fire Devil"}) {
            auto monster = std::make_shared<MonsterData>();
            monster->name = name;
            monsters.monsters.push_back(monster);
        }
        // The panel is never handed this database, so it has to be registered as the instance
        // before a monster draw.
        monsters.TryBecomeInstance();
        encounters = engine::GameObject::Create("EncounterManager")->AddComponent<EncounterManager>();
        auto* root = engine::GameObject::Create("UiController");
        panel = GuildWarPanelPrefab(root, "guildWarPanel");
        panel->random = &random;
        // Whole numbers queued here steer the roulette, and floats steer the monster pick.
        panel->guildWarRoulette->random = &random;
        SetLevel(12);
        character->prof = CharacterProf::Knight;
        character->characterId = "c1";
        // One reply serves every search, whether for enemies or allies, whatever guild or count it
        // asks for.
        server.SetReply("/guild/guild-opponents", 200, Envelope("[" + Player("Frost Knight", "Frostveil") + "]"));
        test.Step();
    }

    void SetLevel(int level) { character->exp = level <= 1 ? 0 : BaseFormulas().ExpToNextLevel(level - 1); }

    // Opens the panel with the draw scripted to end on `type` (of the three assets).
    void OpenDrawing(GuildWarType type) {
        // Duration 4, no swaps (each draw takes the last place), start at the asset before `type`.
        const int index = type == GuildWarType::OneVsOne ? 0 : type == GuildWarType::TwoVsTwo ? 1 : 2;
        // 22 steps from start s end on (s + 22) % 3.
        random.ints = {4, 2, 1, ((index - 22) % 3 + 3) % 3};
        // Opening starts the draw at once, so the numbers have to be queued first. In C++ -22 % 3
        // is -1, and the added 3 keeps the start from going negative: for index 0 it is 2, and (2
        // + 22) % 3 is 0 again.
        panel->Open();
    }
    // A failed assertion leaves just this helper, so after a timeout the calling test still runs
    // on.
    void Drawn() { ASSERT_TRUE(test.RunUntil([&] { return !panel->isGuildRouletteInProgress; }, 10.0f)); }

    // Returns one text per slot, filled or not. An empty slot reads "---".
    std::vector<std::string> Labels(const std::vector<engine::Ref<GuildWarCharacterWidget>>& slots) const {
        std::vector<std::string> out;
        for (const auto& s : slots) out.push_back(s->labelText->text());
        return out;
    }
    std::vector<Json> OpponentSearches() { return BodiesOf("/guild/guild-opponents"); }
    PopupConfirmWidget* Dialog() const { return hub->confirmWidget.get(); }
    // Asks for the dialog to be visible as well as for its text, so wording left in a hidden
    // dialog does not count.
    bool Asking(const std::string& text) const {
        return Dialog()->gameObject()->activeSelf() && Dialog()->confirmText->text() == text;
    }
    // The moment the cooldown ends, four hours after the panel was opened.
    engine::DateTime GwTime() const { return character->timer.GetTime("gw_time"); }

    engine::FakeClock clock{engine::DateTime::FromUnixTimeMilliseconds(1'735'689'600'000)};
    // Declared after the clock because members are destroyed in reverse order, so the clock
    // outlives the scope that refers to it.
    engine::ScopedClock scopedClock{clock};
    ScriptedRandom random;
    AssetsDatabase* assets = nullptr;
    MonsterDatabase monsters;
    EncounterManager* encounters = nullptr;
    GuildWarPanel* panel = nullptr;
};

TEST_F(GuildWarTest, TheDrawSlowsDownAndCallsBackWithTheModeAfterTheLastShownOneSecondLater) {
    auto* roulette = panel->guildWarRoulette.get();
    // Activated directly instead of through Open, which would start a draw of its own.
    panel->gameObject()->SetActive(true);
    // Duration 4; the shuffle turns Duel, Pairs, Beasts into Pairs, Beasts, Duel; the spin starts at Beasts.
    random.ints = {4, 0, 0, 1};
    std::optional<GuildWarAsset> result;
    int calls = 0;
    float endedAt = 0;
    float clockTime = 0;
    // The callback writes to locals of this test, which is fine because the loop below waits for
    // it before they go out of scope.
    roulette->StartRoulette([&](std::optional<GuildWarAsset> asset) {
        result = asset;
        ++calls;
        // Runs inside a step, before clockTime is advanced, so it can read one frame early. The
        // tolerance of the one-second check allows for that.
        endedAt = clockTime;
    });
    EXPECT_FLOAT_EQ(roulette->slowdownDuration, 4.0f);
    // The first title is already showing when StartRoulette returns, so it is recorded before any
    // frame runs.
    std::vector<std::string> shown{roulette->titleText->text()};
    std::optional<float> lastChange;
    // The limit of ten seconds keeps a draw that never ends from hanging the test. The count of
    // calls then fails below.
    while (calls == 0 && clockTime < 10) {
        test.Step();
        clockTime += engine::testing::TestEngine::kFrame;
        // Recording changes alone loses nothing here, since neighbours in a cycle of three
        // different titles always differ.
        if (roulette->titleText->text() != shown.back()) {
            shown.push_back(roulette->titleText->text());
            lastChange = clockTime;
        }
    }
    ASSERT_EQ(calls, 1);
    std::vector<std::string> expected;
    const std::vector<std::string> order = {"Pairs", "Beasts", "Duel"};
    // Starting at place 1, the last of the 22 is (1 + 21) % 3 = 1, Beasts, so the mode that is
    // called back is the next one, Duel.
    for (int i = 0; i < 22; ++i) expected.push_back(order[static_cast<size_t>((1 + i) % 3)]);
    expected.push_back("Duel");  // the one after the last shown (Beasts)
    EXPECT_EQ(shown, expected);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->type, GuildWarType::OneVsOne);
    EXPECT_EQ(roulette->descText->text(), "One against one");
    EXPECT_NEAR(endedAt - *lastChange, 1.0f, 0.05f);
    // The delays add up to 4.19 s; each wait ends on a frame.
    EXPECT_GE(*lastChange, 4.19f);
    // There are 22 changes after the first title, so 23 frames leave room for each wait to overrun
    // by up to one.
    EXPECT_LT(*lastChange, 4.19f + 23 * engine::testing::TestEngine::kFrame);
}

TEST_F(GuildWarTest, ANewDrawStopsTheRunningOne) {
    panel->gameObject()->SetActive(true);
    auto* roulette = panel->guildWarRoulette.get();
    int first = 0, second = 0;
    random.ints = {7, 0, 0, 0};
    roulette->StartRoulette([&](std::optional<GuildWarAsset>) { ++first; });
    test.RunFor(1.0f);
    // Replaces whatever is queued, so the second draw does not depend on how many numbers the
    // first one took.
    random.ints = {4, 0, 0, 0};
    roulette->StartRoulette([&](std::optional<GuildWarAsset>) { ++second; });
    // The second draw needs about 4.19 s plus the closing second, so twelve seconds are ample for
    // it and leave time for a stray call from the first.
    test.RunFor(12.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(GuildWarTest, OneVsOneAsksOneOpponentAndLeavesTheAllySlotsEmpty) {
    OpenDrawing(GuildWarType::OneVsOne);
    EXPECT_TRUE(panel->loader->activeSelf());
    EXPECT_FALSE(ui.Tap("StartGuildWar").ok) << "the loader covers the start during the draw";
    Drawn();
    EXPECT_FALSE(panel->loader->activeSelf());
    // The search goes out when the draw ends, so its reply still has to arrive before the slots
    // are read.
    Settle();
    EXPECT_EQ(OpponentSearches().size(), 1u);
    // The player fills the first ally slot but is not part of pvpAllies, which is why that list is
    // empty below.
    EXPECT_EQ(Labels(panel->allies), (std::vector<std::string>{"Lv. 12 Knight", "---", "---", "---"}));
    EXPECT_EQ(Labels(panel->enemies), (std::vector<std::string>{"Lv. 1 Sorcerer", "---", "---", "---"}));
    EXPECT_EQ(panel->pvpEnemies.size(), 1u);
    EXPECT_TRUE(panel->pvpAllies.empty());
}

TEST_F(GuildWarTest, TwoVsTwoAsksTheOpponentsThenTheAllyAndShowsBothAfterTheSecondReply) {
    server.SetReply("/guild/guild-opponents", 200,
                    Envelope("[" + Player("Frost Knight", "Frostveil") + "," + Player("Frost Mage", "Frostveil") + "]"));
    // Held before the draw starts, so the search sent at its end cannot be answered early.
    auto& gate = server.Hold("/guild/guild-opponents");
    OpenDrawing(GuildWarType::TwoVsTwo);
    Drawn();
    test.RunFor(0.2f);
    EXPECT_EQ(Labels(panel->enemies)[0], "---");
    gate.Open();
    Settle();
    const auto searches = OpponentSearches();
    ASSERT_EQ(searches.size(), 2u);
    // Enemies are searched in the other guild and for the full two. The ally search follows in the
    // player's own guild and asks for one, as the player is the other half of the pair.
    EXPECT_EQ(searches[0]["enemyGuild"], "Frostveil");
    EXPECT_EQ(searches[0]["maxCount"], 2);
    EXPECT_EQ(searches[1]["enemyGuild"], "Flameborn");
    EXPECT_EQ(searches[1]["maxCount"], 1);
    EXPECT_EQ(Labels(panel->enemies), (std::vector<std::string>{"Lv. 1 Sorcerer", "Lv. 1 Sorcerer", "---", "---"}));
    // The canned reply holds two players although one was asked for, and both are shown: the panel
    // does not cut the list to the count.
    EXPECT_EQ(Labels(panel->allies), (std::vector<std::string>{"Lv. 12 Knight", "Lv. 1 Sorcerer", "Lv. 1 Sorcerer", "---"}));
}

TEST_F(GuildWarTest, TheOpponentSearchCoversTheBandAroundTheLevel) {
    struct Case {
        int level;
        int lowLevel;
    };
    for (const auto& c : std::vector<Case>{{12, 5}, {20, 15}}) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        // Searches add up across the loop, so each round counts from where the last one ended.
        const size_t before = OpponentSearches().size();
        OpenDrawing(GuildWarType::OneVsOne);
        Drawn();
        Settle();
        const auto searches = OpponentSearches();
        ASSERT_EQ(searches.size(), before + 1);
        const BaseFormulas formulas;
        // The upper end lies ten levels above the player, 22 for level 12. The lower end is no
        // fixed distance away: 5 for level 12, but 15 for level 20.
        EXPECT_EQ(searches.back(), (Json{{"instigatorId", "c1"},
                                         {"enemyGuild", "Frostveil"},
                                         {"lowExp", formulas.ExpToNextLevel(c.lowLevel)},
                                         {"highExp", formulas.ExpToNextLevel(c.level + 10)},
                                         {"maxCount", 1}}));
        // Without a mode, Close shuts the panel at once. With one it would ask first and stay open
        // into the next round.
        panel->currentGuildWarAsset.reset();
        panel->Close();
    }
}

TEST_F(GuildWarTest, AFailedOpponentSearchFindsNobodyAndSaysWhy) {
    server.SetReply("/guild/guild-opponents", 400, R"({"success":false,"message":"No opponents today","data":null})");
    OpenDrawing(GuildWarType::OneVsOne);
    Drawn();
    Settle();
    // The toast shows the server's own message, not a general text.
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"No opponents today"}));
    EXPECT_EQ(Labels(panel->enemies), std::vector<std::string>(4, "---"));
    panel->StartGuildWar();
    EXPECT_TRUE(Asking("Are you sure to start guild war?")) << "the panel stays usable";
}

TEST_F(GuildWarTest, ThePveWarPicksThreeOfTheBandByTheFloatDraws) {
    SetLevel(12);  // the band of level 22: the five monsters above, in the band's order
    // Each monster gets one draw in order, and the three lowest win: Amazon 0.1, Valkyrie 0.3,
    // Cyclops 0.5. Fire Devil with 0.7 and Minotaur with 0.9 are left out.
    random.floats = {0.9f, 0.1f, 0.5f, 0.3f, 0.7f};
    OpenDrawing(GuildWarType::OneVsThreeMonsters);
    Drawn();
    EXPECT_EQ(Labels(panel->enemies), (std::vector<std::string>{"Amazon", "Valkyrie", "Cyclops", "---"}));
    ASSERT_NE(panel->enemies[0]->monsterAvatar->monsterData, nullptr);
    EXPECT_EQ(panel->enemies[0]->monsterAvatar->monsterData->name, "Amazon");
    EXPECT_TRUE(panel->enemies[0]->monsterAvatar->gameObject()->activeSelf());
    // Monsters are picked locally, so the slots are full without waiting for a reply.
    EXPECT_TRUE(OpponentSearches().empty());
}

TEST_F(GuildWarTest, LeavingIsRefusedDuringTheDrawAskedAfterItAndAtOnceWithoutAMode) {
    // Read before opening. The fake clock does not move with the frames, so the cooldown can be
    // compared exactly.
    const auto opened = engine::DateTime::Now();
    OpenDrawing(GuildWarType::OneVsOne);
    EXPECT_EQ(GwTime().ToUniversalTime(), opened.AddHours(4).ToUniversalTime());
    panel->Close();
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"Please wait until the battle mode draw is complete."}));
    EXPECT_TRUE(panel->gameObject()->activeSelf());

    Drawn();
    // With a mode drawn, Close merely asks. The panel stays until the dialog is confirmed.
    panel->Close();
    ASSERT_TRUE(Asking("Are you sure you want to leave the Guild War? Your progress will be recorded as 0 points!"));
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    Dialog()->HandleConfirm();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(GwTime().ToUniversalTime(), opened.AddHours(4).ToUniversalTime()) << "the cooldown stays";

    // Reopening an hour later restarts the cooldown; without assets the draw ends at once.
    clock.Advance(engine::TimeSpan(1, 0, 0));
    assets->guildWarAssets.clear();
    // One number is enough, for the duration: with no assets there is nothing to shuffle and no
    // start to choose.
    random.ints = {5};
    panel->Open();
    // One hour passed plus four hours of cooldown makes five from the first opening.
    EXPECT_EQ(GwTime().ToUniversalTime(), opened.AddHours(5).ToUniversalTime());
    // No frame has run since Open, so the draw must have ended within that call.
    EXPECT_FALSE(panel->isGuildRouletteInProgress);
    EXPECT_FALSE(panel->loader->activeSelf());
    EXPECT_EQ(Labels(panel->enemies), std::vector<std::string>(4, "---"));
    panel->StartGuildWar();
    EXPECT_FALSE(Dialog()->gameObject()->activeSelf()) << "no mode: the start does nothing";
    panel->Close();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(BodiesOf("/guild/guild-war-result").size(), 0u) << "nothing sent on leaving";
}

TEST_F(GuildWarTest, TheStartFightsTheListsAsTheyAreWithTheDrawnMode) {
    // Fit to fight: a battle starts only with a weapon worn.
    character->playerInventory.weaponEqItem = Stack(game::testing::items::kSword);
    OpenDrawing(GuildWarType::TwoVsTwo);
    Drawn();
    // Both searches have to be answered first, since the battle takes the lists as they stand on
    // confirming.
    Settle();
    panel->StartGuildWar();
    ASSERT_TRUE(Asking("Are you sure to start guild war?"));
    Dialog()->HandleConfirm();
    auto encounter = encounters->currentEncounter;
    ASSERT_TRUE(encounter);
    EXPECT_TRUE(encounter->isGuildWar);
    EXPECT_EQ(encounter->guildWarType, GuildWarType::TwoVsTwo);
    // Shared pointers compare by address, so the encounter must hold the very same fighters as the
    // panel, not equal copies.
    EXPECT_EQ(encounter->pvpEnemies, panel->pvpEnemies);
    EXPECT_EQ(encounter->pvpAllies, panel->pvpAllies);
    // The reply offers a single enemy, and the two against two war starts with just that one.
    ASSERT_EQ(encounter->pvpEnemies.size(), 1u);
    EXPECT_EQ(encounter->pvpEnemies[0]->characterName, "Frost Knight");
    EXPECT_TRUE(encounter->monsters.empty());
}

}  // namespace
