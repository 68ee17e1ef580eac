#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui/loader_view.h"

namespace game {

class GuildInfoWidget;
class GuildWarProgressWidget;

// The loader view of the first scene: progress, status line and version text driven by the
// start-up controller, and once the content is loaded the guild-castle owner and both guilds'
// war points.
class GameLoaderController final : public LoaderView {
public:
    engine::Ref<engine::Text> label;
    // "v{0}-{1}": local API version, server API version.
    engine::Ref<engine::Text> apiVersionText;
    engine::Color colorNormal = engine::Color::White();
    engine::Color colorPositive = engine::Color::Green();
    engine::Color colorNegative = engine::Color::Red();
    engine::Ref<engine::GameObject> sliderObj;
    // Its tap is the start-up controller's HandlePlay.
    engine::Ref<engine::GameObject> playBtn;
    engine::Ref<engine::Slider> slider;
    engine::Ref<GuildInfoWidget> guildInfoWidget;
    engine::Ref<GuildWarProgressWidget> guildWarProgressWidget;
    engine::Ref<engine::GameObject> guildsLoadingPane;

    // 100 hides the slider and shows Play; any other value hides Play and sets the slider. Only
    // 100 touches the slider's object, so a later lower value leaves it hidden.
    void SetSlider(int progress) override;
    // The text, then its colour by type; a type outside the three leaves the colour as it was.
    void SetLabel(std::string text, LoaderLabelType type) override;
    void SetApiVersionText(int localApiVersion, int serverApiVersion) override;
    // The guild panel: the castle owner's card and both guilds' points. Without either reply
    // it stops with the loading pane shown and the card of no guild.
    engine::Task<> Init() override;
};

// The loader view. Play's tap calls GameController::HandlePlay on the instance of the run.
engine::GameObject* GameLoaderControllerPrefab(engine::GameObject* parent);

}  // namespace game
