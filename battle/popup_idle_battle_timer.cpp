/*
 * Claims the idle-time reward when the popup opens, writes it to the labels and credits it to the
 * character. OverrideOpen starts SetInfo as a detached task; once the claim is answered, SetInfo
 * stores it in `result`, and ClaimRewards takes the amounts from there. The credit does not wait
 * for the claim button, whose handler only closes the popup.
 */
#include "battle/popup_idle_battle_timer.h"

#include "battle/idle_battle_timer_rewards_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "model/player_character.h"
#include "net/character_repository.h"
#include "ui/translation_manager.h"
#include "ui/ui_controller.h"

#include <fmt/format.h>

#include <initializer_list>
#include <utility>

namespace game {

namespace {

void SetLabel(const engine::Ref<engine::Text>& label, std::string text) {
    if (auto* shown = label.get()) shown->SetText(std::move(text));
}

}  // namespace

std::string PopupIdleBattleTimer::PerSecondText(float rate) {
    return "+" + fmt::format("{:.3f}", rate) + " " + TranslationManager::Translate("per second");
}

// The popup is opened before the claim is started, so a refusal, which closes it, always finds it
// already open. Detaching lets this return without waiting for the answer.
void PopupIdleBattleTimer::OverrideOpen() {
    OpenPopup();
    engine::Detach(SetInfo());
}

engine::Task<> PopupIdleBattleTimer::SetInfo() {
    auto claimed = co_await IdleBattleTimerRewardsManager().ClaimIdleRewardResult();
    if (!claimed) {
        OverrideClose();
        co_return;
    }
    // Stored before anything else, since both the labels below and ClaimRewards read `result`.
    result = std::move(*claimed);
    SetLabel(timerText, result.humanReadableTimePassed);
    SetLabel(expRewardText, fmt::format("+{0}", result.exp));
    SetLabel(goldRewardText, fmt::format("+{0}g", result.gold));
    SetLabel(fightingSkillRewardText, fmt::format("+{0}p", result.fightingHits));
    SetLabel(shieldingSkillRewardText, fmt::format("+{0}p", result.shieldingHits));
    const IdleBattleTimerRewardsPerSecond& rates = result.rewardsPerSecond;
    SetLabel(expRewardPerSecondText, PerSecondText(rates.exp));
    SetLabel(goldRewardPerSecondText, PerSecondText(rates.gold));
    SetLabel(fightingSkillRewardPerSecondText, PerSecondText(rates.fightingHits));
    SetLabel(shieldingSkillRewardPerSecondText, PerSecondText(rates.shieldingHits));
    ClaimRewards();
}

// Each part is credited only when above zero, so an empty part changes nothing and posts nothing.
// Calling this twice for the same `result` would credit it twice; SetInfo calls it once per
// successful claim.
void PopupIdleBattleTimer::ClaimRewards() {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    if (result.gold > 0) {
        // Past the capacity too: the server has already spent the idle time on this claim, so
        // a refusal would lose the gold for good.
        character->playerInventory.AddGold(result.gold, false, true);
        character->playerInventory.SaveInventoryData();
    }
    if (result.exp > 0) {
        // A true return from AddExp opens the level-up popup. The character's base data is posted
        // either way.
        if (character->AddExp(result.exp))
            if (auto* registry = UiController::Instance()) registry->OpenLevelUpPopup();
        engine::Detach(CharacterRepository().UpdateCharacterBaseData());
    }
    if (result.fightingHits > 0) {
        // Druids and sorcerers train this skill through mana spent, knights and archers through
        // hits without a weapon type, all from the same `fightingHits` amount.
        switch (character->prof) {
            case CharacterProf::Druid:
            case CharacterProf::Sorcerer: character->skills.AddManaSpentToSkill(result.fightingHits); break;
            case CharacterProf::Knight:
            case CharacterProf::Archer: character->skills.AddHitsToSkill(result.fightingHits, WeaponType::None); break;
            default: break;
        }
        // When shielding hits follow, the post is left to the block below so that one request
        // covers both: 5 fighting and 3 shielding hits post once, there, while 5 and 0 post here.
        if (result.shieldingHits <= 0) engine::Detach(CharacterRepository().UpdateSkills());
    }
    if (result.shieldingHits > 0) {
        character->skills.AddHitsToSkill(result.shieldingHits, WeaponType::Shield);
        engine::Detach(CharacterRepository().UpdateSkills());
    }
}

void PopupIdleBattleTimer::HandleClaim() { OverrideClose(); }

void PopupIdleBattleTimer::OverrideClose() { ClosePopup(); }

PopupIdleBattleTimer* PopupIdleBattleTimerPrefab(engine::GameObject* parent, const std::string& name) {
    using engine::GameObject;
    auto* popup = BuildPopup<PopupIdleBattleTimer>(parent, name);
    auto* root = popup->gameObject();
    for (auto [field, label] : std::initializer_list<std::pair<engine::Ref<engine::Text>*, const char*>>{
             {&popup->timerText, "timerText"},
             {&popup->expRewardText, "expRewardText"},
             {&popup->goldRewardText, "goldRewardText"},
             {&popup->fightingSkillRewardText, "fightingSkillRewardText"},
             {&popup->shieldingSkillRewardText, "shieldingSkillRewardText"},
             {&popup->expRewardPerSecondText, "expRewardPerSecondText"},
             {&popup->goldRewardPerSecondText, "goldRewardPerSecondText"},
             {&popup->fightingSkillRewardPerSecondText, "fightingSkillRewardPerSecondText"},
             {&popup->shieldingSkillRewardPerSecondText, "shieldingSkillRewardPerSecondText"}})
        *field = GameObject::Create(label, root)->AddComponent<engine::Text>();
    engine::Ref<PopupIdleBattleTimer> self(popup);
    GameObject::Create("HandleClaim", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) p->HandleClaim();
    });
    return popup;
}

}  // namespace game
