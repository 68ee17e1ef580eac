/*
 * Pages through the location screens and keeps the character's saved location in step with the one
 * shown. A drag moves the panel, its end may change `currentIndex`, SmoothMove slides the panel
 * back, and then ShowCurrentScreen applies the index. That last step is the common path for direct
 * calls too: it passes the castle check, saves the location, swaps screens and refreshes the
 * camps, the map name and the dungeon status. `currentIndex` is the wish and `lastIndex` the
 * screen last applied; the gap between them decides whether a swap is needed.
 */
#include "world/swipe_world.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/tween/tweens.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "net/character_repository.h"
#include "net/guild_repository.h"
#include "ui/notifications_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_sound_manager.h"
#include "world/expedition_swipe_world_controller.h"
#include "world/next_swipe_location_label_widget.h"
#include "world/pvp_world_manager.h"
#include "world/swipe_world_database.h"
#include "world/swipe_world_screen_widget.h"
#include "world/world_dungeon_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

// Share of the drag the markers follow: a 40 unit drag moves the panel by 40 and the markers by
// 10.
constexpr float kMarkerFollow = 0.25f;
constexpr float kLabelReturnSeconds = 0.3f;
constexpr float kShakeSeconds = 0.75f;
constexpr float kShakeStrength = 0.1f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;
constexpr int kCastleLocation = 0;
// Where a character whose guild does not hold the castle is sent.
constexpr int kCastleFallbackLocation = 1;

}  // namespace

void SwipeWorld::SetActiveScreen(int index) {
    // The saved location comes from the server; a stray id is held to a real location, which
    // is then saved as any change is.
    const int count = SwipeWorldDatabase::LocationCount();
    currentIndex = count > 0 ? std::clamp(index, 0, count - 1) : 0;
    SetActiveScreen();
}

void SwipeWorld::SetActiveScreen() { engine::Detach(ShowCurrentScreen()); }

// The castle check comes first because it may redirect; a refusal ends this run before anything is
// saved or swapped, and any redirect runs as a separate call. The location is saved before the
// later steps, since the camps, the map name badge and GetCurrentTemplate go by `lastLocation`,
// not by `currentIndex`.
engine::Task<> SwipeWorld::ShowCurrentScreen() {
    if (currentIndex == kCastleLocation) {
        const bool allowed = co_await TryToActivateGuildCastleMap();
        if (!allowed) co_return;
    }
    PlayerCharacter* character = PlayerCharacter::Instance();
    bool savedNewLocation = false;
    if (character && character->lastLocation != currentIndex) {
        character->lastLocation = currentIndex;
        engine::Detach(CharacterRepository().UpdateCharacterLastLocation());
        savedNewLocation = true;
    }
    // With `lastIndex` at -1 the first call always gets through. Asking again for the location
    // already shown skips the swap and the sound but still refreshes what follows.
    if (currentIndex != lastIndex) {
        for (auto& widget : widgets) {
            if (auto* w = widget.get()) w->DisableScreen();
        }
        if (auto* sound = UiSoundManager::Instance()) sound->PlaySwipe();
        if (!widgets.empty()) {
            // The inner max comes before the cast, since a negative index would turn into a huge
            // unsigned number. An index past the end shows the last screen: 5 with three widgets
            // gives 2.
            const size_t shown = std::min(static_cast<size_t>(std::max(currentIndex, 0)), widgets.size() - 1);
            if (auto* w = widgets[shown].get()) w->EnableScreen();
        }
    }
    lastIndex = currentIndex;
    // Camps are requested only when the location has just changed, so a drag that snaps back sends
    // no new request.
    if (savedNewLocation) TryToGetPvpPlayersOnLocation();
    if (UiController::Instance()) {
        player_feedback::RefreshMapNameText();
        if (auto location = SwipeWorldDatabase::GetCurrentTemplate())
            player_feedback::ShowMapChangeBadge(location->locationName);
    }
    if (auto* dungeons = worldDungeonManager.get()) dungeons->CheckDungeonOpenStatus();
}

