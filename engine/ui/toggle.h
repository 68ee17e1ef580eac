#pragma once
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// An on/off switch. Listeners hear only real changes.
class Toggle : public Selectable {
public:
    explicit Toggle(bool isOn = false) : isOn_(isOn) {}

    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    // A tap: flips the switch when interactable; returns whether it did.
    bool Click();

private:
    bool isOn_;
};

}  // namespace engine
