/*
 * Builds a headless battle for tests and drives it frame by frame. The constructor points the
 * process-wide settings at a loopback server, fills the content databases, registers the scenes,
 * creates the objects that outlive scene changes and publishes a character. Monsters and models
 * are then added before a battle is opened, because opening sets the seed, starts the encounter,
 * loads the scene and steps until it stands. The run helpers advance through the harness's own
 * step, which also answers model requests. Lookups go through the battle singletons and give null
 * while there is no battle, and the destructor puts the shared state back.
 */
#include "tests/support/battle_harness.h"

#include "battle/battle_board_view.h"
#include "battle/battle_object_config.h"
#include "battle/battle_random.h"
#include "battle/grid_cell.h"
#include "battle/main_battle_scene.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/io_source.h"
#include "engine/rig/character_rig.h"
#include "engine/rig/monster_rig.h"
#include "engine/rig/skeletal_animation.h"
#include "engine/ui/toast_feed.h"
#include "model/exp_boost_manager.h"
#include "model/expedition_time_boost_manager.h"
#include "model/global_variables.h"
#include "model/hp_mana_regen_manager.h"
#include "model/player_item.h"
#include "social/battle_multiplayer_manager.h"
#include "social/multiplayer_client.h"
#include "ui/base_character_avatar.h"
#include "ui/game_controller.h"
#include "ui/is_skeletal_monster_flag.h"
#include "ui/notifications_controller.h"
#include "ui/popup_controller.h"

