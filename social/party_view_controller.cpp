/*
 * Runs the party lobby: making or joining a party, inviting, leaving and entering the battle. The
 * own character's `partyId` is the shared state: creating and joining set it, and SetInfo then
 * joins that room and shows either the party or the create and join controls. Starting takes
 * several steps: HandlePlay checks the members and sends a message, the room's message calls
 * OnHandlePlay, and that fetches monsters and members for EnterBattle. Waiting callbacks hold a
 * Ref to the lobby or name it as owner, so they do nothing once it is gone.
 */
#include "social/party_view_controller.h"

#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "economy/embed_item_widget.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/json/json.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "model/game_item.h"
#include "model/global_variables.h"
#include "model/helper.h"
#include "model/item_database.h"
#include "model/notification_type.h"
#include "model/percent_roulette.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "model/player_item.h"
#include "net/character_repository.h"
#include "net/game_settings.h"
#include "social/chat_message.h"
#include "social/chat_message_sub_type.h"
#include "social/chat_party_invite_message_data.h"
#include "social/chat_secondary_button_widget.h"
#include "social/close_dungeon_message.h"
#include "social/current_party_widget.h"
#include "social/empty_message.h"
#include "social/mini_chat_widget.h"
#include "social/multiplayer_client.h"
#include "social/multiplayer_domain_converters.h"
#include "social/register_room_monsters_message.h"
#include "ui/game_controller.h"
#include "ui/popup_controller.h"
#include "ui/server_time_countdown_timer_widget.h"
#include "ui/translate_component.h"
#include "ui/translation_manager.h"
#include "world/swipe_world_database.h"

#include <algorithm>
#include <climits>
#include <random>
#include <utility>

namespace game {
namespace {

constexpr int kMemberRows = 4;
constexpr int kMonsterRows = 6;
// Both limits are inclusive and count characters: ids of 5 and of 20 characters pass, 4 and 21 are
// refused.
constexpr size_t kMinPartyIdLength = 5;
constexpr size_t kMaxPartyIdLength = 20;

// Null while there is no client. The coroutines ask again after a wait instead of reusing a
// pointer taken before it.
PartyRoomHandler* Party() {
    auto* client = MultiplayerClient::Instance();
    return client ? &client->PartyRoomHandler() : nullptr;
}

void Toast(std::string_view text, NotificationType type) { player_feedback::Toast(text, type); }

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.get()) o->SetActive(active);
}

// Characters, not bytes: a party id typed with accents counts each letter once.
size_t Utf8Length(const std::string& text) {
    // In UTF-8 the bytes after a character's first one have the form 10xxxxxx, and the mask finds
    // and skips them. An accented "é" is C3 A9: C3 masks to C0 and counts, A9 masks to 80 and does
    // not, so the result is 1.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The general-purpose generator of one draw, apart from the engine's.
class DrawRandom : public RandomSource {
public:
    DrawRandom() : engine_(std::random_device{}()) {}
    // The upper bound is excluded, while the library's distribution includes it, hence `max - 1`:
    // Range(3, 7) gives 3 to 6. An empty range returns `min`, because the distribution must not be
    // built with its bounds reversed.
    int Range(int min, int max) override {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(engine_);
    }
    float Range(float min, float max) override { return std::uniform_real_distribution<float>(min, max)(engine_); }
    float Value() override { return Range(0.0f, 1.0f); }

private:
    std::mt19937 engine_;
};

}  // namespace

// Returns the first script with that item id as a pointer into the database's own list, so the
// caller does not own it. Null means no database or no such script, which DrawPartyMonsters
// accepts.
const PartyShardItemScript* PartyViewController::ShardScriptOf(int itemId) {
    const auto* items = ItemDatabase::Instance();
    if (!items) return nullptr;
    for (const auto& script : items->partyShardItemScripts)
        if (script.itemId == itemId) return &script;
    return nullptr;
}

