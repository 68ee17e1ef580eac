#pragma once
#include <string_view>

#include "model/guild.h"
#include "model/notification_type.h"

namespace game {

// What the character's parts show through the interface. The model cannot see the interface
// (it sits below it), so the interface installs its implementation at start; until then every
// call does nothing. An installed implementation also does nothing for a part of the interface
// that is not there (no main interface in the battle scene, no notifications before the first
// scene), so the model works the same in every scene.
class PlayerFeedback {
public:
    virtual ~PlayerFeedback() = default;

    virtual void Toast(std::string_view text, NotificationType type) {
        (void)text;
        (void)type;
    }
    virtual void ShowGlobalLoader() {}
    virtual void HideGlobalLoader() {}
    // The main interface's numbers and task icons.
    virtual void RefreshExpSlider() {}
    virtual void RefreshSoulPointsLabel() {}
    virtual void RefreshGoldLabel() {}
    virtual void RefreshCapLabel() {}
    virtual void RefreshDailyTaskIcon() {}
    virtual void RefreshHuntingTaskIcon() {}
    virtual void RefreshCollectItemsTaskIcon() {}
    // The bottom bar's tavern timer and badges.
    virtual void RefreshBottomBar() {}
    // The top bar's location name, and its badge announcing the location just entered.
    virtual void RefreshMapNameText() {}
    virtual void ShowMapChangeBadge(std::string_view mapName) { (void)mapName; }
    // The tutorial hints after the character's tutorial step changed.
    virtual void RefreshTutorialComponents() {}
    virtual void OpenGuildAssignment(Guild guild) { (void)guild; }
};

namespace player_feedback {

// Null puts the silent implementation back. The caller keeps `feedback` alive while installed.
void Install(PlayerFeedback* feedback);
PlayerFeedback& Current();

inline void Toast(std::string_view text, NotificationType type) { Current().Toast(text, type); }
inline void ShowGlobalLoader() { Current().ShowGlobalLoader(); }
inline void HideGlobalLoader() { Current().HideGlobalLoader(); }
inline void RefreshExpSlider() { Current().RefreshExpSlider(); }
inline void RefreshSoulPointsLabel() { Current().RefreshSoulPointsLabel(); }
inline void RefreshGoldLabel() { Current().RefreshGoldLabel(); }
inline void RefreshCapLabel() { Current().RefreshCapLabel(); }
inline void RefreshDailyTaskIcon() { Current().RefreshDailyTaskIcon(); }
inline void RefreshHuntingTaskIcon() { Current().RefreshHuntingTaskIcon(); }
inline void RefreshCollectItemsTaskIcon() { Current().RefreshCollectItemsTaskIcon(); }
inline void RefreshBottomBar() { Current().RefreshBottomBar(); }
inline void RefreshMapNameText() { Current().RefreshMapNameText(); }
inline void ShowMapChangeBadge(std::string_view mapName) { Current().ShowMapChangeBadge(mapName); }
inline void RefreshTutorialComponents() { Current().RefreshTutorialComponents(); }
inline void OpenGuildAssignment(Guild guild) { Current().OpenGuildAssignment(guild); }

}  // namespace player_feedback
}  // namespace game
