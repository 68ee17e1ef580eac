#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "model/notification_type.h"

namespace game {

// One toast: the text, and a title, colours and icon by its type.
class NotificationWidget : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Image> border;
    engine::Ref<engine::Image> icon;
    engine::Color colorBgNormal;
    engine::Color colorBorderNormal;
    engine::Color colorBgWarning;
    engine::Color colorBorderWarning;
    engine::Color colorBgError;
    engine::Color colorBorderError;
    std::string iconNormal;
    std::string iconWarning;
    std::string iconError;

    // The text as given; the titles "Info", "Warning" and "Error" are never translated. A type
    // outside the three sets the text only, the rest keeps the toast's last use.
    void SetInfo(const std::string& text, NotificationType type);
};

// How long a toast stays before it goes back to its pool.
inline constexpr int kToastSeconds = 3;

}  // namespace game