// Draws in three steps: each possible monster is rolled against its own chance, those that pass
// are shuffled, and the front of the shuffled list is kept. `roll` decides the chances;
// `generator` decides the order and the count.
std::vector<DomainMultiplayerMonster> PartyViewController::DrawPartyMonsters(const PartyShardItemScript* script,
                                                                             RandomSource& roll, RandomSource& generator) {
    std::vector<DomainMultiplayerMonster> monsters;
    if (!script) {
        engine::Log::Warning("Party shard without a shard script: the party has no monsters");
        return monsters;
    }
    std::vector<const PossibleMonster*> selected;
    for (const auto& possible : script->possibleMonsters)
        if (PercentRoulette::Exec(possible.chance, roll)) selected.push_back(&possible);
    std::vector<std::pair<int, const PossibleMonster*>> keyed;
    // Shuffles by sorting on random keys: A, B, C with keys 50, 7, 20 come out as B, C, A. Only
    // the key is compared, and the stable sort keeps equal keys in script order.
    for (const auto* possible : selected) keyed.emplace_back(generator.Range(0, INT_MAX), possible);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The wanted count is 3 to 6, which fits the six monster rows of the panel, but is capped by
    // how many passed their roll. With 2 passed, both are taken; with 8 passed and a draw of 5,
    // the first five. If none passed, the list is empty.
    const size_t count = std::min(keyed.size(), static_cast<size_t>(generator.Range(3, 7)));
    for (size_t i = 0; i < count; ++i) {
        DomainMultiplayerMonster monster;
        // An entry gets an id of its own, because names need not be unique within a party.
        monster.uniqId = Helper::GenerateUniqueId();
        monster.monsterName = keyed[i].second->monsterName;
        monster.isBoss = keyed[i].second->isBoss;
        monsters.push_back(std::move(monster));
    }
    return monsters;
}

void PartyViewController::OnStart() {
    if (auto* panel = currentPartyWidget.get()) panel->gameObject()->SetActive(false);
    SetActive(playButton, false);
    // Claimed before the join starts: the room's messages find the lobby through Instance(), and
    // they can arrive while the join is still under way.
    ClaimInstance(this);
    const auto* own = PlayerCharacter::Instance();
    if (own && own->IsInParty()) {
        // JoinParty reads the id from the input field, so returning to a saved party goes through
        // the same checks and the same path as typing it.
        if (auto* input = joinPartyInputField.get()) input->SetText(*own->partyId);
        engine::Detach(JoinParty());
    } else {
        engine::Detach(SetInfo());
    }
}

// The counterpart of the joined view in SetInfo: what that one shows is hidden here and the other
// way round. The shard slot is emptied too.
void PartyViewController::ShowNoParty() {
    if (auto* t = roomIdText.get()) t->SetText("---");
    SetActive(createPartyWrapper, true);
    if (auto* panel = currentPartyWidget.get()) panel->gameObject()->SetActive(false);
    SetActive(playButton, false);
    SetActive(sendInvitesWrapper, false);
    if (auto* slot = embedItemWidget.get()) slot->Clear();
}

