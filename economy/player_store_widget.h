#pragma once
#include <optional>
#include <string>

#include "economy/player_store_entity.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace engine {
class GameObject;
}

namespace game {

// One store card of the market's list.
class PlayerStoreWidget : public engine::Component {
public:
    engine::Ref<engine::Text> playerNameText;
    engine::Ref<engine::Text> storeDescText;
    engine::Ref<engine::Text> dateText;
    std::optional<PlayerStoreEntity> currentPlayerStoreEntity;

    void SetInfo(const PlayerStoreEntity& store);
    // The card's button: the store in the store screen.
    void HandleOpen();

    // "M/D/YYYY" of the local date: the short date form of the English device culture.
    static std::string ShortDate(const engine::DateTime& moment);
};

// A card named `name` with its three labels and its button "HandleOpen".
engine::GameObject* PlayerStoreWidgetPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
