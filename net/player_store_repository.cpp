/*
 * Sends each market operation as one request through the repository's ApiClient and returns the
 * task that yields the typed reply. Putting an item up for sale and buying one share a body type,
 * and its "characterId" names the store's owner in both: the played character when selling, the
 * merchant when buying. Claiming and closing send the caller's DTO as it is.
 */
#include "net/player_store_repository.h"

#include "model/player_character.h"

namespace game {
namespace {

struct GetStoreBody {
    std::string merchantId;
};
BOOST_DESCRIBE_STRUCT(GetStoreBody, (), (merchantId))

struct StoreItemBody {
    PlayerStoreItemEntity itemEntity;
    // StoreItem fills this with the played character's id, BuyStoreItem with the merchant's, never
    // the buyer's.
    std::string characterId;
};
BOOST_DESCRIBE_STRUCT(StoreItemBody, (), (itemEntity, characterId))

std::string OwnCharacterId() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    // Without a played character the id is empty, and StoreItem still posts its request with it.
    return character ? character->characterId : std::string();
}

}  // namespace

PlayerStoreRepository::Reply<PlayerStoresEntity> PlayerStoreRepository::GetStores(int page) {
    // The page goes into the path as given: page 2 asks for "player-store/2".
    return apiClient.GetAsync<PlayerStoresEntity>("player-store/" + std::to_string(page));
}

PlayerStoreRepository::Reply<PlayerStoreEntity> PlayerStoreRepository::GetStore(std::string merchantId) {
    return apiClient.PostAsync<PlayerStoreEntity>("player-store/get-store", GetStoreBody{std::move(merchantId)});
}

PlayerStoreRepository::Reply<PlayerStoreItemEntity> PlayerStoreRepository::StoreItem(
    PlayerStoreItemEntity itemEntity) {
    return apiClient.PostAsync<PlayerStoreItemEntity>("player-store/store",
                                                      StoreItemBody{std::move(itemEntity), OwnCharacterId()});
}

PlayerStoreRepository::Reply<PlayerStoreItemEntity> PlayerStoreRepository::BuyStoreItem(
    PlayerStoreItemEntity itemEntity, std::string merchantId) {
    return apiClient.PostAsync<PlayerStoreItemEntity>("player-store/buy",
                                                      StoreItemBody{std::move(itemEntity), std::move(merchantId)});
}

PlayerStoreRepository::Reply<ClaimStoreEntity> PlayerStoreRepository::ClaimStore(ClaimStoreDto dto) {
    return apiClient.PostAsync<ClaimStoreEntity>("player-store/claim", dto);
}

PlayerStoreRepository::Reply<ClaimStoreEntity> PlayerStoreRepository::CloseStore(ClaimStoreDto dto) {
    return apiClient.PostAsync<ClaimStoreEntity>("player-store/close", dto);
}

}  // namespace game
