// The character against the stand-in server: created, loaded, changed part by part, loaded back.
#include "net/game_settings.h"
#include "engine/core/coroutine_support.h"
#include "engine/core/io_source.h"
#include "engine/testing/test_engine.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/player_item.h"
#include "net/character_repository.h"
#include "net/guild_repository.h"
#include "tests/support/devserver_fixture.h"
#include "tests/support/player_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace game {
namespace {

namespace items = testing::items;

// Leaves the result in out, which stays empty until the task has finished; RunCall polls it for
// that.
template <class T>
engine::Task<> Collect(engine::Task<T> task, std::optional<T>* out) {
    *out = co_await std::move(task);
}

// Drives the engine until the task has a result, for up to 20 seconds. On a timeout it records a
// failure and returns an empty T, so the caller's own check of success or data ends the test.
template <class T>
T RunCall(engine::testing::TestEngine& test, engine::Task<T> task) {
    // Declared before waiter so that it is destroyed after it: the coroutine writes through a
    // pointer to this local.
    std::optional<T> out;
    auto waiter = Collect(std::move(task), &out);
    EXPECT_TRUE(test.RunUntilReal([&] { return out.has_value(); }, 20.0)) << "the call never finished";
    return out ? std::move(*out) : T{};
}

// Waits for work that nobody holds a task for, such as the detached posts. Both conditions are
// needed: with no request in flight, a coroutine may still be waiting to resume, and it could
// start the next request.
void Settle(engine::testing::TestEngine& test) {
    EXPECT_TRUE(test.RunUntilReal([] { return engine::IoInFlight() == 0 && !engine::HasPostedResumes(); }, 20.0));
}

// The process id in the name keeps test processes running side by side from sharing a seed file.
// The caller removes the file.
std::string SeedWithAccount() {
    auto path = std::filesystem::temp_directory_path() / ("character-e2e-seed-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << R"({"accounts":[{"id":"acc-e2e","login":"hero","password":"hero1234"}],"characters":[]})";
    return path.string();
}

TEST(CharacterDevServerTest, ACreatedCharacterKeepsWhatWasPostedPartByPart) {
    std::string seed = SeedWithAccount();
    testsupport::DevServer server(testsupport::DevServer::Options{seed, ""});
    // A copy of the global settings, put back after the inner block, when the engine that used the
    // changed ones is gone.
    GameSettings saved = GameSettings::Current();
    GameSettings::Current().devApiBaseUrl = server.BaseUrl();
    GameSettings::Current().USE_PROD_API = false;
    {
        engine::testing::TestEngine test;
        ItemDatabase database;
        database.items = testing::Catalogue();
        database.TryBecomeInstance();

        // The profession goes out as the text "Druid" and must come back as the enum value; the
        // 150 is expected again as currentHp once the record is loaded.
        auto created = RunCall(test, CharacterRepository().CreateCharacter(
                                     NewCharacterEntity{"Aldra", "acc-e2e", "Druid", 2, 3, 150, 80}));
        ASSERT_TRUE(created.success) << created.message.value_or("");
        ASSERT_TRUE(created.data);
        EXPECT_EQ(created.data->prof, CharacterProf::Druid);
        const std::string id = created.data->id;

        auto record = RunCall(test, CharacterRepository().GetCharacter(id));
        ASSERT_TRUE(record.success && record.data) << record.message.value_or("");
        auto character = std::make_shared<PlayerCharacter>();
        // Loading also makes this object the shared instance, which the next line checks; the
        // repository calls below take no character as an argument.
        ASSERT_TRUE(character->LoadCharacter(*record.data));
        ASSERT_EQ(PlayerCharacter::Instance(), character.get());
        EXPECT_EQ(character->characterName, "Aldra");
        EXPECT_EQ(character->currentHp, 150);
        EXPECT_EQ(character->battleBarItems.size(), 40u);

        // Every kind of part, posted the way the game posts it.
        character->playerInventory.AddGold(12345, true);
        character->playerInventory.AddToInventory([&] {
            auto helmet = std::make_shared<PlayerItem>();
            helmet->SetGameItem(database.GetItemById(items::kHelmet));
            helmet->qty = 1;
            return helmet;
        }());
        // Nothing is added after the helmet, so the last entry of the inventory is taken to be it.
        // The save follows once gold, helmet and slot are all in place.
        character->playerInventory.AddToEq(SlotType::Head, character->playerInventory.inventory.back());
        character->playerInventory.SaveInventoryData();
        character->AddToBattleBar(3, 7618, std::nullopt);
        character->LearnSpell("Light Healing");
        character->SetTutorialStep(TutorialStep::PassedSwipeWorld);
        character->timer.SetTime("collect_task", engine::DateTime::UtcNow().AddMinutes(120));
        character->skills.AddHitsToSkill(10, WeaponType::Shield);
        // A copy, taken after the hits are added. The reload further down fills this same
        // character object, so comparing with its skills then would compare them with themselves.
        const PlayerSkills postedSkills = character->skills;
        engine::Detach(CharacterRepository().UpdateSkills());
        character->tokens = 0;
        character->exp = 9300;  // level 10
        engine::Detach(CharacterRepository().UpdateCharacterBaseData());
        // The detached posts have no task to await. The first Settle drains them, the short run
        // gives anything that waits on engine time a chance to start, and the second Settle waits
        // for what that started.
        Settle(test);
        test.RunFor(0.1f);
        Settle(test);

        // The guild the server assigns comes back in the record too.
        auto assigned = RunCall(test, GuildRepository().AssignToGuild());
        ASSERT_TRUE(assigned.data);
        EXPECT_NE(assigned.data->result, Guild::None);

        auto reloaded = RunCall(test, CharacterRepository().GetCharacter(id));
        ASSERT_TRUE(reloaded.success && reloaded.data);
        // The record goes in through a second, temporary object, yet the instance stays the first
        // one: back and character are the same object, now holding what the server returned.
        ASSERT_TRUE(std::make_shared<PlayerCharacter>()->LoadCharacter(*reloaded.data));
        PlayerCharacter& back = *PlayerCharacter::Instance();
        EXPECT_EQ(&back, character.get());
        EXPECT_EQ(back.playerInventory.GetTotalGold(), 12345);
        ASSERT_NE(back.playerInventory.helmetEqItem, nullptr);
        EXPECT_EQ(back.playerInventory.helmetEqItem->gameItem()->id, items::kHelmet);
        EXPECT_EQ(back.battleBarItems.at(3).itemId, 7618);
        EXPECT_EQ(back.spells, std::vector<std::string>{"Light Healing"});
        EXPECT_EQ(back.tutorialStep, TutorialStep::PassedSwipeWorld);
        // Guards the next comparison, which would also hold if the hits had changed nothing and
        // both sides were still zero.
        EXPECT_GT(back.skills.shielding, 0);
        EXPECT_EQ(back.skills, postedSkills);
        EXPECT_EQ(back.exp, 9300);
        EXPECT_EQ(back.guild, assigned.data->result);
        ASSERT_EQ(back.timer.serializableTimes.size(), 1u);
        EXPECT_EQ(back.timer.serializableTimes[0].key, "collect_task");

        // Let the work started by the reload finish while the instance and the engine still exist.
        Settle(test);
        PlayerCharacter::SetInstance(nullptr);
    }
    GameSettings::Current() = saved;
    std::remove(seed.c_str());
}

}  // namespace
}  // namespace game
