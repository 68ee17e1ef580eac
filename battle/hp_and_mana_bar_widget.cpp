/*
 * Draws a character's HP and mana as bars with numbers and switches the food and boost icons. The
 * values come either from the stored player character or from the player's state in a running
 * battle, and both routes end in the same drawing helper. Enabling the widget registers it with
 * the regeneration manager and disabling it unregisters it. The prefab function builds the whole
 * object tree and wires the fields before it switches the widget on.
 */
#include "battle/hp_and_mana_bar_widget.h"

#include "battle/battle_controller.h"
#include "battle/battle_state.h"
#include "battle/battle_state_controller.h"
#include "engine/ui/image.h"
#include "model/hp_mana_regen_manager.h"
#include "model/player_character.h"

namespace game {

namespace {

void Show(engine::ProgressBar* bar, engine::Text* label, int current, int max) {
    // The bar keeps both numbers and shows nothing filled for a maximum of 0 or less.
    if (bar) bar->SetProgress(static_cast<float>(current), static_cast<float>(max));
    // The label shows the current value alone: 35 of 120 sets the bar to 35 out of 120 and the
    // text to "35".
    if (label) label->SetText(std::to_string(current));
}

// Accepts null, so a widget built without one of the icons can still take the show and hide calls.
void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void HpAndManaBarWidget::RefreshHp(int currentHp, int maxHp) { Show(hpBar.get(), hpText.get(), currentHp, maxHp); }

void HpAndManaBarWidget::RefreshMana(int currentMana, int maxMana) {
    Show(manaBar.get(), manaText.get(), currentMana, maxMana);
}

void HpAndManaBarWidget::RefreshWithPlayerCharacterState() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    // Without a player character the bars keep what they last showed.
    if (!character) return;
    RefreshHp(character->currentHp, character->GetMaxHp());
    RefreshMana(character->currentMana, character->GetMaxMana());
}

void HpAndManaBarWidget::RefreshWithBattleState() {
    if (!PlayerCharacter::Instance()) return;
    BattleController* controller = BattleController::Instance();
    // Each link from controller to player state may be absent; a gap anywhere ends in a null state
    // and leaves the bars untouched.
    BattleStateController* states = controller ? controller->battleStateController.get() : nullptr;
    const BattleState* state = states ? states->playerBattleState.get() : nullptr;
    if (!state) return;
    RefreshHp(state->currentHp, state->maxHp);
    RefreshMana(state->currentMana, state->maxMana);
}

void HpAndManaBarWidget::ShowFeedTime(int feedTime) {
    SetShown(feedIcon.get(), true);
    if (engine::Slider* slider = feedIconTimeSlider.get()) {
        slider->SetMinValue(0);
        // The range is set before the value on each call, so a feedTime of 75 stands at a quarter
        // of the 300 maximum.
        slider->SetMaxValue(static_cast<float>(MaxFeedTime));
        slider->SetValue(static_cast<float>(feedTime));
    }
}

void HpAndManaBarWidget::HideFeedTime() { SetShown(feedIcon.get(), false); }

void HpAndManaBarWidget::ShowExpBoostIcon(bool shown) { SetShown(expBoostIcon.get(), shown); }

void HpAndManaBarWidget::ShowExpeditionTimeBoostIcon(bool shown) { SetShown(expeditionTimeBoostIcon.get(), shown); }

void HpAndManaBarWidget::OnEnable() {
    HpManaRegenManager* regen = HpManaRegenManager::Instance();
    if (!regen) return;
    regen->RegisterHpManaWidget(this);
    // Redraws at once instead of waiting for the manager's next call, as the values may have
    // changed while the widget was disabled. Without a manager this is not reached.
    RefreshWithPlayerCharacterState();
}

void HpAndManaBarWidget::OnDisable() {
    // The manager is looked up again rather than remembered, and a missing one means there is
    // nothing to unregister from.
    if (HpManaRegenManager* regen = HpManaRegenManager::Instance()) regen->UnregisterHpManaWidget(this);
}

HpAndManaBarWidget* HpAndManaBarWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    // Built switched off: enabling registers and draws the bars, so they must be there first.
    auto* root = engine::GameObject::Create(name, parent, false);
    auto* widget = root->AddComponent<HpAndManaBarWidget>();
    // The widget's fields come in by reference, so one lambda fills either pair. The text object
    // is a child of its bar and is therefore shown and hidden along with it.
    auto bar = [root](const char* barName, const char* textName, engine::Ref<engine::ProgressBar>& barField,
                      engine::Ref<engine::Text>& textField) {
        auto* object = engine::GameObject::Create(barName, root);
        barField = object->AddComponent<engine::ProgressBar>();
        textField = engine::GameObject::Create(textName, object)->AddComponent<engine::Text>();
    };
    bar("hpBar", "hpText", widget->hpBar, widget->hpText);
    bar("manaBar", "manaText", widget->manaBar, widget->manaText);
    // Starts hidden until ShowFeedTime. The slider is created beneath it, so switching this one
    // object covers both.
    auto* feed = engine::GameObject::Create("feedIcon", root, false);
    feed->AddComponent<engine::Image>("feed_icon");
    auto* slider = engine::GameObject::Create("feedIconTimeSlider", feed)->AddComponent<engine::Slider>();
    // It shows the food time; the player cannot drag it.
    slider->SetInteractable(false);
    widget->feedIcon = feed;
    widget->feedIconTimeSlider = slider;
    auto icon = [root](const char* iconName, const char* sprite) {
        auto* object = engine::GameObject::Create(iconName, root, false);
        object->AddComponent<engine::Image>(sprite);
        return object;
    };
    widget->expBoostIcon = icon("expBoostIcon", "exp_boost_icon");
    widget->expeditionTimeBoostIcon = icon("expeditionTimeBoostIcon", "expedition_time_boost_icon");
    root->SetActive(true);
    return widget;
}

}  // namespace game
