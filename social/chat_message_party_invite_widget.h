#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "social/chat_message.h"
#include "social/domain_multiplayer_monster.h"

namespace game {

// A party invite inside a chat row, with the button that joins the party.
class ChatMessagePartyInviteWidget : public engine::Component {
public:
    engine::Ref<engine::Text> partyIdText;
    engine::Ref<engine::Text> enemiesText;
    engine::Ref<engine::GameObject> button;
    // Shown when the invite is no longer open.
    engine::Ref<engine::GameObject> notActiveBadge;
    // The party to join.
    std::string partyId;

    // A line whose data is not an invite leaves the widget as it was.
    void SetInfo(const ChatMessage& message);
    // Asks, then joins the party's lobby.
    void HandleJoinToParty();

    // The monster names joined with ", ", bosses in red; the names are shown as written.
    static std::string EnemiesText(const std::vector<DomainMultiplayerMonster>& encounter);
};

engine::GameObject* ChatMessagePartyInviteWidgetPrefab(engine::GameObject* parent);

}  // namespace game
