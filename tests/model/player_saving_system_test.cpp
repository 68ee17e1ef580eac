/*
 * Checks how a character is loaded from the server's JSON record and what is posted back.
 * ReadRecord parses the sample text, lets a test edit it and reads it into PlayerSaveData;
 * LoadCharacter then checks that data and fills the published character, whichever object it was
 * called on. If none is published yet, the object it is called on becomes the published one. A
 * refused record returns false and changes nothing. The fixture supplies the character, its bag,
 * the item database and the recorded requests, and a fixed clock decides which timers have
 * expired.
 */
#include "model/player_saving_system.h"

#include "engine/core/clock.h"
#include "model/player_events.h"
#include "net/player_save_data.h"
#include "tests/support/player_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace game {
namespace {

namespace items = testing::items;

// A record as the server sends it, with one worn item, a bag of three stacks (two of them
// identical), one bar of battle slots, two timers (one expired) and no map progression.
constexpr const char* kRecord = R"({
  "id": "c9", "characterName": "Aldra", "partyId": "", "prof": "Sorcerer", "tutorialStep": "PassedSwipeWorld",
  "gender": "", "hairIndex": 3, "hairColorIndex": 2, "exp": 1600, "currentHp": 120, "currentMana": 70,
  "feedTime": 40, "expBoostTime": 5, "expeditionBoostTime": 6, "soulPoints": 77, "tokens": 9, "warPoints": 11,
  "guild": "Frostveil", "lastLocation": 2, "isAutoAttack": true,
  "skills": {"magic": 7, "fist": 10, "club": 10, "sword": 12, "axe": 10, "distance": 10, "shielding": 11,
             "magicHits": 30, "swordHits": 4, "clubHits": 0, "axeHits": 0, "distanceHits": 0, "shieldingHits": 2},
  "battleBarItems": [{"itemId": 7618, "spellName": null, "barId": 0}, {"itemId": 0, "spellName": "Light Healing", "barId": 0},
                     {"itemId": 0, "spellName": null, "barId": 0}, {"itemId": 0, "spellName": null, "barId": 0},
                     {"itemId": 0, "spellName": null, "barId": 0}, {"itemId": 0, "spellName": null, "barId": 0},
                     {"itemId": 0, "spellName": null, "barId": 0}, {"itemId": 0, "spellName": null, "barId": 0},
                     {"itemId": 0, "spellName": null, "barId": 0}, {"itemId": 0, "spellName": null, "barId": 0}],
  "spells": [{"spellName": "Light Healing"}, {"spellName": "Fire Wave"}],
  "playerInventory": {
    "characterId": "c9",
    "helmet": null, "armor": null, "legs": null, "boots": null, "ring": null,
    "amulet": {"itemId": 2197, "qty": 1, "charges": 0, "isUsedByCharges": false, "socketId": 0, "socketCharges": 0,
               "rarity": 3, "rarityEffect": "extraExpPercent_4"},
    "weapon": null, "shield": null, "ammo": null,
    "items": [{"itemId": 2160, "qty": 3, "charges": 0, "isUsedByCharges": false, "socketId": 0, "socketCharges": 0,
               "rarity": 0, "rarityEffect": ""},
              {"itemId": 2544, "qty": 5, "charges": 0, "isUsedByCharges": false, "socketId": 0, "socketCharges": 0,
               "rarity": 0, "rarityEffect": ""},
              {"itemId": 2160, "qty": 2, "charges": 0, "isUsedByCharges": false, "socketId": 0, "socketCharges": 0,
               "rarity": 0, "rarityEffect": ""}]
  },
  "playerTavern": {"questStartTimeTicks": 0, "expReward": 0, "questTypeValue": 1, "rewardValue": 0, "points": 20,
                   "soulPointsReward": 0, "QuestStartTime": "0001-01-01T00:00:00.0000000", "QuestType": 1},
  "complatedQuest": [{"questId": 4, "stageIndex": 2}],
  "timeEntry": [{"key": "world_pvp", "time": "2025-03-01T16:00:00.0000000+00:00"},
                {"key": "collect_task", "time": "2025-03-01T19:00:00.0000000+00:00"}],
  "playerHuntingTask": {"taskId": 3, "currentCount": 2, "targetCount": 10, "targetName": "Rat"},
  "playerMapProgression": null,
  "playerDailyTask": {"currentTask": "Crafting", "isDailyCompleted": false, "progressCurrent": 1, "progressMax": 4},
  "playerCollectTask": {"isActive": true, "items": [{"itemName": "Stone", "qty": 2}], "goldReward": 50, "expReward": 10,
                        "itemsRewards": []},
  "playerBattleConfig": {"isAutoAttack": true, "isIdleDash": false, "isIdleFaceOff": true, "isIdleLoot": true,
                         "idleHealThreshold": 40, "activeBattleBar": 1, "autoDungeonExplore": false}
})";

