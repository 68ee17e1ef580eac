#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "model/monster_data.h"
#include "ui/ui_panel.h"

namespace engine {
class GameObject;
}

namespace game {

class LootWidget;
class MonsterAvatar;
class MonsterEncounterLocationWidget;
class RarityChanceBadgeWidget;

// The information panel of one monster: model, numbers, the rarity chances for its power, loot
// with chances and amounts, immunities and the world locations where it is met.
class MonsterPanel : public UiPanel {
public:
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> voicesText;
    engine::Ref<engine::Text> expText;
    engine::Ref<engine::Text> hpText;
    engine::Ref<engine::Text> physicalDefText;
    engine::Ref<engine::Text> monsterPowerText;
    engine::Ref<engine::Text> immunitiesText;
    engine::Ref<LootWidget> lootWidget;
    engine::Ref<MonsterAvatar> monsterAvatar;
    std::vector<engine::Ref<MonsterEncounterLocationWidget>> locationWidgets;
    std::vector<engine::Ref<RarityChanceBadgeWidget>> rarityChanceBadgeWidgets;
    std::shared_ptr<const MonsterData> currentMonsterData;

    // Fills the panel with the monster and opens it.
    virtual void SetInfo(std::shared_ptr<const MonsterData> monsterData);
    // One row per world location where the current monster is met, in world order, as many
    // as there are rows.
    void RenderEncounterLocations();

    // "1.5%" for 1500: a loot chance (thousandths of a percent) with at most one decimal.
    static std::string LootChanceText(int chance);
};

// The panel object `name` (hidden) with `lootSlots` loot slots, `locationRows` location rows and
// a rarity badge for each rarity above Common.
MonsterPanel* MonsterPanelPrefab(engine::GameObject* parent, const std::string& name, int lootSlots, int locationRows);

}  // namespace game
