#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/task.h"
#include "model/guild_war_asset.h"
#include "model/monster_data.h"
#include "model/random_source.h"
#include "net/character_entity.h"
#include "ui/ui_panel.h"

namespace game {

class GuildWarRoulette;
class GuildWarCharacterWidget;

// The guild war: opening starts the cooldown and draws a mode; the mode's opponents and allies
// are gathered and shown; the start confirms and fights them.
class GuildWarPanel : public UiPanel {
public:
    engine::Ref<GuildWarRoulette> guildWarRoulette;
    // Shown during the draw; it covers the panel, so the start cannot be reached meanwhile.
    engine::Ref<engine::GameObject> loader;
    std::vector<engine::Ref<GuildWarCharacterWidget>> enemies;
    // Slot 0 is the player.
    std::vector<engine::Ref<GuildWarCharacterWidget>> allies;
    // None until the draw ends, and after a draw with nothing to draw from.
    std::optional<GuildWarAsset> currentGuildWarAsset;
    bool isGuildRouletteInProgress = false;
    std::vector<std::shared_ptr<const CharacterEntity>> pvpEnemies;
    // Without the player.
    std::vector<std::shared_ptr<const CharacterEntity>> pvpAllies;
    std::vector<std::shared_ptr<const MonsterData>> pveEnemies;
    // Where the monster picks come from.
    RandomSource* random = &EngineRandom();

    void Open() override;
    // Refused during the draw; asks first once a mode was drawn.
    void Close() override;
    void StartGuildWar();

    void SetInfo();
    void OnGuildWarRouletteEnd(std::optional<GuildWarAsset> asset);

private:
    engine::Task<> PreparePvpWar(int n);
    engine::Task<> PrepareTeamPveWar();
    // Up to `count` monsters of the band ten levels above the player, in a random order.
    std::vector<std::shared_ptr<const MonsterData>> PickMonsters(int count);
    void ShowEnemies();
    void ShowAllies();
};

GuildWarPanel* GuildWarPanelPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