// Brings the screen in line with the own character's `partyId`. The return for a character without
// a party comes before the loader is shown, so showing and hiding stay paired.
engine::Task<> PartyViewController::SetInfo() {
    if (auto* t = roomIdText.get()) t->SetText("---");
    auto* own = PlayerCharacter::Instance();
    if (!own || !own->IsInParty()) {
        ShowNoParty();
        co_return;
    }
    // Copied, because the character's value may change or be cleared while the join is awaited.
    const std::string partyId = *own->partyId;
    if (auto* t = roomIdText.get()) t->SetText(partyId);
    player_feedback::ShowGlobalLoader();
    auto* party = Party();
    // After CreateParty or JoinParty the room of this id is already held, and this returns true at
    // once. When the connection was lost, it is a real join.
    const bool joined = party ? co_await party->JoinToRoom(partyId) : false;
    if (joined) {
        SetActive(createPartyWrapper, false);
        if (auto* panel = currentPartyWidget.get()) {
            panel->gameObject()->SetActive(true);
            panel->SetInfo();
        }
        // Looked up again after the wait, not reused from above. Only the party's owner gets the
        // Play button and the invites.
        auto* character = PlayerCharacter::Instance();
        const bool leader = character && character->IsPartyOwner();
        SetActive(playButton, leader);
        SetActive(sendInvitesWrapper, leader);
        if (auto* t = partyLeaderText.get()) {
            t->SetText(TranslationManager::Translate(leader ? "You are party leader. Start battle when you will be ready."
                                                            : "Please wait for party leader to start battle."));
        }
        // The reply does not come back here; the room handler passes it to SetTimer.
        if (auto* p = Party()) p->GetPartyTimer();
    } else {
        // A party whose room cannot be joined is given up, so the character does not stay tied to
        // it. The view changes without waiting for that to finish.
        if (auto* character = PlayerCharacter::Instance()) engine::Detach(character->LeaveFromParty());
        ShowNoParty();
    }
    player_feedback::HideGlobalLoader();
}

void PartyViewController::HandleCreatePartyRoom() {
    auto* own = PlayerCharacter::Instance();
    if (!own || !own->CanStartBattle()) return;
    auto* slot = embedItemWidget.get();
    std::shared_ptr<PlayerItem> item = slot ? slot->currentPlayerItem : nullptr;
    const auto& gameItem = item ? item->gameItem() : nullptr;
    // The slot holds a copy of the pick: the bag must still hold one of that shard.
    if (gameItem && gameItem->IsPartyShard() && own->playerInventory.HasItem(*item, 1)) {
        auto* popups = PopupController::Instance();
        if (!popups) return;
        engine::Ref<PartyViewController> self(this);
        // The dialog may stay open longer than the lobby, so the lobby is held by Ref. The item is
        // held by shared pointer: the shard used is the one picked when the question was asked,
        // even if the slot changes meanwhile.
        popups->Confirm(
            "Are you sure you paid 1x Party Shard and start the party now? Important! Do not leave the party window after "
            "creating it, your Party Shard will not come back!",
            [self, item] {
                if (auto* lobby = self.get()) engine::Detach(lobby->CreateParty(item));
            });
        return;
    }
    // Reached with an empty slot, with an item that is no party shard, and with a shard the bag no
    // longer holds. All three get the same answer.
    if (slot) engine::tween::ShakePosition(slot->gameObject(), 0.3f, 10.0f, 20, 90.0f, true);
    Toast("Embed party shard first.", NotificationType::Error);
}

// Makes the room first, then takes the shard, stores the party id and registers the monsters. Any
// failure up to the room's creation leaves the bag untouched.
engine::Task<> PartyViewController::CreateParty(std::shared_ptr<PlayerItem> shard) {
    player_feedback::ShowGlobalLoader();
    auto* party = Party();
    const bool created = party ? co_await party->CreateRoom() : false;
    auto* own = PlayerCharacter::Instance();
    auto* room = MultiplayerClient::Instance() ? MultiplayerClient::Instance()->PartyRoom() : nullptr;
    if (created && own && room) {
        // Paid only for a party made.
        auto unit = std::make_shared<PlayerItem>();
        // A fresh item of quantity 1 states what is removed, so the quantity carried by the picked
        // copy has no effect.
        unit->SetGameItem(shard->gameItem());
        unit->qty = 1;
        own->playerInventory.RemoveFromInventory(unit);
        own->playerInventory.SaveInventoryData();
        const std::string partyId = room->Id();
        // Set on the character before the repository call, because SetInfo below reads it to know
        // which room to show.
        own->partyId = partyId;
        co_await CharacterRepository().UpdatePartyId(partyId);
        DrawRandom generator;
        RegisterRoomMonstersMessage message;
        // The chance rolls use the engine's generator, the shuffle and the count a freshly seeded
        // one. A shard without a script registers an empty list.
        message.monsters = DrawPartyMonsters(ShardScriptOf(shard->ItemId()), EngineRandom(), generator);
        if (auto* p = Party()) co_await p->SendMessage(MultiplayerMessageType::RegisterRoomMonsters, message);
    } else {
        engine::Log::Info("Cannot create room.");
    }
    co_await engine::WaitSeconds(1.0f);
    if (auto* slot = embedItemWidget.get()) slot->Clear();
    // Serves both outcomes: with a party id stored it shows the new party, without one the create
    // and join controls.
    co_await SetInfo();
    player_feedback::HideGlobalLoader();
}

