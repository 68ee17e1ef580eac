/*
 * Takes the player from a dungeon entrance into a party scene. A join leaves the old party, asks
 * the dungeon room about the shown location and records that it waits; the answer then leads to a
 * new party, to the party already holding the dungeon, or to a closed notice. The recorded map id
 * and the join counter tie answers and timeouts to the right join. Coroutines look up the client
 * and the character again after a wait, because either may have gone meanwhile.
 */
#include "world/world_dungeon_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "model/global_variables.h"
#include "model/monster_database.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "net/character_repository.h"
#include "social/dungeon_room_handler.h"
#include "social/multiplayer_client.h"
#include "social/open_dungeon_message.h"
#include "social/party_room_handler.h"
#include "social/popup_chat.h"
#include "social/register_room_monsters_message.h"
#include "ui/game_controller.h"
#include "ui/popup_controller.h"
#include "ui/ui_controller.h"
#include "world/expedition_swipe_world_controller.h"
#include "world/map_stage_points_controller.h"
#include "world/swipe_world_database.h"
#include "world/world_dungeon_widget.h"

#include <exception>
#include <utility>

namespace game {

namespace {

CanOpenDungeonMessage Question(const std::string& mapId) {
    CanOpenDungeonMessage question;
    question.mapId = mapId;
    return question;
}

void LoadPartyScene() {
    if (auto* game = GameController::Instance()) game->LoadScene(GameController::PartySceneName);
}

}  // namespace

// Looks up the current screen at every call, so a switch to another location is followed; with no
// screen, the last known points are used.
MapStagePointsController* WorldDungeonManager::ShownStagePoints() {
    if (auto* screen = UiController::currentExpeditionSwipeWorldController.get())
        mapStagePointsController = screen->mapStagePointsController;
    return mapStagePointsController.get();
}

void WorldDungeonManager::CheckDungeonOpenStatus() {
    auto* client = MultiplayerClient::Instance();
    const auto mapId = DungeonRoomHandler::CurrentLocationName();
    // Without a connection or a shown location there is nothing to ask, and the entrance keeps its
    // last status.
    if (!client || !mapId) return;
    try {
        client->DungeonRoomHandler().SendCheckCanOpenDungeonMessage(Question(*mapId));
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("Cannot check open dungeon ") + e.what());
        // The failure is only logged here; the caller still gets the exception.
        throw;
    }
}

void WorldDungeonManager::SetDungeonStatus(const CanOpenDungeonMessage& message) {
    auto* points = ShownStagePoints();
    // Dropped quietly when no stage points or no entrance widget are there to show it.
    if (auto* widget = points ? points->worldDungeonWidget.get() : nullptr) widget->SetInfo(message);
}

void WorldDungeonManager::TryToOpenDungeon() { engine::Detach(OpenDungeon()); }

engine::Task<> WorldDungeonManager::OpenDungeon() {
    // The coroutine can outlive this component, so a Ref tells after the waits whether members may
    // still be touched.
    engine::Ref<WorldDungeonManager> self(this);
    auto* own = PlayerCharacter::Instance();
    if (!own || !own->CanStartBattle()) co_return;
    if (own->IsInParty()) {
        // The room goes with the party: a room still held would make the lobby's join return at
        // once into the old party instead of the dungeon's.
        if (auto* client = MultiplayerClient::Instance()) co_await client->PartyRoomHandler().LeaveRoom();
        // Fetched anew, since the wait for leaving the room may have outlasted the character seen
        // above.
        if (auto* character = PlayerCharacter::Instance()) co_await character->LeaveFromParty();
        if (!self.get()) co_return;
    }
    auto* client = MultiplayerClient::Instance();
    // Read after the waits, so the question is about the location shown now, not the one shown at
    // the tap.
    const auto mapId = DungeonRoomHandler::CurrentLocationName();
    if (!client || !mapId) co_return;
    player_feedback::ShowGlobalLoader();
    // Set before sending: OnCanOpenDungeonAnswer ignores answers while this is empty.
    awaitedAnswerMapId = *mapId;
    const uint64_t join = ++join_;
    try {
        client->DungeonRoomHandler().SendCanOpenDungeonMessage(Question(*mapId));
    } catch (const std::exception& e) {
        // No answer can come for an unsent question, so the wait and the loader end here before
        // the exception goes on.
        awaitedAnswerMapId.reset();
        player_feedback::HideGlobalLoader();
        engine::Log::Info(std::string("Cannot open dungeon ") + e.what());
        throw;
    }
    co_await GiveUpWithoutAnswer(join);
}

// Ends a join only if it is still the latest and still unanswered. Say join 1 is answered after 2
// seconds and join 2 starts at second 5: when join 1's timeout wakes at second 10, join_ is 2, so
// it leaves join 2 its remaining 5 seconds.
engine::Task<> WorldDungeonManager::GiveUpWithoutAnswer(uint64_t join) {
    engine::Ref<WorldDungeonManager> self(this);
    co_await engine::WaitSeconds(AnswerTimeoutSeconds);
    auto* manager = self.get();
    if (!manager || manager->join_ != join || !manager->awaitedAnswerMapId) co_return;
    manager->awaitedAnswerMapId.reset();
    player_feedback::HideGlobalLoader();
    engine::Log::Warning("Cannot open dungeon: no answer from the dungeon room");
}

