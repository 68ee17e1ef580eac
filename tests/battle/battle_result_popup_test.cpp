/*
 * Plays battles to their end and checks the result popup: when it appears, what loot it rolls, how
 * the loot reaches the bag and when the battle is left. Timing tests kill a side through Death and
 * step the clock around the expected moments. Most roll tests start a battle, put loot into the
 * enemy's battle state, give the popup a scripted source of draws and call SetWinVariant directly;
 * an exhausted script then shows that the planned draws were all used. The last tests cover the
 * auto-battle toggle and the closing line of the text board.
 */
#include "battle/battle_button_auto_base_attack.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_ui_controller.h"
#include "battle/character_movement.h"
#include "battle/idle_battle_widget.h"
#include "battle/popup_battle_result.h"
#include "economy/loot_widget.h"
#include "engine/core/game_object.h"
#include "engine/ui/toast_feed.h"
#include "model/assets_database.h"
#include "model/player_events.h"
#include "model/rarity.h"
#include "net/character_entity.h"
#include "social/chat_room_handler.h"
#include "social/multiplayer_client.h"
#include "tests/model/scripted_random.h"
#include "tests/support/battle_harness.h"
#include "ui/game_controller.h"
#include "ui/ui_inventory_item.h"
#include "world/swipe_world_database.h"
#include "world/swipe_world_location_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {
namespace {

// AddLootItems puts the first two ids into the item database. kUnknownItem stays out of it, to
// reach the path that skips an entry and warns.
constexpr int kPotion = 7618;
constexpr int kRune = 9301;
constexpr int kUnknownItem = 999999;
// A power score of the top band: Common to 65, Uncommon to 80, Rare to 90, Epic to 95,
// Legendary to 98, Mythic to 100 on the rarity roll.
constexpr float kTopBandScore = 600;

// Call it after StartBattle has succeeded; the path runs through the battle controller without
// null checks.
PopupBattleResult* Popup(BattleHarness& h) { return h.Controller()->battleUiController->popupBattleResult.get(); }

BattleEventsManager* Events(CharacterBaseController* c) { return c->battleCharacter->battleEventsManager.get(); }

std::string Sprite(PopupBattleResult* popup) { return popup->resultImage->sprite(); }

// The toasts since `cursor` with that text and type.
int ToastCount(uint64_t cursor, const std::string& text, engine::ToastType type) {
    int n = 0;
    // Callers take the cursor from NextSeq before they act, so toasts left by an earlier pass of a
    // loop don't count.
    for (const engine::Toast& toast : engine::ToastFeed::Since(cursor))
        if (toast.text == text && toast.type == type) ++n;
    return n;
}

bool WarningContains(BattleHarness& h, const std::string& part) {
    for (const engine::LogEntry& entry : h.LogEntries().Of(engine::LogType::Warning))
        if (entry.message.find(part) != std::string::npos) return true;
    return false;
}

std::string LastBoardLine(BattleHarness& h) {
    std::string board = h.BoardText();
    // Without a line break rfind gives npos, and npos + 1 wraps to 0, so a board of one line comes
    // back whole.
    return board.substr(board.rfind('\n') + 1);
}

// Adds up the stacks, since one item may lie in several, and passes over null entries.
int BagQty(BattleHarness& h, int itemId) {
    int qty = 0;
    for (const auto& stack : h.Character().playerInventory.inventory)
        if (stack && stack->ItemId() == itemId) qty += stack->qty;
    return qty;
}

// The loot roll looks items up by id, so this must run before SetWinVariant. The spell name is set
// on the rune alone.
void AddLootItems(BattleHarness& h) {
    h.AddItem(MakeItem(kPotion, "Health Potion", 100));
    auto rune = MakeItem(kRune, "Fire Rune", 10);
    rune->runeSpellName = "Fireball";
    h.AddItem(rune);
}

// Records the chat lines instead of sending them.
class RecordingChat : public ChatRoomHandler {
public:
    // The pointer is used unchecked, so it must be set before the first message. The caller owns
    // the vector and has to keep it alive while messages can arrive.
    void SendMessage(ChatMessage message) override { sent->push_back(std::move(message)); }
    std::vector<ChatMessage>* sent = nullptr;
};

// ---- The end of a battle on screen ----

TEST(BattleEndTest, ADefeatOrAWinWithoutLootTellsNoLootAndLeavesOneAndAHalfSecondsAfterTheEnd) {
    for (bool isWin : {false, true}) {
        SCOPED_TRACE(isWin);
        BattleHarness h;
        h.AddMonster("Slime")->exp = 5;
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        PopupBattleResult* popup = Popup(h);
        const uint64_t cursor = engine::ToastFeed::NextSeq();
        // Killing the only enemy wins the battle, killing the player loses it.
        Events(isWin ? h.Enemy(0) : h.Player())->Death();
        // Read before the clock moves, so the popup's text is compared with the gain as it stood
        // when the battle ended.
        const int exp = h.Controller()->GetExpGain();
        // The clock stops in pairs around three moments: 0.05 and 0.15 seconds for the sprite,
        // 0.95 and 1.05 for the toast, 1.45 and 1.55 for leaving. The margins leave room for the
        // length of a frame.
        h.RunFor(0.05f);
        EXPECT_EQ(Sprite(popup), "");
        h.RunFor(0.1f);
        EXPECT_EQ(Sprite(popup), isWin ? popup->winSprite : popup->loseSprite);
        // A defeat leaves the texts as they were.
        EXPECT_EQ(popup->totalExpText->text(), isWin ? "+" + std::to_string(exp) : "+0");
        h.RunFor(0.8f);
        EXPECT_EQ(ToastCount(cursor, "No loot this time...", engine::ToastType::Normal), 0);
        h.RunFor(0.1f);
        EXPECT_EQ(ToastCount(cursor, "No loot this time...", engine::ToastType::Normal), 1);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        h.RunFor(0.4f);
        EXPECT_NE(h.CurrentEncounter(), nullptr);
        h.RunFor(0.1f);
        EXPECT_EQ(h.CurrentEncounter(), nullptr);
        EXPECT_TRUE(h.RunUntil([&] { return h.SceneName() == GameController::MainInterfaceSceneName; }, 2));
    }
}

TEST(BattleEndTest, AWinWithLootOpensThePopupOneSecondAfterTheEndAndStaysUntilContinue) {
    BattleHarness h;
    // A chance of 100000 is certain, so this test can keep the popup's own random source.
    h.AddMonster("Slime")->loot = {{items::kArrow, 1, 100000}};
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    PopupBattleResult* popup = Popup(h);
    const int soulBefore = h.Character().soulPoints;
    Events(h.Enemy(0))->Death();
    h.RunFor(0.95f);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    h.RunFor(0.1f);
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    ASSERT_EQ(popup->loot.size(), 1u);
    EXPECT_EQ(popup->lootWidget->Items(), popup->loot);
    EXPECT_EQ(popup->totalExpText->text(), "+" + std::to_string(h.Controller()->GetExpGain()));
    // The number the result added, not a second draw.
    const int awarded = h.Controller()->awardedSoulPoints;
    EXPECT_EQ(popup->soulPointsText->text(), "+" + std::to_string(awarded));
    EXPECT_EQ(h.Character().soulPoints, soulBefore + awarded);

    // A battle without loot would have left by itself after 1.5 seconds; this one is still open
    // after about six.
    h.RunFor(5);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_NE(h.CurrentEncounter(), nullptr);
    // Taking everything fills the bag and empties the list, but leaving still needs the continue
    // tap.
    ASSERT_TRUE(h.Tap("TryToTakeAll").ok);
    EXPECT_TRUE(popup->loot.empty());
    EXPECT_EQ(BagQty(h, items::kArrow), 1);
    ASSERT_TRUE(h.Tap("HandleContinue").ok);
    EXPECT_TRUE(h.LogEntries().Has("Popup BR HandleContinue"));
    EXPECT_EQ(h.CurrentEncounter(), nullptr);
    EXPECT_TRUE(h.RunUntil([&] { return h.SceneName() == GameController::MainInterfaceSceneName; }, 2));
}

TEST(BattleEndTest, TheTextsShowTheResultsNumbersAndAGuildWarShowsNothing) {
    struct Case {
        bool guildWar;
        std::string exp;
        std::string soul;
        size_t loot;
    };
    for (const Case& c : {Case{false, "+40", "+2", 1}, Case{true, "+0", "+0", 0}}) {
        SCOPED_TRACE(c.guildWar);
        BattleHarness h;
        auto slime = h.AddMonster("Slime");
        slime->exp = 10;
        slime->loot = {{items::kArrow, 1, 100000}};
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        // Set after the start, so both passes begin with the same battle and differ in what the
        // popup makes of it.
        h.CurrentEncounter()->isGuildWar = c.guildWar;
        h.Character().dailyTask.currentTask = DailyTaskType::Loot;
        h.Character().dailyTask.progressMax = 5;
        // The gain of 40 comes from a monster with 10 exp. Asserting it first makes a changed exp
        // formula fail here and not in the text check below.
        ASSERT_EQ(h.Controller()->GetExpGain(), 40);
        h.Controller()->awardedSoulPoints = 2;
        ScriptedRandom draws;
        // The normal win uses one chance draw of 0.0, which drops the arrow, and one quantity draw
        // of 1.
        if (!c.guildWar) {
            draws.values = {0.0f};
            draws.ints = {1};
        }
        PopupBattleResult* popup = Popup(h);
        popup->random = &draws;
        popup->SetInfo(true);
        EXPECT_EQ(popup->totalExpText->text(), c.exp);
        EXPECT_EQ(popup->soulPointsText->text(), c.soul);
        EXPECT_EQ(popup->loot.size(), c.loot);
        EXPECT_TRUE(draws.Exhausted());
        // A guild war counts no loot for the daily task.
        EXPECT_EQ(h.Posts("character/daily-task-update").size(), c.guildWar ? 0u : 1u);
    }
}

// ---- Loot rolls ----

TEST(LootRollTest, AChanceIsInThousandthsOfAPerCent) {
    struct Case {
        int chance;
        float value;
        bool drops;
    };
    // The draw must be below chance / 100000. 50000 gives 0.5, so 0.49 drops and 0.5 itself
    // doesn't; 500 gives 0.005, so 0.0049 drops and 0.005 doesn't.
    const Case cases[] = {{50000, 0.49f, true}, {50000, 0.5f, false}, {500, 0.0049f, true}, {500, 0.005f, false}};
    BattleHarness h;
    auto slime = h.AddMonster("Slime");
    // With chance 0 this entry can't drop. The loop writes its own entries into the enemy's battle
    // state, which is where the roll reads them.
    slime->loot = {{items::kArrow, 1, 0}};
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    PopupBattleResult* popup = Popup(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chance);
        SCOPED_TRACE(c.value);
        h.States()->enemiesBattleStates[0]->monsterLoot = {{items::kArrow, 1, c.chance}};
        ScriptedRandom draws;
        draws.values = {c.value};
        // The quantity is drawn only after a drop, so a miss gets no integer in its script.
        if (c.drops) draws.ints = {1};
        popup->random = &draws;
        popup->SetWinVariant();
        // The second pass expects an empty list right after a pass that dropped an arrow, so
        // SetWinVariant has to start a new list and not add to the old one.
        EXPECT_EQ(popup->loot.size(), c.drops ? 1u : 0u);
        EXPECT_TRUE(draws.Exhausted());
    }
}

