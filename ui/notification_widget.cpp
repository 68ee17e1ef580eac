/*
 * Writes a toast's text and chooses its title, two colours and icon by type. Each case passes one
 * complete look to the same lambda, so no element is left over from the previous type.
 */
#include "ui/notification_widget.h"

namespace game {

void NotificationWidget::SetInfo(const std::string& text, NotificationType type) {
    if (auto* l = label.get()) l->SetText(text);
    struct Look {
        const char* title;
        engine::Color bg;
        engine::Color border;
        // Refers to one of the widget's own icon strings without copying it; a Look lives only for
        // the one `apply` call.
        const std::string& icon;
    };
    auto apply = [this](const Look& look) {
        if (auto* t = title.get()) t->SetText(look.title);
        if (auto* b = bg.get()) b->SetColor(look.bg);
        if (auto* b = border.get()) b->SetColor(look.border);
        if (auto* i = icon.get()) i->SetSprite(look.icon);
    };
    switch (type) {
        case NotificationType::Normal: apply({"Info", colorBgNormal, colorBorderNormal, iconNormal}); break;
        case NotificationType::Warning: apply({"Warning", colorBgWarning, colorBorderWarning, iconWarning}); break;
        case NotificationType::Error: apply({"Error", colorBgError, colorBorderError, iconError}); break;
    }
}

}  // namespace game
