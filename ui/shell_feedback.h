#pragma once
#include "model/player_feedback.h"

#include <string_view>

namespace game {

// The character's feedback as the shell shows it: toasts and the global loader through the
// notifications, tutorial hints through the registry, the guild assignment through the popup
// hub. The main interface's bars live above the shell; the application adds them.
class ShellFeedback : public PlayerFeedback {
public:
    void Toast(std::string_view text, NotificationType type) override;
    void ShowGlobalLoader() override;
    void HideGlobalLoader() override;
    void RefreshTutorialComponents() override;
    void OpenGuildAssignment(Guild guild) override;
};

}  // namespace game