void PartyViewController::HandleJoinToPartyRoom() { engine::Detach(JoinParty()); }

engine::Task<> PartyViewController::JoinParty() {
    auto* own = PlayerCharacter::Instance();
    if (!own || !own->CanStartBattle()) co_return;
    // Copied before the waits, so typing in the field during the join does not change which id is
    // stored.
    const std::string id = joinPartyInputField ? joinPartyInputField->text() : std::string();
    if (Utf8Length(id) < kMinPartyIdLength) {
        Toast("Party id is too short.", NotificationType::Error);
        co_return;
    }
    if (Utf8Length(id) > kMaxPartyIdLength) {
        Toast("Party id is too long.", NotificationType::Error);
        co_return;
    }
    player_feedback::ShowGlobalLoader();
    auto* party = Party();
    const bool joined = party ? co_await party->JoinToRoom(id) : false;
    if (joined) {
        // Stored only after the join succeeded, and before SetInfo, which reads it.
        if (auto* character = PlayerCharacter::Instance()) character->partyId = id;
        co_await CharacterRepository().UpdatePartyId(id);
    } else if (auto* character = PlayerCharacter::Instance()) {
        // A room with another id was already left inside JoinToRoom, so after a failure the
        // character must not go on counting as a member of that party.
        co_await character->LeaveFromParty();
    }
    co_await SetInfo();
    player_feedback::HideGlobalLoader();
}

// Asks the room for the current members instead of trusting what the panel shows. The answer goes
// to OnPlayersForStart.
void PartyViewController::HandlePlay() {
    auto* party = Party();
    if (!party) return;
    engine::Ref<PartyViewController> self(this);
    party->GetRoomMembers(
        [self](std::vector<DomainMultiplayerPlayer> members) {
            if (auto* lobby = self.get()) lobby->OnPlayersForStart(members);
        },
        this);
}

// Counts the ready members. An own character that is not ready ends the check at once with its own
// message, before the others are counted.
void PartyViewController::OnPlayersForStart(const std::vector<DomainMultiplayerPlayer>& members) {
    const auto* own = PlayerCharacter::Instance();
    int ready = 0;
    for (const auto& member : members) {
        if (own && member.characterId == own->characterId && !member.isReadyInLobby) {
            Toast("Mark your character as Ready to party battle first.", NotificationType::Error);
            return;
        }
        if (member.isReadyInLobby) ++ready;
    }
    // The own character counts as well: with it ready, one more ready member is enough. In the
    // development setting it may start alone.
    const int needed = GameSettings::Current().IS_DEV ? 1 : 2;
    if (ready < needed) {
        Toast("At least two players in Party must be active to start Party battle.", NotificationType::Error);
        return;
    }
    auto* popups = PopupController::Instance();
    if (!popups) return;
    popups->Confirm("All your members with Ready status will be teleported to battlefield. Continue?", [] {
        // The loader stays up after this callback; EnterBattle hides it once both lists have
        // arrived.
        player_feedback::ShowGlobalLoader();
        if (auto* p = Party()) engine::Detach(p->SendMessage(MultiplayerMessageType::HandlePlay, EmptyMessage{}));
    });
}

