#pragma once
#include "engine/core/component.h"
#include "engine/json/json.h"
#include "social/battle_message.h"
#include "social/battle_multiplayer_event_executor.h"
#include "social/multiplayer_message_type.h"
#include "social/room_payload.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace game {

struct MonsterData;
struct CharacterEntity;

// The battle scene's link to the party room. Battle events and the party battle's turn
// messages go out through its gate, which sends only in party battles and, once the own player
// is dead, sends the own HP in their place. Received events are applied with sending off.
class BattleMultiplayerManager : public engine::Component {
public:
    // Hears every battle event offered, forwarded or not (a recorder in tests, a debug view).
    static inline std::function<void(MultiplayerMessageType, const BattleMessage&)> offerListener;
    // Hears what the gate lets through, as it goes to the party room.
    static inline std::function<void(MultiplayerMessageType, const engine::json::Json&)> sendListener;

    // Never waits and never fails towards the caller.
    void SendMessage(MultiplayerMessageType type, BattleMessage payload);
    template <class T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, BattleMessage>)
    void SendMessage(MultiplayerMessageType type, const T& payload) {
        Gate(type, ToRoomPayload(payload), nullptr);
    }

    // A received battle event; ignored while the own player is dead.
    void OnBattleMessage(const BattleMessage& message);
    // Places the other party members of the current encounter as allied characters.
    void TryToAddMultiplayerPlayers();

    // The allied character's template for another member.
    static std::shared_ptr<MonsterData> MultiplayerAllyData(std::shared_ptr<const CharacterEntity> entity);
    // The own player's HP as a SyncHp event.
    static BattleMessage OwnSyncHp();

    BattleMultiplayerEventExecutor& MultiplayerEventExecutor() { return *_multiplayerEventExecutor; }
    // True while received events are being applied: nothing is sent meanwhile.
    bool IsApplyingReceived() const { return applyingReceived_; }

protected:
    void OnAwake() override { _multiplayerEventExecutor = std::make_unique<BattleMultiplayerEventExecutor>(); }

private:
    void Gate(MultiplayerMessageType type, engine::json::Json payload, BattleMessage* battleMessage);

    std::unique_ptr<BattleMultiplayerEventExecutor> _multiplayerEventExecutor =
        std::make_unique<BattleMultiplayerEventExecutor>();
    bool applyingReceived_ = false;
};

}  // namespace game
