#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "engine/input/event_system.h"

#include <vector>

namespace game {

class ExpeditionWidget;
class SwipeWorldScreenWidget;
class WorldDungeonManager;

// The world outside the city: a row of location screens paged through by dragging sideways.
// It owns the location index, refuses locked locations, guards the guild castle (location 0),
// saves the character's location when it changes and refreshes what hangs on the location.
class SwipeWorld : public engine::Component, public engine::DragHandler {
public:
    static constexpr const char* LockedText = "Locked! Complete all locations first!";
    static constexpr const char* CastleNotOwnedText = "Your guild not owning Guild Castle in this week.";

    engine::Ref<engine::GameObject> contentPanel;
    float snapThreshold = 0.2f;
    float transitionSpeed = 10;
    // One screen per location, in location order.
    std::vector<engine::Ref<SwipeWorldScreenWidget>> widgets;
    engine::Ref<WorldDungeonManager> worldDungeonManager;
    // The location shown or asked for.
    int currentIndex = 0;
    // The location whose screen was switched on last; -1 before the first.
    int lastIndex = -1;
    engine::Ref<engine::GameObject> activeLabel;
    engine::Vector2 labelStartPosition;

    // Shows that location, the index held to the locations there are.
    virtual void SetActiveScreen(int index);
    // Shows the location `currentIndex`; runs on by itself, callers do not wait.
    void SetActiveScreen();
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnEndDrag(const engine::PointerEventData& eventData) override;
    // The first screen switched on; the first screen when none is.
    SwipeWorldScreenWidget* GetCurrentActiveWidget() const;
    // Whether the character's guild holds the castle this week; when not, moves to location 1.
    engine::Task<bool> TryToActivateGuildCastleMap();
    // Asks for the other players' camps when the character's location has them.
    virtual void TryToGetPvpPlayersOnLocation();

private:
    engine::Task<> ShowCurrentScreen();
    engine::Routine SmoothMove(engine::Vector2 from);
    void ShakeScreen(SwipeWorldScreenWidget* screen);
};

// The pager `swipeWorld` with its "contentPanel" and one screen per location of the database
// ("SwipeWorldScreenWidget{i}"), each with its stage points filling the shared `card`.
SwipeWorld* SwipeWorldPrefab(engine::GameObject* parent, ExpeditionWidget* card);

}  // namespace game
