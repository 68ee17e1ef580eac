#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "social/can_open_dungeon_message.h"

namespace engine {
class GameObject;
}

namespace game {

class ServerTimeCountdownTimerWidget;

// The world dungeon's entrance on a location screen: dormant, opened by a party, or closed with
// a countdown, as the dungeon room last reported.
class WorldDungeonWidget : public engine::Component {
public:
    static constexpr const char* OpenedText = "Opened!";

    engine::Ref<engine::GameObject> dungeonWrapper;
    engine::Ref<engine::GameObject> dungeonLabelWrapper;
    engine::Ref<engine::Text> dungeonStatusText;
    engine::Ref<engine::GameObject> dungeonZzzParticles;
    engine::Ref<engine::GameObject> dungeonOpenedParticles;
    engine::Ref<ServerTimeCountdownTimerWidget> serverTimeCountdownTimerWidget;
    bool canOpen = false;

    void SetInfo(const CanOpenDungeonMessage& message);
    // Everything hidden: the entrance shows nothing until the room's first answer.
    void Clear();
    // The entrance's tap: the preview, unless the dungeon is closed.
    void HandleOpenDungeon();

protected:
    void OnStart() override { Clear(); }
};

// "worldDungeonWidget" (its views hidden) with its views, effects, countdown and one tap target,
// "HandleOpenDungeon", over the entrance in every state.
WorldDungeonWidget* WorldDungeonWidgetPrefab(engine::GameObject* parent);

}  // namespace game
