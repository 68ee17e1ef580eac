#pragma once
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/singleton.h"
#include "engine/core/task.h"
#include "net/game_settings.h"

#include <functional>
#include <string>

namespace engine {
class SceneTransition;
}

namespace game {

class AssetsDatabase;
class ChargesSystem;
class DatabaseLoaderManager;
class ExpBoostManager;
class ExpeditionTimeBoostManager;
class GameLoaderController;
class HpManaRegenManager;
class LoaderView;
class ItemDatabase;
class MonsterDatabase;
class SpellDatabase;
class TranslationManager;
class UiSoundManager;
struct SystemVersionEntity;

// The start-up object kept for the whole run: it takes the client from the loader scene to the
// account screens, checks the server's health and API version on two loops, and every scene
// change goes through it. Its settings are process-wide, so the REST and real-time clients read
// them whether or not the object exists yet.
class GameController : public engine::Component, public engine::FirstInstanceWins<GameController> {
public:
    // IS_DEV, USE_PROD_API, apiVersion and the server addresses of the run.
    static GameSettings& Settings() { return GameSettings::Current(); }

    // Scene names of the flow.
    static constexpr const char* LoaderSceneName = "LoaderScene";
    static constexpr const char* AccountLoginSceneName = "AccountLoginScene";
    static constexpr const char* AccountManagerSceneName = "AccountManagerScene";
    static constexpr const char* CreateCharacterSceneName = "CreateCharacterScene";
    static constexpr const char* MainInterfaceSceneName = "MainInterfaceScene";
    static constexpr const char* MainBattleSceneName = "MainBattleScene";
    static constexpr const char* PartySceneName = "PartyScene";
    static constexpr const char* ZanthLifeSceneName = "ZanthLifeScene";

    // Seconds of the battle loader before the battle or main scene loads.
    static constexpr float BattleSceneLoaderSeconds = 0.3f;
    static constexpr float ServerConnectionCheckSeconds = 20;
    static constexpr float VersionCheckSeconds = 60;

    engine::Ref<DatabaseLoaderManager> databaseLoaderManager;
    // Initialised in this order once the content files are in place.
    engine::Ref<ItemDatabase> itemDatabase;
    engine::Ref<AssetsDatabase> assetsDatabase;
    engine::Ref<MonsterDatabase> monsterDatabase;
    engine::Ref<SpellDatabase> spellDatabase;
    engine::Ref<GameLoaderController> gameLoaderController;
    engine::Ref<TranslationManager> translationManager;
    engine::Ref<UiSoundManager> uiSoundManager;
    engine::Ref<engine::SceneTransition> sceneTransition;
    // Started by LoadGame.
    engine::Ref<HpManaRegenManager> hpManaRegenManager;
    engine::Ref<ExpBoostManager> expBoostManager;
    engine::Ref<ExpeditionTimeBoostManager> expeditionTimeBoostManager;
    // Started by the main interface.
    engine::Ref<ChargesSystem> chargesSystem;
    // Shown while the battle or the main scene loads; they hide it once they have begun.
    engine::Ref<engine::GameObject> battleSceneLoader;

    // Set once when each database reports it has loaded, never cleared.
    bool itemDbReady = false;
    bool monsterDbReady = false;
    bool spellDbReady = false;
    // From wake-up until the start-up version check has finished without failure; Play does
    // nothing meanwhile.
    bool isChecking = true;
    // The start-up check found this client's API version no longer accepted.
    bool updateIsRequired = false;
    // The version loop, stopped when it finds the version no longer accepted.
    engine::RoutineHandle checkVersionCoroutine;
    // The app went to the background since the last resume.
    bool wasPaused = false;
    // The ban check found the signed-in account banned. The ban pane stays up for the rest of
    // the run: every later scene's notifications open it again as they wake, so a scene change
    // cannot take the account past it.
    bool accountBanned = false;
    // Leaves the battle the app was paused in and returns to the main scene. The battle and the
    // rooms sit above this object, so the application installs it when it builds the object;
    // without it a resume in the battle scene changes nothing.
    std::function<void(GameController&)> leavePausedBattle;

    // The way every part of the client changes scene.
    void LoadScene(std::string sceneName);
    // The scene change itself, as a routine on this controller: the battle loader and 0.3 s
    // before the battle and main scenes, then the scene transition.
    engine::Routine DelayedLoadScene(std::string sceneName);

    // After a character was loaded: starts the tickers and enters the main interface, once the
    // item, monster and spell databases are all ready; before that it does nothing.
    void LoadGame();
    bool CanLoadGame() const { return monsterDbReady && itemDbReady && spellDbReady; }
    void OnDatabaseItemCreate() { itemDbReady = true; }
    void OnMonsterDatabaseCreate() { monsterDbReady = true; }
    void OnSpellDatabaseCreate() { spellDbReady = true; }

    // The loader's Play button.
    void HandlePlay();
    void HideBattleSceneLoader();
    // The factor on a monster's experience by the player's level.
    static int GetExpRate(int playerLevel);
    void OpenDiscord();
    void OpenGooglePlay();
    void CloseApp();

    // The start-up from the content download on; not awaited.
    engine::Task<> InitializeGameAssets();
    // The start-up version check; not awaited.
    engine::Task<> CheckVersion();
    // One pass of the version loop.
    engine::Task<> CheckVersionAsync();
    engine::Routine CheckVersionLoop();
    engine::Routine ServerConnectionCheckLoop();
    // One health check: the maintenance pane when the server says so, then `callback` with
    // whether the check succeeded.
    engine::Task<> CheckServerConnection(std::function<void(bool)> callback);

    // This client may play with a server speaking these versions.
    bool IsCompatible(const SystemVersionEntity& version) const;

    // ---- Error reports and service checks ----

    // Puts HandleLog on the engine log (once; a second call changes nothing) and takes it off
    // again. The subscription also ends with this component, so the log never calls a
    // destroyed controller.
    void SubscribeToLog();
    void UnsubscribeFromLog();
    bool IsSubscribedToLog() const { return logSubscription_.Active(); }

    // The log listener: reports entries of type Error or Exception, unless the entry is
    // marked not reportable (the failure lines of a report's own request).
    void HandleLog(const engine::LogEntry& entry);
    // Posts a report with the played character's id; not awaited.
    void SendErrorToServer(std::string error, std::string stackTrace);
    // For states game code reports without failing: a plain log line, then the report.
    static void HandleErrorLogToServer(std::string error, std::string stackTrace);

    // Opens the ban pane when the server says the signed-in account is banned; a reply
    // without data changes nothing. Callers do not await it.
    engine::Task<> CheckForBan();
    // A HEAD request to the probe address with a 5 s limit: false on no answer or an error
    // status (400 and above), true otherwise. Never logs an error.
    engine::Task<bool> HasInternetConnection();
    // The probe under the global loader.
    engine::Task<bool> CheckInternetConnectionBeforeAction();

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void ReturnFromPausedBattle();
    // The loader view, known here only by its interface.
    LoaderView* Loader() const;

    class LogSubscription {
    public:
        LogSubscription() = default;
        LogSubscription(const LogSubscription&) = delete;
        LogSubscription& operator=(const LogSubscription&) = delete;
        ~LogSubscription() { Reset(); }

        bool Active() const { return id_ != 0; }
        void Set(int id) {
            Reset();
            id_ = id;
        }
        void Reset();

    private:
        int id_ = 0;
    };

    static void PostErrorReport(std::string error, std::string stackTrace);

    LogSubscription logSubscription_;
};

}  // namespace game
