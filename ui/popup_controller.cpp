/*
 * Routes requests from screens to the shared popups. Confirm and SelectAmount fill the confirm
 * dialog directly, while popups known only by name are opened and closed through their GamePopup
 * base. The virtual Show methods ignore their arguments here and leave the filling to an override.
 * Screens reach the hub through Instance(), which finds it only after OnStart has claimed the
 * place.
 */
#include "ui/popup_controller.h"

#include "ui/game_popup.h"
#include "ui/popup_confirm_widget.h"
#include "ui/popup_tutorial.h"
#include "ui/translation_manager.h"
#include "ui/ui_sound_manager.h"

namespace game {

namespace {
// Opens or closes a popup the hub knows by name only.
template <class P>
void Open(const engine::Ref<P>& popup) {
    // P is only declared for most popups, so the compiler can't see that it derives from
    // GamePopup; the conversion is made through RefAs. A reference that yields no popup is
    // skipped.
    if (auto* p = engine::RefAs<GamePopup>(popup)) p->OverrideOpen();
}
template <class P>
void Close(const engine::Ref<P>& popup) {
    if (auto* p = engine::RefAs<GamePopup>(popup)) p->OverrideClose();
}
}  // namespace

void PopupController::PlayPopupSound() {
    if (auto* sound = UiSoundManager::Instance()) sound->PlayPopup();
}

void PopupController::OnStart() {
    // A second hub stops here while another is registered: it never claims the place, and its
    // OnRegistered is not called.
    if (Instance()) return;
    ClaimInstance(this);
    OnRegistered();
}

void PopupController::Confirm(const std::string& text, std::function<void()> onConfirm) {
    Confirm(TranslatedText{TranslationManager::Translate(text)}, std::move(onConfirm));
}

void PopupController::Confirm(TranslatedText text, std::function<void()> onConfirm) {
    PlayPopupSound();
    if (auto* w = confirmWidget.get()) {
        // The dialog's callback takes an amount, which means nothing for a question, so this
        // wrapper drops it. It also accepts an empty onConfirm, and confirming then just closes
        // the dialog.
        w->SetInfo(std::move(text), [onConfirm = std::move(onConfirm)](int) {
            if (onConfirm) onConfirm();
        });
    }
}

void PopupController::SelectAmount(int minValue, int maxValue, std::function<void(int)> onConfirm,
                                   const std::string& optionalText) {
    PlayPopupSound();
    if (auto* w = confirmWidget.get()) w->SetInfo(minValue, maxValue, std::move(onConfirm), optionalText);
}

void PopupController::EnableGoldBadge(int eachValue) {
    // SelectAmount turns the badge off as it opens the dialog, hence the order. With 3 selected
    // and eachValue 50 the badge reads "150g".
    if (auto* w = confirmWidget.get()) w->EnableGoldBadge(eachValue);
}

void PopupController::ShowInventoryItemPopup(std::shared_ptr<PlayerItem>, UiInventoryButtonType) { PlayPopupSound(); }
void PopupController::ShowSpellPopup(std::shared_ptr<const GameSpell>, PopupSpellType) { PlayPopupSound(); }
void PopupController::ShowEncounterPopup(std::shared_ptr<Encounter>, std::function<void()>) { PlayPopupSound(); }
void PopupController::HideEncounterPopup() { Close(popupEncounter); }
void PopupController::ShowGenericItemsPopup(std::vector<std::shared_ptr<PlayerItem>>, std::function<void()>) {
    PlayPopupSound();
}
void PopupController::ShowHuntingTaskPopup() {}
void PopupController::ShowPopupReward(std::vector<std::shared_ptr<PlayerItem>>) {}
void PopupController::ShowCraftingRecipePopup(std::shared_ptr<const CraftingRecipeTemplate>,
                                              std::shared_ptr<PlayerItem>, UiInventoryButtonType) {}
void PopupController::ShowGuildAssigmentPopup(Guild) {}

bool PopupController::IsPopupRewardActive() const {
    // Seen as a plain Component, which is enough to reach the object and its active flag. No
    // reward popup counts as not active.
    auto* p = engine::RefAs<engine::Component>(popupReward);
    return p && p->gameObject()->activeSelf();
}

void PopupController::ShowSelectItemPopup(std::function<void(PopupSelectItemSelectedItem)>, bool) {}
void PopupController::HideSelectItemPopup() { Close(popupSelectItem); }

void PopupController::ShowTutorialPopup() {
    if (auto* p = popupTutorial.get()) p->OverrideOpen();
}

void PopupController::ShowTutorialExpeditionPopup() {
    if (auto* p = popupTutorialExpedition.get()) p->OverrideOpen();
}

void PopupController::ShowTutorialClassPopup() {
    if (auto* p = popupTutorialClass.get()) p->OverrideOpen();
}

// Unlike Confirm and SelectAmount, these three open their popup without calling PlayPopupSound.
void PopupController::ShowIdleBattleTimerPopup() { Open(popupIdleBattleTimer); }
void PopupController::ShowZanthLifePopup() { Open(popupZanthLife); }
void PopupController::ShowChatPopup() { Open(popupChat); }

}  // namespace game
