#pragma once
#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "world/swipe_world_location_template.h"

#include <memory>
#include <vector>

namespace game {

// The world's locations in pager order: a location's index is its location id. Its templates
// are the editor content's.
class SwipeWorldDatabase : public engine::Component, public engine::FirstLivingInstanceWins<SwipeWorldDatabase> {
public:
    SwipeWorldDatabase();
    explicit SwipeWorldDatabase(std::vector<std::shared_ptr<const SwipeWorldLocationTemplate>> locations)
        : templates(std::move(locations)) {}

    std::vector<std::shared_ptr<const SwipeWorldLocationTemplate>> templates;

    // The number of locations of the instance; 0 without one.
    static int LocationCount();
    // The location of that id, the id held to the list (a saved id comes from the server and
    // may be any number); none only when there is no location at all.
    static std::shared_ptr<const SwipeWorldLocationTemplate> GetLocation(int locationId);
    // The location the character is at (its `lastLocation`), held to the list the same way.
    static std::shared_ptr<const SwipeWorldLocationTemplate> GetCurrentTemplate();

protected:
    // The first database to wake is the instance and is kept across scene loads.
    void OnAwake() override;
};

}  // namespace game
