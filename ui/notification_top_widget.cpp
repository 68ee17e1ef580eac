/*
 * Fills a top notification and answers its tap by running the stored action and then hiding it.
 * Each SetInfo replaces the action, so a reused object does not keep the previous one.
 */
#include "ui/notification_top_widget.h"

#include "ui/self_destroy.h"

namespace game {

void NotificationTopWidget::SetInfo(const std::string& text, const std::string& sprite, std::function<void()> onTap) {
    onTapAction = std::move(onTap);
    if (auto* i = icon.get()) i->SetSprite(sprite);
    if (auto* l = label.get()) l->SetText(text);
}

void NotificationTopWidget::OnTap() {
    if (onTapAction) {
        // The copy keeps the running function alive if the action calls SetInfo on this same
        // widget and so replaces onTapAction.
        auto action = onTapAction;
        action();
    }
    if (auto* s = selfDestroy.get()) s->CallHide();
}

}  // namespace game
