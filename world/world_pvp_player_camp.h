#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "net/character_entity.h"

namespace game {

// Another player's camp on a location screen.
class WorldPvpPlayerCamp : public engine::Component {
public:
    engine::Ref<engine::Text> playerNameText;
    CharacterEntity currentCharacterEntity;

    // Keeps the player and shows its name.
    void SetInfo(CharacterEntity characterEntity);
    // The camp's tap: the player's card.
    void HandleOnTap();
};

// A hidden camp slot `name` with its "playerNameText" and its "HandleOnTap" button.
WorldPvpPlayerCamp* WorldPvpPlayerCampPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
