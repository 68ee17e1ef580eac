/*
 * Pairs a location's stage points with its expedition groups, reveals them one after another and
 * passes later refreshes on to them. Init sets the list of points that both refresh methods walk,
 * so it comes before them. The camp slots are separate and are filled from a list of characters
 * given by the caller.
 */
#include "world/map_stage_points_controller.h"

#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "model/player_character.h"
#include "ui/popup_controller.h"
#include "world/map_stage_point_widget.h"
#include "world/swipe_world_database.h"
#include "world/world_pvp_player_camp.h"

#include <algorithm>

namespace game {

void MapStagePointsController::Init() {
    mapStagePointWidgets = stages_1;
    auto location = SwipeWorldDatabase::GetCurrentTemplate();
    const size_t groups = location ? location->expeditionGroupTemplates.size() : 0;
    // The scene is built from the content; a longer list on either side is left alone.
    const size_t paired = std::min(groups, mapStagePointWidgets.size());
    for (size_t i = 0; i < paired; ++i) {
        if (auto* point = mapStagePointWidgets[i].get()) point->SetInfo(location->expeditionGroupTemplates[i]);
    }
    for (auto& ref : mapStagePointWidgets) {
        if (auto* point = ref.get(); point && point->canvasGroup) point->canvasGroup->SetAlpha(0);
    }
    for (size_t i = 0; i < mapStagePointWidgets.size(); ++i) {
        auto* point = mapStagePointWidgets[i].get();
        if (!point) continue;
        // A point without an icon object is scaled as a whole.
        auto* icon = point->iconObject ? point->iconObject.get() : point->gameObject();
        icon->transform().localScale = engine::Vector3{0, 0, 0};
        auto* group = point->canvasGroup.get();
        if (group) group->SetAlpha(0);
        auto sequence = engine::tween::NewSequence();
        // The delay grows with the index: at the default values point 3 starts after 0.6 seconds
        // and is done at 1.1. An empty slot still takes its turn, leaving a gap.
        sequence.AppendInterval(delayBetweenPoints * static_cast<float>(i));
        sequence.Append(engine::tween::Scale(icon, engine::Vector3::One(), animationDuration).SetEase(engine::Ease::OutBack));
        // Join runs the fade alongside the scaling rather than after it.
        if (group) sequence.Join(engine::tween::Fade(group, 1, animationDuration));
    }
    if (auto* character = PlayerCharacter::Instance()) {
        character->SetTutorialStep(TutorialStep::TutorialExpeditionWasDisplayed, TutorialStep::PassedSwipeWorld, false,
                                   [] {
                                       // The popup hub is looked up when the callback runs, not
                                       // when Init does.
                                       if (auto* hub = PopupController::Instance()) hub->ShowTutorialExpeditionPopup();
                                   });
    }
}

void MapStagePointsController::HideAllPvpCamps() {
    for (auto& ref : pvpPlayerCamps) {
        if (auto* camp = ref.get()) camp->gameObject()->SetActive(false);
    }
}

void MapStagePointsController::RenderPlayerPvpCamps(const std::vector<CharacterEntity>& characterEntities) {
    // Slots past the end of the list are left as they are, so a shorter list needs HideAllPvpCamps
    // first: after five camps, rendering three would leave slots 3 and 4 showing.
    const size_t shown = std::min(pvpPlayerCamps.size(), characterEntities.size());
    for (size_t i = 0; i < shown; ++i) {
        auto* camp = pvpPlayerCamps[i].get();
        if (!camp) continue;
        camp->SetInfo(characterEntities[i]);
        camp->gameObject()->SetActive(true);
    }
}

void MapStagePointsController::RefreshActiveMapStagePointBadges() {
    for (auto& ref : mapStagePointWidgets) {
        // The light refresh keeps each point's lock as it was; use the hard one after a level or
        // map unlock.
        if (auto* point = ref.get()) point->RefreshBadges();
    }
}

void MapStagePointsController::HardRefreshActiveMapStagePointBadges() {
    for (auto& ref : mapStagePointWidgets) {
        if (auto* point = ref.get()) point->HardRefreshBadges();
    }
}

}  // namespace game
