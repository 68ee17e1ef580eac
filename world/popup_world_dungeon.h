#pragma once
#include "engine/core/object.h"
#include "ui/game_popup.h"
#include "world/world_dungeon_template.h"

#include <optional>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class LootWidget;
class MonsterAvatar;

// The world dungeon entrance of the current location: its monsters, its rewards and the join.
class PopupWorldDungeon : public GamePopup {
public:
    static constexpr int MinLevel = 6;
    static constexpr const char* LevelText = "World dungeon is available from level 6.";

    std::vector<engine::Ref<MonsterAvatar>> monsterAvatars;
    engine::Ref<LootWidget> lootWidget;
    std::optional<WorldDungeonTemplate> currentWorldDungeonTemplate;

    // Fills the preview with the dungeon and opens it; stays closed below level 6.
    void SetInfo(const WorldDungeonTemplate& worldDungeonTemplate);
    void HandleJoin();
};

// The hidden popup "popupWorldDungeon" with "OverrideClose" and "HandleJoin" buttons; as many
// avatars and loot slots as the content's dungeons need at most, or the counts given.
PopupWorldDungeon* PopupWorldDungeonPrefab(engine::GameObject* parent, int avatars = -1, int lootSlots = -1);

}  // namespace game