void PartyViewController::OnHandlePlay() {
    auto* party = Party();
    if (!party) return;
    engine::Ref<PartyViewController> self(this);
    // The two requests are chained, not sent together, because EnterBattle needs both lists. The
    // monsters are carried into the second callback by copy. The members come last, so their ready
    // flags are read as late as possible.
    party->GetRoomMonsters(
        [self](std::vector<DomainMultiplayerMonster> monsters) {
            auto* lobby = self.get();
            auto* p = Party();
            if (!lobby || !p) return;
            p->GetRoomMembers(
                [self, monsters](std::vector<DomainMultiplayerPlayer> members) {
                    if (auto* l = self.get()) l->EnterBattle(monsters, members);
                },
                lobby);
        },
        this);
}

// Builds the encounter from the ready members and starts it, or takes an unready player back out.
// With the own character and A ready and B not, `multiplayerPlayers` holds only A, as the own
// character is left out of it.
void PartyViewController::EnterBattle(const std::vector<DomainMultiplayerMonster>& monsters,
                                      const std::vector<DomainMultiplayerPlayer>& members) {
    const auto* own = PlayerCharacter::Instance();
    auto encounter = std::make_shared<Encounter>();
    bool ownReady = false;
    for (const auto& member : members) {
        if (!member.isReadyInLobby) continue;
        if (own && member.characterId == own->characterId) {
            ownReady = true;
            continue;
        }
        encounter->multiplayerPlayers.push_back(std::make_shared<const CharacterEntity>(FromDomainMultiplayerPlayer(member)));
    }
    player_feedback::HideGlobalLoader();
    // A missing own character also ends here, since `ownReady` can only be set through it. Below
    // this point `own` is not null, which the use of `partyId` relies on.
    if (!ownReady) {
        Toast("You didn't mark yourself as ready in the party lobby. You won't be transported to the battlefield.",
              NotificationType::Warning);
        engine::Detach(LeaveAndBack());
        return;
    }
    const auto* world = SwipeWorldDatabase::Instance();
    const int index = own ? own->lastLocation : -1;
    // The sign is tested before the cast: -1 turned into size_t would be a huge number. A location
    // that is not found only skips the close message; the battle starts all the same.
    if (world && index >= 0 && static_cast<size_t>(index) < world->templates.size() && world->templates[index]) {
        const auto& location = *world->templates[static_cast<size_t>(index)];
        CloseDungeonMessage close;
        close.mapId = location.locationName;
        close.partyId = own->partyId.value_or("");
        close.delayInMinutes = location.worldDungeonTemplate.delayInMinutes;
        if (auto* client = MultiplayerClient::Instance()) client->DungeonRoomHandler().SendCloseDungeonMessage(close);
    } else {
        engine::Log::Warning("close_dungeon not sent: the last location " + std::to_string(index) + " is not in the world");
    }
    encounter->isMultiplayerBattle = true;
    // Set elsewhere when a world dungeon was entered; LeaveParty clears it.
    encounter->isWorldDungeonBattle = GlobalVariables::isWorldDungeonInit;
    encounter->multiplayerMonsters = monsters;
    if (auto* encounters = EncounterManager::Instance()) encounters->StartEncounter(encounter);
}

void PartyViewController::HandleSendInviteToGlobalChat() {
    SendInvite(ChatMessageType::Global, "Are you sure to send Party Invite to Global chat?");
}

void PartyViewController::HandleSendInviteToGuildChat() {
    SendInvite(ChatMessageType::Guild, "Are you sure to send Party Invite to Guild chat?");
}

