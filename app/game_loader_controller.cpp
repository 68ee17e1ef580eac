/*
 * Runs the start-up loading screen: progress bar, status label, version text, guild panel and play
 * button. The prefab builds the objects and stores references to them, and the methods then update
 * whichever of those still exist. SetSlider swaps the bar for the play button at 100, while Init
 * fills the guild panel from two server replies, independently of that progress.
 */
#include "app/game_loader_controller.h"

#include <fmt/format.h>

#include "ui/game_controller.h"
#include "app/visible_only_in_dev.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "net/guild_repository.h"
#include "social/guild_info_widget.h"
#include "social/guild_war_progress_widget.h"
#include "ui/translate_component.h"

namespace game {

// Only exactly 100 counts as finished: 99 moves the bar and keeps the play button hidden, while
// 100 hides the bar and shows the button without touching the slider's value.
void GameLoaderController::SetSlider(int progress) {
    if (progress == 100) {
        if (auto* object = sliderObj.get()) object->SetActive(false);
        if (auto* object = playBtn.get()) object->SetActive(true);
        return;
    }
    if (auto* object = playBtn.get()) object->SetActive(false);
    if (auto* s = slider.get()) s->SetValue(static_cast<float>(progress));
}

void GameLoaderController::SetLabel(std::string text, LoaderLabelType type) {
    auto* l = label.get();
    // Without a label the call ends here, and neither text nor colour is applied.
    if (!l) return;
    l->SetText(std::move(text));
    switch (type) {
        case LoaderLabelType::Normal: l->SetColor(colorNormal); break;
        case LoaderLabelType::Positive: l->SetColor(colorPositive); break;
        case LoaderLabelType::Negative: l->SetColor(colorNegative); break;
    }
}

void GameLoaderController::SetApiVersionText(int localApiVersion, int serverApiVersion) {
    // A local version of 12 and a server version of 15 show as "v12-15".
    if (auto* text = apiVersionText.get())
        text->SetText(fmt::format(fmt::runtime("v{0}-{1}"), localApiVersion, serverApiVersion));
}

// The pane goes up before the first request and comes down only after both replies have been
// applied, so the neutral card set at the start is covered while waiting.
engine::Task<> GameLoaderController::Init() {
    if (auto* pane = guildsLoadingPane.get()) pane->SetActive(true);
    if (auto* card = guildInfoWidget.get()) {
        card->guild = Guild::None;
        card->SetInfo();
    }
    // The requests run one after the other: the war points are asked for only once the active war
    // has been answered.
    auto activeWar = co_await GuildRepository().ActiveGwTime();
    auto warPoints = co_await GuildRepository().GetWarPoints();
    // One reply without data is enough to stop: the card keeps Guild::None, the progress is not
    // set and the loading pane stays up.
    if (!activeWar.data || !warPoints.data) co_return;

    // The reference is read again after the awaits instead of reusing the earlier pointer, because
    // the widget may have gone in the meantime.
    if (auto* card = guildInfoWidget.get()) {
        card->guild = activeWar.data->gcOwner;
        card->SetInfo();
    }
    if (auto* progress = guildWarProgressWidget.get())
        progress->SetInfo(warPoints.data->Flameborn, warPoints.data->Frostveil, true);
    if (auto* pane = guildsLoadingPane.get()) pane->SetActive(false);
}

engine::GameObject* GameLoaderControllerPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("GameLoaderController", parent);
    auto* loader = root->AddComponent<GameLoaderController>();
    root->AddComponent<engine::Image>("loader_bg");
    loader->colorNormal = engine::Color(0.92f, 0.92f, 0.92f, 1);
    loader->colorPositive = engine::Color(0.35f, 0.85f, 0.4f, 1);
    loader->colorNegative = engine::Color(0.95f, 0.3f, 0.3f, 1);

    engine::GameObject::Create("logo", root)->AddComponent<engine::Image>("game_logo");

    auto* guilds = engine::GameObject::Create("guilds", root);
    auto* card = GuildInfoWidgetPrefab(guilds);
    card->SetName("guildInfoWidget");
    loader->guildInfoWidget = card->GetComponent<GuildInfoWidget>();
    auto* progress = GuildWarProgressWidgetPrefab(guilds);
    progress->SetName("guildWarProgressWidget");
    loader->guildWarProgressWidget = progress->GetComponent<GuildWarProgressWidget>();
    // Covers the guild panel until both replies are in.
    auto* loadingPane = engine::GameObject::Create("guildsLoadingPane", guilds, false);
    loadingPane->AddComponent<engine::Image>("loading_pane_bg");
    AddTranslatedText(engine::GameObject::Create("label", loadingPane), "Loading...");
    loader->guildsLoadingPane = loadingPane;

    loader->label = engine::GameObject::Create("label", root)->AddComponent<engine::Text>();

    auto* sliderObj = engine::GameObject::Create("sliderObj", root);
    auto* slider = sliderObj->AddComponent<engine::Slider>();
    // Matches the scale of SetSlider, where 100 means done, so a progress of 40 fills the bar to
    // 40 percent.
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    // Shows progress; the player does not drag it.
    slider->SetInteractable(false);
    loader->sliderObj = sliderObj;
    loader->slider = slider;

    // Starts inactive, so play cannot be tapped until SetSlider receives 100.
    auto* play = engine::GameObject::Create("playBtn", root, false);
    play->AddComponent<engine::Image>("button_play");
    // Captures nothing and finds the controller on each tap; with no controller the tap has no
    // effect.
    play->AddComponent<engine::Button>()->onClick.AddListener([] {
        if (auto* controller = GameController::Instance()) controller->HandlePlay();
    });
    AddTranslatedText(engine::GameObject::Create("label", play), "Play");
    loader->playBtn = play;

    loader->apiVersionText = engine::GameObject::Create("apiVersionText", root)->AddComponent<engine::Text>();
    auto* devBadge = engine::GameObject::Create("devBuildBadge", root);
    devBadge->AddComponent<VisibleOnlyInDev>();
    devBadge->AddComponent<engine::Text>("DEV");
    return root;
}

}  // namespace game
