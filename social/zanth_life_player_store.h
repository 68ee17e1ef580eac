#pragma once
#include "economy/player_store_entity.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

#include <optional>

namespace game {

// A market stall of the idle-life map, labelled with its owner's name.
class ZanthLifePlayerStore : public engine::Component {
public:
    static constexpr int MinimumLevel = 15;

    engine::Ref<engine::Text> playerNameText;
    // None while the stall has no store.
    std::optional<PlayerStoreEntity> currentPlayerStoreEntity;
    int storeKey = 0;
    bool isLoading = false;

    void SetKey(int key) { storeKey = key; }
    bool IsEmptyStore() const { return !currentPlayerStoreEntity.has_value(); }
    // The owner's name, or "Empty" without a store.
    void SetInfo(std::optional<PlayerStoreEntity> entity);
    void SetAsLoading();
    // A tap on the stall.
    void HandleAction();
};

}  // namespace game
