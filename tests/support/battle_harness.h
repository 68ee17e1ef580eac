#pragma once
// The battle as every battle test plays it: the real "MainBattleScene" built headless around a
// published fixture character, in-memory content, a fake asset provider for the monster
// models, the kept objects the battle reaches and a recording loopback server.
#include "battle/battle_controller.h"
#include "battle/battle_state.h"
#include "battle/battle_state_controller.h"
#include "battle/character_base_controller.h"
#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "battle/grid_manager.h"
#include "battle/idle_battle_manager.h"
#include "battle/main_battle_manager.h"
#include "battle/node.h"
#include "battle/turn_battle_manager.h"
#include "engine/assets/fake_asset_provider.h"
#include "engine/core/math.h"
#include "engine/frontend/ui_driver.h"
#include "engine/json/json.h"
#include "engine/testing/log_capture.h"
#include "engine/testing/test_engine.h"
#include "model/asset_key_map.h"
#include "model/battle_bar_item.h"
#include "model/game_item.h"
#include "model/item_database.h"
#include "model/monster_data.h"
#include "model/monster_database.h"
#include "model/player_battle_config.h"
#include "model/player_character.h"
#include "model/spell_database.h"
#include "net/game_settings.h"
#include "social/battle_message.h"
#include "social/multiplayer_message_type.h"
#include "tests/support/player_fixture.h"
#include "ui/shell_feedback.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game::testing {

// The three kinds of monster model, and the placement values a model may carry.
enum class ModelKind { MonsterRig, SkeletalMonster, CharacterRig };

struct ModelShape {
    ModelKind kind = ModelKind::MonsterRig;
    // Whether the model carries a BattleObjectConfig with the values below.
    bool hasConfig = false;
    float yOffset = 0;
    float yCanvasOffset = 0;
    bool isCustomScale = false;
    engine::Vector3 customScale{1, 1, 1};
};

// The played character as a test describes it.
struct CharacterFixture {
    CharacterProf prof = CharacterProf::Knight;
    int level = 1;
    // None: the maximum of the class and level.
    std::optional<int> hp;
    std::optional<int> mana;
    // Worn items by catalogue id (the slot follows from the item); 0 for none.
    int weapon = items::kSword;
    int shield = 0;
    int helmet = 0;
    int armor = 0;
    int legs = 0;
    int boots = 0;
    int ring = 0;
    int amulet = 0;
    int ammo = 0;
    int ammoQty = 0;
    // Bag stacks: item id and quantity.
    std::vector<std::pair<int, int>> bag;
    std::vector<BattleBarItem> battleBars;
    PlayerBattleConfig battleConfig;
};

// One harness at a time: its engine and the battle's singletons are the process's.
class BattleHarness {
public:
    // The battle seed every battle of the harness takes unless a test sets another.
    static constexpr uint64_t kDefaultBattleSeed = 1;

    explicit BattleHarness(CharacterFixture fixture = {}, uint32_t engineSeed = 12345);
    ~BattleHarness();
    BattleHarness(const BattleHarness&) = delete;
    BattleHarness& operator=(const BattleHarness&) = delete;

    // ---- Content ----
    // A monster of the database with a model of `model`; a second call replaces the first.
    std::shared_ptr<MonsterData> AddMonster(const std::string& name, int hp = 10, ModelShape model = {});
    // The monster's model, registered in the key map and built by the fake provider.
    void SetModel(const std::string& monsterName, ModelShape model);
    // The key map forgets the monster's model (its creation cannot start).
    void RemoveModel(const std::string& monsterName);
    std::shared_ptr<GameItem> AddItem(std::shared_ptr<GameItem> item);

    // ---- Models: all complete by default; held, they complete or fail only when told ----
    void HoldModels(bool hold = true) { holdModels_ = hold; }
    engine::FakeAssetProvider& Models() { return models_; }
    // The k-th model request (from 0, in request order) completes, or fails.
    void CompleteModel(size_t k) { models_.Complete(k); }
    void FailModel(size_t k) { models_.Fail(k); }
    size_t ModelRequests() const { return models_.requests().size(); }