// Asks first, then fetches the monsters, so the invite carries the list as the room has it after
// the answer. The reply is tied to the lobby as owner and dropped if that is gone.
void PartyViewController::SendInvite(ChatMessageType type, const char* question) {
    auto* popups = PopupController::Instance();
    if (!popups) return;
    engine::Ref<PartyViewController> self(this);
    popups->Confirm(question, [self, type] {
        auto* lobby = self.get();
        auto* party = Party();
        if (!lobby || !party) return;
        party->GetRoomMonsters(
            [type](std::vector<DomainMultiplayerMonster> monsters) {
                const auto* own = PlayerCharacter::Instance();
                auto* client = MultiplayerClient::Instance();
                if (!own || !client) return;
                ChatMessage line;
                line.from = own->characterName;
                line.type = type;
                line.subType = ChatMessageSubType::PartyInvite;
                line.guildId = own->guild;
                ChatPartyInviteMessageData data;
                // The invite names the party by the id held when the reply arrives, not when the
                // button was clicked.
                data.partyId = own->partyId.value_or("");
                data.isActive = true;
                data.encounter = std::move(monsters);
                line.data = ToRoomPayload(data);
                client->ChatRoomHandler().SendMessage(line);
                Toast("Party invite has been sent!", NotificationType::Normal);
            },
            lobby);
    });
}

engine::Task<> PartyViewController::LeaveParty() {
    // Cleared before the waits, so an encounter built later is not marked as a world dungeon
    // battle by a party already left.
    GlobalVariables::isWorldDungeonInit = false;
    player_feedback::ShowGlobalLoader();
    // The room goes first. LeaveRoom removes the listeners, so the handler does not answer with
    // its "Disconnected" toast and a second leave.
    if (auto* party = Party()) co_await party->LeaveRoom();
    if (auto* own = PlayerCharacter::Instance()) co_await own->LeaveFromParty();
    Toast("You have left your party.", NotificationType::Normal);
    player_feedback::HideGlobalLoader();
}

void PartyViewController::HandleLeaveParty() {
    const auto* own = PlayerCharacter::Instance();
    if (!own || !own->IsInParty()) {
        Toast("You are not belong to any party.", NotificationType::Error);
        return;
    }
    engine::Detach(LeaveAndRefresh());
}

engine::Task<> PartyViewController::LeaveAndRefresh() {
    co_await LeaveParty();
    // Has to wait for LeaveParty: SetInfo joins the room again if the character still counts as
    // being in the party.
    co_await SetInfo();
}

// Asks for confirmation only in a party, since going back gives it up. Without one the main
// interface is loaded at once.
void PartyViewController::HandleBack() {
    const auto* own = PlayerCharacter::Instance();
    if (own && own->IsInParty()) {
        auto* popups = PopupController::Instance();
        if (!popups) return;
        engine::Ref<PartyViewController> self(this);
        popups->Confirm("You will leave your current party. Continue?", [self] {
            if (auto* lobby = self.get()) engine::Detach(lobby->LeaveAndBack());
        });
        return;
    }
    if (auto* game = GameController::Instance()) game->LoadScene(GameController::MainInterfaceSceneName);
}

// Also used by EnterBattle for a player who was not ready. The scene changes only after the leave
// has finished, so the main interface opens with the room let go.
engine::Task<> PartyViewController::LeaveAndBack() {
    player_feedback::ShowGlobalLoader();
    co_await LeaveParty();
    player_feedback::HideGlobalLoader();
    if (auto* game = GameController::Instance()) game->LoadScene(GameController::MainInterfaceSceneName);
}

// The first of three refreshes used by the room handler: this one refills the whole panel when a
// member joins or leaves, RefreshMembersList only the members when a ready state changes, and
// HardRefresh goes through SetInfo again when the room is lost.
void PartyViewController::Refresh() {
    if (auto* panel = currentPartyWidget.get()) panel->SetInfo();
}

void PartyViewController::RefreshMembersList() {
    if (auto* panel = currentPartyWidget.get()) panel->RefreshMembers();
}

void PartyViewController::HardRefresh() { engine::Detach(SetInfo()); }

