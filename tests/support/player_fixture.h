/*
 * Gives a test a running engine whose REST calls go over real HTTP to a recording server in the
 * same process. The server's threads fill a list under a mutex, while the engine, stepped on the
 * test's thread, runs the continuations; helpers that read requests therefore settle first. Global
 * state, meaning the settings, the feedback and the current character, is set in the fixture's
 * constructor and put back or cleared in its destructor. Toasts are read from a cursor, so those
 * from set-up do not count.
 */
#pragma once
// What the character's tests share: a stand-in game server on loopback that records every
// request, a small item catalogue, a published character and the toasts it caused.
#include "engine/core/coroutine_support.h"
#include "engine/core/game_object.h"
#include "engine/core/io_source.h"
#include "engine/core/task.h"
#include "engine/json/json.h"
#include "engine/testing/test_engine.h"
#include "engine/ui/toast_feed.h"
#include "model/base_formulas.h"
#include "model/game_item.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/player_item.h"
#include "net/game_settings.h"
#include "tests/support/loopback_server.h"
#include "ui/notifications_controller.h"
#include "ui/shell_feedback.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace game::testing {

// Serves for GET and DELETE requests as well; the method is not kept.
struct Post {
    std::string path;
    engine::json::Json body;
};

// Answers every request with a success envelope without data, or with the reply set for its
// path, and records each request before answering it.
class FakeGameServer {
public:
    FakeGameServer() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            // This reply is a copy fixed before any wait, so a SetReply made while a request is
            // held affects later requests only.
            std::pair<int, std::string> reply{200, R"({"success":true,"message":null,"data":null})"};
            testsupport::Gate* hold = nullptr;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                auto parsed = engine::json::ParseJson(req.body);
                // A body that does not parse, such as the empty one of a GET, is recorded as a
                // default Json, so the request still counts.
                requests_.push_back({req.path, parsed.value_or(engine::json::Json())});
                auto it = replies_.find(req.path);
                if (it != replies_.end()) reply = it->second;
                auto held = holds_.find(req.path);
                if (held != holds_.end()) hold = held->second;
            }
            // Waits with the mutex released; otherwise one held request would block Requests(),
            // SetReply() and the answers to other paths. The gate's wait ends after 20 seconds
            // even if nobody opens it, and the reply is then sent.
            if (hold != nullptr) hold->Wait();
            res.status = reply.first;
            res.set_content(reply.second, "application/json");
        };
        server.Http().Get(".*", handler);
        server.Http().Post(".*", handler);
        server.Http().Delete(".*", handler);
        server.Start();
    }

    void SetReply(const std::string& path, int status, std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stays in force for every later request to the path until it is replaced; it is not used
        // up by one answer.
        replies_[path] = {status, std::move(body)};
    }

    // Requests to `path` are recorded at once and answered only when the gate opens.
    testsupport::Gate& Hold(const std::string& path) {
        // The server owns the gate, so the pointer in holds_ stays good as more gates are added.
        // Once opened, a gate stays open and later requests to the path pass straight through. To
        // hold the path again, call Hold again, which puts a new gate in the map.
        testsupport::Gate& gate = server.NewGate();
        std::lock_guard<std::mutex> lock(mutex_);
        holds_[path] = &gate;
        return gate;
    }

    std::vector<Post> Requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

    testsupport::LoopbackServer server;

private:
    std::mutex mutex_;
    std::map<std::string, std::pair<int, std::string>> replies_;
    std::map<std::string, testsupport::Gate*> holds_;
    std::vector<Post> requests_;
};

// Sets only what most entries differ in; Catalogue() fills in levels, charges and combat values
// afterwards.
inline std::shared_ptr<GameItem> MakeItem(int id, const std::string& name, int weight, SlotType slot = SlotType::None,
                                          WeaponType weapon = WeaponType::None) {
    auto item = std::make_shared<GameItem>();
    item->id = id;
    item->name = name;
    item->weight = weight;
    item->slotTypeEnum = slot;
    item->weaponTypeEnum = weapon;
    return item;
}

// Item ids of the catalogue.
namespace items {
constexpr int kGoldCoin = 2148;
constexpr int kPlatinumCoin = 2152;
constexpr int kCrystalCoin = 2160;
constexpr int kHelmet = 2457;
constexpr int kSword = 2383;
constexpr int kShield = 2509;
constexpr int kTwoHandedAxe = 2432;
constexpr int kArrow = 2544;
constexpr int kSpear = 2389;
constexpr int kDodgeBoots = 2195;
constexpr int kDodgeRing = 2169;
constexpr int kSwordRing = 2207;
constexpr int kLegs = 2478;
constexpr int kAmulet = 2173;
constexpr int kWand = 2190;
constexpr int kHighLevelArmor = 2492;
constexpr int kSorcererRobe = 8871;
constexpr int kExpBoost = 8018;
constexpr int kExpeditionBoost = 8019;
constexpr int kSoulshard = 9101;
constexpr int kChargedAmulet = 2197;
constexpr int kStone = 1294;
}  // namespace items