    // ---- Battles ----
    // The seed of the next battle set up.
    void SetBattleSeed(uint64_t seed) { battleSeed_ = seed; }
    // Starts the fight against the named monsters through the encounter manager and runs until
    // it has begun; false when it did not begin within `limitSeconds`.
    bool StartBattle(const std::vector<std::string>& monsterNames, const std::string& gridBackground = "cave",
                     float limitSeconds = 5);
    bool StartBattle(std::shared_ptr<Encounter> encounter, float limitSeconds = 5);
    // The same up to the built scene, without waiting for the battle to begin.
    bool OpenBattle(const std::vector<std::string>& monsterNames, const std::string& gridBackground = "cave");
    bool OpenBattle(std::shared_ptr<Encounter> encounter);

    void Step();
    void RunFor(float seconds);
    bool RunUntil(const std::function<bool()>& done, float limitSeconds = 10);
    bool RunUntilTurn(int index, float limitSeconds = 30);
    bool RunUntilBattleEnd(float limitSeconds = 120);

    // A touch on cell (x, y) through the main camera, as a finger on the grid; then a frame.
    engine::DriverResult TapCell(int x, int y);
    engine::DriverResult Tap(const std::string& name, int k = 1);
    engine::UiDriver& Driver() { return driver_; }

    // ---- The battle ----
    MainBattleManager* Battle() const { return MainBattleManager::Instance(); }
    BattleController* Controller() const { return BattleController::Instance(); }
    BattleStateController* States() const;
    GridManager* Grid() const;
    TurnBattleManager* Turns() const;
    IdleBattleManager* Idle() const;
    Encounter* CurrentEncounter() const;
    CharacterBaseController* Player() const;
    // The k-th enemy-side character (from 0) in spawn order.
    CharacterBaseController* Enemy(size_t k) const;
    game::Node* Node(int x, int y) const;

    // ---- Grid helpers ----
    // Every cell inside the border becomes free and shows no obstacle.
    void ClearInnerObstacles();
    void Block(int x, int y);
    // A pick-up prop (the first variant) on the cell, offered as a placed prop.
    void PlaceProp(int x, int y);

    // ---- Observations ----
    // The bodies posted to `path` (without the leading slash), in order.
    std::vector<engine::json::Json> Posts(const std::string& path);
    // The `error` of every report posted to "system/error", in order.
    std::vector<std::string> ErrorReports();
    std::vector<std::string> Toasts() const;
    std::vector<std::string> Logs() const { return logs_.Messages(); }
    const engine::testing::LogCapture& LogEntries() const { return logs_; }
    // Every offer to the party, party battle or not.
    const std::vector<std::pair<MultiplayerMessageType, BattleMessage>>& SentToParty() const { return sent_; }
    std::string BoardText() const;
    uint64_t BattleSeed() const;
    std::string SceneName() { return test.engine().ActiveSceneName(); }
    // Steps until every request made so far has been answered.
    void Settle();

    PlayerCharacter& Character() { return *character_; }
    engine::GameObject* BattleLoader() const { return battleLoader_.get(); }

    engine::testing::TestEngine test;
    FakeGameServer server;
    ItemDatabase items;
    MonsterDatabase monsters;
    SpellDatabase spells;

private:
    void BuildKeptObjects();
    void PublishCharacter(const CharacterFixture& fixture);
    void LoadBattleSceneUnlessLoading();
    bool RunUntilSceneBuilt();

    GameSettings savedSettings_;
    engine::testing::LogCapture logs_;
    engine::FakeAssetProvider models_;
    engine::UiDriver driver_;
    ShellFeedback feedback_;
    std::shared_ptr<PlayerCharacter> character_;
    std::map<std::string, ModelShape> modelSpecs_;
    engine::Ref<AssetKeyMap> keyMap_;
    engine::Ref<engine::GameObject> battleLoader_;
    std::vector<std::pair<MultiplayerMessageType, BattleMessage>> sent_;
    uint64_t toastCursor_ = 0;
    uint64_t battleSeed_ = kDefaultBattleSeed;
    bool holdModels_ = false;
};

}  // namespace game::testing
