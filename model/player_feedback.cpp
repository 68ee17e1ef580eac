/*
 * Holds the one installed feedback pointer and falls back on a shared do-nothing object while it
 * is null.
 */
#include "model/player_feedback.h"

namespace game::player_feedback {

namespace {
PlayerFeedback* installed = nullptr;
}  // namespace

void Install(PlayerFeedback* feedback) { installed = feedback; }

PlayerFeedback& Current() {
    static PlayerFeedback silent;
    return installed ? *installed : silent;
}

}  // namespace game::player_feedback