TEST(LootRollTest, TheQuantityRunsFromOneToCountMaxAndABadEntryIsSkipped) {
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    h.States()->enemiesBattleStates[0]->monsterLoot = {
        {items::kArrow, 3, 100000}, {kUnknownItem, 2, 100000}, {items::kGoldCoin, 0, 100000}};
    ScriptedRandom draws;
    // Three chance draws, one for each entry, against a single quantity draw: the unknown item
    // passes its chance roll and is skipped before a quantity is drawn.
    draws.values = {0.0f, 0.0f, 0.0f};
    draws.ints = {3};
    PopupBattleResult* popup = Popup(h);
    popup->random = &draws;
    popup->SetWinVariant();
    // countMax is inclusive; a countMax below 1 gives one without a draw.
    EXPECT_EQ(draws.intBounds, (std::vector<std::pair<int, int>>{{1, 4}}));
    ASSERT_EQ(popup->loot.size(), 2u);
    EXPECT_EQ(popup->loot[0]->ItemId(), items::kArrow);
    EXPECT_EQ(popup->loot[0]->qty, 3);
    EXPECT_EQ(popup->loot[1]->ItemId(), items::kGoldCoin);
    EXPECT_EQ(popup->loot[1]->qty, 1);
    // The warnings must name both the monster and the bad id, so that a faulty loot entry can be
    // found.
    EXPECT_TRUE(WarningContains(h, "Slime"));
    EXPECT_TRUE(WarningContains(h, std::to_string(kUnknownItem)));
    EXPECT_TRUE(draws.Exhausted());
}

