/*
 * Wires the hub's alchemy button to a handler that swaps this panel for the alchemy one.
 */
#include "economy/alchemy_panel.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "ui/ui_controller.h"
#include "world/idle_panel.h"

namespace game {

void IdlePanel::HandleOpenAlchemy() {
    auto* registry = UiController::Instance();
    if (auto* alchemy = registry ? registry->alchemyPanel.get() : nullptr) alchemy->Open();
    // The hub closes even when no alchemy panel is registered.
    Close();
}

void BuildIdlePanelAlchemyButton(IdlePanel* panel) {
    // The listener checks this handle at each click.
    engine::Ref<IdlePanel> self(panel);
    engine::GameObject::Create("HandleOpenAlchemy", panel->gameObject())
        ->AddComponent<engine::Button>()
        ->onClick.AddListener([self] {
            if (auto* p = self.get()) p->HandleOpenAlchemy();
        });
}

}  // namespace game