inline std::vector<std::shared_ptr<GameItem>> Catalogue() {
    using namespace items;
    // Built anew on each call, so a test may change an item without touching the next test's
    // catalogue.
    std::vector<std::shared_ptr<GameItem>> all = {
        MakeItem(kGoldCoin, "Gold Coin", 20),
        MakeItem(kPlatinumCoin, "Platinum Coin", 20),
        MakeItem(kCrystalCoin, "Crystal Coin", 20),
        MakeItem(kHelmet, "Steel Helmet", 4600, SlotType::Head, WeaponType::Armor),
        MakeItem(kSword, "Short Sword", 3500, SlotType::OneHanded, WeaponType::Sword),
        MakeItem(kShield, "Wooden Shield", 4000, SlotType::Shield, WeaponType::Shield),
        MakeItem(kTwoHandedAxe, "Double Axe", 8000, SlotType::TwoHanded, WeaponType::Axe),
        MakeItem(kArrow, "Arrow", 14, SlotType::Ammo, WeaponType::Ammunition),
        MakeItem(kSpear, "Spear", 2000, SlotType::OneHanded, WeaponType::Distance),
        MakeItem(kDodgeBoots, "Swift Boots", 1500, SlotType::Feet, WeaponType::Armor),
        MakeItem(kDodgeRing, "Ring of Evasion", 80, SlotType::Ring),
        MakeItem(kSwordRing, "Ring of the Blade", 80, SlotType::Ring),
        MakeItem(kLegs, "Chain Legs", 3500, SlotType::Legs, WeaponType::Armor),
        MakeItem(kAmulet, "Amulet of Focus", 60, SlotType::Amulet),
        MakeItem(kWand, "Ember Wand", 1900, SlotType::OneHanded, WeaponType::Wand),
        MakeItem(kHighLevelArmor, "Plate of Ages", 12000, SlotType::Body, WeaponType::Armor),
        MakeItem(kSorcererRobe, "Robe of Sparks", 2000, SlotType::Body, WeaponType::Armor),
        MakeItem(kExpBoost, "Experience Draught", 20),
        MakeItem(kExpeditionBoost, "Expedition Draught", 20),
        MakeItem(kSoulshard, "Fire Soulshard", 40),
        MakeItem(kChargedAmulet, "Amulet of Sparks", 60, SlotType::Amulet),
        MakeItem(kStone, "Stone", 1000),
    };
    // Second pass for the attributes MakeItem does not take. Items are matched by id, and one not
    // named here keeps the defaults of GameItem, so the Wooden Shield gets defense 14 but no
    // attack of its own.
    for (auto& item : all) {
        if (item->id == kSpear) item->stackable = true;
        // The level is text in this field, not a number.
        if (item->id == kHighLevelArmor) item->fromLevel = "20";
        if (item->id == kSorcererRobe) item->vocation = {4};
        if (item->id == kSoulshard) item->soulshardCharges = 12;
        // These three count in charges, while the soulshard above has a field of its own.
        if (item->id == kDodgeRing || item->id == kSwordRing || item->id == kChargedAmulet) item->charges = 50;
        if (item->id == kHelmet) item->armor = 5;
        if (item->id == kLegs) item->armor = 7;
        if (item->id == kShield) item->defense = 14;
        if (item->id == kSword) item->attack = 12;
        if (item->id == kSword) item->defense = 8;
    }
    return all;
}

// A test engine, the stand-in server as the development REST base, the catalogue as the item
// database, toasts on the toast feed, and a fresh level-1 Knight "c1" published as the
// character of the run.
class PlayerTest : public ::testing::Test {
public:
    // The copy is taken before the body changes the settings. The members declared above it are
    // already built by then, so the server is listening and BaseUrl() holds its real port.
    PlayerTest() : savedSettings_(GameSettings::Current()) {
        GameSettings::Current().devApiBaseUrl = server.server.BaseUrl();
        GameSettings::Current().USE_PROD_API = false;
        GameSettings::Current().IS_DEV = false;
        database.items = Catalogue();
        database.TryBecomeInstance();
        engine::Instantiate(NotificationsControllerPrefab);
        player_feedback::Install(&feedback);
        // Taken after the notifications controller is created, so toasts raised up to here stay
        // out of Toasts().
        toastCursor_ = engine::ToastFeed::NextSeq();
        character = std::make_shared<PlayerCharacter>();
        character->characterId = "c1";
        character->characterName = "Tester";
        character->prof = CharacterProf::Knight;
        PlayerCharacter::SetInstance(character);
    }

