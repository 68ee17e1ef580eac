#pragma once
#include "battle/idle_reward_result.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/ui/text.h"
#include "ui/game_popup.h"

#include <string>

namespace game {

// The idle-battle timer's claim: asks the server for the time away when it opens, shows what
// that pays and credits it at once.
class PopupIdleBattleTimer : public GamePopup {
public:
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> expRewardText;
    engine::Ref<engine::Text> goldRewardText;
    engine::Ref<engine::Text> fightingSkillRewardText;
    engine::Ref<engine::Text> shieldingSkillRewardText;
    engine::Ref<engine::Text> expRewardPerSecondText;
    engine::Ref<engine::Text> goldRewardPerSecondText;
    engine::Ref<engine::Text> fightingSkillRewardPerSecondText;
    engine::Ref<engine::Text> shieldingSkillRewardPerSecondText;
    IdleRewardResult result;

    // Shows the popup, then claims.
    void OverrideOpen() override;
    // Claims and shows the rewards, then credits them; a refused claim closes the popup.
    engine::Task<> SetInfo();
    // Credits `result`, posting each part it changed.
    void ClaimRewards();
    void HandleClaim();
    void OverrideClose() override;

    // "+0.300 per second".
    static std::string PerSecondText(float rate);
};

// The popup named `name` (hidden) with its labels, "HandleClaim" and "OverrideClose".
PopupIdleBattleTimer* PopupIdleBattleTimerPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