// Returns true only when the castle's owner is the character's own guild. Every other path returns
// false after setting `currentIndex` to something other than a new claim on the castle, so the
// caller must simply stop.
engine::Task<bool> SwipeWorld::TryToActivateGuildCastleMap() {
    if (auto* notifications = NotificationsController::Instance()) notifications->ShowGlobalLoader();
    auto reply = co_await GuildRepository().ActiveGwTime();
    // Hidden before the reply is judged, so that none of the exits below can leave the loader on
    // screen.
    if (auto* notifications = NotificationsController::Instance()) notifications->HideGlobalLoader();
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (!reply.success || !reply.data) {
        // Silent, as before; but the index must not claim a location that is not shown, or the
        // next drag would count from the castle. With nothing shown yet (the entry), the
        // character is taken where a castle not held would take it.
        if (lastIndex >= 0) {
            currentIndex = lastIndex;
            co_return false;
        }
        currentIndex = kCastleFallbackLocation;
        // Starts a fresh run for location 1. That index is not the castle, so the run does not
        // come back into this check.
        SetActiveScreen();
        co_return false;
    }
    const Guild owner = reply.data->gcOwner;
    // An unowned castle must not match a character without a guild, hence the test against
    // Guild::None.
    if (owner != Guild::None && character && owner == character->guild) co_return true;
    currentIndex = kCastleFallbackLocation;
    SetActiveScreen();
    if (static_cast<size_t>(kCastleFallbackLocation) < widgets.size()) ShakeScreen(widgets[kCastleFallbackLocation].get());
    player_feedback::Toast(CastleNotOwnedText, NotificationType::Error);
    co_return false;
}

void SwipeWorld::TryToGetPvpPlayersOnLocation() {
    auto location = SwipeWorldDatabase::GetCurrentTemplate();
    // Uses the template of the saved location, so the caller has to store `lastLocation` before
    // asking.
    if (!location || !location->pvpEnabled) return;
    if (auto* pvp = PvpWorldManager::Instance()) pvp->TryToGetPvpPlayersOnLocation(currentIndex);
}

SwipeWorldScreenWidget* SwipeWorld::GetCurrentActiveWidget() const {
    for (const auto& widget : widgets) {
        if (auto* w = widget.get(); w && w->gameObject()->activeSelf()) return w;
    }
    return widgets.empty() ? nullptr : widgets.front().get();
}

// Moves only the panel and the markers; no index changes until the drag ends.
void SwipeWorld::OnDrag(const engine::PointerEventData& eventData) {
    if (auto* panel = contentPanel.get()) panel->transform().anchoredPosition.x += eventData.delta.x;
    if (auto* screen = GetCurrentActiveWidget()) screen->MoveMarkers(eventData.delta.x * kMarkerFollow);
}

void SwipeWorld::OnEndDrag(const engine::PointerEventData& eventData) {
    if (auto* screen = GetCurrentActiveWidget()) screen->ResetMarkers();
    // Positive when the pointer went left, which pages forward. On a screen 1000 wide with the
    // threshold at 0.2, a drag of 250 gives 0.25 and turns the page, while 150 gives 0.15 and
    // snaps back.
    const float d = eventData.pressPosition.x - eventData.position.x;
    const int count = SwipeWorldDatabase::LocationCount();
    if (std::fabs(d) / static_cast<float>(engine::Screen::width()) > snapThreshold) {
        if (d > 0 && currentIndex < count - 1) {
            auto next = SwipeWorldDatabase::GetLocation(currentIndex + 1);
            // Only the way forward is checked for a lock; going back is always allowed down to
            // index 0. A refused step keeps the index, so the slide below just returns to the same
            // screen.
            if (next && next->IsLocked()) {
                player_feedback::Toast(LockedText, NotificationType::Error);
                ShakeScreen(GetCurrentActiveWidget());
            } else {
                ++currentIndex;
            }
        } else if (d < 0 && currentIndex > 0) {
            --currentIndex;
        }
    }
    if (auto* label = activeLabel.get()) engine::tween::LocalMoveX(label, labelStartPosition.x, kLabelReturnSeconds);
    const engine::Vector2 from = contentPanel ? contentPanel->transform().anchoredPosition : engine::Vector2{};
    // Runs whether or not the page turned, because the panel has to return from where the drag
    // left it in both cases.
    StartRoutine(SmoothMove(from));
}