// Parses the text anew on each call, so an edit made by one test or loop pass never reaches the
// next. Reading is expected to succeed even for records with missing sections or unknown names,
// because refusing those is left to LoadCharacter. EXPECT is used because the fatal ASSERT macros
// need a function that returns void.
PlayerSaveData ReadRecord(const std::function<void(engine::json::Json&)>& change = {}) {
    auto json = engine::json::ParseJson(kRecord);
    EXPECT_TRUE(json.has_value());
    if (change) change(*json);
    PlayerSaveData data;
    std::string error;
    EXPECT_TRUE(engine::json::Read(*json, data, {}, &error)) << error;
    return data;
}

class PlayerSavingSystemTest : public testing::PlayerTest {
public:
    // 17:00 lies between the record's two timers: world_pvp ran out at 16:00, while collect_task
    // still has two hours to go until 19:00. Moving this time changes which timers survive a load.
    engine::FakeClock clock{engine::DateTime(2025, 3, 1, 17, 0, 0, engine::DateTimeKind::Utc)};
    // Declared after the clock it refers to: members are destroyed in reverse order, so the clock
    // is still alive when this scope ends.
    engine::ScopedClock useClock{clock};
};

TEST_F(PlayerSavingSystemTest, ARecordLoadsWholeIntoThePublishedCharacter) {
    int events = 0;
    // The event is shared by the whole program and the handler refers to a local counter, so it is
    // unsubscribed right after the load, before any ASSERT can leave the test early.
    int id = PlayerEvents::AddToInventory.Subscribe([&](const std::shared_ptr<PlayerItem>&) { ++events; });
    auto other = std::make_shared<PlayerCharacter>();
    // Called on a fresh object on purpose: the data must land in the character that is already
    // published, and this object must stay empty.
    EXPECT_TRUE(other->LoadCharacter(ReadRecord()));
    PlayerEvents::AddToInventory.Unsubscribe(id);

    PlayerCharacter& c = *character;
    EXPECT_EQ(PlayerCharacter::Instance(), &c) << "the first published character is filled";
    EXPECT_EQ(other->characterId, "") << "not the new object";
    EXPECT_EQ(c.characterId, "c9");
    EXPECT_EQ(c.characterName, "Aldra");
    EXPECT_EQ(c.prof, CharacterProf::Sorcerer);
    EXPECT_EQ(c.tutorialStep, TutorialStep::PassedSwipeWorld);
    EXPECT_EQ(c.guild, Guild::Frostveil);
    EXPECT_EQ((std::vector<int>{c.hairIndex, c.hairColorIndex, c.exp, c.currentHp, c.currentMana, c.feedTime,
                                c.expBoostTime, c.expeditionBoostTime, c.soulPoints, c.tokens, c.warPoints,
                                c.lastLocation}),
              (std::vector<int>{3, 2, 1600, 120, 70, 40, 5, 6, 77, 9, 11, 2}));
    EXPECT_EQ(c.skills.sword, 12);
    EXPECT_EQ(c.skills.shieldingHits, 2);
    EXPECT_EQ(c.spells, (std::vector<std::string>{"Light Healing", "Fire Wave"}));
    EXPECT_EQ(c.playerTavern.points, 20);
    ASSERT_EQ(c.questLog.completedQuests.size(), 1u);
    EXPECT_EQ(c.questLog.completedQuests[0], (CompletedQuest{4, 2}));
    EXPECT_EQ(c.huntingTask.targetName, "Rat");
    EXPECT_TRUE(c.mapProgression.completedMaps.empty()) << "a null map progression loads empty";
    EXPECT_EQ(c.dailyTask.currentTask, DailyTaskType::Crafting) << "a running chain is kept";
    EXPECT_EQ(c.playerCollectTask.goldReward, 50);
    EXPECT_EQ(c.playerBattleConfig.activeBattleBar, 1);
    EXPECT_EQ(c.playerBattleConfig.idleHealThreshold, 40);

    ASSERT_EQ(c.battleBarItems.size(), 40u) << "one bar grows to four";
    // Slots lie bar after bar, ten to each, so the index divided by 10 is the bar: slot 9 belongs
    // to bar 0, slot 10 to bar 1 and slot 39 to bar 3. The added slots must carry the right barId
    // too.
    for (size_t i = 0; i < 40; ++i) EXPECT_EQ(c.battleBarItems[i].barId, static_cast<int>(i / 10)) << i;
    EXPECT_EQ(c.battleBarItems[0].itemId, 7618);
    EXPECT_EQ(c.battleBarItems[1].spellName, std::optional<std::string>("Light Healing"));
    // The record sets activeBattleBar to 1 but stores only bar 0, so the active bar is one that
    // the load had to add.
    EXPECT_TRUE(c.GetActiveBattleBar()[0].IsEmpty()) << "bar 1 is new";

    ASSERT_NE(c.playerInventory.amuletEqItem, nullptr);
    EXPECT_EQ(c.playerInventory.amuletEqItem->charges, 0) << "the stored charges win over the template's 50";
    EXPECT_EQ(c.playerInventory.amuletEqItem->rarityEffect, "extraExpPercent_4");
    EXPECT_EQ(c.playerInventory.helmetEqItem, nullptr);
    ASSERT_EQ(c.playerInventory.inventory.size(), 3u) << "appended as stored, identical stacks not merged";
    // The two stacks of item 2160 hold 3 + 2 = 5 pieces, so the total shows that both were loaded
    // even though they were not merged.
    EXPECT_EQ(c.playerInventory.GetTotalGold(), 50000);
    EXPECT_EQ(events, 0) << "loading raises no item events";

    ASSERT_EQ(c.timer.serializableTimes.size(), 1u);
    EXPECT_EQ(c.timer.serializableTimes[0].key, "collect_task");
    auto timers = BodiesOf("/character/timer-update");
    ASSERT_EQ(timers.size(), 1u) << "expired timers are dropped and the list posted";
    EXPECT_EQ(timers[0]["characterId"], "c9");
    EXPECT_EQ(timers[0]["timeEntries"].size(), 1u);
    // The timer list is the only request a load makes; nothing else is posted back.
    EXPECT_EQ(Paths().size(), 1u);
}

