#pragma once
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A tappable element, on an interface object or on a world object (a grid cell, a prop).
class Button : public Selectable {
public:
    UiEvent<> onClick;

    // A tap: runs the listeners when the button is interactable; returns whether it did.
    bool Click();
};

}  // namespace engine