// Slides the panel linearly from `from` to zero. `elapsed` is progress, not seconds: at speed 10
// and 0.02 s per frame it grows by 0.2, so the move takes about five frames. The speed must be
// above zero or the loop would not end.
engine::Routine SwipeWorld::SmoothMove(engine::Vector2 from) {
    float elapsed = 0;
    while (elapsed < 1) {
        elapsed += engine::Time::deltaTime() * transitionSpeed;
        // The last frame usually overshoots 1; the clamp makes the panel land exactly on zero.
        const float t = std::clamp(elapsed, 0.0f, 1.0f);
        if (auto* panel = contentPanel.get()) panel->transform().anchoredPosition = from * (1 - t);
        co_await engine::NextFrame();
    }
    // The screens are swapped only once the panel is back in place, not during the slide.
    SetActiveScreen();
    if (auto* character = PlayerCharacter::Instance())
        character->SetTutorialStep(TutorialStep::PassedSwipeWorld, TutorialStep::FirstScreen, true);
}

void SwipeWorld::ShakeScreen(SwipeWorldScreenWidget* screen) {
    if (!screen) return;
    engine::tween::ShakeScale(screen->gameObject(), kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness,
                              true);
}

SwipeWorld* SwipeWorldPrefab(engine::GameObject* parent, ExpeditionWidget* card) {
    auto* root = engine::GameObject::Create("swipeWorld", parent);
    auto* world = root->AddComponent<SwipeWorld>();
    auto* content = engine::GameObject::Create("contentPanel", root);
    world->contentPanel = content;
    world->worldDungeonManager =
        engine::GameObject::Create("worldDungeonManager", root)->AddComponent<WorldDungeonManager>();
    engine::GameObject::Create("pvpWorldManager", root)->AddComponent<PvpWorldManager>();
    const SwipeWorldDatabase* database = SwipeWorldDatabase::Instance();
    const size_t count = database ? database->templates.size() : 0;
    // A null template still gets a screen, which keeps the position in `widgets` equal to the
    // location id.
    for (size_t i = 0; i < count; ++i) {
        const auto& location = database->templates[i];
        auto* screenObject = engine::GameObject::Create("SwipeWorldScreenWidget" + std::to_string(i), content, false);
        auto* screen = screenObject->AddComponent<SwipeWorldScreenWidget>();
        // A marker exists only towards a neighbour that is still alive, so a location without a
        // next or previous one has none on that side.
        if (location && !location->nextTemplate.expired())
            screen->nextLocationMarker = NextSwipeLocationLabelWidgetPrefab(screenObject, "nextLocationMarker");
        if (location && !location->prevTemplate.expired())
            screen->prevLocationMarker = NextSwipeLocationLabelWidgetPrefab(screenObject, "prevLocationMarker");
        auto* controller = ExpeditionSwipeWorldControllerPrefab(screenObject, location.get(), card);
        engine::Ref<ExpeditionSwipeWorldController> bound(controller);
        // Ties each screen to its own controller, whose SetInfo runs when the screen's
        // `onActivate` fires.
        screen->onActivate.AddListener([bound] {
            if (auto* c = bound.get()) c->SetInfo();
        });
        world->widgets.push_back(screen);
    }
    return world;
}

}  // namespace game
