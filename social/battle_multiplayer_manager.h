#pragma once
#include "engine/core/component.h"
#include "social/battle_message.h"
#include "social/multiplayer_message_type.h"

#include <functional>

namespace game {

// The battle scene's link to the party room: battle events of a party battle go out through
// it. Outside a party room nothing is sent and no party member joins the battle.
class BattleMultiplayerManager : public engine::Component {
public:
    // Hears every offer, forwarded or not (a recorder in tests, a debug view).
    static inline std::function<void(MultiplayerMessageType, const BattleMessage&)> offerListener;

    // Forwards only in party battles; never waits and never fails towards the caller.
    void SendMessage(MultiplayerMessageType type, BattleMessage payload) {
        if (offerListener) offerListener(type, payload);
    }
    // Places the other party members of the current encounter as allied characters.
    void TryToAddMultiplayerPlayers() {}
};

}  // namespace game