TEST(LootRollTest, WeaponsAndArmourGetARarityAndRingsAmuletsAndAmmunitionNever) {
    struct Case {
        int item;
        bool rolls;
    };
    const Case cases[] = {{items::kSword, true}, {items::kDodgeRing, false}, {items::kAmulet, false},
                          {items::kArrow, false}};
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    // The score selects the rarity bands, so it is fixed here to make the roll of 85 land in Rare,
    // above 80 and up to 90.
    h.States()->enemiesBattleStates[0]->monsterPowerScore = kTopBandScore;
    PopupBattleResult* popup = Popup(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        h.States()->enemiesBattleStates[0]->monsterLoot = {{c.item, 1, 100000}};
        ScriptedRandom draws;
        // The loot roll, the quantity, then the rarity roll, the effect's 50 % and its pick.
        draws.values = {0.0f};
        draws.ints = {1};
        // The sword alone gets more draws: 85 for the rarity, 0.7, which reaches the 0.5 mark and
        // grants an effect, and 0 as the index of that effect.
        if (c.rolls) {
            draws.floats = {85.0f};
            draws.values.push_back(0.7f);
            draws.ints.push_back(0);
        }
        popup->random = &draws;
        popup->SetWinVariant();
        ASSERT_EQ(popup->loot.size(), 1u);
        // Items that don't roll keep rarity 0 and an empty effect.
        EXPECT_EQ(popup->loot[0]->rarity, c.rolls ? static_cast<int>(Rarity::Rare) : 0);
        EXPECT_EQ(popup->loot[0]->rarityEffect.empty(), !c.rolls);
        EXPECT_TRUE(draws.Exhausted());
    }
}

