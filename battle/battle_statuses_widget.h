#pragma once
#include "battle/battle_status_type.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <string>

namespace game {

class BattleCharacter;

// The status icons over a combatant, or on the HUD for the player: one icon per status kind,
// shown while the character holds at least one status of that kind.
class BattleStatusesWidget : public engine::Component {
public:
    static constexpr int StatusKinds = 13;

    // One icon per kind, in the order of the kinds' values.
    engine::Ref<engine::GameObject> poisonStatus;
    engine::Ref<engine::GameObject> fireStatus;
    engine::Ref<engine::GameObject> energyStatus;
    engine::Ref<engine::GameObject> manaShieldStatus;
    engine::Ref<engine::GameObject> dodgeStatus;
    engine::Ref<engine::GameObject> counterAttackStatus;
    engine::Ref<engine::GameObject> guardStatus;
    engine::Ref<engine::GameObject> paralyzeStatus;
    engine::Ref<engine::GameObject> weaponSurgeStatus;
    engine::Ref<engine::GameObject> arcaneFocusStatus;
    engine::Ref<engine::GameObject> ironWillStatus;
    engine::Ref<engine::GameObject> flameWardStatus;
    engine::Ref<engine::GameObject> stormWardStatus;
    engine::Ref<BattleCharacter> battleCharacter;

    // `breakInitPlayerBattleStatusWidget` false (the widget over a character): for the local
    // player the HUD's status widget follows the same character.
    void Init(BattleCharacter* bc, bool breakInitPlayerBattleStatusWidget);
    // Shows one icon per kind the character holds now; false also redraws the HUD's widget when
    // this is the local player.
    virtual void SetInfo(bool breakInitPlayerBattleStatusWidget);
    void DisableAllStatuses();
    // The icon of `type`; none for a value outside the kinds.
    engine::GameObject* IconOf(BattleStatusType type) const;

    // The field holding the icon of `type`, and its name; none for a value outside the kinds.
    engine::Ref<engine::GameObject>* IconField(BattleStatusType type);
    static const char* IconName(BattleStatusType type);

protected:
    void OnStart() override { DisableAllStatuses(); }
};

// A widget object named `name` with its thirteen hidden icons.
BattleStatusesWidget* BattleStatusesWidgetPrefab(engine::GameObject* parent, const std::string& name = "battleStatusesWidget");

}  // namespace game
