// Start-up, the two server loops and the scene flow of the start-up controller.
#include "ui/game_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/app.h"
#include "engine/ui/scene_transition.h"
#include "model/assets_database.h"
#include "model/charges_system.h"
#include "model/content_ready.h"
#include "model/exp_boost_manager.h"
#include "model/expedition_time_boost_manager.h"
#include "model/hp_mana_regen_manager.h"
#include "model/item_database.h"
#include "model/monster_database.h"
#include "model/player_character.h"
#include "model/spell_database.h"
#include "net/system_repository.h"
#include "ui/database_loader_manager.h"
#include "ui/loader_view.h"
#include "ui/notifications_controller.h"
#include "ui/popup_controller.h"
#include "ui/translation_manager.h"
#include "ui/ui_sound_manager.h"

namespace game {
namespace {

// A null loader is skipped, so the start-up steps can report progress without checking for the
// view themselves.
void SetLoader(LoaderView* loader, int progress) {
    if (loader) loader->SetSlider(progress);
}

void SetLoaderLabel(LoaderView* loader, const char* text, LoaderLabelType type) {
    if (loader) loader->SetLabel(text, type);
}

void ShowMaintenancePane() {
    if (auto* notifications = NotificationsController::Instance()) notifications->ShowMaintenancePane();
}

// The health loop's answer to each check.
void OnServerConnectionChecked(bool connected) {
    if (connected) return;
    if (auto* notifications = NotificationsController::Instance()) notifications->ShowInternetConnectionPane();
    engine::Log::Info("No server connection");
}

}  // namespace

void GameController::OnAwake() {
    if (auto* translation = translationManager.get()) translation->Init(GameLanguage::Polish);
    isChecking = true;
    updateIsRequired = false;
    SetLoader(Loader(), 5);
    SetLoaderLabel(Loader(), "Init...", LoaderLabelType::Normal);

    // The loader scene is loaded once per run, so only the first copy runs the start-up.
    if (!ClaimInstance(this)) return;
    // The loops and scene changes run as routines on this component, so it has to survive the
    // scenes it replaces.
    engine::DontDestroyOnLoad(gameObject());

    // Installed before the start-up task is launched, so a database reporting during that task
    // finds its callback set. Each one looks the controller up when called instead of capturing
    // this, and so holds no pointer that could go stale.
    ContentReadyCalls& ready = ContentReady();
    ready.OnDatabaseItemCreate = [] {
        if (auto* controller = Instance()) controller->OnDatabaseItemCreate();
    };
    ready.OnMonsterDatabaseCreate = [] {
        if (auto* controller = Instance()) controller->OnMonsterDatabaseCreate();
    };
    ready.OnSpellDatabaseCreate = [] {
        if (auto* controller = Instance()) controller->OnSpellDatabaseCreate();
    };

    // The server's version is not known yet; CheckVersion replaces the 0 once the reply is in.
    if (auto* loader = Loader()) loader->SetApiVersionText(Settings().apiVersion, 0);
    engine::Detach(InitializeGameAssets());
    if (Settings().IS_DEV) {
        if (auto* sound = uiSoundManager.get()) sound->isSoundEnabled = false;
    }
}

void GameController::OnStart() { SubscribeToLog(); }
// Disabling and destroying may both happen to one controller. The second call finds the
// subscription id already 0 and does nothing.
void GameController::OnDisable() { UnsubscribeFromLog(); }
void GameController::OnDestroy() { UnsubscribeFromLog(); }

engine::Task<> GameController::InitializeGameAssets() {
    SetLoader(Loader(), 20);
    SetLoaderLabel(Loader(), "Loading items...", LoaderLabelType::Normal);
    // Every later step needs the content files: a start-up object without its downloader
    // (one made outside the loader scene) goes no further.
    DatabaseLoaderManager* downloader = databaseLoaderManager.get();
    if (!downloader) co_return;
    // Without a version reply this returns normally, so the databases below then read the files
    // already held.
    co_await downloader->CheckAndLoadDatabaseFiles();
    SetLoader(Loader(), 50);

    // A content file that cannot be read throws out of its database: the start-up stops here,
    // and the game cannot be entered.
    if (auto* database = itemDatabase.get()) database->Initialize();
    if (auto* database = assetsDatabase.get()) database->Initialize();
    if (auto* database = monsterDatabase.get()) database->Initialize();
    if (auto* database = spellDatabase.get()) database->Initialize();

    // The loader's own start and the version check run side by side; neither waits for the other.
    if (auto* loader = Loader()) engine::Detach(loader->Init());
    engine::Detach(CheckVersion());
}

bool GameController::IsCompatible(const SystemVersionEntity& version) const {
    const int local = Settings().apiVersion;
    // With a local version of 7, a server on 7 with 8 next is accepted, and so is one on 6 with 7
    // next, which lets an updated client play before the server moves on. A server on 8 with 9
    // next is refused.
    return local == version.apiVersion || local == version.nextApiVersion;
}

engine::Task<> GameController::CheckVersion() {
    SetLoaderLabel(Loader(), "Checking version...", LoaderLabelType::Normal);
    auto reply = co_await SystemRepository().GetVersion();
    if (!reply.success || !reply.data) {
        // The start-up stops here: Play stays hidden and ignored.
        ShowMaintenancePane();
        co_return;
    }
    const SystemVersionEntity version = *reply.data;
    // Fetched after the wait, not before it, because the loader may have gone while the reply was
    // pending.
    LoaderView* loader = Loader();
    if (loader) loader->SetApiVersionText(Settings().apiVersion, version.apiVersion);
    if (IsCompatible(version)) {
        // The loops start only for an accepted version. The version loop's handle is kept so that
        // CheckVersionAsync can stop it later.
        StartRoutine(ServerConnectionCheckLoop());
        checkVersionCoroutine = StartRoutine(CheckVersionLoop());
        SetLoaderLabel(loader, "Your game is up to date!", LoaderLabelType::Positive);
        updateIsRequired = false;
    } else {
        SetLoaderLabel(loader, "Game update is required!", LoaderLabelType::Negative);
        updateIsRequired = true;
    }
    // Maintenance only raises the pane: the progress still reaches 100 and Play is still released
    // below.
    if (version.isMaintenance) ShowMaintenancePane();
    SetLoader(loader, 100);
    // Cleared last, once updateIsRequired is settled, so HandlePlay cannot act on an undecided
    // version.
    isChecking = false;
}

engine::Task<> GameController::CheckVersionAsync() {
    auto reply = co_await SystemRepository().GetVersion();
    // Unlike at start-up, a failed request is passed over silently here; the loop asks again on
    // its next pass.
    if (!reply.success || !reply.data) co_return;
    if (IsCompatible(*reply.data)) co_return;
    // Without this the loop would raise the update pane again about every 60 seconds.
    checkVersionCoroutine.Stop();
    if (auto* notifications = NotificationsController::Instance()) notifications->ShowApiVersionUpdatePane();
}

engine::Routine GameController::CheckVersionLoop() {
    for (;;) {
        // Not awaited: a slow reply may overlap the next pass.
        engine::Detach(CheckVersionAsync());
        co_await engine::NextFrame{};
        co_await engine::WaitSeconds(VersionCheckSeconds);
    }
}

engine::Routine GameController::ServerConnectionCheckLoop() {
    for (;;) {
        // The first check goes out at once. As it is not awaited, the 20 seconds count from
        // sending the request, not from its reply.
        engine::Detach(CheckServerConnection(OnServerConnectionChecked));
        co_await engine::NextFrame{};
        co_await engine::WaitSeconds(ServerConnectionCheckSeconds);
    }
}

engine::Task<> GameController::CheckServerConnection(std::function<void(bool)> callback) {
    try {
        auto reply = co_await SystemRepository().Healthcheck();
        // A reply without data counts as not in maintenance.
        if (reply.data && reply.data->isMaintenance) ShowMaintenancePane();
        // Reached only when the request ends without throwing; after an exception the callback is
        // not called.
        if (callback) callback(reply.success);
    } catch (const std::exception& error) {
        engine::Log::Print(error.what());
        // Rethrown so that whoever awaits the check still sees the failure after it is logged.
        throw;
    }
}

void GameController::HandlePlay() {
    if (isChecking) return;
    if (updateIsRequired) {
        if (auto* popups = PopupController::Instance()) {
            popups->Confirm("Game update is required. Redirect to Google Play now?", [] {
                if (auto* controller = Instance()) controller->OpenGooglePlay();
            });
        }
        return;
    }
    StartRoutine(DelayedLoadScene(AccountLoginSceneName));
}

// The name is passed by value because the routine outlives this call; a reference could dangle
// after its first wait.
void GameController::LoadScene(std::string sceneName) { StartRoutine(DelayedLoadScene(std::move(sceneName))); }

engine::Routine GameController::DelayedLoadScene(std::string sceneName) {
    const bool behindLoader = sceneName == MainBattleSceneName || sceneName == MainInterfaceSceneName;
    // Passing the flag rather than true also hides an overlay left up by an earlier change when
    // the target is any other scene.
    if (auto* overlay = battleSceneLoader.get()) overlay->SetActive(behindLoader);
    if (behindLoader) co_await engine::WaitSeconds(BattleSceneLoaderSeconds);

    if (auto* transition = sceneTransition.get()) {
        // PerformTransition takes no argument, so the target has to be set first. The direct load
        // below serves when no transition object exists.
        transition->sceneName = sceneName;
        transition->PerformTransition();
    } else if (auto* engine = engine::Engine::Current()) {
        engine->LoadScene(sceneName);
    }
}

void GameController::HideBattleSceneLoader() {
    if (auto* overlay = battleSceneLoader.get()) overlay->SetActive(false);
}

void GameController::LoadGame() {
    if (!CanLoadGame()) return;
    // The tickers are initialised before the scene change is started, so they are already set up
    // when the main interface loads.
    if (auto* ticker = hpManaRegenManager.get()) ticker->Initialize();
    if (auto* ticker = expBoostManager.get()) ticker->Initialize();
    if (auto* ticker = expeditionTimeBoostManager.get()) ticker->Initialize();
    StartRoutine(DelayedLoadScene(MainInterfaceSceneName));
}

int GameController::GetExpRate(int playerLevel) {
    // The bounds are exclusive: level 14 gives 4, levels 15 to 19 give 3, and 20 upwards gives 2.
    if (playerLevel < 15) return 4;
    if (playerLevel < 20) return 3;
    return 2;
}

void GameController::OpenDiscord() { engine::App::OpenUrl(Settings().communityInviteUrl); }
void GameController::OpenGooglePlay() { engine::App::OpenUrl(Settings().storePageUrl); }
void GameController::CloseApp() { engine::App::Quit(); }

void GameController::OnApplicationPause(bool paused) {
    if (paused) {
        wasPaused = true;
        return;
    }
    // A resume with no pause recorded before it is ignored.
    if (!wasPaused) return;
    // Cleared before the battle is left, so one pause leads to at most one return.
    wasPaused = false;
    auto* engine = engine::Engine::Current();
    if (engine && engine->ActiveSceneName() == MainBattleSceneName) ReturnFromPausedBattle();
}

void GameController::ReturnFromPausedBattle() {
    if (leavePausedBattle) leavePausedBattle(*this);
}

LoaderView* GameController::Loader() const { return engine::RefAs<LoaderView>(gameLoaderController); }

}  // namespace game
