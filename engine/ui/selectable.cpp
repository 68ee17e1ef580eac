/*
 * Decides whether an element accepts the player and finds its caption, by looking at the component
 * and the objects around it.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return isActiveAndEnabled() && interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

std::string Selectable::Label() const {
    if (auto* t = GetComponentInChildren<Text>(true)) return t->text();
    return {};
}

}  // namespace engine
