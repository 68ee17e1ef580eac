/*
 * Draws one stage point from its group and the character's progress, and answers taps on it.
 * HardRefreshBadges decides the lock and repaints everything, then hands over to RefreshBadges for
 * what changes during play. RefreshBadges and OnTap rely on the stored lock, so a change of level
 * or map progress shows only after a hard refresh.
 */
#include "world/map_stage_point_widget.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "ui/badge_widget.h"
#include "ui/translation_manager.h"
#include "ui/ui_controller.h"
#include "world/expedition_group_template.h"
#include "world/expedition_swipe_world_controller.h"

#include <utility>

namespace game {

namespace {

const engine::Color kLockedDot{1, 0, 0, 1};
const engine::Color kLockedTint{1, 0.53f, 0.53f, 1};
const engine::Color kOpenDot{0, 1, 0, 1};
const engine::Color kBusyDot{1, 0.92156863f, 0.015686275f, 1};

}  // namespace

void MapStagePointWidget::SetInfo(std::shared_ptr<const ExpeditionGroupTemplate> groupTemplate) {
    expeditionGroupTemplate = std::move(groupTemplate);
    // A point takes taps once it knows its group.
    if (auto* group = canvasGroup.get()) group->SetInteractable(true);
    HardRefreshBadges();
}

void MapStagePointWidget::HardRefreshBadges() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    const ExpeditionGroupTemplate* group = expeditionGroupTemplate.get();
    if (group) {
        // Both conditions must hold: with a group from level 10, a level 12 character still finds
        // it locked until the map itself is unlocked. No character means locked.
        const bool open = character && character->GetCurrentLevel() >= group->fromLevel &&
                          character->mapProgression.IsMapUnLocked(group->uniqId);
        isLocked = !open;
    }
    // Both badges are hidden up front because RefreshBadges returns early without a group or a
    // character and would leave old ones showing.
    if (auto* b = badgeProgress.get()) b->gameObject()->SetActive(false);
    if (auto* b = badgeQuest.get()) b->gameObject()->SetActive(false);
    if (auto* boss = bossBadge.get()) boss->SetActive(group && group->bossStage.isBossStage);
    // Sets the base colour; RefreshBadges may then turn an open point's dot yellow.
    if (auto* dot = dotImage.get()) dot->SetColor(isLocked ? kLockedDot : kOpenDot);
    if (auto* icon = iconImage.get()) {
        // A locked point never shows the completed sprite, whatever the progress says.
        const bool completed = !isLocked && group && character && character->mapProgression.IsMapCompleted(group->uniqId);
        icon->SetSprite(completed ? completedSprite : normalSprite);
        icon->SetColor(isLocked ? kLockedTint : engine::Color::White());
    }
    RefreshBadges();
}

void MapStagePointWidget::RefreshBadges() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    const ExpeditionGroupTemplate* group = expeditionGroupTemplate.get();
    if (!group || !character) return;
    if (auto* quest = badgeQuest.get()) {
        if (group->questChest) {
            // The chest's completion is looked up by its id at the chest stage of the quest log.
            quest->SetInfo("", character->questLog.IsQuestCompleted(group->questChest->id, PlayerQuestLog::kChestStage));
            quest->gameObject()->SetActive(true);
        } else {
            quest->gameObject()->SetActive(false);
        }
    }
    const PlayerDungeonExplore& explore = character->dungeonExplore;
    // Only one exploration is held by the character, so its id tells whether it belongs to this
    // point.
    const bool exploringThis = explore.isActive && explore.id == group->uniqId;
    if (auto* progress = badgeProgress.get()) {
        if (exploringThis) {
            // Two completed steps on a path of five read "2/5".
            progress->SetInfo(std::to_string(explore.completedSteps.size()) + "/" +
                                  std::to_string(explore.currentPath.size()),
                              false);
            progress->gameObject()->SetActive(true);
        } else {
            progress->gameObject()->SetActive(false);
        }
    }
    // A locked point keeps its red dot; its quest and progress badges have already been handled
    // above.
    if (isLocked) return;
    // An entry counts while it exists, even past its end: the countdown removes it at zero.
    const bool coolingDown = character->timer.GetTime(group->uniqId) != engine::DateTime();
    auto* dot = dotImage.get();
    if (!dot) return;
    // With no exploration running, the timer alone picks yellow or green. During one, the dot
    // turns yellow if this group is the one explored or is cooling down, and otherwise keeps its
    // colour.
    if (!explore.isActive) {
        dot->SetColor(coolingDown ? kBusyDot : kOpenDot);
    } else if (exploringThis || coolingDown) {
        dot->SetColor(kBusyDot);
    }
}

void MapStagePointWidget::OnTap() {
    const ExpeditionGroupTemplate* group = expeditionGroupTemplate.get();
    if (!group) return;
    if (!isLocked) {
        if (auto* controller = UiController::currentExpeditionSwipeWorldController.get())
            controller->PreviewExpedition(expeditionGroupTemplate);
        return;
    }
    const PlayerCharacter* character = PlayerCharacter::Instance();
    // The level is read afresh to pick the reason. At level 7 a group from level 10 gives the
    // level message with 10 filled in; at level 10 or above the earlier location is what is
    // missing. Without a character the level message is used.
    if (character && character->GetCurrentLevel() >= group->fromLevel)
        player_feedback::Toast(UnlockPreviousText, NotificationType::Error);
    else
        player_feedback::Toast(TranslationManager::TranslateFormat(TooWeakText, group->fromLevel),
                               NotificationType::Error);
}

MapStagePointWidget* MapStagePointWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* point = root->AddComponent<MapStagePointWidget>();
    point->canvasGroup = root->AddComponent<engine::CanvasGroup>();
    // Taps stay off until SetInfo supplies a group.
    point->canvasGroup->SetInteractable(false);
    auto* icon = engine::GameObject::Create("iconObject", root);
    point->iconObject = icon;
    point->iconImage = icon->AddComponent<engine::Image>();
    point->normalSprite = "stage_point";
    point->completedSprite = "stage_point_completed";
    point->dotImage = engine::GameObject::Create("dotImage", root)->AddComponent<engine::Image>();
    // Each badge starts hidden and is shown by RefreshBadges once there is something to report.
    auto badge = [root](const char* badgeName) {
        auto* object = BadgeWidgetPrefab(root);
        object->SetName(badgeName);
        object->SetActive(false);
        return object->GetComponent<BadgeWidget>();
    };
    point->badgeProgress = badge("badgeProgress");
    point->badgeQuest = badge("badgeQuest");
    point->bossBadge = engine::GameObject::Create("bossBadge", root, false);
    engine::Ref<MapStagePointWidget> self(point);
    root->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) p->OnTap();
    });
    return point;
}

}  // namespace game
