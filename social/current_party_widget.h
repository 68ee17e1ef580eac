#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "social/domain_multiplayer_monster.h"
#include "social/domain_multiplayer_player.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class PartyEncounterEnemyWidget;
class PartyMemberWidget;

// The party panel: row i shows the i-th entry of the room's lists; entries beyond the rows
// are not shown.
class CurrentPartyWidget : public engine::Component {
public:
    engine::Ref<engine::Text> currentPartyIdText;
    engine::Ref<engine::ScrollRect> scrollRect;
    std::vector<engine::Ref<PartyMemberWidget>> partyMemberWidgets;
    std::vector<engine::Ref<PartyEncounterEnemyWidget>> encounterEnemyWidgets;

    // Asks the room for its members and its monsters and fills the rows from the replies.
    void SetInfo();
    // Asks for the members only.
    void RefreshMembers();
    void ShowMembers(const std::vector<DomainMultiplayerPlayer>& members);
    void ShowMonsters(const std::vector<DomainMultiplayerMonster>& monsters);
};

engine::GameObject* CurrentPartyWidgetPrefab(engine::GameObject* parent, int memberRows, int monsterRows);

}  // namespace game
