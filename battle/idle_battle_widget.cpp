/*
 * Lets the player change the idle battle's options and leave the fight from a small panel. A
 * button press runs a Handle method, which changes the live idle manager first, copies the result
 * into the character's battle configuration if there is a character, and then redraws the icons or
 * label from the manager. Without a battle or idle manager the option handlers return early, and
 * the icons are switched off. The prefab function at the end builds the objects and connects the
 * buttons to these handlers.
 */
#include "battle/idle_battle_widget.h"

#include "battle/battle_controller.h"
#include "battle/idle_battle_ai_decision_strategy_manager.h"
#include "battle/idle_battle_manager.h"
#include "battle/main_battle_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "ui/translation_manager.h"

#include <string>

namespace game {

namespace {

IdleBattleManager* Idle() {
    MainBattleManager* battle = MainBattleManager::Instance();
    return battle ? battle->idleBattleManager.get() : nullptr;
}

// Points into the character object, so it is fetched for each use and not kept.
PlayerBattleConfig* Config() {
    PlayerCharacter* character = PlayerCharacter::Instance();
    return character ? &character->playerBattleConfig : nullptr;
}

void ShowWhile(const engine::Ref<engine::GameObject>& icon, bool on) {
    if (engine::GameObject* object = icon.get()) object->SetActive(on);
}

// The cast cuts off the fraction and does not round: 39.9 gives "39".
std::string Percent(float threshold) { return std::to_string(static_cast<int>(threshold)); }

}  // namespace

// Changes no option, so it can run again at any time. MainBattleManager calls it after the idle
// manager's own Initialize, so that the icons show the options set there.
void IdleBattleWidget::Initialize() {
    SetDashActiveIcon();
    SetFaceOffActiveIcon();
    SetLootActiveIcon();
    SetHealButtonLabel();
}

void IdleBattleWidget::SetDashActiveIcon() {
    IdleBattleManager* idle = Idle();
    ShowWhile(dashActiveIcon, idle && idle->useRunOut);
}

void IdleBattleWidget::SetFaceOffActiveIcon() {
    IdleBattleManager* idle = Idle();
    ShowWhile(faceOffActiveIcon, idle && idle->useFaceToEnemy);
}

void IdleBattleWidget::SetLootActiveIcon() {
    IdleBattleManager* idle = Idle();
    ShowWhile(lootActiveIcon, idle && idle->useLoot);
}

// The percentage comes from the decision strategy and not from healAt, which is just a step
// number.
void IdleBattleWidget::SetHealButtonLabel() {
    if (engine::Text* label = healButtonLabel.get())
        label->SetText(TranslationManager::TranslateFormat(
            "Heal [{0}%]", Percent(IdleBattleAiDecisionStrategyManager::GetHealThreshold())));
}

// Steps run 1, 2, 3, 4, 1: at 4 the increment gives 5, which is above 4 and wraps to 1. The step
// is stored before the label and toast ask for the threshold again.
void IdleBattleWidget::HandleHeal() {
    IdleBattleManager* idle = Idle();
    if (!idle) return;
    idle->healAt += 1;
    if (idle->healAt > 4) idle->healAt = 1;
    if (PlayerBattleConfig* config = Config()) config->idleHealThreshold = idle->healAt;
    SetHealButtonLabel();
    player_feedback::Toast(
        TranslationManager::TranslateFormat("Your character will use heal below {0}% HP.",
                                            Percent(IdleBattleAiDecisionStrategyManager::GetHealThreshold())),
        NotificationType::Normal);
}

// With dash and loot both on, a press turns both off. The next press turns on dash alone, so loot
// has to be chosen again.
void IdleBattleWidget::HandleUseDash() {
    IdleBattleManager* idle = Idle();
    if (!idle) return;
    idle->useRunOut = !idle->useRunOut;
    if (!idle->useRunOut) idle->useLoot = false;
    // The configuration takes the manager's value and is not toggled itself, so the two agree on
    // dash afterwards even if they differed before.
    if (PlayerBattleConfig* config = Config()) {
        config->isIdleDash = idle->useRunOut;
        if (!config->isIdleDash) config->isIdleLoot = false;
    }
    SetDashActiveIcon();
    SetLootActiveIcon();
    player_feedback::Toast(idle->useRunOut ? "Your character will try to dash away from the opponent after each attack."
                                           : "Your character will fight in close combat.",
                           NotificationType::Normal);
}

void IdleBattleWidget::HandleUseFaceOff() {
    IdleBattleManager* idle = Idle();
    if (!idle) return;
    idle->useFaceToEnemy = !idle->useFaceToEnemy;
    if (PlayerBattleConfig* config = Config()) config->isIdleFaceOff = idle->useFaceToEnemy;
    SetFaceOffActiveIcon();
    player_feedback::Toast(
        idle->useFaceToEnemy
            ? "Your character will attempt to face the opponent in order to use spells that attack straight ahead."
            : "Your character will freely choose a position next to the opponent.",
        NotificationType::Normal);
}

// Dash follows loot in both directions. With dash on and loot off, one press leaves both on and a
// second leaves both off, so the earlier dash choice is not restored.
void IdleBattleWidget::HandleUseLoot() {
    IdleBattleManager* idle = Idle();
    if (!idle) return;
    idle->useLoot = !idle->useLoot;
    idle->useRunOut = idle->useLoot;
    if (PlayerBattleConfig* config = Config()) {
        config->isIdleLoot = idle->useLoot;
        config->isIdleDash = config->isIdleLoot;
    }
    SetDashActiveIcon();
    SetLootActiveIcon();
    if (idle->useLoot)
        player_feedback::Toast("Your character will attempt to pick up map bags, healing items, paralyzes, etc., if "
                               "they remain within the character\u2019s movement range after a monster\u2019s attack.",
                               NotificationType::Normal);
}

void IdleBattleWidget::HandleLeave() {
    if (BattleController* controller = BattleController::Instance()) controller->RunAway();
}

IdleBattleWidget* IdleBattleWidgetPrefab(engine::GameObject* parent) {
    using engine::GameObject;
    auto* root = GameObject::Create("idleBattleWidget", parent);
    auto* widget = root->AddComponent<IdleBattleWidget>();
    // The click listeners hold this reference and check it on each click, so a click after the
    // widget is gone does nothing.
    engine::Ref<IdleBattleWidget> self(widget);
    // Creates one button object under the root and returns it, so that the caller can hang a label
    // or icon below it. The member pointer picks the handler, which lets one listener body serve
    // all five buttons.
    auto button = [root, self](const char* name, void (IdleBattleWidget::*op)()) {
        GameObject* object = GameObject::Create(name, root);
        object->AddComponent<engine::Button>()->onClick.AddListener([self, op] {
            if (IdleBattleWidget* w = self.get()) (w->*op)();
        });
        return object;
    };
    widget->healButtonLabel = GameObject::Create("healButtonLabel", button("HandleHeal", &IdleBattleWidget::HandleHeal))
                                  ->AddComponent<engine::Text>("Heal");
    widget->dashActiveIcon = GameObject::Create("dashActiveIcon", button("HandleUseDash", &IdleBattleWidget::HandleUseDash));
    widget->faceOffActiveIcon =
        GameObject::Create("faceOffActiveIcon", button("HandleUseFaceOff", &IdleBattleWidget::HandleUseFaceOff));
    widget->lootActiveIcon = GameObject::Create("lootActiveIcon", button("HandleUseLoot", &IdleBattleWidget::HandleUseLoot));
    button("HandleLeave", &IdleBattleWidget::HandleLeave);
    return widget;
}

}  // namespace game