namespace game::testing {

namespace {

using engine::GameObject;

// The key map and the fake provider must agree on this string, so both take it from here: "rat"
// becomes "models/rat".
std::string ModelReference(const std::string& monsterName) { return "models/" + monsterName; }

// What the fake provider builds for a model: the figure of its kind, with its placement values.
engine::Prefab ModelPrefab(const std::string& monsterName, ModelShape shape) {
    // The name and shape are captured by value because the prefab runs when a model is created,
    // long after the arguments of this call are gone.
    return [monsterName, shape](GameObject* parent) {
        auto* model = GameObject::Create("model " + monsterName, parent);
        switch (shape.kind) {
            case ModelKind::MonsterRig:
                GameObject::Create("figure", model)->AddComponent<engine::MonsterRig>();
                break;
            case ModelKind::SkeletalMonster:
                model->AddComponent<IsSkeletalMonsterFlag>();
                GameObject::Create("skeleton", model)->AddComponent<engine::SkeletalAnimation>();
                break;
            case ModelKind::CharacterRig:
                BaseCharacterAvatarPrefab(model, nullptr);
                break;
        }
        // Without hasConfig the component is absent altogether, which is a different case from a
        // component holding default values.
        if (shape.hasConfig) {
            auto* config = model->AddComponent<BattleObjectConfig>();
            config->yOffset = shape.yOffset;
            config->yCanvasOffset = shape.yCanvasOffset;
            config->isCustomScale = shape.isCustomScale;
            config->customScale = shape.customScale;
        }
        return model;
    };
}

// A kept object of the run, as the loader scene leaves it.
GameObject* Kept(const std::string& name) {
    auto* object = GameObject::Create(name);
    engine::DontDestroyOnLoad(object);
    return object;
}

// An id of zero or less gives null, which leaves the slot empty. Each call makes a new stack, so
// two slots holding the same item do not share a quantity.
std::shared_ptr<PlayerItem> Worn(const ItemDatabase& items, int id, int qty = 1) {
    if (id <= 0) return nullptr;
    auto stack = std::make_shared<PlayerItem>();
    stack->SetGameItem(items.GetItemById(id));
    stack->qty = qty;
    return stack;
}

}  // namespace

// The settings are copied in the initializer list, before the body overwrites them; the destructor
// writes that copy back.
BattleHarness::BattleHarness(CharacterFixture fixture, uint32_t engineSeed)
    : test(engineSeed), savedSettings_(GameSettings::Current()), driver_(test.engine()) {
    GameSettings::Current().devApiBaseUrl = server.server.BaseUrl();
    GameSettings::Current().USE_PROD_API = false;
    GameSettings::Current().IS_DEV = false;
    GlobalVariables::isInBattle = false;
    GlobalVariables::isInBattleAndFighting = false;
    // The feed can already hold toasts from earlier in the process, so Toasts() reads from this
    // point on.
    toastCursor_ = engine::ToastFeed::NextSeq();
    player_feedback::Install(&feedback_);
    // The listener captures this harness, so the destructor has to clear it before sent_ goes
    // away.
    BattleMultiplayerManager::offerListener = [this](MultiplayerMessageType type, const BattleMessage& payload) {
        sent_.emplace_back(type, payload);
    };

    // The catalogue has to be in place before PublishCharacter, which looks up the worn and bag
    // items by id.
    items.items = Catalogue();
    items.TryBecomeInstance();
    monsters.TryBecomeInstance();
    spells.TryBecomeInstance();

    test.engine().RegisterScene(GameController::MainBattleSceneName, BuildMainBattleScene);
    // Going back to the main interface is a valid scene change here, but it builds nothing.
    test.engine().RegisterScene(GameController::MainInterfaceSceneName, [] {});
    BuildKeptObjects();
    PublishCharacter(fixture);
    test.Step();
}

BattleHarness::~BattleHarness() {
    // Outstanding replies are handled first, while the listener, the feedback and the loopback
    // settings are still installed.
    Settle();
    BattleMultiplayerManager::offerListener = nullptr;
    // A seed that no battle has taken would otherwise carry over into the next harness.
    MainBattleManager::nextBattleSeed.reset();
    GlobalVariables::isInBattle = false;
    GlobalVariables::isInBattleAndFighting = false;
    player_feedback::Install(nullptr);
    PlayerCharacter::SetInstance(nullptr);
    GameSettings::Current() = savedSettings_;
}

void BattleHarness::BuildKeptObjects() {
    auto* controllerObject = Kept("GameController");
    // The loader overlay stays hidden until a scene change shows it.
    auto* loader = GameObject::Create("battleSceneLoader", controllerObject, false);
    // The overlay is remembered because its active flag tells LoadBattleSceneUnlessLoading whether
    // a scene change is already under way.
    battleLoader_ = loader;
    auto* controller = controllerObject->AddComponent<GameController>();
    controller->battleSceneLoader = loader;
    controller->hpManaRegenManager = controllerObject->AddComponent<HpManaRegenManager>();
    controller->expBoostManager = controllerObject->AddComponent<ExpBoostManager>();
    controller->expeditionTimeBoostManager = controllerObject->AddComponent<ExpeditionTimeBoostManager>();

    Kept("EncounterManager")->AddComponent<EncounterManager>();
    // The map starts empty; SetModel adds an entry per monster through keyMap_, so this must run
    // before any monster is added.
    keyMap_ = Kept("AssetKeyMap")->AddComponent<AssetKeyMap>(std::vector<AssetKeyEntry>{});
    Kept("PopupController")->AddComponent<PopupController>();
    Kept("MultiplayerClient")->AddComponent<MultiplayerClient>();
    engine::DontDestroyOnLoad(engine::Instantiate(NotificationsControllerPrefab));
}

// Fills in the whole character before making it the instance, so code that reads the instance does
// not meet a half-built one.
void BattleHarness::PublishCharacter(const CharacterFixture& fixture) {
    character_ = std::make_shared<PlayerCharacter>();
    character_->characterId = "c1";
    character_->characterName = "Tester";
    character_->prof = fixture.prof;
    // The level is expressed through experience: the character gets the amount ExpOfLevel returns
    // for the fixture's level.
    character_->exp = ExpOfLevel(fixture.level);
    PlayerInventory& eq = character_->playerInventory;
    eq.weaponEqItem = Worn(items, fixture.weapon);
    eq.shieldEqItem = Worn(items, fixture.shield);
    eq.helmetEqItem = Worn(items, fixture.helmet);
    eq.armorEqItem = Worn(items, fixture.armor);
    eq.legsEqItem = Worn(items, fixture.legs);
    eq.bootsEqItem = Worn(items, fixture.boots);
    eq.ringEqItem = Worn(items, fixture.ring);
    eq.amuletEqItem = Worn(items, fixture.amulet);
    // Ammo is the one worn slot with its own quantity. The fixture's ammoQty defaults to 0, so
    // setting ammo alone gives a stack of 0, not 1.
    eq.ammoEqItem = Worn(items, fixture.ammo, fixture.ammoQty);
    // Entries without a valid id are skipped, so a pair of 0 and 5 adds nothing to the bag.
    for (auto [id, qty] : fixture.bag)
        if (auto stack = Worn(items, id, qty)) eq.inventory.push_back(stack);
    character_->battleBarItems = fixture.battleBars;
    character_->playerBattleConfig = fixture.battleConfig;
    // The maxima are read after class, experience and equipment are set, so whatever they depend
    // on is in place. An explicit 0 in the fixture is kept, because value_or replaces just an
    // absent value.
    character_->currentHp = fixture.hp.value_or(character_->GetMaxHp());
    character_->currentMana = fixture.mana.value_or(character_->GetMaxMana());
    PlayerCharacter::SetInstance(character_);
}

std::shared_ptr<MonsterData> BattleHarness::AddMonster(const std::string& name, int hp, ModelShape model) {
    auto monster = std::make_shared<MonsterData>();
    monster->name = name;
    monster->hp = hp;
    monster->exp = 10;
    // Names stay unique: adding "rat" twice leaves one entry, the later one. A pointer returned by
    // the first call still works but no longer refers to the database's monster.
    std::erase_if(monsters.monsters, [&](const auto& m) { return m && m->name == name; });
    monsters.monsters.push_back(monster);
    SetModel(name, model);
    return monster;
}

void BattleHarness::SetModel(const std::string& monsterName, ModelShape model) {
    // Dropping the old entry first keeps a single key per monster, so a lookup cannot find a stale
    // one.
    RemoveModel(monsterName);
    keyMap_->assetEntries.push_back({monsterName, ModelReference(monsterName)});
    models_.SetPrefab(ModelReference(monsterName), ModelPrefab(monsterName, model));
    modelSpecs_[monsterName] = model;
}

// Removes just the key map entry. The prefab stays registered with the fake provider, and SetModel
// makes the monster loadable again.
void BattleHarness::RemoveModel(const std::string& monsterName) {
    std::erase_if(keyMap_->assetEntries, [&](const AssetKeyEntry& e) { return e.key == monsterName; });
}

// Replaces an item with the same id. The item must not be null, as its id is read. The character
// was dressed in the constructor, so the fixture's ids are resolved against the catalogue and not
// against items added here.
std::shared_ptr<GameItem> BattleHarness::AddItem(std::shared_ptr<GameItem> item) {
    std::erase_if(items.items, [&](const auto& i) { return i && i->id == item->id; });
    items.items.push_back(item);
    return item;
}

// Pending models complete before the frame, so that frame already finds them loaded. While models
// are held, requests wait for CompleteModel or FailModel.
void BattleHarness::Step() {
    if (!holdModels_) models_.CompleteAll();
    test.Step();
}

void BattleHarness::RunFor(float seconds) {
    // Adding a half rounds to the nearest frame: a quotient of 59.9999 gives 60 frames, where
    // plain truncation would give 59. Less than half a frame runs none.
    const int frames = static_cast<int>(seconds / engine::testing::TestEngine::kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) Step();
}

// Tests the condition before each frame and once more after the last, so a condition that already
// holds costs no frame and a limit of 0 still checks once.
bool BattleHarness::RunUntil(const std::function<bool()>& done, float limitSeconds) {
    const int frames = static_cast<int>(limitSeconds / engine::testing::TestEngine::kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

bool BattleHarness::RunUntilTurn(int index, float limitSeconds) {
    // Turns() is asked again on every frame, since the manager may not exist when the wait begins.
    return RunUntil([&] { return Turns() && Turns()->currentIndexTurn == index; }, limitSeconds);
}

bool BattleHarness::RunUntilBattleEnd(float limitSeconds) {
    return RunUntil([&] { return Controller() && Controller()->isBattleEnd; }, limitSeconds);
}

void BattleHarness::LoadBattleSceneUnlessLoading() {
    // The encounter manager loads the scene itself once it does; until then the harness does.
    EncounterManager* encounters = EncounterManager::Instance();
    GameObject* loader = battleLoader_.get();
    bool loading = loader && loader->activeSelf();
    // Loading while the overlay is up would start a second scene change on top of the first. With
    // no current encounter there is no battle to load.
    if (encounters && encounters->currentEncounter && !loading)
        GameController::Instance()->LoadScene(GameController::MainBattleSceneName);
}

bool BattleHarness::RunUntilSceneBuilt() {
    // Both checks are needed: the scene must be the active one and its battle manager must exist
    // before the lookups return anything. The wait is capped at 5 seconds of frames.
    return RunUntil([&] { return SceneName() == GameController::MainBattleSceneName && Battle(); }, 5);
}

bool BattleHarness::OpenBattle(const std::vector<std::string>& monsterNames, const std::string& gridBackground) {
    // The seed has to be set before the encounter starts, and it is set again for each battle, so
    // repeated battles get the same one unless SetBattleSeed changes it.
    MainBattleManager::nextBattleSeed = battleSeed_;
    EncounterManager::Instance()->StartEncounter(monsterNames, gridBackground);
    LoadBattleSceneUnlessLoading();
    return RunUntilSceneBuilt();
}

bool BattleHarness::OpenBattle(std::shared_ptr<Encounter> encounter) {
    MainBattleManager::nextBattleSeed = battleSeed_;
    EncounterManager::Instance()->StartEncounter(std::move(encounter));
    LoadBattleSceneUnlessLoading();
    return RunUntilSceneBuilt();
}

// The limit covers just the wait for the battle to begin. Opening the scene has its own 5 seconds,
// so with the defaults a failing call can run for about 10.
bool BattleHarness::StartBattle(const std::vector<std::string>& monsterNames, const std::string& gridBackground,
                                float limitSeconds) {
    if (!OpenBattle(monsterNames, gridBackground)) return false;
    return RunUntil([&] { return Battle() && Battle()->isBattleBegun; }, limitSeconds);
}

bool BattleHarness::StartBattle(std::shared_ptr<Encounter> encounter, float limitSeconds) {
    if (!OpenBattle(std::move(encounter))) return false;
    return RunUntil([&] { return Battle() && Battle()->isBattleBegun; }, limitSeconds);
}

engine::DriverResult BattleHarness::TapCell(int x, int y) {
    // Cell coordinates serve directly as world coordinates: cell (3, 2) is touched at world point
    // (3, 2). The frame that follows lets the game react before the caller looks.
    engine::DriverResult result = driver_.TapWorld(static_cast<float>(x), static_cast<float>(y));
    Step();
    return result;
}

engine::DriverResult BattleHarness::Tap(const std::string& name, int k) {
    engine::DriverResult result = driver_.Tap(name, k);
    Step();
    return result;
}

// Like the lookups below, this starts from the singleton on each call instead of caching, so a
// pointer from an earlier battle is not handed out again.
BattleStateController* BattleHarness::States() const {
    BattleController* controller = Controller();
    return controller ? controller->battleStateController.get() : nullptr;
}

GridManager* BattleHarness::Grid() const {
    MainBattleManager* battle = Battle();
    return battle ? battle->gridManager.get() : nullptr;
}

TurnBattleManager* BattleHarness::Turns() const {
    MainBattleManager* battle = Battle();
    return battle ? battle->turnBattleManager.get() : nullptr;
}

IdleBattleManager* BattleHarness::Idle() const {
    MainBattleManager* battle = Battle();
    return battle ? battle->idleBattleManager.get() : nullptr;
}

Encounter* BattleHarness::CurrentEncounter() const {
    EncounterManager* encounters = EncounterManager::Instance();
    return encounters ? encounters->currentEncounter.get() : nullptr;
}

CharacterBaseController* BattleHarness::Player() const {
    MainBattleManager* battle = Battle();
    return battle && !battle->players.empty() ? battle->players.front().get() : nullptr;
}

CharacterBaseController* BattleHarness::Enemy(size_t k) const {
    MainBattleManager* battle = Battle();
    return battle && k < battle->enemies.size() ? battle->enemies[k].get() : nullptr;
}

game::Node* BattleHarness::Node(int x, int y) const {
    GridManager* grid = Grid();
    if (!grid || x < 0 || y < 0 || x >= grid->width || y >= grid->height) return nullptr;
    // The size may be set before the cells are built; this check keeps the index below inside the
    // outer vector. Columns come first, so x selects the outer element.
    if (static_cast<int>(grid->grid.size()) != grid->width) return nullptr;
    return &grid->grid[x][y];
}

void BattleHarness::ClearInnerObstacles() {
    GridManager* grid = Grid();
    if (!grid) return;
    // The outermost ring is left as it is: a grid 5 wide and 4 high has x from 1 to 3 and y from 1
    // to 2 cleared, six cells. The cells must already be built, as each node is used directly.
    for (int x = 1; x < grid->width - 1; ++x) {
        for (int y = 1; y < grid->height - 1; ++y) {
            game::Node* node = Node(x, y);
            node->walkable = true;
            if (GridCell* cell = node->gridCell.get()) cell->ForceHideObstacle();
        }
    }
}

void BattleHarness::Block(int x, int y) {
    game::Node* node = Node(x, y);
    if (!node) return;
    // The walkable flag and the cell's obstacle are separate state, so both are changed to keep
    // what is shown in line with where characters can go.
    node->walkable = false;
    if (GridCell* cell = node->gridCell.get()) cell->SetRandomObstacle();
}

void BattleHarness::PlaceProp(int x, int y) {
    game::Node* node = Node(x, y);
    GridCell* cell = node ? node->gridCell.get() : nullptr;
    if (!cell || cell->activePropsObjects.empty()) return;
    GameObject* prop = cell->activePropsObjects.front().get();
    prop->SetActive(true);
    cell->activePropGo = prop;
    cell->isActivePropActive = true;
    // The cell's own fields mark the prop as active, and this list is how the grid knows of the
    // cell. Each call appends, so place a prop once per cell. Grid() is not null here, because
    // Node() found the cell through it.
    Grid()->cellsWithProps.push_back(cell);
}

void BattleHarness::Settle() {
    // Both conditions matter: a request may have finished while the coroutine waiting for it has
    // yet to resume, and that coroutine may send another. Held models are not completed here.
    test.RunUntilReal([] { return engine::IoInFlight() == 0 && !engine::HasPostedResumes(); });
}

std::vector<engine::json::Json> BattleHarness::Posts(const std::string& path) {
    // Waits first, so a request still on its way is included in the list.
    Settle();
    std::vector<engine::json::Json> bodies;
    for (const Post& post : server.Requests())
        if (post.path == "/" + path) bodies.push_back(post.body);
    return bodies;
}

std::vector<std::string> BattleHarness::ErrorReports() {
    std::vector<std::string> errors;
    // A report without a string under "error" yields an empty string, so the result still has one
    // entry per report.
    for (const engine::json::Json& body : Posts("system/error"))
        errors.push_back(body.contains("error") && body["error"].is_string() ? body["error"].get<std::string>()
                                                                             : std::string());
    return errors;
}

std::vector<std::string> BattleHarness::Toasts() const {
    std::vector<std::string> texts;
    for (const engine::Toast& toast : engine::ToastFeed::Since(toastCursor_)) texts.push_back(toast.text);
    return texts;
}

std::string BattleHarness::BoardText() const {
    MainBattleManager* battle = Battle();
    return battle ? BattleBoardView::Compose(*battle) : std::string();
}

uint64_t BattleHarness::BattleSeed() const { return BattleRandom::CurrentSeed(); }

}  // namespace game::testing