TEST_F(PlayerSavingSystemTest, TheFirstCharacterLoadedStaysTheInstanceOfTheRun) {
    // Takes away the character the fixture published, so that the next load has to choose one
    // itself.
    PlayerCharacter::SetInstance(nullptr);
    auto first = std::make_shared<PlayerCharacter>();
    auto second = std::make_shared<PlayerCharacter>();
    EXPECT_EQ(PlayerCharacter::Instance(), nullptr) << "constructing publishes nothing";
    std::weak_ptr<PlayerCharacter> watch = first;
    ASSERT_TRUE(first->LoadCharacter(ReadRecord()));
    // Drops the test's own reference. The weak pointer can stay valid only if publishing holds a
    // shared one.
    first.reset();
    ASSERT_FALSE(watch.expired()) << "the instance is kept alive";
    // The second load is called on another object but must refill the first, so the new name
    // appears there and second keeps its empty name.
    ASSERT_TRUE(second->LoadCharacter(ReadRecord([](engine::json::Json& json) { json["characterName"] = "Bryn"; })));
    EXPECT_EQ(PlayerCharacter::Instance(), watch.lock().get());
    EXPECT_EQ(PlayerCharacter::Instance()->characterName, "Bryn");
    EXPECT_EQ(second->characterName, "");
}

// Enum members arrive as text and must match by exact spelling and case. A number written as text,
// such as "4", is refused like an unknown name, while "None" is a valid member of all three enums.
TEST_F(PlayerSavingSystemTest, MemberNamesAreMatchedExactly) {
    struct Case {
        const char* key;
        const char* value;
        bool loads;
    } cases[] = {
        {"prof", "Knight", true},  {"prof", "None", true},           {"prof", "knight", false},
        {"prof", "4", false},      {"prof", "Paladin", false},       {"guild", "None", true},
        {"guild", "Flameborn", true}, {"guild", "flameborn", false}, {"tutorialStep", "None", true},
        {"tutorialStep", "PassedFirstExpedition", true},            {"tutorialStep", "Done", false},
    };
    for (const auto& c : cases) {
        // A new character for each row, so nothing from an earlier row can influence the result.
        PlayerCharacter::SetInstance(std::make_shared<PlayerCharacter>());
        bool loaded = PlayerCharacter::Instance()->LoadCharacter(
            ReadRecord([&](engine::json::Json& json) { json[c.key] = c.value; }));
        EXPECT_EQ(loaded, c.loads) << c.key << " " << c.value;
    }
}

