/*
 * Switches tutorial hints on or off by the character's tutorial step, once at start and again
 * whenever SetTutorialComponentsVisibility is called.
 */
#include "ui/main_interface_tutorial_manager.h"

#include "ui/shell_context.h"
#include "ui/tutorial_component_widget.h"

namespace game {

void TutorialComponentWidget::SetVisibility() {
    const auto step = ShellContext::Current().CharacterTutorialStep();
    // A hint stays up to and including its own step: with a visibleStep value of 3 it shows at
    // step 3 and hides at step 4.
    gameObject()->SetActive(static_cast<int>(visibleStep) >= static_cast<int>(step));
}

void MainInterfaceTutorialManager::OnStart() { SetTutorialComponentsVisibility(); }

void MainInterfaceTutorialManager::SetTutorialComponentsVisibility() {
    for (auto& hint : tutorialComponentWidgets) {
        if (auto* h = hint.get()) h->SetVisibility();
    }
}

}  // namespace game
