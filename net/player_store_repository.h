#pragma once
#include <string>

#include "economy/player_store_entity.h"
#include "economy/player_store_item_entity.h"
#include "engine/core/task.h"
#include "net/api_client.h"
#include "net/claim_store_dto.h"
#include "net/claim_store_entity.h"
#include "net/player_stores_entity.h"

namespace game {

// The market of player stores.
class PlayerStoreRepository {
public:
    template <class T>
    using Reply = engine::Task<ApiClient::ApiResponse<T>>;

    // `page` counts from 1.
    Reply<PlayerStoresEntity> GetStores(int page);
    // No data when the owner has no store.
    Reply<PlayerStoreEntity> GetStore(std::string merchantId);
    // Puts the listing up for sale in the played character's own store.
    Reply<PlayerStoreItemEntity> StoreItem(PlayerStoreItemEntity itemEntity);
    // Buys from the store of `merchantId`, which the body carries as "characterId".
    Reply<PlayerStoreItemEntity> BuyStoreItem(PlayerStoreItemEntity itemEntity, std::string merchantId);
    // Collects the gold of what was sold.
    Reply<ClaimStoreEntity> ClaimStore(ClaimStoreDto dto);
    Reply<ClaimStoreEntity> CloseStore(ClaimStoreDto dto);

private:
    ApiClient apiClient;
};

}  // namespace game