TEST_F(PlayerSavingSystemTest, ARecordThatCannotBeReadLeavesTheCharacterAsItWas) {
    // Each of these sections is required, and both a missing key and a null refuse the record. Two
    // sections are left out because null is accepted for them: playerMapProgression loads empty
    // and battleBarItems grows to four bars.
    const char* missing[] = {"skills", "spells", "playerInventory", "playerTavern", "complatedQuest", "timeEntry",
                             "playerHuntingTask", "playerDailyTask", "playerCollectTask", "playerBattleConfig"};
    ASSERT_TRUE(character->LoadCharacter(ReadRecord()));
    // Moves the character away from what the record stores, 3 pieces and 120 health. A load that
    // wrote some fields before refusing would bring one of those values back.
    bag().inventory[0]->qty = 8;
    character->currentHp = 33;
    // Counted after the first load, which already posted the shortened timer list.
    auto before = Paths().size();
    for (const char* key : missing) {
        for (bool asNull : {false, true}) {
            EXPECT_FALSE(character->LoadCharacter(ReadRecord([&](engine::json::Json& json) {
                if (asNull) json[key] = nullptr; else json.erase(key);
            }))) << key;
        }
    }
    EXPECT_FALSE(character->LoadCharacter(ReadRecord([](engine::json::Json& json) { json["prof"] = "Bard"; })));
    EXPECT_EQ(character->currentHp, 33);
    EXPECT_EQ(bag().inventory.size(), 3u);
    EXPECT_EQ(bag().inventory[0]->qty, 8);
    // The record lists two timers, so a count of 2 here would mean that a refused load had written
    // its list.
    EXPECT_EQ(character->timer.serializableTimes.size(), 1u);
    EXPECT_EQ(Paths().size(), before) << "a refused record posts nothing";
}

TEST_F(PlayerSavingSystemTest, LoadingAgainStartsFromANewCharacter) {
    ASSERT_TRUE(character->LoadCharacter(ReadRecord()));
    // Three traces of play that the record does not have: a running exploration, a worn weapon and
    // a party id. The second load has to clear or overwrite each of them.
    character->dungeonExplore.isActive = true;
    character->playerInventory.weaponEqItem = Stack(items::kSword);
    character->partyId = "room-1";
    ASSERT_TRUE(std::make_shared<PlayerCharacter>()->LoadCharacter(ReadRecord([](engine::json::Json& json) {
        // Removes the stack of item 2544, leaving two. Appending to the bag already loaded would
        // give 3 + 2 = 5 stacks instead.
        json["playerInventory"]["items"].erase(1);
    })));
    // The test still reads through the same character pointer, so a reload must refill the
    // published object in place, not swap in another one.
    EXPECT_EQ(bag().inventory.size(), 2u) << "the bag is not appended to twice";
    EXPECT_EQ(bag().weaponEqItem, nullptr);
    EXPECT_FALSE(character->dungeonExplore.isActive) << "the run's state is gone";
    EXPECT_EQ(character->partyId, std::optional<std::string>(""));
    EXPECT_EQ(character->battleBarItems.size(), 40u);
    EXPECT_EQ(character->spells.size(), 2u);
}

// Null, an empty list and a single bar of 10 slots are brought to 40. Other sizes stay as stored,
// even one that is not a whole number of bars, such as 5.
TEST_F(PlayerSavingSystemTest, BattleBarsAreBroughtToFourBarsOnlyFromNoneOrOne) {
    struct Case {
        int entries;  // -1: null
        size_t after;
    } cases[] = {{-1, 40}, {0, 40}, {10, 40}, {20, 20}, {40, 40}, {5, 5}};
    for (const auto& c : cases) {
        ASSERT_TRUE(character->LoadCharacter(ReadRecord([&](engine::json::Json& json) {
            // A negative count stands for a null value, which is a different input from the empty
            // list of the row with 0 entries.
            if (c.entries < 0) {
                json["battleBarItems"] = nullptr;
                return;
            }
            auto bars = engine::json::Json::array();
            for (int i = 0; i < c.entries; ++i) bars.push_back({{"itemId", 0}, {"spellName", nullptr}, {"barId", i / 10}});
            json["battleBarItems"] = bars;
        })));
        ASSERT_EQ(character->battleBarItems.size(), c.after) << c.entries;
        for (size_t i = 0; i < c.after; ++i) EXPECT_EQ(character->battleBarItems[i].barId, static_cast<int>(i / 10));
    }
}

