#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {

// Base of the elements a player interacts with (buttons, toggles, sliders, input fields).
// `Label()` is what a frontend shows for the element beside its object's name.
class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }

    // Active, enabled, interactable itself and allowed by every canvas group above it.
    bool IsInteractable() const;

    // The text of the first `Text` in this object's subtree (inactive ones included), or empty.
    virtual std::string Label() const;

private:
    bool interactable_ = true;
};

}  // namespace engine
