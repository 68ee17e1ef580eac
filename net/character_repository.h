#pragma once
#include "engine/core/task.h"
#include "engine/json/json.h"
#include "model/eq_item_save_data.h"
#include "net/api_client.h"
#include "net/character_entity.h"
#include "net/claim_idle_battle_timer_entity.h"
#include "net/daily_merchant_entity.h"
#include "net/depot_entity.h"
#include "net/get_players_between_exp_dto.h"
#include "net/inventory_entity.h"
#include "net/new_character_entity.h"
#include "net/player_save_data.h"
#include "net/store_limit_entity_list.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

// Every server call about characters. The saves take no arguments: each builds its body from
// PlayerCharacter::Instance() at the moment of the call. Callers make a new repository per call.
//
// Posts of one path leave one at a time, in the order they were made: the next is sent when the
// previous has been answered (failed or not; nothing is retried), so the server always ends up
// with the newest state of each part. Each body is still fixed when its call is made.
class CharacterRepository {
public:
    template <class T>
    using Reply = engine::Task<ApiClient::ApiResponse<T>>;
    // The payload of a save: nobody reads it.
    using None = engine::json::Json;

    Reply<CharacterEntity> CreateCharacter(NewCharacterEntity newCharacterEntity);
    Reply<std::vector<CharacterEntity>> GetCharactersList(std::string accountId);
    // The reply text, or none on failure.
    engine::Task<std::optional<std::string>> DeleteCharacter(std::string characterId);
    Reply<PlayerSaveData> GetCharacter(std::string characterId);
    Reply<None> UpdateInventory(InventoryEntity inventoryEntity);
    Reply<std::vector<CharacterEntity>> UpdateLastActive();
    Reply<None> UpdateDailyMerchant(std::vector<std::string> itemNames);
    Reply<DailyMerchantEntity> GetDailyMerchant(std::string characterId);
    // The empty text when the character leaves its party.
    Reply<None> UpdatePartyId(std::string partyId);
    // `page` counts from 1.
    Reply<DepotEntity> GetDepot(std::string characterId, int page);
    // The body names the current character whatever `characterId` says; callers pass that id.
    Reply<None> AddToDepot(std::string characterId, EqItemSaveData eqItemSaveData);
    Reply<None> GetFromDepot(std::string characterId, EqItemSaveData eqItemSaveData, int totalItemQty);
    Reply<None> CreateStoreBought(int itemId);
    Reply<StoreLimitEntityList> GetStoreLimits(std::string characterId);
    Reply<ClaimIdleBattleTimerEntity> ClaimIdleBattleTimer();
    Reply<std::vector<CharacterEntity>> GetPlayersBetweenExp(GetPlayersBetweenExpDto dto);

    Reply<None> UpdateTimer();
    Reply<None> UpdateTavern();
    Reply<None> UpdateBattleConfig();
    Reply<None> UpdateDailyTask();
    Reply<None> UpdateHuntingTask();
    Reply<None> UpdateQuestLog();
    // All forty slots of the four bars.
    Reply<None> UpdateBattleBar();
    // Every level and counter but the fist level.
    Reply<None> UpdateSkills();
    Reply<None> UpdateCollectTask();
    Reply<None> UpdateMapProgression();
    Reply<None> UpdateSpells();
    Reply<None> UpdateCharacterBaseData();
    Reply<None> UpdateCharacterLastLocation();
    Reply<None> UpdateCharacterTutorialStep();

private:
    ApiClient apiClient;
};

}  // namespace game