void PartyViewController::SetTimer(int totalSeconds) {
    // The room sends a remaining time, the timer wants an end time: 90 received now becomes the
    // present moment plus 90 seconds. The delay of the message itself is not taken off.
    if (auto* timer = serverTimeCountdownTimerWidget.get())
        timer->SetInfo(engine::DateTime::Now().AddSeconds(totalSeconds), ServerTimerTimeFormat::DHMS, nullptr);
}

engine::GameObject* PartyViewControllerPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("PartyViewController", parent);
    auto* lobby = root->AddComponent<PartyViewController>();
    engine::Ref<PartyViewController> self(lobby);
    // Makes a named button that calls a member function of the lobby. The listener copies the Ref
    // and the member pointer, so it does not depend on this local helper after the prefab is
    // built.
    auto button = [self](engine::GameObject* under, const char* name, void (PartyViewController::*action)()) {
        auto* object = engine::GameObject::Create(name, under);
        object->AddComponent<engine::Button>()->onClick.AddListener([self, action] {
            if (auto* l = self.get()) (l->*action)();
        });
        return object;
    };
    lobby->roomIdText = engine::GameObject::Create("roomIdText", root)->AddComponent<engine::Text>("---");
    lobby->partyLeaderText = engine::GameObject::Create("partyLeaderText", root)->AddComponent<engine::Text>();
    auto* timer = ServerTimeCountdownTimerWidgetPrefab(root);
    timer->SetName("serverTimeCountdownTimerWidget");
    lobby->serverTimeCountdownTimerWidget = timer->GetComponent<ServerTimeCountdownTimerWidget>();

    // The shard slot, the id field and the Create and Join buttons share one parent, so SetInfo
    // and ShowNoParty switch them together.
    auto* create = engine::GameObject::Create("createPartyWrapper", root, false);
    lobby->createPartyWrapper = create;
    lobby->embedItemWidget = EmbedItemWidgetPrefab(create, "embedItemWidget")->GetComponent<EmbedItemWidget>();
    AddTranslatedText(button(create, "HandleCreatePartyRoom", &PartyViewController::HandleCreatePartyRoom), "Create");
    lobby->joinPartyInputField = engine::GameObject::Create("joinPartyInputField", create)->AddComponent<engine::InputField>();
    AddTranslatedText(button(create, "HandleJoinToPartyRoom", &PartyViewController::HandleJoinToPartyRoom), "Join");

    lobby->currentPartyWidget = CurrentPartyWidgetPrefab(root, kMemberRows, kMonsterRows)->GetComponent<CurrentPartyWidget>();
    auto* play = button(root, "playButton", &PartyViewController::HandlePlay);
    // Hidden until SetInfo has joined the room and found the own character to be the party's
    // owner.
    play->SetActive(false);
    AddTranslatedText(play, "Play");
    lobby->playButton = play;
    // The two invite buttons share this parent, which SetInfo shows to the owner only.
    auto* invites = engine::GameObject::Create("sendInvitesWrapper", root, false);
    lobby->sendInvitesWrapper = invites;
    AddTranslatedText(button(invites, "HandleSendInviteToGlobalChat", &PartyViewController::HandleSendInviteToGlobalChat),
                      "Invite to Global chat");
    AddTranslatedText(button(invites, "HandleSendInviteToGuildChat", &PartyViewController::HandleSendInviteToGuildChat),
                      "Invite to Guild chat");
    AddTranslatedText(button(root, "HandleLeaveParty", &PartyViewController::HandleLeaveParty), "Leave");
    AddTranslatedText(button(root, "HandleBack", &PartyViewController::HandleBack), "Back");
    ChatSecondaryButtonWidgetPrefab(root)->SetName("chatButton");
    MiniChatWidgetPrefab(root, 4)->SetName("miniChat");
    return root;
}

void BuildPartyScene() {
    auto* canvas = engine::GameObject::Create("Canvas");
    PartyViewControllerPrefab(canvas);
}

}  // namespace game