TEST(LootRollTest, ALegendaryOrMythicFindWithAnEffectIsAnnouncedOnce) {
    struct Case {
        float rarityRoll;
        float effectDraw;
        Rarity rarity;
        bool announced;
    };
    // 97 lies in the Legendary band, above 95 and up to 98, and 99 in Mythic. The last two rows
    // miss one condition each: a Legendary without an effect, since 0.2 is below 0.5, and an
    // effect on a sword that is only Epic.
    const Case cases[] = {{97, 0.7f, Rarity::Legendary, true},
                          {99, 0.7f, Rarity::Mythic, true},
                          {97, 0.2f, Rarity::Legendary, false},
                          {93, 0.7f, Rarity::Epic, false}};
    BattleHarness h;
    std::vector<ChatMessage> sent;
    auto chat = std::make_unique<RecordingChat>();
    chat->sent = &sent;
    // The client takes over the handler, so the messages are kept in a vector of the test, which
    // is cleared before each pass.
    MultiplayerClient::Instance()->SetChatRoomHandler(std::move(chat));
    h.Character().guild = Guild::Frostveil;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    h.States()->enemiesBattleStates[0]->monsterPowerScore = kTopBandScore;
    h.States()->enemiesBattleStates[0]->monsterLoot = {{items::kSword, 1, 100000}};
    PopupBattleResult* popup = Popup(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rarityRoll);
        SCOPED_TRACE(c.effectDraw);
        sent.clear();
        ScriptedRandom draws;
        draws.values = {0.0f, c.effectDraw};
        draws.ints = {1};
        // An effect is picked only when the effect draw reaches 0.5; otherwise the script must
        // hold no second integer.
        if (c.effectDraw >= 0.5f) draws.ints.push_back(0);
        draws.floats = {c.rarityRoll};
        popup->random = &draws;
        popup->SetWinVariant();
        ASSERT_EQ(popup->loot.size(), 1u);
        const PlayerItem& drop = *popup->loot[0];
        EXPECT_EQ(drop.rarity, static_cast<int>(c.rarity));
        ASSERT_EQ(sent.size(), c.announced ? 1u : 0u);
        // Nothing was sent in this case, so the checks on sent[0] must not run.
        if (!c.announced) continue;
        EXPECT_EQ(sent[0].from, "Tester");
        EXPECT_EQ(sent[0].type, ChatMessageType::Global);
        EXPECT_EQ(sent[0].subType, ChatMessageSubType::RareLoot);
        EXPECT_EQ(sent[0].guildId, Guild::Frostveil);
        EXPECT_EQ(sent[0].data["itemId"], items::kSword);
        EXPECT_EQ(sent[0].data["rarity"], c.rarity == Rarity::Mythic ? "Mythic" : "Legendary");
        EXPECT_EQ(sent[0].data["rarityEffect"], drop.rarityEffect);
    }
}