void WorldDungeonManager::OnCanOpenDungeonAnswer(const CanOpenDungeonMessage& answer) {
    const auto shown = DungeonRoomHandler::CurrentLocationName();
    // The answer must match both the awaited dungeon and the location on screen. If the player has
    // swiped on, the answer is ignored and the wait stays set, so GiveUpWithoutAnswer is what
    // later hides the loader.
    if (!awaitedAnswerMapId || *awaitedAnswerMapId != answer.mapId || !shown || *shown != answer.mapId) {
        engine::Log::Info("can_open_dungeon for " + answer.mapId + " ignored: no join waits for it");
        return;
    }
    // Cleared before acting, so a repeated answer finds no waiting join and cannot make a second
    // party.
    awaitedAnswerMapId.reset();
    if (answer.canOpen) {
        CreateNewDungeon();
        return;
    }
    const std::string partyId = answer.existingPartyId.value_or("");
    if (partyId.empty()) {
        // Closed, or held by no party: there is nothing to join.
        player_feedback::HideGlobalLoader();
        player_feedback::Toast(ClosedText, NotificationType::Warning);
        // Asks again so that the entrance shows the dungeon's present state.
        CheckDungeonOpenStatus();
        return;
    }
    JoinToExistingDungeon(partyId);
}

std::vector<DomainMultiplayerMonster> WorldDungeonManager::PartyMonstersOf(const WorldDungeonTemplate& dungeon) {
    std::vector<DomainMultiplayerMonster> monsters;
    const MonsterDatabase* database = MonsterDatabase::Instance();
    for (size_t i = 0; i < dungeon.monsters.size(); ++i) {
        auto monster = database ? database->GetMonsterByName(dungeon.monsters[i]) : nullptr;
        if (!monster) {
            engine::Log::Warning("World dungeon monster " + dungeon.monsters[i] + " is not in the monster database");
            continue;
        }
        DomainMultiplayerMonster entry;
        // The list position keeps repeated monsters apart: Rat, an unknown name, Rat gives "Rat_0"
        // and "Rat_2".
        entry.uniqId = monster->name + "_" + std::to_string(i);
        entry.monsterName = monster->name;
        monsters.push_back(std::move(entry));
    }
    return monsters;
}

void WorldDungeonManager::CreateNewDungeon() { engine::Detach(CreateNewDungeonFlow()); }

// The monsters come from the location current at this moment; without one the flow stops, and the
// loader must be hidden first.
engine::Task<> WorldDungeonManager::CreateNewDungeonFlow() {
    auto location = SwipeWorldDatabase::GetCurrentTemplate();
    if (!location) {
        player_feedback::HideGlobalLoader();
        co_return;
    }
    co_await CreateDungeonPartyRoom(PartyMonstersOf(location->worldDungeonTemplate));
}

engine::Task<bool> WorldDungeonManager::CreateDungeonPartyRoom(std::vector<DomainMultiplayerMonster> partyMonsters) {
    auto* client = MultiplayerClient::Instance();
    // Held across all the waits below, so the opening is announced for this dungeon even if the
    // player swipes on.
    const auto mapId = DungeonRoomHandler::CurrentLocationName();
    if (!client || !mapId) {
        player_feedback::HideGlobalLoader();
        co_return false;
    }
    // Only a room made by this call is the dungeon's party; a failed creation keeps the room held
    // before, which must not become it.
    const bool created = co_await client->PartyRoomHandler().CreateRoom();
    // Looked up again because the client may have been replaced or removed while the room was
    // being made.
    client = MultiplayerClient::Instance();
    auto* room = client ? client->PartyRoom() : nullptr;
    auto* own = PlayerCharacter::Instance();
    if (!created || !room || !own) {
        // The party room handler has shown why; announcing a dungeon held by no party would send
        // the next players into nothing.
        engine::Log::Info("Cannot create room.");
        player_feedback::HideGlobalLoader();
        co_return false;
    }
    // Copied out, as the room may be gone after the next wait while the id is still needed for the
    // announcement.
    const std::string partyId = room->Id();
    own->partyId = partyId;
    co_await CharacterRepository().UpdatePartyId(partyId);
    RegisterRoomMonstersMessage monsters;
    monsters.monsters = std::move(partyMonsters);
    // Awaited before the announcement, so that the monsters are sent before other players are told
    // of the party.
    if (auto* c = MultiplayerClient::Instance())
        co_await c->PartyRoomHandler().SendMessage(MultiplayerMessageType::RegisterRoomMonsters, monsters);
    OpenDungeonMessage opening;
    opening.mapId = *mapId;
    if (auto* character = PlayerCharacter::Instance()) {
        opening.characterId = character->characterId;
        opening.characterName = character->characterName;
    }
    opening.partyId = partyId;
    if (auto* c = MultiplayerClient::Instance()) c->DungeonRoomHandler().SendOpenDungeonMessage(opening);
    // Set before the party scene loads, here and in JoinToExistingDungeon.
    GlobalVariables::isWorldDungeonInit = true;
    // The loader stays up during this delay and is hidden just before the scene changes.
    co_await engine::WaitSeconds(SceneChangeDelaySeconds);
    player_feedback::HideGlobalLoader();
    LoadPartyScene();
    co_return true;
}

// Makes no room itself: it records the party id on the character, sends the save without waiting,
// and moves to the party scene.
void WorldDungeonManager::JoinToExistingDungeon(const std::string& partyId) {
    if (auto* own = PlayerCharacter::Instance()) {
        own->partyId = partyId;
        engine::Detach(CharacterRepository().UpdatePartyId(partyId));
    }
    if (auto* popups = PopupController::Instance())
        if (auto* chat = popups->PopupChat()) chat->OverrideClose();
    GlobalVariables::isWorldDungeonInit = true;
    LoadPartyScene();
}

}  // namespace game