// A task of "None" has two meanings, told apart by isDailyCompleted. When it is false the chain
// has not begun, so loading starts it with Expedition and a goal between 2 and 5; when it is true
// the chain is over and must not start again.
TEST_F(PlayerSavingSystemTest, ADailyChainWithoutTaskStartsOnLoad) {
    ASSERT_TRUE(character->LoadCharacter(ReadRecord([](engine::json::Json& json) {
        json["playerDailyTask"] = {{"currentTask", "None"}, {"isDailyCompleted", false}, {"progressCurrent", 0},
                                   {"progressMax", 0}};
    })));
    EXPECT_EQ(character->dailyTask.currentTask, DailyTaskType::Expedition);
    EXPECT_GE(character->dailyTask.progressMax, 2);
    EXPECT_LE(character->dailyTask.progressMax, 5);
    ASSERT_TRUE(character->LoadCharacter(ReadRecord([](engine::json::Json& json) {
        json["playerDailyTask"] = {{"currentTask", "None"}, {"isDailyCompleted", true}, {"progressCurrent", 3},
                                   {"progressMax", 3}};
    })));
    EXPECT_EQ(character->dailyTask.currentTask, DailyTaskType::None) << "the day's chain is done";
}

// An item id missing from the database does not refuse the record or empty the slot. The stack is
// worn without a template, so code that reads worn items has to allow for a null gameItem.
TEST_F(PlayerSavingSystemTest, AnUnknownItemLoadsAsAStackWithoutTemplate) {
    ASSERT_TRUE(character->LoadCharacter(ReadRecord([](engine::json::Json& json) {
        json["playerInventory"]["weapon"] = {{"itemId", 777777}, {"qty", 1}, {"charges", 0}, {"isUsedByCharges", false},
                                             {"socketId", 0}, {"socketCharges", 0}, {"rarity", 0}, {"rarityEffect", ""}};
    })));
    ASSERT_NE(bag().weaponEqItem, nullptr);
    EXPECT_EQ(bag().weaponEqItem->gameItem(), nullptr);
    EXPECT_FALSE(character->CanStartBattle());
}

TEST_F(PlayerSavingSystemTest, ItemsTheContentDoesNotKnowSurviveTheNextInventoryPost) {
    // Must come before the load, because stacks get their templates while the character is being
    // filled.
    database.items.clear();  // no items file: the content knows no item at all
    // A second copy of the record, kept as the expected value. The same edit is applied to it and
    // to the loaded data, so both describe the same weapon.
    auto record = engine::json::ParseJson(kRecord);
    ASSERT_TRUE(record.has_value());
    auto unknownWeapon = [](engine::json::Json& json) {
        // Charges, socket and rarity are not zero here, so a value dropped on the way through the
        // stack would show in the posted body.
        json["playerInventory"]["weapon"] = {{"itemId", 777777}, {"qty", 1}, {"charges", 4}, {"isUsedByCharges", false},
                                             {"socketId", 9101}, {"socketCharges", 3}, {"rarity", 2}, {"rarityEffect", ""}};
    };
    unknownWeapon(*record);
    ASSERT_TRUE(character->LoadCharacter(ReadRecord(unknownWeapon)));
    ASSERT_EQ(bag().inventory.size(), 3u) << "unknown stacks of one id are still loaded as stored";

    bag().SaveInventoryData();
    auto bodies = BodiesOf("/character/inventory-update");
    ASSERT_EQ(bodies.size(), 1u);
    const engine::json::Json& stored = (*record)["playerInventory"];
    // Slots are named differently in the two directions, weapon when read and weaponEqItem when
    // posted, but the item objects inside must be equal field by field. The comparison therefore
    // also pins the field names used for saving.
    EXPECT_EQ(bodies[0]["weaponEqItem"], stored["weapon"]);
    EXPECT_EQ(bodies[0]["amuletEqItem"], stored["amulet"]);
    EXPECT_EQ(bodies[0]["items"], stored["items"]);
    EXPECT_EQ(bodies[0]["helmetEqItem"], nullptr);
}

}  // namespace
}  // namespace game
