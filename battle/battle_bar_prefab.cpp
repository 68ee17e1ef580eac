/*
 * Builds the battle bar's object tree in code: the slots first, then one numbered switch per bar,
 * all under a root that carries the widget. The widget's two lists are filled in index order, so a
 * position in a list is the slot or bar number that the widget works with later.
 */
#include "battle/battle_bar_prefab.h"

#include "battle/attack_control.h"
#include "battle/battle_bar_widget.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "model/player_character.h"

#include <string>

namespace game {

BattleBarWidget* BattleBarWidgetPrefab(engine::GameObject* parent, BattleBarViewType viewType) {
    using engine::GameObject;
    auto* root = GameObject::Create("battleBarWidget", parent);
    auto* bar = root->AddComponent<BattleBarWidget>();
    bar->viewType = viewType;
    bool inventoryView = viewType == BattleBarViewType::InInventory;
    for (int i = 0; i < PlayerCharacter::BATTLE_BAR_SLOTS; ++i)
        bar->attackControls.push_back(
            AttackControlPrefab(root, "attackControls" + std::to_string(i), inventoryView)->GetComponent<AttackControl>());
    // Each tap asks this reference for the widget and does nothing when it yields null, so the
    // handler holds no bare pointer.
    engine::Ref<BattleBarWidget> self(bar);
    for (int k = 0; k < PlayerCharacter::BATTLE_BAR_COUNT; ++k) {
        auto* icon = GameObject::Create("switchBattleBarIconCgs" + std::to_string(k), root);
        // Labels count from 1 while bars count from 0: the switch reading "1" selects bar 0.
        icon->AddComponent<engine::Text>(std::to_string(k + 1));
        bar->switchBattleBarIconCgs.push_back(icon->AddComponent<engine::CanvasGroup>());
        icon->AddComponent<engine::Button>()->onClick.AddListener([self, k] {
            if (auto* b = self.get()) b->SwitchBattleBar(k);
        });
    }
    return bar;
}

}  // namespace game
