/*
 * Drives the two neighbour markers of a location screen. OnStart records where the markers rest,
 * MoveMarkers shifts them from wherever they are, and ResetMarkers returns them to the recorded
 * spots, so it relies on OnStart having run.
 */
#include "world/swipe_world_screen_widget.h"

#include "engine/core/game_object.h"
#include "world/next_swipe_location_label_widget.h"
#include "world/swipe_world_database.h"

namespace game {

void SwipeWorldScreenWidget::OnStart() {
    if (auto* m = nextLocationMarker.get()) nextLocationMarkerInitPosition = m->transform().anchoredPosition;
    if (auto* m = prevLocationMarker.get()) prevLocationMarkerInitPosition = m->transform().anchoredPosition;
}

void SwipeWorldScreenWidget::EnableScreen() {
    SetInfo();
    gameObject()->SetActive(true);
    onActivate.Invoke();
}

void SwipeWorldScreenWidget::DisableScreen() { gameObject()->SetActive(false); }

void SwipeWorldScreenWidget::SetInfo() {
    auto current = SwipeWorldDatabase::GetCurrentTemplate();
    // Without a current location the markers keep what they showed before.
    if (!current) return;
    // Each marker follows its own neighbour: shown exactly when there is one.
    if (auto* m = nextLocationMarker.get()) m->SetInfo(current->nextTemplate.lock());
    if (auto* m = prevLocationMarker.get()) m->SetInfo(current->prevTemplate.lock());
}

void SwipeWorldScreenWidget::ResetMarkers() {
    if (auto* m = nextLocationMarker.get()) m->transform().anchoredPosition = nextLocationMarkerInitPosition;
    if (auto* m = prevLocationMarker.get()) m->transform().anchoredPosition = prevLocationMarkerInitPosition;
}

void SwipeWorldScreenWidget::MoveMarkers(float dx) {
    // Shifts add up: calls with 5 and then -2 leave a marker 3 from where it began, until
    // ResetMarkers drops the sum.
    if (auto* m = nextLocationMarker.get()) m->transform().anchoredPosition.x += dx;
    if (auto* m = prevLocationMarker.get()) m->transform().anchoredPosition.x += dx;
}

}  // namespace game
