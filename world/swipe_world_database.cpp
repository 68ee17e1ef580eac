/*
 * Gives access to the ordered location list by id, or by where the character is. The static
 * lookups work without an instance and then yield 0 or null.
 */
#include "world/swipe_world_database.h"

#include "engine/core/game_object.h"
#include "model/editor_content.h"
#include "model/player_character.h"

#include <algorithm>

namespace game {

// Dereferences the current editor content, so that has to exist before a database is made this
// way.
SwipeWorldDatabase::SwipeWorldDatabase() : templates(AsConst(EditorContent::Current()->locations)) {}

void SwipeWorldDatabase::OnAwake() {
    if (ClaimInstance(this)) engine::DontDestroyOnLoad(gameObject());
}

int SwipeWorldDatabase::LocationCount() {
    const SwipeWorldDatabase* database = Instance();
    return database ? static_cast<int>(database->templates.size()) : 0;
}

std::shared_ptr<const SwipeWorldLocationTemplate> SwipeWorldDatabase::GetLocation(int locationId) {
    const int count = LocationCount();
    // Leaves before the clamp, whose upper bound would be -1 for an empty list. With five
    // locations, id 9 gives the last and -2 the first.
    if (count == 0) return nullptr;
    return Instance()->templates[static_cast<size_t>(std::clamp(locationId, 0, count - 1))];
}

std::shared_ptr<const SwipeWorldLocationTemplate> SwipeWorldDatabase::GetCurrentTemplate() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    // Without a character the first location is used.
    return GetLocation(character ? character->lastLocation : 0);
}

}  // namespace game