TEST(LootRollTest, TheDailyTaskCountsTheStacksRolledNoneIncluded) {
    struct Case {
        std::vector<float> values;
        int count;
    };
    // The draws go to Slime's arrow, Slime's coin and then Rat's arrow, with a chance of 0.5 each.
    // 0.1, 0.9, 0.1 drops both arrows, which stay two stacks of one, so the count is 2.
    for (const Case& c : {Case{{0.1f, 0.9f, 0.1f}, 2}, Case{{0.9f, 0.9f, 0.9f}, 0}}) {
        SCOPED_TRACE(c.count);
        BattleHarness h;
        h.AddMonster("Slime")->loot = {{items::kArrow, 1, 50000}, {items::kGoldCoin, 1, 50000}};
        h.AddMonster("Rat")->loot = {{items::kArrow, 1, 50000}};
        ASSERT_TRUE(h.StartBattle({"Slime", "Rat"}));
        h.Character().dailyTask.currentTask = DailyTaskType::Loot;
        h.Character().dailyTask.progressMax = 10;
        ScriptedRandom draws;
        draws.values.assign(c.values.begin(), c.values.end());
        draws.ints.assign(static_cast<size_t>(c.count), 1);
        PopupBattleResult* popup = Popup(h);
        popup->random = &draws;
        popup->SetWinVariant();
        EXPECT_EQ(popup->loot.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(h.Character().dailyTask.progressCurrent, c.count);
        // The progress is posted once for the whole result, not once for a stack, and also when
        // the count is 0.
        EXPECT_EQ(h.Posts("character/daily-task-update").size(), 1u);
        EXPECT_TRUE(draws.Exhausted());
    }
}

TEST(LootRollTest, AWorldDungeonAddsTheRewardsOfTheLastLocation) {
    struct Case {
        int lastLocation;
        size_t loot;
    };
    // lastLocation is an index into the two templates: 1 is the dungeon, while 7 lies past the end
    // and gives a warning instead of loot.
    for (const Case& c : {Case{1, 2}, Case{7, 0}}) {
        SCOPED_TRACE(c.lastLocation);
        BattleHarness h;
        h.AddMonster("Slime");
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        h.CurrentEncounter()->isWorldDungeonBattle = true;
        auto plain = std::make_shared<SwipeWorldLocationTemplate>();
        auto dungeon = std::make_shared<SwipeWorldLocationTemplate>();
        // A reward has an item name, a fixed quantity and a chance in whole per cent, unlike
        // monster loot with its id, maximum and finer chance.
        dungeon->worldDungeonTemplate.rewards = {
            {"Arrow", 5, 50}, {"No Such Thing", 1, 100}, {"Gold Coin", 2, 50}, {"Short Sword", 1, 50}};
        engine::GameObject::Create("SwipeWorldDatabase")
            ->AddComponent<SwipeWorldDatabase>(std::vector<std::shared_ptr<const SwipeWorldLocationTemplate>>{plain, dungeon});
        h.Character().lastLocation = c.lastLocation;
        h.Character().dailyTask.currentTask = DailyTaskType::Loot;
        h.Character().dailyTask.progressMax = 10;
        ScriptedRandom draws;
        // 0.49 wins the arrows at 50 per cent, 0.0 passes for the unknown name, which is then
        // skipped, 0.1 wins the coins and 0.5 just misses the sword. No integers are scripted,
        // because the quantities are fixed.
        if (c.loot > 0) draws.values = {0.49f, 0.0f, 0.1f, 0.5f};
        PopupBattleResult* popup = Popup(h);
        popup->random = &draws;
        popup->SetWinVariant();
        ASSERT_EQ(popup->loot.size(), c.loot);
        EXPECT_EQ(h.Character().dailyTask.progressCurrent, static_cast<int>(c.loot));
        if (c.loot > 0) {
            EXPECT_EQ(popup->loot[0]->ItemId(), items::kArrow);
            EXPECT_EQ(popup->loot[0]->qty, 5);
            EXPECT_EQ(popup->loot[1]->ItemId(), items::kGoldCoin);
            EXPECT_EQ(popup->loot[1]->qty, 2);
        }
        EXPECT_TRUE(WarningContains(h, c.loot > 0 ? "No Such Thing" : "location 7"));
        EXPECT_TRUE(draws.Exhausted());
    }
}

TEST(LootRollTest, APvpWinTakesTheOpponentsRunesAndPotionsAndTheRewardsUnlessFarBelow) {
    const std::string warning =
        "The level difference between you and your opponent was greater than 10. You can only claim potential loot "
        "from the player.";
    struct Case {
        int opponentLevel;
        bool withOpponent;
        bool rewards;
    };
    // The player is level 20. An opponent of level 10 is ten below and brings no rewards; one of
    // level 11 is nine below and does. Without an opponent there is no level to compare, and the
    // rewards are rolled.
    for (const Case& c : {Case{10, true, false}, Case{11, true, true}, Case{0, false, true}}) {
        SCOPED_TRACE(c.opponentLevel);
        CharacterFixture fixture;
        fixture.level = 20;
        BattleHarness h(fixture);
        AddLootItems(h);
        auto* assets = engine::GameObject::Create("AssetsDatabase")->AddComponent<AssetsDatabase>();
        auto rewards = std::make_shared<WorldPvpRewardsTemplate>();
        rewards->rewards = {{"Gold Coin", 7, 50}};
        assets->worldPvpRewardsTemplate = rewards;
        assets->Initialize();
        h.AddMonster("Slime");
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        Encounter* encounter = h.CurrentEncounter();
        encounter->isWorldPvpBattle = true;
        if (c.withOpponent) {
            auto opponent = std::make_shared<CharacterEntity>();
            // The entity holds experience and not a level, so the wanted level is turned into exp
            // first.
            opponent->exp = ExpOfLevel(c.opponentLevel);
            // Of the five bar entries only the potion and the rune become loot. The sword is
            // neither, the entry with id 0 holds a spell, and the unknown id has no item behind
            // it.
            opponent->battleBarItems = {{kPotion, std::nullopt, 0},        {items::kSword, std::nullopt, 0},
                                        {0, std::string("Heal"), 1},       {kUnknownItem, std::nullopt, 1},
                                        {kRune, std::nullopt, 3}};
            encounter->pvpEnemies = {opponent};
        }
        const uint64_t cursor = engine::ToastFeed::NextSeq();
        ScriptedRandom draws;
        // One quantity draw for the potion and one for the rune, both from 1 to 14, as the upper
        // bound of 15 is exclusive. The other bar entries use no draw.
        if (c.withOpponent) draws.ints = {1, 14};
        // 0.2 is below the coin's 50 per cent, and its quantity of 7 needs no draw.
        if (c.rewards) draws.values = {0.2f};
        PopupBattleResult* popup = Popup(h);
        popup->random = &draws;
        popup->SetWinVariant();
        std::vector<std::pair<int, int>> loot;
        for (const auto& stack : popup->loot) loot.emplace_back(stack->ItemId(), stack->qty);
        std::vector<std::pair<int, int>> expected;
        // The order counts: the opponent's items come first, in the order of the bar, and the
        // rewards after them.
        if (c.withOpponent) expected = {{kPotion, 1}, {kRune, 14}};
        if (c.rewards) expected.emplace_back(items::kGoldCoin, 7);
        EXPECT_EQ(loot, expected);
        if (c.withOpponent) EXPECT_EQ(draws.intBounds, (std::vector<std::pair<int, int>>{{1, 15}, {1, 15}}));
        EXPECT_EQ(ToastCount(cursor, warning, engine::ToastType::Warning), c.rewards ? 0 : 1);
        EXPECT_TRUE(draws.Exhausted());
    }
}

// ---- Taking the loot ----

TEST(ResultLootTest, TakingOneOfTwoStacksOfTheSameItemLeavesTheOther) {
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    h.States()->enemiesBattleStates[0]->monsterPowerScore = kTopBandScore;
    h.States()->enemiesBattleStates[0]->monsterLoot = {{items::kSword, 1, 100000}, {items::kSword, 1, 100000}};
    ScriptedRandom draws;
    // A Common and an Uncommon sword, neither with an effect.
    draws.values = {0.0f, 0.2f, 0.0f, 0.2f};
    draws.ints = {1, 1};
    // In the top band 10 stays under 65 and 70 under 80, so the two swords differ in rarity and
    // the checks can tell them apart.
    draws.floats = {10.0f, 70.0f};
    PopupBattleResult* popup = Popup(h);
    popup->random = &draws;
    popup->SetWinVariant();
    popup->Open();
    h.Step();
    ASSERT_EQ(popup->loot.size(), 2u);
    const std::shared_ptr<PlayerItem> common = popup->loot[0];
    const std::shared_ptr<PlayerItem> uncommon = popup->loot[1];
    // Takes the second stack, since a removal by item id would find the first sword and leave the
    // wrong one.
    ASSERT_TRUE(UiInventoryItem::LootIntoBag(uncommon));
    EXPECT_EQ(popup->loot, (std::vector<std::shared_ptr<PlayerItem>>{common}));
    EXPECT_EQ(popup->lootWidget->Items(), popup->loot);
    // Another item entering the bag takes nothing from the list.
    PlayerEvents::OnAddToInventory(std::make_shared<PlayerItem>(*common));
    // The copy has the same item and rarity but is another object, so the list has to match by
    // identity.
    EXPECT_EQ(popup->loot.size(), 1u);
}

TEST(ResultLootTest, AutomaticExplorationTakesEverythingAndLeavesWithoutThePopup) {
    CharacterFixture fixture;
    fixture.battleConfig.autoDungeonExplore = true;
    BattleHarness h(fixture);
    h.AddMonster("Slime")->loot = {{items::kArrow, 1, 100000}};
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    PopupBattleResult* popup = Popup(h);
    const uint64_t cursor = engine::ToastFeed::NextSeq();
    Events(h.Enemy(0))->Death();
    // 0.15 seconds is past the moment the result is worked out, but well before the popup would
    // open at one second.
    h.RunFor(0.15f);
    EXPECT_EQ(BagQty(h, items::kArrow), 1);
    EXPECT_TRUE(popup->loot.empty());
    EXPECT_EQ(h.CurrentEncounter(), nullptr);
    // The result's save and the take-all's.
    EXPECT_EQ(h.Posts("character/inventory-update").size(), 2u);
    EXPECT_TRUE(h.RunUntil([&] { return h.SceneName() == GameController::MainInterfaceSceneName; }, 2));
    EXPECT_EQ(ToastCount(cursor, "No loot this time...", engine::ToastType::Normal), 0);
}

TEST(ResultLootTest, AutomaticExplorationWithATooSmallBagOpensThePopupWithTheLoot) {
    CharacterFixture fixture;
    fixture.battleConfig.autoDungeonExplore = true;
    BattleHarness h(fixture);
    h.AddMonster("Slime")->loot = {{items::kHighLevelArmor, 1, 100000}};
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    // Stones fill the bag until the armour no longer fits.
    const int armour = h.items.GetItemById(items::kHighLevelArmor)->GetWeight();
    auto stones = std::make_shared<PlayerItem>();
    stones->SetGameItemById(items::kStone);
    // GetCap is the weight that can still be carried. With made-up numbers, 100 free, armour of 30
    // and stones of 8 give 70 / 8 + 1 = 9 stones, which leave 28: too little for the armour, yet
    // not below zero. The + 1 is needed because the division rounds down.
    stones->qty = (h.Character().GetCap() - armour) / stones->gameItem()->GetWeight() + 1;
    h.Character().playerInventory.inventory.push_back(stones);
    // Both bounds are asserted first, so a change in item weights fails here and not in the popup
    // checks.
    ASSERT_LT(h.Character().GetCap(), armour);
    ASSERT_GE(h.Character().GetCap(), 0);
    PopupBattleResult* popup = Popup(h);
    const uint64_t cursor = engine::ToastFeed::NextSeq();
    Events(h.Enemy(0))->Death();
    h.RunFor(0.15f);
    EXPECT_EQ(ToastCount(cursor, "You don't have enough capacity to carry it all at once.", engine::ToastType::Error),
              1);
    EXPECT_NE(h.CurrentEncounter(), nullptr);
    // The clock is now at 1.05 seconds. A refused take-all falls back to the ordinary popup, with
    // the loot still in the list.
    h.RunFor(0.9f);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    ASSERT_EQ(popup->loot.size(), 1u);
    EXPECT_EQ(popup->lootWidget->Items(), popup->loot);
    EXPECT_EQ(BagQty(h, items::kHighLevelArmor), 0);
    h.RunFor(3);
    EXPECT_NE(h.CurrentEncounter(), nullptr);
}

// ---- The auto-battle toggle ----

TEST(AutoBattleToggleTest, PartyGuildWarAndPvpBattlesRefuseItInThatOrder) {
    struct Case {
        bool party;
        bool guildWar;
        std::string toast;
    };
    // isWorldPvpBattle is set for all three rows, so the flags overlap: the first is party, guild
    // war and PVP at once, the second guild war and PVP, the third PVP alone. The toast shows
    // which check comes first.
    const Case cases[] = {{true, true, "Auto battle is disabled in Party mode."},
                          {false, true, "Auto battle is disabled in Guild War."},
                          {false, false, "Auto battle is disabled in PVP mode."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast);
        BattleHarness h;
        h.AddMonster("Slime");
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        Encounter* encounter = h.CurrentEncounter();
        encounter->isMultiplayerBattle = c.party;
        encounter->isGuildWar = c.guildWar;
        encounter->isWorldPvpBattle = true;
        const uint64_t cursor = engine::ToastFeed::NextSeq();
        ASSERT_TRUE(h.Tap("ToggleAutoAttack").ok);
        EXPECT_EQ(ToastCount(cursor, c.toast, engine::ToastType::Error), 1);
        // One toast in total, so the first refusal must stop the later checks from adding theirs.
        EXPECT_EQ(engine::ToastFeed::Since(cursor).size(), 1u);
        EXPECT_FALSE(h.Idle()->isIdleBattle);
        EXPECT_FALSE(h.Character().playerBattleConfig.isAutoAttack);
    }
}

TEST(AutoBattleToggleTest, ItSwitchesAManualBattleToIdlePlayAndBack) {
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    engine::GameObject* icon = h.Driver().Find("activeIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->activeSelf());
    IdleBattleWidget* panel = h.Controller()->battleUiController->idleBattleWidget.get();
    ASSERT_EQ(panel->healButtonLabel->text(), "Heal");

    // The first tap must change the idle flag, the character's config, the icon, the movement
    // speed and the heal label together. The second tap checks the reverse for all of these but
    // the label.
    ASSERT_TRUE(h.Tap("ToggleAutoAttack").ok);
    EXPECT_TRUE(h.Idle()->isIdleBattle);
    EXPECT_TRUE(h.Character().playerBattleConfig.isAutoAttack);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(h.Player()->characterMovement->moveSpeed, CharacterMovement::IdleMoveSpeed);
    EXPECT_EQ(panel->healButtonLabel->text(), "Heal [40%]");
    // Kept in memory until the result posts it.
    EXPECT_TRUE(h.Posts("character/battle-config-update").empty());

    ASSERT_TRUE(h.Tap("ToggleAutoAttack").ok);
    EXPECT_FALSE(h.Idle()->isIdleBattle);
    EXPECT_FALSE(h.Character().playerBattleConfig.isAutoAttack);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(h.Player()->characterMovement->moveSpeed, CharacterMovement::DefaultMoveSpeed);
}

TEST(AutoBattleToggleTest, TheIconShowsAnIdleBattleFromItsStart) {
    CharacterFixture fixture;
    // The battle starts idle from the character's config without a tap, so the icon can't depend
    // on the toggle alone.
    fixture.battleConfig.isAutoAttack = true;
    BattleHarness h(fixture);
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    engine::GameObject* icon = h.Driver().Find("activeIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->activeSelf());
}

// ---- The board ----

TEST(BattleBoardEndTest, TheBoardEndsWithTheOutcomeOnceTheBattleHasStopped) {
    enum class End { EnemyDies, PlayerDies, RunAway };
    struct Case {
        End end;
        std::string line;
    };
    for (const Case& c : {Case{End::EnemyDies, "victory"}, Case{End::PlayerDies, "defeat"}, Case{End::RunAway, "defeat"}}) {
        SCOPED_TRACE(c.line);
        BattleHarness h;
        h.AddMonster("Slime");
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        // Both words must be absent while the battle runs, which shows that the last line is
        // written by the end itself.
        EXPECT_EQ(h.BoardText().find("victory"), std::string::npos);
        EXPECT_EQ(h.BoardText().find("defeat"), std::string::npos);
        switch (c.end) {
            case End::EnemyDies: Events(h.Enemy(0))->Death(); break;
            case End::PlayerDies: Events(h.Player())->Death(); break;
            // Running away ends the battle without a death and still counts as a defeat.
            case End::RunAway: h.Controller()->RunAway(); break;
        }
        // Read without stepping the clock, so the line must be there at once and not when the
        // popup appears.
        EXPECT_EQ(LastBoardLine(h), c.line);
    }
}

}  // namespace
}  // namespace game::testing
