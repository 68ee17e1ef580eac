/*
 * Connects the local battle with the party room in both directions. Outgoing events pass through
 * SendMessage to Gate, which drops them, sends them or replaces them with the own player's HP.
 * Incoming ones reach OnBattleMessage, which has the executor apply them while `applyingReceived_`
 * keeps Gate shut. The other members join the battle as allied monster data built from their
 * character records, registered under the ids that later events refer to.
 */
#include "social/battle_multiplayer_manager.h"

#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_state.h"
#include "battle/battle_state_controller.h"
#include "battle/character_base_controller.h"
#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "battle/grid_manager.h"
#include "battle/main_battle_manager.h"
#include "battle/node.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "model/game_item.h"
#include "model/item_database.h"
#include "model/monster_data.h"
#include "model/player_character.h"
#include "model/weapon_type.h"
#include "net/character_entity.h"
#include "social/multiplayer_client.h"
#include "social/sync_hp_message.h"

#include <utility>

namespace game {
namespace {

// The pointer is borrowed from the encounter manager and should not be kept beyond the call.
const Encounter* CurrentEncounter() {
    auto* encounters = EncounterManager::Instance();
    return encounters ? encounters->currentEncounter.get() : nullptr;
}

std::shared_ptr<BattleState> OwnState() {
    auto* controller = BattleController::Instance();
    auto* states = controller ? controller->battleStateController.get() : nullptr;
    return states ? states->playerBattleState : nullptr;
}

bool OwnPlayerAlive() {
    auto* battle = MainBattleManager::Instance();
    // Without a battle manager this is false, which Gate and OnBattleMessage treat just like a
    // dead player.
    return battle != nullptr && battle->IsSelfPlayerAlive();
}

// The item that decides an ally's reach: the weapon, or its ammunition when it needs some and
// an ammunition item is equipped.
std::shared_ptr<const GameItem> DecidingItem(const CharacterEntity& entity) {
    const auto* items = ItemDatabase::Instance();
    if (!items || !entity.playerInventory || !entity.playerInventory->weapon) return nullptr;
    auto weapon = items->GetItemById(entity.playerInventory->weapon->itemId);
    if (!weapon) return nullptr;
    const auto& ammo = entity.playerInventory->ammo;
    // An ammunition id below 1 counts as an empty slot, and the weapon then decides. With an id of
    // 1 or more the ammunition's lookup is returned as it is, with no falling back to the weapon.
    if (weapon->IsAmmoRequiredToAttack() && ammo && ammo->itemId >= 1) return items->GetItemById(ammo->itemId);
    return weapon;
}

}  // namespace

void BattleMultiplayerManager::SendMessage(MultiplayerMessageType type, BattleMessage payload) {
    // Hears of the message even when Gate then drops it, and before the character name is stamped.
    if (offerListener) offerListener(type, payload);
    // The empty Json is only a placeholder: Gate builds the real payload from the battle message
    // or from the own HP.
    Gate(type, engine::json::Json(), &payload);
}

BattleMessage BattleMultiplayerManager::OwnSyncHp() {
    BattleMessage message;
    message.type = MultiplayerBattleEventType::SyncHp;
    SyncHpMessage hp;
    // Without an own state the message keeps an empty id and the default HP values.
    if (auto state = OwnState()) {
        message.instigatorId = state->multiplayerId;
        hp.currentHp = state->currentHp;
        hp.maxHp = state->maxHp;
    }
    message.objectValue = ToRoomPayload(hp);
    return message;
}

void BattleMultiplayerManager::Gate(MultiplayerMessageType type, engine::json::Json payload, BattleMessage* battleMessage) {
    // A received event is applied with sending off: nothing is relayed twice.
    if (applyingReceived_) return;
    const Encounter* encounter = CurrentEncounter();
    if (encounter == nullptr || !encounter->isMultiplayerBattle) return;
    if (OwnPlayerAlive()) {
        if (battleMessage) {
            // Only battle messages are stamped with the sender's name; other types keep the name
            // they came with.
            if (type == MultiplayerMessageType::BattleMessage) {
                const auto* own = PlayerCharacter::Instance();
                battleMessage->characterName = own ? own->characterName : std::string();
            }
            payload = ToRoomPayload(*battleMessage);
        }
    } else {
        // A player who is not alive can send nothing but its HP, whatever was asked for. A Move
        // sent at 0 of 120 HP leaves as a SyncHp with 0 and 120, under the same message type.
        payload = ToRoomPayload(OwnSyncHp());
    }
    // Called before the send, which moves the payload away. It also runs when there is no
    // multiplayer client.
    if (sendListener) sendListener(type, payload);
    if (auto* client = MultiplayerClient::Instance())
        engine::Detach(client->PartyRoomHandler().SendMessage(type, std::move(payload)));
}

void BattleMultiplayerManager::OnBattleMessage(const BattleMessage& message) {
    if (!OwnPlayerAlive()) return;
    auto& executor = MultiplayerEventExecutor();
    if (message.type == MultiplayerBattleEventType::AskForPositions) {
        // The answer is this client's own event, so it goes out with sending on.
        BattleMessage answer = executor.ExecAskForPositions(message);
        SendMessage(MultiplayerMessageType::BattleMessage, std::move(answer));
        return;
    }
    // Gate drops everything while this is set, so the switch must always reach the reset below it.
    // A return from inside a case would leave this client's own events unsent.
    applyingReceived_ = true;
    switch (message.type) {
        case MultiplayerBattleEventType::DealDamageToTarget: executor.ExecDealDamageToTarget(message); break;
        case MultiplayerBattleEventType::Move: executor.ExecMove(message); break;
        case MultiplayerBattleEventType::SpellEffect: executor.ExecSpellEffect(message); break;
        case MultiplayerBattleEventType::Teleport: executor.ExecTeleport(message); break;
        case MultiplayerBattleEventType::SyncHp: executor.ExecSyncHp(message); break;
        case MultiplayerBattleEventType::BattleStatus: executor.ExecBattleStatus(message); break;
        case MultiplayerBattleEventType::Summon: executor.ExecSummon(message); break;
        default: break;
    }
    applyingReceived_ = false;
}

std::shared_ptr<MonsterData> BattleMultiplayerManager::MultiplayerAllyData(std::shared_ptr<const CharacterEntity> entity) {
    auto data = std::make_shared<MonsterData>();
    data->name = "Multiplayer Player";
    data->isMultiplayerPlayer = true;
    data->isAlly = true;
    // Fixed starting values, whoever the member is. A SyncHp event for the ally later overwrites
    // the HP in its battle state.
    data->hp = 100;
    data->armor = 0;
    data->defense = 0;
    if (entity) {
        data->multiplayerName = entity->characterName;
        data->characterProf = entity->prof;
        // Without a weapon, or with one the database lacks, the ally has no reach.
        auto deciding = DecidingItem(*entity);
        // The reach is 4 or 0, nothing between. For a weapon that needs ammunition and has some
        // equipped, it is the ammunition's type that must be Distance.
        data->targetRange = deciding && deciding->weaponTypeEnum == WeaponType::Distance ? 4 : 0;
    }
    // Moved last, because the name, class and reach above are still read from it.
    data->multiplayerCharacterEntity = std::move(entity);
    return data;
}

void BattleMultiplayerManager::TryToAddMultiplayerPlayers() {
    const Encounter* encounter = CurrentEncounter();
    auto* battle = MainBattleManager::Instance();
    auto* controller = BattleController::Instance();
    if (!encounter || !battle || !controller) return;
    auto* states = controller->battleStateController.get();
    auto* grid = battle->gridManager.get();
    if (!states) return;
    engine::Vector3 spawn;
    if (grid) {
        std::vector<Node*> area = grid->GetPlayerSpawnArea();
        // All allies spawn at this one point, the first node of the player area; without a grid or
        // a usable node it stays at the default position.
        if (!area.empty() && area.front()) spawn = area.front()->worldPosition;
    }
    for (const auto& entity : encounter->multiplayerPlayers) {
        if (!entity) continue;
        auto data = MultiplayerAllyData(entity);
        // The entity's id becomes the ally's multiplayer id, by which the executor finds it when
        // that member's events arrive.
        controller->RegisterEnemyBattleStatesAfterBattleBegin(*data, false, 0, entity->id);
        // The index is that of the state just registered: with two enemies present, the first ally
        // gets 2 and the next 3. Registering and spawning must therefore stay paired within one
        // pass of the loop.
        battle->SpawnEnemy(data, static_cast<int>(states->enemiesBattleStates.size()) - 1, spawn);
    }
}

}  // namespace game
