#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class SelfDestroy;

// A top notification with an icon; tapping runs its action and hides it at once.
class NotificationTopWidget : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Image> icon;
    engine::Ref<SelfDestroy> selfDestroy;
    std::function<void()> onTapAction;

    void SetInfo(const std::string& text, const std::string& sprite, std::function<void()> onTap);
    // The object's button.
    void OnTap();
};

inline constexpr int kTopNotificationSeconds = 5;

}  // namespace game
