#include "world/swipe_world_database.h"

#include "engine/core/game_object.h"
#include "model/editor_content.h"

namespace game {

SwipeWorldDatabase::SwipeWorldDatabase() : templates(AsConst(EditorContent::Current()->locations)) {}

void SwipeWorldDatabase::OnAwake() {
    if (ClaimInstance(this)) engine::DontDestroyOnLoad(gameObject());
}

}  // namespace game
