/*
 * Turns character actions into REST calls in two ways. Reads, the deletion and the posts whose
 * reply carries data go straight to ApiClient and may overlap. Posts that only save state go
 * through Save, which writes the body to JSON during the call, and then PostInTurn, which queues
 * it by path so that the next post on that path leaves only after the one before it was answered.
 * The queues are shared by every CharacterRepository in the process. Saves built from
 * PlayerCharacter::Instance() return a failed envelope from NoCharacter when there is no
 * character.
 */
#include "net/character_repository.h"

#include "engine/core/log.h"
#include "model/player_character.h"
#include "model/time_entry.h"
#include "net/spell_entity.h"
#include "model/tutorial_step.h"
#include "world/completed_quest.h"
#include "world/player_collect_task.h"
#include "world/player_daily_task.h"
#include "world/player_hunting_task.h"
#include "world/player_tavern.h"

#include <boost/describe/class.hpp>

#include <deque>
#include <functional>
#include <map>
#include <utility>

namespace game {

namespace {

using None = CharacterRepository::None;
using Envelope = ApiClient::ApiResponse<None>;

// The request bodies: records whose only members are the keys the server reads, in order.

struct CharacterIdBody {
    // Empty when no character is loaded: UpdateLastActive and ClaimIdleBattleTimer, which use this
    // body, post all the same.
    std::string characterId;
};
// Boost.Describe sees only the members listed here, so a member added to one of these bodies must
// be added to its list too.
BOOST_DESCRIBE_STRUCT(CharacterIdBody, (), (characterId))

struct AccountIdBody {
    std::string accountId;
};
BOOST_DESCRIBE_STRUCT(AccountIdBody, (), (accountId))

struct TimerBody {
    std::string characterId;
    std::vector<TimeEntry> timeEntries;
};
BOOST_DESCRIBE_STRUCT(TimerBody, (), (characterId, timeEntries))

struct TavernBody {
    std::string characterId;
    PlayerTavern playerTavern;
};
BOOST_DESCRIBE_STRUCT(TavernBody, (), (characterId, playerTavern))

struct BattleConfigBody {
    std::string characterId;
    // UpdateBattleConfig fills this record by position. Swapping two neighbouring flags here still
    // compiles but sends each under the other's key, so change both places together.
    bool isAutoAttack = false;
    bool isIdleDash = false;
    bool isIdleFaceOff = false;
    int idleHealThreshold = 0;
    int activeBattleBar = 0;
    bool autoDungeonExplore = false;
    bool isIdleLoot = false;
};
BOOST_DESCRIBE_STRUCT(BattleConfigBody, (),
    (characterId, isAutoAttack, isIdleDash, isIdleFaceOff, idleHealThreshold, activeBattleBar, autoDungeonExplore,
     isIdleLoot))

struct DailyTaskBody {
    std::string characterId;
    PlayerDailyTask dailyTask;
};
BOOST_DESCRIBE_STRUCT(DailyTaskBody, (), (characterId, dailyTask))

struct HuntingTaskBody {
    std::string characterId;
    PlayerHuntingTask huntingTask;
};
BOOST_DESCRIBE_STRUCT(HuntingTaskBody, (), (characterId, huntingTask))

struct QuestLogBody {
    std::string characterId;
    std::vector<CompletedQuest> completedQuests;
};
BOOST_DESCRIBE_STRUCT(QuestLogBody, (), (characterId, completedQuests))

struct BattleBarBody {
    std::string characterId;
    std::vector<BattleBarItem> items;
};
BOOST_DESCRIBE_STRUCT(BattleBarBody, (), (characterId, items))

struct SkillsBody {
    std::string characterId;
    // Filled by position in UpdateSkills, and all of these are int, so the compiler cannot catch a
    // wrong order. The hits do not follow the order of the levels: club comes first above,
    // magicHits first below.
    int club = 0;
    int sword = 0;
    int distance = 0;
    int axe = 0;
    int shielding = 0;
    int magic = 0;
    int magicHits = 0;
    int swordHits = 0;
    int clubHits = 0;
    int axeHits = 0;
    int distanceHits = 0;
    int shieldingHits = 0;
};
BOOST_DESCRIBE_STRUCT(SkillsBody, (),
    (characterId, club, sword, distance, axe, shielding, magic, magicHits, swordHits, clubHits, axeHits, distanceHits,
     shieldingHits))

struct CollectTaskBody {
    std::string characterId;
    PlayerCollectTask collectTask;
};
BOOST_DESCRIBE_STRUCT(CollectTaskBody, (), (characterId, collectTask))

struct MapProgressionBody {
    std::string characterId;
    std::vector<std::string> completedMaps;
};
BOOST_DESCRIBE_STRUCT(MapProgressionBody, (), (characterId, completedMaps))

struct SpellsBody {
    std::string characterId;
    std::vector<SpellEntity> spells;
};
BOOST_DESCRIBE_STRUCT(SpellsBody, (), (characterId, spells))

struct BaseDataBody {
    std::string characterId;
    // Eleven ints filled by position in UpdateCharacterBaseData; keep the order there and here the
    // same.
    int hairIndex = 0;
    int hairColorIndex = 0;
    int exp = 0;
    int currentHp = 0;
    int currentMana = 0;
    int feedTime = 0;
    int expBoostTime = 0;
    int expeditionBoostTime = 0;
    int soulPoints = 0;
    int tokens = 0;
    int lastLocation = 0;
};
BOOST_DESCRIBE_STRUCT(BaseDataBody, (),
    (characterId, hairIndex, hairColorIndex, exp, currentHp, currentMana, feedTime, expBoostTime, expeditionBoostTime,
     soulPoints, tokens, lastLocation))

struct LastLocationBody {
    std::string characterId;
    int lastLocation = 0;
};
BOOST_DESCRIBE_STRUCT(LastLocationBody, (), (characterId, lastLocation))

struct TutorialStepBody {
    std::string characterId;
    engine::json::Named<TutorialStep> tutorialStep;
};
BOOST_DESCRIBE_STRUCT(TutorialStepBody, (), (characterId, tutorialStep))

struct PartyIdBody {
    std::string characterId;
    std::string partyId;
};
BOOST_DESCRIBE_STRUCT(PartyIdBody, (), (characterId, partyId))

struct DailyMerchantBody {
    std::string characterId;
    std::vector<std::string> dailyMerchant;
};
BOOST_DESCRIBE_STRUCT(DailyMerchantBody, (), (characterId, dailyMerchant))

struct DepotAddBody {
    std::string characterId;
    EqItemSaveData eqItemSaveData;
};
BOOST_DESCRIBE_STRUCT(DepotAddBody, (), (characterId, eqItemSaveData))

struct DepotGetBody {
    std::string characterId;
    EqItemSaveData eqItemSaveData;
    int totalItemQty = 0;
};
BOOST_DESCRIBE_STRUCT(DepotGetBody, (), (characterId, eqItemSaveData, totalItemQty))

struct StoreBoughtBody {
    std::string characterId;
    int itemId = 0;
};
BOOST_DESCRIBE_STRUCT(StoreBoughtBody, (), (characterId, itemId))

// Posts of one path, one at a time. A post waits here until the one before it on its path has
// been answered; the driver of a path sends them in turn and stops when none is left.
struct PendingPost {
    // Finished JSON owned by the entry, so nothing of the caller's has to stay alive while the
    // post waits.
    engine::json::Json body;
    // Hands the reply to the caller waiting in PostInTurn. Called at most once, and not at all if
    // the driver is destroyed while this post is in flight.
    std::function<void(Envelope)> deliver;
};

// The state of one path. `sending` is true from just before a driver is started until that
// driver's frame is gone, which keeps it to one driver per path. `waiting` does not include the
// post in flight.
struct PathQueue {
    bool sending = false;
    std::deque<PendingPost> waiting;
};

// The queues by path, made on first use. Looking up a new path adds an idle queue, and entries are
// not erased, so a reference to one stays valid while others are added. Order holds within a path
// only: posts to two different paths can be in flight together. There is no lock, so posting and
// the drivers have to stay on one thread.
std::map<std::string, PathQueue>& Queues() {
    static std::map<std::string, PathQueue> queues;
    return queues;
}

// Ends the driver's turn however its frame ends, so a driver destroyed while it waited (the
// engine shutting down) does not leave its path blocked; the next post starts a new driver.
struct SendingTurn {
    std::string path;
    // Looks the queue up by name and touches only the flag: posts still waiting stay in the queue
    // for the next driver.
    ~SendingTurn() { Queues()[path].sending = false; }
};

// The driver of one path: takes the oldest post, sends it, delivers its reply, and repeats until
// the queue is empty.
engine::Task<> SendInTurn(std::string path) {
    // Made before anything else, so that each way out below clears the flag, an exception thrown
    // by a deliver included.
    SendingTurn turn{path};
    while (true) {
        PathQueue& queue = Queues()[path];
        // Nothing suspends between this check and the clearing of `sending`, so no post can slip
        // in between, see a driver still marked as running and be left without one.
        if (queue.waiting.empty()) co_return;
        // Taken out before the wait, since the queue can grow meanwhile. A driver destroyed during
        // the wait therefore loses this post, and the next driver goes on with the one behind it.
        PendingPost next = std::move(queue.waiting.front());
        queue.waiting.pop_front();
        // A failed request comes back as an envelope too, so it goes to its own caller and the
        // loop carries on with the next post. Nothing is sent again.
        Envelope reply = co_await ApiClient().PostAsync<None>(path, next.body);
        // This may resume a caller that posts to the same path again. `sending` is still true
        // then, so the new post only joins the queue and a later pass of this loop takes it.
        next.deliver(std::move(reply));
    }
}

// Queues one post and waits for its own reply. With posts A, B and C on one path, A finds no
// driver and starts one, while B and C only join the queue. The driver sends B once A is answered,
// then C, and ends when it finds the queue empty.
CharacterRepository::Reply<None> PostInTurn(std::string path, engine::json::Json body) {
    // The lambda may capture by reference because `path` and `body` are by-value parameters, kept
    // in this coroutine's frame while it waits.
    co_return co_await engine::AwaitCallback<Envelope>([&](engine::Resolver<Envelope> resolve) {
        PathQueue& queue = Queues()[path];
        // Queued before the driver starts, because a driver that finds an empty queue ends at
        // once. The resolver is captured by copy, as it is used long after this lambda has
        // returned.
        queue.waiting.push_back({std::move(body), [resolve](Envelope reply) { resolve(std::move(reply)); }});
        if (!queue.sending) {
            // Set before the driver starts: one that ran to its end inside Detach would clear the
            // flag first, and setting it afterwards would block the path for good.
            queue.sending = true;
            engine::Detach(SendInTurn(path));
        }
    });
}

// A plain function, not a coroutine, so `body` is read before the call returns. Callers can pass a
// temporary, which would be gone by the time a suspended coroutine read it.
template <class Body>
CharacterRepository::Reply<None> Save(std::string path, const Body& body) {
    // Written now: the values of the moment of the call travel, whenever the post leaves.
    return PostInTurn(std::move(path), engine::json::ToJson(body));
}

// Stands in for Save when there is no character. The result has the shape of a failed request,
// `success` false with a message, so callers need only one check. The path serves the log line
// alone.
CharacterRepository::Reply<None> NoCharacter(std::string path) {
    engine::Log::Warning("Nothing posted to " + path + ": no character is loaded");
    Envelope envelope;
    envelope.message = "No character is loaded";
    co_return envelope;
}

// Ids go into paths through this, since a "/" in one would add a segment and a "?" would start a
// query.
std::string Segment(const std::string& value) { return ApiClient::EncodePathSegment(value); }

}  // namespace

CharacterRepository::Reply<CharacterEntity> CharacterRepository::CreateCharacter(NewCharacterEntity newCharacterEntity) {
    return apiClient.PostAsync<CharacterEntity>("character/create", newCharacterEntity);
}

// A read made as a POST, with the account id in the body. A record that cannot be read is left out
// with a warning, so the list can be shorter than the one the server sent.
CharacterRepository::Reply<std::vector<CharacterEntity>> CharacterRepository::GetCharactersList(std::string accountId) {
    return apiClient.PostAsync<std::vector<CharacterEntity>>("character/characters-list",
                                                             AccountIdBody{std::move(accountId)});
}

// The result is no envelope: none means failure, while an empty text is a success whose reply had
// no body.
engine::Task<std::optional<std::string>> CharacterRepository::DeleteCharacter(std::string characterId) {
    return apiClient.DeleteAsync("character/delete/" + Segment(characterId));
}

// One object rather than a list, so a reply the JSON reader rejects fails as a whole; nothing is
// left out to save the rest.
CharacterRepository::Reply<PlayerSaveData> CharacterRepository::GetCharacter(std::string characterId) {
    return apiClient.GetAsync<PlayerSaveData>("character/get-character/" + Segment(characterId));
}

// The whole body comes from the argument, so this save does not look at PlayerCharacter and goes
// out even when none is loaded.
CharacterRepository::Reply<None> CharacterRepository::UpdateInventory(InventoryEntity inventoryEntity) {
    return Save("character/inventory-update", inventoryEntity);
}

// Needs the returned list, so it bypasses the queue, whose replies carry only None. It can
// overtake saves still waiting there.
CharacterRepository::Reply<std::vector<CharacterEntity>> CharacterRepository::UpdateLastActive() {
    const PlayerCharacter* c = PlayerCharacter::Instance();
    return apiClient.PostAsync<std::vector<CharacterEntity>>("character/last-active",
                                                             CharacterIdBody{c ? c->characterId : std::string()});
}

CharacterRepository::Reply<None> CharacterRepository::UpdateDailyMerchant(std::vector<std::string> itemNames) {
    const PlayerCharacter* c = PlayerCharacter::Instance();
    if (c == nullptr) return NoCharacter("character/daily-merchant-update");
    return Save("character/daily-merchant-update", DailyMerchantBody{c->characterId, std::move(itemNames)});
}

CharacterRepository::Reply<DailyMerchantEntity> CharacterRepository::GetDailyMerchant(std::string characterId) {
    return apiClient.GetAsync<DailyMerchantEntity>("character/daily-merchant/" + Segment(characterId));
}

// Sends the id passed in, not the character's own partyId, which is neither read nor changed here.
CharacterRepository::Reply<None> CharacterRepository::UpdatePartyId(std::string partyId) {
    const PlayerCharacter* c = PlayerCharacter::Instance();
    if (c == nullptr) return NoCharacter("character/party-id");
    return Save("character/party-id", PartyIdBody{c->characterId, std::move(partyId)});
}

// The page needs no encoding, being a plain number: page 2 ends the path in "/2".
CharacterRepository::Reply<DepotEntity> CharacterRepository::GetDepot(std::string characterId, int page) {
    return apiClient.GetAsync<DepotEntity>("character/depot/" + Segment(characterId) + "/" + std::to_string(page));
}

// Queued apart from GetFromDepot, whose path differs, so an add and a get made together can be in
// flight at the same time. Two adds go one after the other.
CharacterRepository::Reply<None> CharacterRepository::AddToDepot(std::string characterId, EqItemSaveData eqItemSaveData) {
    static_cast<void>(characterId);
    const PlayerCharacter* c = PlayerCharacter::Instance();
    if (c == nullptr) return NoCharacter("character/depot/add");
    return Save("character/depot/add", DepotAddBody{c->characterId, std::move(eqItemSaveData)});
}

CharacterRepository::Reply<None> CharacterRepository::GetFromDepot(std::string characterId, EqItemSaveData eqItemSaveData,
                                                                   int totalItemQty) {
    static_cast<void>(characterId);
    const PlayerCharacter* c = PlayerCharacter::Instance();
    if (c == nullptr) return NoCharacter("character/depot/get");
    return Save("character/depot/get", DepotGetBody{c->characterId, std::move(eqItemSaveData), totalItemQty});
}

// Posts are not merged: buying item 7 twice posts itemId 7 twice, the second after the first is
// answered.
CharacterRepository::Reply<None> CharacterRepository::CreateStoreBought(int itemId) {
    const PlayerCharacter* c = PlayerCharacter::Instance();
    if (c == nullptr) return NoCharacter("character/store-bought");
    return Save("character/store-bought", StoreBoughtBody{c->characterId, itemId});
}

CharacterRepository::Reply<StoreLimitEntityList> CharacterRepository::GetStoreLimits(std::string characterId) {
    return apiClient.GetAsync<StoreLimitEntityList>("character/daily-store-limit/" + Segment(characterId));
}

// Sent directly because the caller needs the claim data in the reply. Two calls in a row do not
// wait for each other as saves do.
CharacterRepository::Reply<ClaimIdleBattleTimerEntity> CharacterRepository::ClaimIdleBattleTimer() {
    const PlayerCharacter* c = PlayerCharacter::Instance();
    return apiClient.PostAsync<ClaimIdleBattleTimerEntity>("character/claim-idle-battle-timer",
                                                           CharacterIdBody{c ? c->characterId : std::string()});
}

// The argument is the whole body. As in GetCharactersList, unreadable records are dropped from the
// result.
CharacterRepository::Reply<std::vector<CharacterEntity>> CharacterRepository::GetPlayersBetweenExp(
    GetPlayersBetweenExpDto dto) {
    return apiClient.PostAsync<std::vector<CharacterEntity>>("character/get-players-between-exp", dto);
}

// Sends the full list of times, not the change since the last call. The copy is taken now, so a
// timer that changes while the post waits does not alter it.
CharacterRepository::Reply<None> CharacterRepository::UpdateTimer() {
    const PlayerCharacter* c = PlayerCharacter::Instance();
    if (c == nullptr) return NoCharacter("character/timer-update");
    return Save("character/timer-update", TimerBody{c->characterId, c->timer.serializableTimes});
}

CharacterRepository::Reply<None> CharacterRepository::UpdateTavern() {
    const PlayerCharacter* c = PlayerCharacter::Instance();
    if (c == nullptr) return NoCharacter("character/tavern-update");
    return Save("character/tavern-update", TavernBody{c->characterId, c->playerTavern});
}

CharacterRepository::Reply<None> CharacterRepository::UpdateBattleConfig() {
    const PlayerCharacter* c = PlayerCharacter::Instance();
    if (c == nullptr) return NoCharacter("character/battle-config-update");
    const PlayerBattleConfig& config = c->playerBattleConfig;
    return Save("character/battle-config-update",
                BattleConfigBody{c->characterId, config.isAutoAttack, config.isIdleDash, config.isIdleFaceOff,
                                 config.idleHealThreshold, config.activeBattleBar, config.autoDungeonExplore,
                                 config.isIdleLoot});
}

CharacterRepository::Reply<None> CharacterRepository::UpdateDailyTask() {
    const PlayerCharacter* c = PlayerCharacter::Instance();
    if (c == nullptr) return NoCharacter("character/daily-task-update");
    return Save("character/daily-task-update", DailyTaskBody{c->characterId, c->dailyTask});
}

CharacterRepository::Reply<None> CharacterRepository::UpdateHuntingTask() {
    const PlayerCharacter* c = PlayerCharacter::Instance();
    if (c == nullptr) return NoCharacter("character/hunting-task-update");
    return Save("character/hunting-task-update", HuntingTaskBody{c->characterId, c->huntingTask});
}

// Of the quest log, only the completedQuests list is sent.
CharacterRepository::Reply<None> CharacterRepository::UpdateQuestLog() {
    const PlayerCharacter* c = PlayerCharacter::Instance();
    if (c == nullptr) return NoCharacter("character/quest-log-update");
    return Save("character/quest-log-update", QuestLogBody{c->characterId, c->questLog.completedQuests});
}

// Sends the slots as they stand, empty ones included, whereas CharacterEntity::FromPlayerCharacter
// leaves those out.
CharacterRepository::Reply<None> CharacterRepository::UpdateBattleBar() {
    const PlayerCharacter* c = PlayerCharacter::Instance();
    if (c == nullptr) return NoCharacter("character/battle-bar-update");
    return Save("character/battle-bar-update", BattleBarBody{c->characterId, c->battleBarItems});
}

// The arguments follow the member order of SkillsBody, not that of PlayerSkills.
CharacterRepository::Reply<None> CharacterRepository::UpdateSkills() {
    const PlayerCharacter* c = PlayerCharacter::Instance();
    if (c == nullptr) return NoCharacter("character/skills-update");
    const PlayerSkills& s = c->skills;
    return Save("character/skills-update",
                SkillsBody{c->characterId, s.club, s.sword, s.distance, s.axe, s.shielding, s.magic, s.magicHits,
                           s.swordHits, s.clubHits, s.axeHits, s.distanceHits, s.shieldingHits});
}

CharacterRepository::Reply<None> CharacterRepository::UpdateCollectTask() {
    const PlayerCharacter* c = PlayerCharacter::Instance();
    if (c == nullptr) return NoCharacter("character/collect-task-update");
    return Save("character/collect-task-update", CollectTaskBody{c->characterId, c->playerCollectTask});
}

CharacterRepository::Reply<None> CharacterRepository::UpdateMapProgression() {
    const PlayerCharacter* c = PlayerCharacter::Instance();
    if (c == nullptr) return NoCharacter("character/map-progression-update");
    return Save("character/map-progression-update", MapProgressionBody{c->characterId, c->mapProgression.completedMaps});
}

// Wraps each name in a SpellEntity, in the order the character holds them. With no spells an empty
// list is still posted.
CharacterRepository::Reply<None> CharacterRepository::UpdateSpells() {
    const PlayerCharacter* c = PlayerCharacter::Instance();
    if (c == nullptr) return NoCharacter("character/spells-update");
    SpellsBody body{c->characterId, {}};
    body.spells.reserve(c->spells.size());
    for (const std::string& name : c->spells) body.spells.push_back(SpellEntity{name});
    return Save("character/spells-update", body);
}

CharacterRepository::Reply<None> CharacterRepository::UpdateCharacterBaseData() {
    const PlayerCharacter* c = PlayerCharacter::Instance();
    if (c == nullptr) return NoCharacter("character/base-update");
    return Save("character/base-update",
                BaseDataBody{c->characterId, c->hairIndex, c->hairColorIndex, c->exp, c->currentHp, c->currentMana,
                             c->feedTime, c->expBoostTime, c->expeditionBoostTime, c->soulPoints, c->tokens,
                             c->lastLocation});
}

// UpdateCharacterBaseData sends lastLocation as well, on another path with its own queue, so the
// two can reach the server in either order.
CharacterRepository::Reply<None> CharacterRepository::UpdateCharacterLastLocation() {
    const PlayerCharacter* c = PlayerCharacter::Instance();
    if (c == nullptr) return NoCharacter("character/last-location-update");
    return Save("character/last-location-update", LastLocationBody{c->characterId, c->lastLocation});
}

// Reads the step at the call, so the character's tutorialStep must be changed before calling this,
// not after.
CharacterRepository::Reply<None> CharacterRepository::UpdateCharacterTutorialStep() {
    const PlayerCharacter* c = PlayerCharacter::Instance();
    if (c == nullptr) return NoCharacter("character/tutorial-step");
    return Save("character/tutorial-step", TutorialStepBody{c->characterId, c->tutorialStep});
}

}  // namespace game
