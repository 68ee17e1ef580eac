#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {

// The UI kit's popup. `Open` puts a dim background behind the popup and plays the opening
// animation (a scale up to full size); the popup is then in its open state.
// `CloseWithoutDestroy` removes the background and, only when the popup is open, plays the
// closing animation; the object is kept for the next use. Everything runs on tweens, so it
// works the same on an inactive object (the game deactivates a popup before closing it).
//
// The dim background is a sibling placed just before the popup under the popup's parent (the
// popup's first child when the popup is a root), so the popup draws above it and everything
// earlier below it. `onDimCreated` lets a frontend mark it as taking the touches it covers.
class PopupBase : public Component {
public:
    enum class State { Closed, Open, Closing };

    static inline std::function<void(GameObject* dim)> onDimCreated;

    Color dimColor{0, 0, 0, 0.6f};
    float animationDuration = 0.2f;
    float animatedScale = 0.8f;  // where the opening animation starts and the closing one ends

    virtual void Open();
    void CloseWithoutDestroy();
    // Closes, then destroys the popup's object once the closing animation has played.
    void Close();

    State state() const { return state_; }
    bool isOpen() const { return state_ == State::Open; }
    GameObject* DimBackground() const { return dim_.get(); }

protected:
    void OnDestroy() override;

private:
    void CreateDim();
    void RemoveDim();
    void PlayClose(std::function<void()> then);

    Ref<GameObject> dim_;
    Tween animation_;
    State state_ = State::Closed;
};

}  // namespace engine
