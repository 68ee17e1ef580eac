/*
 * Turns the room's latest answer about the dungeon into one of three looks: dormant, opened by a
 * party, or closed with a countdown. SetInfo hides every view first and then shows those of the
 * new state, so nothing of the previous state lingers. It also stores canOpen, which
 * HandleOpenDungeon reads on a tap to choose between the popup and a warning.
 */
#include "world/world_dungeon_widget.h"

#include "engine/core/date_time.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "model/player_feedback.h"
#include "ui/server_time_countdown_timer_widget.h"
#include "ui/translation_manager.h"
#include "ui/ui_controller.h"
#include "world/popup_world_dungeon.h"
#include "world/swipe_world_database.h"
#include "world/world_dungeon_manager.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

}  // namespace

void WorldDungeonWidget::Clear() {
    // Only the views change here; canOpen keeps its last value, which is false until SetInfo first
    // sets it.
    SetShown(dungeonWrapper, false);
    SetShown(dungeonLabelWrapper, false);
    SetShown(dungeonZzzParticles, false);
    SetShown(dungeonOpenedParticles, false);
    if (auto* countdown = serverTimeCountdownTimerWidget.get()) countdown->gameObject()->SetActive(false);
}

void WorldDungeonWidget::SetInfo(const CanOpenDungeonMessage& message) {
    Clear();
    if (message.canOpen) {
        SetShown(dungeonZzzParticles, true);
        canOpen = true;
        return;
    }
    // The message refuses a new opening, but with no closing time left the dungeon counts as
    // opened by a party, so taps stay allowed.
    if (message.closedUntil <= 0) {
        SetShown(dungeonWrapper, true);
        SetShown(dungeonLabelWrapper, true);
        if (auto* text = dungeonStatusText.get()) {
            text->SetText(TranslationManager::Translate(OpenedText));
            text->SetColor(engine::Color(0, 1, 0, 1));
        }
        SetShown(dungeonOpenedParticles, true);
        canOpen = true;
        return;
    }
    SetShown(dungeonWrapper, true);
    canOpen = false;
    if (auto* countdown = serverTimeCountdownTimerWidget.get()) {
        // closedUntil is used as a number of seconds from now, not as a point in time: 90 puts the
        // end a minute and a half ahead. The callback only asks the manager to check the status
        // again; canOpen stays false until another SetInfo.
        countdown->SetInfo(engine::DateTime::Now().AddSeconds(message.closedUntil), ServerTimerTimeFormat::HMS, [] {
            if (auto* manager = WorldDungeonManager::Instance()) manager->CheckDungeonOpenStatus();
        });
        countdown->gameObject()->SetActive(true);
    }
    SetShown(dungeonZzzParticles, true);
}

void WorldDungeonWidget::HandleOpenDungeon() {
    if (!canOpen) {
        player_feedback::Toast(WorldDungeonManager::ClosedText, NotificationType::Warning);
        return;
    }
    auto location = SwipeWorldDatabase::GetCurrentTemplate();
    auto* ui = UiController::Instance();
    auto* popup = ui ? ui->popupWorldDungeon.get() : nullptr;
    // Without a current location or a popup the tap does nothing.
    if (location && popup) popup->SetInfo(location->worldDungeonTemplate);
}

WorldDungeonWidget* WorldDungeonWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("worldDungeonWidget", parent);
    auto* widget = root->AddComponent<WorldDungeonWidget>();
    widget->dungeonWrapper = engine::GameObject::Create("dungeonWrapper", root, false);
    auto* label = engine::GameObject::Create("dungeonLabelWrapper", root, false);
    widget->dungeonLabelWrapper = label;
    widget->dungeonStatusText = engine::GameObject::Create("dungeonStatusText", label)->AddComponent<engine::Text>();
    widget->dungeonZzzParticles = engine::GameObject::Create("dungeonZzzParticles", root, false);
    widget->dungeonOpenedParticles = engine::GameObject::Create("dungeonOpenedParticles", root, false);
    widget->serverTimeCountdownTimerWidget =
        ServerTimeCountdownTimerWidgetPrefab(root)->GetComponent<ServerTimeCountdownTimerWidget>();
    engine::Ref<WorldDungeonWidget> self(widget);
    // The button hangs on the root, not on dungeonWrapper, so hiding the views in Clear leaves the
    // entrance tappable.
    engine::GameObject::Create("HandleOpenDungeon", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* w = self.get()) w->HandleOpenDungeon();
    });
    return widget;
}

}  // namespace game
