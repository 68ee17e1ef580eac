#pragma once
#include "ui/notification_type.h"

#include <string_view>

namespace game {

class MainInterfaceTutorialManager;
class UiTopBar;

// What the character's parts show through the interface shell. Each call does nothing for a
// part of the interface that is not there (no main interface in the battle scene, no
// notifications before the first scene), so the model works the same in every scene.
namespace player_feedback {

void Toast(std::string_view text, NotificationType type);
void ShowGlobalLoader();
void HideGlobalLoader();
// The main interface's top bar, or null while the main interface is absent.
UiTopBar* TopBar();
MainInterfaceTutorialManager* TutorialManager();

}  // namespace player_feedback
}  // namespace game
