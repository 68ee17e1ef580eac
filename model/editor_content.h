#pragma once
#include "model/character_create_preview_class_eq_entity.h"
#include "economy/crafting_recipe_template.h"
#include "economy/crafting_template.h"
#include "economy/merchants_template.h"
#include "economy/multi_merchant_template.h"
#include "economy/token_store_entry.h"
#include "model/asset_key_map.h"
#include "model/character_class_template.h"
#include "model/character_rig_sprites.h"
#include "model/guild_asset.h"
#include "model/guild_war_asset.h"
#include "model/monster_model_template.h"
#include "model/monster_race_config.h"
#include "model/on_after_item_use_script.h"
#include "model/party_shard_item_script.h"
#include "world/daily_task_template.h"
#include "world/hunting_task_template.h"
#include "world/swipe_world_location_template.h"
#include "world/world_pvp_rewards_template.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The assets database's file.
struct AssetsDatabaseContent {
    std::vector<GuildAsset> guildAssets;
    std::vector<std::shared_ptr<DailyTaskTemplate>> dailyTaskTemplates;
    std::vector<GuildWarAsset> guildWarAssets;
    std::shared_ptr<WorldPvpRewardsTemplate> worldPvpRewardsTemplate;
    std::string dailyMerchantAvatar;
};
BOOST_DESCRIBE_STRUCT(AssetsDatabaseContent, (),
    (guildAssets, dailyTaskTemplates, guildWarAssets, worldPvpRewardsTemplate, dailyMerchantAvatar))

// The merchants' file: the city merchants and the badges that open several of them.
struct MerchantsContent {
    std::vector<std::shared_ptr<MerchantsTemplate>> merchants;
    std::vector<std::shared_ptr<MultiMerchantTemplate>> multiMerchants;
};
BOOST_DESCRIBE_STRUCT(MerchantsContent, (), (merchants, multiMerchants))

// The item database's scripts: after-use scripts by item name, party shards by item id.
struct ItemScriptsContent {
    std::vector<ItemUseScriptEntry> onAfterItemUseScripts;
    std::vector<PartyShardItemScript> partyShardItemScripts;
};
BOOST_DESCRIBE_STRUCT(ItemScriptsContent, (), (onAfterItemUseScripts, partyShardItemScripts))

// The content made in the editor, read from the JSON files under the resources folder
// "Templates/". Templates refer to each other by stable keys (a location's name, a quest's id, a
// crafting template's item id, a merchant's name), resolved once every file has been read.
struct EditorContent {
    // "locations": the world in pager order, each location with its expedition groups inline.
    std::vector<std::shared_ptr<SwipeWorldLocationTemplate>> locations;
    // "crafting_templates", "crafting_recipes", "hunting_tasks".
    std::vector<std::shared_ptr<CraftingTemplate>> craftingTemplates;
    std::vector<std::shared_ptr<CraftingRecipeTemplate>> craftingRecipes;
    std::vector<std::shared_ptr<HuntingTaskTemplate>> huntingTasks;
    // "merchants".
    MerchantsContent merchants;
    // "assets_database".
    AssetsDatabaseContent assets;
    // "token_store": the token store's cards, in display order.
    std::vector<TokenStoreEntry> tokenStore;
    // "character_classes", in the order character creation shows them.
    std::vector<std::shared_ptr<CharacterClassTemplate>> characterClasses;
    // "monster_models": the asset key map's entries.
    std::vector<AssetKeyEntry> monsterModels;
    // "monster_model_prefabs": what each model asset the map names is made of.
    std::vector<MonsterModelTemplate> monsterModelPrefabs;
    // "monster_races": the monster database's race entries.
    std::vector<MonsterRaceConfig> monsterRaces;
    // "item_scripts".
    ItemScriptsContent itemScripts;
    // "character_rig_sprites": the character rig's front sprite collection.
    CharacterRigSpriteNames characterRigSprites;
    // "class_preview_gear": what character creation dresses each class in.
    std::vector<CharacterCreatePreviewClassEqEntity> classPreviewGear;

    // Files that were missing or could not be read, each "file: why"; their lists stay empty.
    std::vector<std::string> loadProblems;

    std::shared_ptr<const MerchantsTemplate> FindMerchantsTemplate(std::string_view npcName) const;
    std::shared_ptr<const MultiMerchantTemplate> FindMultiMerchantTemplate(std::string_view key) const;
    // Every expedition quest of the world (the groups' quest chests), in world order.
    std::vector<std::shared_ptr<const ExpeditionQuestTemplate>> Quests() const;

    // Sets every reference from its key: a group's location, a location's neighbours and
    // required quests, a tool's crafting template, a multi-merchant's merchants. The first
    // template of a key wins; a key that names nothing leaves its reference empty.
    void ResolveReferences();

    // The content of the run: loaded from the resources folder when first asked for, and again
    // when the resources folder has been moved since.
    static std::shared_ptr<const EditorContent> Current();
    // Replaces the content of the run until the next call (tests); null makes the next
    // `Current` load it from the resources folder.
    static void SetCurrent(std::shared_ptr<const EditorContent> content);
};

// Reads every template file from the resources folder and resolves the references. A missing
// or unreadable file is logged as an error and listed in `loadProblems`.
std::shared_ptr<EditorContent> LoadEditorContent();

// Shared read-only views of a content list.
template <class T>
std::vector<std::shared_ptr<const T>> AsConst(const std::vector<std::shared_ptr<T>>& list) {
    return {list.begin(), list.end()};
}

}  // namespace game
