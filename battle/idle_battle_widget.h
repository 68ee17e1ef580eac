#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace engine {
class GameObject;
}

namespace game {

// The idle battle's panel on the HUD: the heal threshold and the dash, face-off and loot
// options. Each change goes into the idle manager and the character's battle configuration at
// once; the next post of that configuration takes it to the server.
class IdleBattleWidget : public engine::Component {
public:
    engine::Ref<engine::Text> healButtonLabel;
    engine::Ref<engine::GameObject> dashActiveIcon;
    engine::Ref<engine::GameObject> faceOffActiveIcon;
    engine::Ref<engine::GameObject> lootActiveIcon;

    // The icons and the label from the idle manager's options.
    void Initialize();
    void SetDashActiveIcon();
    void SetFaceOffActiveIcon();
    void SetLootActiveIcon();
    void SetHealButtonLabel();
    // The next threshold step, from 4 back to 1.
    void HandleHeal();
    // Dash off also turns loot off.
    void HandleUseDash();
    void HandleUseFaceOff();
    // Loot takes dash along: loot on turns dash on, loot off turns it off.
    void HandleUseLoot();
    void HandleLeave();
};

// The panel "idleBattleWidget" under `parent`: the label "healButtonLabel" on the button
// "HandleHeal", the buttons "HandleUseDash", "HandleUseFaceOff", "HandleUseLoot" with the icons
// "dashActiveIcon", "faceOffActiveIcon", "lootActiveIcon", and the button "HandleLeave".
IdleBattleWidget* IdleBattleWidgetPrefab(engine::GameObject* parent);

}  // namespace game
