#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/ui_event.h"

namespace game {

class NextSwipeLocationLabelWidget;

// One location screen of the world pager.
class SwipeWorldScreenWidget : public engine::Component {
public:
    // Raised each time the screen is switched on; the location's stage points listen to it.
    engine::UiEvent<> onActivate;
    // Either may be absent.
    engine::Ref<NextSwipeLocationLabelWidget> nextLocationMarker;
    engine::Ref<NextSwipeLocationLabelWidget> prevLocationMarker;
    engine::Vector2 nextLocationMarkerInitPosition;
    engine::Vector2 prevLocationMarkerInitPosition;

    // Fills the markers, switches the screen on, then raises `onActivate`.
    void EnableScreen();
    void DisableScreen();
    // Each marker names its neighbour of the character's location, or hides without one.
    void SetInfo();
    // Both markers back on their resting positions.
    void ResetMarkers();
    // Moves both markers by `dx`.
    void MoveMarkers(float dx);

protected:
    void OnStart() override;
};

}  // namespace game
