#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "net/character_entity.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseCharacterAvatar;

// One member row of the party panel; the ready toggle is on the own row only.
class PartyMemberWidget : public engine::Component {
public:
    engine::Ref<BaseCharacterAvatar> baseCharacterAvatar;
    engine::Ref<engine::Text> profLevelText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::GameObject> isReadyButton;
    engine::Ref<engine::GameObject> isReadyBadge;
    engine::Ref<engine::GameObject> notReadyBadge;
    engine::Ref<engine::GameObject> partyLeaderBadge;
    // The ready state the row last showed.
    bool _isReady = false;

    void SetInfo(const CharacterEntity& entity, bool isReady, bool isPartyLeader);
    void Clear();
    // Sends the opposite of what the row shows; the row changes only with the room's broadcast.
    void HandleToggleIsReady();
};

engine::GameObject* PartyMemberWidgetPrefab(engine::GameObject* parent);

}  // namespace game
