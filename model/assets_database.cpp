/*
 * Copies its fields from the current editor content once, at construction, and answers lookups by
 * scanning them in order.
 */
#include "model/assets_database.h"

#include "engine/core/game_object.h"
#include "model/editor_content.h"

namespace game {

AssetsDatabase::AssetsDatabase() {
    auto content = EditorContent::Current();
    const AssetsDatabaseContent& assets = content->assets;
    guildAssets = assets.guildAssets;
    // The range form converts element by element, so the source's pointer type may differ from
    // this list's.
    dailyTaskTemplates.assign(assets.dailyTaskTemplates.begin(), assets.dailyTaskTemplates.end());
    guildWarAssets = assets.guildWarAssets;
    worldPvpRewardsTemplate = assets.worldPvpRewardsTemplate;
    dailyMerchantAvatar = assets.dailyMerchantAvatar;
}

void AssetsDatabase::Initialize() {
    // The claim comes first: a database without a game object can still become the instance.
    if (ClaimInstance(this) && gameObject()) engine::DontDestroyOnLoad(gameObject());
}

// The result points into guildAssets, so changing that list can invalidate it.
const GuildAsset* AssetsDatabase::GetGuildAsset(Guild guild) const {
    for (const GuildAsset& asset : guildAssets) {
        if (asset.guild == guild) return &asset;
    }
    return nullptr;
}

std::shared_ptr<const DailyTaskTemplate> AssetsDatabase::GetDailyTask(DailyTaskType type) const {
    for (const auto& task : dailyTaskTemplates) {
        // Empty pointers in the list are skipped.
        if (task && task->type == type) return task;
    }
    return nullptr;
}

const GuildWarAsset* AssetsDatabase::GetGuildWarAsset(GuildWarType type) const {
    for (const GuildWarAsset& asset : guildWarAssets) {
        if (asset.type == type) return &asset;
    }
    return nullptr;
}

}  // namespace game
