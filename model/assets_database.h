#pragma once
#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "model/guild_asset.h"
#include "model/guild_war_asset.h"
#include "world/daily_task_template.h"
#include "world/world_pvp_rewards_template.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// Guild pictures, the daily-task chain's templates, the guild-war kinds, the world PvP rewards
// and the daily merchant's avatar. Its fields are the editor content's.
class AssetsDatabase : public engine::Component, public engine::FirstLivingInstanceWins<AssetsDatabase> {
public:
    AssetsDatabase();

    std::vector<GuildAsset> guildAssets;
    std::vector<std::shared_ptr<const DailyTaskTemplate>> dailyTaskTemplates;
    std::vector<GuildWarAsset> guildWarAssets;
    std::shared_ptr<const WorldPvpRewardsTemplate> worldPvpRewardsTemplate;
    // Sprite name.
    std::string dailyMerchantAvatar;

    // Becomes the instance, kept across scene loads, unless one exists; a later copy does nothing.
    void Initialize();

    // The first entry of that guild / task type / war type; null when there is none.
    const GuildAsset* GetGuildAsset(Guild guild) const;
    std::shared_ptr<const DailyTaskTemplate> GetDailyTask(DailyTaskType type) const;
    const GuildWarAsset* GetGuildWarAsset(GuildWarType type) const;
};

}  // namespace game
