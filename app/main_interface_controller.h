#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "net/guild_opponents_dto.h"

namespace game {

class UiController;

// The component of "MainInterfaceScene" that brings the run's shared state (the character, the
// tickers, the chat) into line with the freshly loaded screen, every time the scene starts:
// after the game was loaded, after a battle, after the party scene or the idle-life map.
class MainInterfaceController : public engine::Component {
public:
    engine::Ref<UiController> uiController;
    // The city: the object the city badges are children of, hidden on entry. While it shows,
    // the world pager is hidden, which is what the world map tests to refuse opening.
    engine::Ref<engine::GameObject> cityView;
    // The button that goes into the city; hidden while in it.
    engine::Ref<engine::GameObject> enterCityButton;

    // Hides the pager and shows the city.
    void HandleEnterCity();
    // Hides the city and shows the pager again.
    void HandleLeaveCity();

    // A fight against three slimes in the forest.
    void EnableBattleScene();
    // A PvP fight against one player of the other guild in the character's experience band.
    engine::Task<> RunAsyncEncounter();
    // The request RunAsyncEncounter sends for the played character.
    static GuildOpponentsDto BuildOpponentsRequest();

    // The entry reads UiController's instance, which the scene's registry claims at its start.
    int ExecutionOrder() const override { return 100; }

protected:
    void OnStart() override;
};

// The scene "MainInterfaceScene": the panel registry with its panels and bars, the controller,
// a title ("mainInterfaceTitle") with the character's name, the button "HandleEnterCity", the
// hidden city view "cityView" (with its button "HandleLeaveCity" and the economy badges) and the
// button "EnableBattleScene", then notifications and popups.
void BuildMainInterfaceScene();

}  // namespace game
