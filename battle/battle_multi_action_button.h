#pragma once
#include "battle/battle_multi_action_button_type.h"
#include "battle/battle_multi_action_button_ui_config.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class AutoBattleManager;

// The HUD's one-tap action of the player's turn: walk up and hit, throw the chosen rune, step
// onto loot or dash away. It accepts one tap per variant.
class BattleMultiActionButton : public engine::Component {
public:
    static constexpr float LockedAlpha = 0.7f;

    engine::Ref<AutoBattleManager> autoBattleManager;
    engine::Ref<engine::Image> icon;
    std::vector<BattleMultiActionButtonUiConfig> uiConfigs;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // Names the variant, so the terminal shows what a tap starts.
    engine::Ref<engine::Text> variantLabel;
    BattleMultiActionButtonType currentType = BattleMultiActionButtonType::BaseAttack;
    bool wasTapped = false;
    bool isLocked = false;

    BattleMultiActionButtonType CurrentType() const { return currentType; }

    void OnTap() { InvokeOnTap(); }
    // Starts the current variant's action, once per variant, in the player's turn of a running
    // battle while the button is unlocked; idle play calls it too.
    void InvokeOnTap();
    void SetVariant(BattleMultiActionButtonType type);
    void SetButtonUi();
    void Lock();
    void Unlock();
    // The actions without the tap checks.
    void HandleBaseAttack();
    void HandleRuneAttack();
    void HandleTryToLoot();
    void HandleRunOut();
};

// The button "battleMultiActionButton" (its own tap) with "icon", its transparency and the
// label "variantLabel"; one icon per variant.
BattleMultiActionButton* BattleMultiActionButtonPrefab(engine::GameObject* parent);

}  // namespace game