    ~PlayerTest() override {
        // Must come first: continuations still due may use the character, the feedback and the
        // settings that the next lines take away. The server opens its gates only later, when it
        // is destroyed, so a test that holds a path should open the gate before it ends.
        Settle();
        player_feedback::Install(nullptr);
        PlayerCharacter::SetInstance(nullptr);
        GameSettings::Current() = savedSettings_;
    }

    // Steps the engine until every request made so far has been answered and its continuation
    // has run (posts waiting for their turn go out meanwhile).
    void Settle() {
        // Both conditions are needed: an answered request is no longer in flight, but its
        // continuation may still be queued and may send another request.
        EXPECT_TRUE(test.RunUntilReal([] { return engine::IoInFlight() == 0 && !engine::HasPostedResumes(); }))
            << "requests still in flight";
    }

    // Settling first brings in requests that are sent only after an earlier answer. While a gate
    // is closed, read server.Requests() instead, because this one would wait for the held answer.
    std::vector<Post> Requests() {
        Settle();
        return server.Requests();
    }

    // In the order the server recorded them, with repeats kept, so a test can check both sequence
    // and count.
    std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        for (const Post& post : Requests()) paths.push_back(post.path);
        return paths;
    }

    // The path must match exactly; with no match the result is empty.
    std::vector<engine::json::Json> BodiesOf(const std::string& path) {
        std::vector<engine::json::Json> bodies;
        for (const Post& post : Requests()) {
            if (post.path == path) bodies.push_back(post.body);
        }
        return bodies;
    }

    // Reading does not move the cursor, so a second call gives the same toasts again plus any new
    // ones. It does not settle either: toasts from an unanswered request are missing until the
    // test waits for it.
    std::vector<std::pair<std::string, engine::ToastType>> Toasts() const {
        std::vector<std::pair<std::string, engine::ToastType>> out;
        for (const engine::Toast& toast : engine::ToastFeed::Since(toastCursor_))
            out.emplace_back(toast.text, toast.type);
        return out;
    }

    std::vector<std::string> ToastTexts() const {
        std::vector<std::string> out;
        for (const auto& toast : Toasts()) out.push_back(toast.first);
        return out;
    }

    // Moves the cursor past everything shown so far; the feed itself is left as it is.
    void ForgetToasts() { toastCursor_ = engine::ToastFeed::NextSeq(); }

    // A plain stack of a catalogue item.
    std::shared_ptr<PlayerItem> Stack(int itemId, int qty = 1) {
        // The stack is only created, not put into the character's bag.
        auto stack = std::make_shared<PlayerItem>();
        stack->SetGameItem(database.GetItemById(itemId));
        stack->qty = qty;
        return stack;
    }

    // Runs a task to its end and gives its result.
    template <class T>
    T Await(engine::Task<T> task) {
        // Stays empty until the task has delivered, which is what the loop below tests. It must
        // outlive the stepping, as the coroutine writes to it through a pointer.
        std::optional<T> out;
        auto waiter = Collect(std::move(task), &out);
        EXPECT_TRUE(test.RunUntilReal([&] { return out.has_value(); })) << "the task never finished";
        // On a time-out the expectation has already failed the test; a default value lets it run
        // on, so T needs a default constructor.
        return out ? std::move(*out) : T{};
    }

    // A task without a result has nothing to store in an optional, so a flag marks its end.
    void Await(engine::Task<> task) {
        bool done = false;
        auto waiter = CollectVoid(std::move(task), &done);
        EXPECT_TRUE(test.RunUntilReal([&] { return done; })) << "the task never finished";
    }

    PlayerInventory& bag() { return character->playerInventory; }

    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // server, the database and the character and outlives them all.
    engine::testing::TestEngine test;
    FakeGameServer server;
    ItemDatabase database;
    std::shared_ptr<PlayerCharacter> character;
    // The shell's feedback; a test may install its own over it.
    ShellFeedback feedback;

private:
    // A static function with parameters rather than a capturing lambda: the coroutine's frame
    // keeps its own task and pointer, while a lambda's captures would die with the lambda object.
    template <class T>
    static engine::Task<> Collect(engine::Task<T> task, std::optional<T>* out) {
        *out = co_await std::move(task);
    }
    static engine::Task<> CollectVoid(engine::Task<> task, bool* done) {
        co_await std::move(task);
        *done = true;
    }

    GameSettings savedSettings_;
    // Sequence number of the first toast that Toasts() reports.
    uint64_t toastCursor_ = 0;
};

// The experience at which `level` begins.
inline int ExpOfLevel(int level) { return level <= 1 ? 0 : BaseFormulas().ExpToNextLevel(level - 1); }

}  // namespace game::testing
