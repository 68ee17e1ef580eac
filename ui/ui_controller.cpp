/*
 * Registers the main interface when it starts, shows a level-up popup that was requested
 * beforehand through a global flag, and passes refreshes on to the panels that are open.
 */
#include "ui/ui_controller.h"

#include "engine/core/game_object.h"
#include "model/global_variables.h"
#include "ui/popup_controller.h"
#include "ui/shell_context.h"
#include "ui/ui_panel.h"

namespace game {

void UiController::OnStart() {
    ClaimInstance(this);
    if (GlobalVariables::shouldShowLevelUpPopupAfterMainInterfaceStart) {
        // Cleared before opening, so one request shows the popup at one start only.
        GlobalVariables::shouldShowLevelUpPopupAfterMainInterfaceStart = false;
        OpenLevelUpPopup();
    }
}

void UiController::ShowPlayerUi() {
    if (auto* bar = engine::RefAs<engine::Component>(bottomBar)) bar->gameObject()->SetActive(true);
    if (auto* bar = engine::RefAs<engine::Component>(topBar)) bar->gameObject()->SetActive(true);
}

void UiController::OpenLevelUpPopup() {
    if (auto* popup = levelUpPopup.get()) popup->SetActive(true);
    // The popup is shown either way; the cap notice is added on top only at the level gap.
    if (!ShellContext::Current().IsLevelGap()) return;
    if (auto* hub = PopupController::Instance())
        hub->Confirm(LevelCapText, [] { ShellContext::Current().OpenDiscord(); });
}

void UiController::CloseLevelUpPopup() {
    if (auto* popup = levelUpPopup.get()) popup->SetActive(false);
}

void UiController::UpdateActivePanelsBottomLabels() {
    // A copy: a refresh must not be disturbed by a panel opening or closing meanwhile.
    auto panels = activePanels;
    for (auto& ref : panels) {
        auto* panel = ref.get();
        // The copy may hold panels destroyed since they were opened.
        if (!panel) continue;
        panel->UpdateGoldText();
        panel->UpdateCapText();
        panel->UpdateSoulPointsText();
    }
}

}  // namespace game
