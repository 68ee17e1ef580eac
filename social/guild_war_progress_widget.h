#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class ServerTimeCountdownTimerWidget;

// Both guilds' war points as one bar split between red (the first guild given, Flameborn) and
// blue (Frostveil), with an optional countdown to the end of the active guild war.
//
// The bar's split is the fills' `fillAmount`: the red fill covers [0, x] of the bar from its
// left end, the blue fill [x, 1] from its right end, x being red's share.
class GuildWarProgressWidget : public engine::Component {
public:
    engine::Ref<engine::Image> redGuildFill;
    engine::Ref<engine::Image> blueGuildFill;
    engine::Ref<engine::Text> redGuildPointsText;
    engine::Ref<engine::Text> blueGuildPointsText;
    engine::Ref<ServerTimeCountdownTimerWidget> guildWarTimer;

    // Labels as amounts ("1.50K"); the bar is left as it was when both are 0. The countdown
    // shows only with `useGwTimer`, and runs once the server has said when the war ends.
    void SetInfo(int red, int blue, bool useGwTimer);

private:
    engine::Task<> LoadGuildWarEnd();
};

engine::GameObject* GuildWarProgressWidgetPrefab(engine::GameObject* parent);

}  // namespace game
