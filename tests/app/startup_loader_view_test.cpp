// The loader view and the guild widgets it shows.
#include <gtest/gtest.h>

#include "app/game_loader_controller.h"
#include "app/visible_only_in_dev.h"
#include "engine/ui/image.h"
#include "model/assets_database.h"
#include "social/guild_emblem_widget.h"
#include "social/guild_info_widget.h"
#include "social/guild_war_points_widget.h"
#include "social/guild_war_progress_widget.h"
#include "tests/app/startup_fake_server.h"
#include "tests/app/startup_test_support.h"
#include "ui/server_time_countdown_timer_widget.h"

namespace {

using game::Guild;
using game::GuildAsset;

// Wraps Init so that a test can poll a plain flag for its end. Both pointers are used after the
// wait, so the loader and the flag must live until the task has finished.
engine::Task<> AwaitInit(game::GameLoaderController* loader, bool* done) {
    co_await loader->Init();
    *done = true;
}

class LoaderViewTest : public ::testing::Test {
protected:
    // The server member has been started by its constructor when this runs, so its address is
    // known, and the setting is in place before a test builds a widget.
    void SetUp() override { game::GameSettings::Current().devApiBaseUrl = server.BaseUrl(); }

    game::GameLoaderController* BuildLoader() {
        auto* loader = engine::Instantiate(game::GameLoaderControllerPrefab)->GetComponent<game::GameLoaderController>();
        // One step gives the new object its first frame before the test touches it.
        test.Step();
        return loader;
    }
    // The assets of both guilds, and none for a castle without owner.
    void LoadAssets() {
        auto* assets = engine::GameObject::Create("assetsDatabase")->AddComponent<game::AssetsDatabase>();
        assets->guildAssets = {GuildAsset{Guild::Flameborn, "Flameborn", "Fire guild", "bg_fire", "emblem_fire"},
                               GuildAsset{Guild::Frostveil, "Frostveil", "Ice guild", "bg_ice", "emblem_ice"}};
        assets->Initialize();
    }
    // Takes the prefab as a function and returns the wanted component from the object it makes,
    // after one step as in BuildLoader.
    template <class T>
    T* Build(engine::GameObject* (*prefab)(engine::GameObject*)) {
        auto* widget = engine::Instantiate(prefab)->GetComponent<T>();
        test.Step();
        return widget;
    }

    // Declared first, so it is constructed before the engine and the server and destroyed after
    // both.
    startuptest::ScopedSettings settings;
    engine::testing::TestEngine test;
    startuptest::FakeGameServer server;
};

TEST_F(LoaderViewTest, OnlyAHundredTouchesTheSliderObject) {
    auto* loader = BuildLoader();
    loader->SetSlider(100);
    EXPECT_FALSE(loader->sliderObj->activeSelf());
    EXPECT_TRUE(loader->playBtn->activeSelf());

    // Going back to 50 hides the play button but does not bring the slider object back, as only
    // 100 changes that object. The value is still written to the hidden slider.
    loader->SetSlider(50);
    EXPECT_FALSE(loader->playBtn->activeSelf());
    EXPECT_FALSE(loader->sliderObj->activeSelf());
    EXPECT_EQ(loader->slider->value(), 50);
}

TEST_F(LoaderViewTest, LabelColourFollowsItsType) {
    auto* loader = BuildLoader();
    // The 7 is outside the three types listed before it and is expected to take the positive
    // colour, the same as 1.
    const std::vector<std::pair<int, engine::Color>> cases = {
        {0, loader->colorNormal}, {2, loader->colorNegative}, {1, loader->colorPositive}, {7, loader->colorPositive}};
    for (const auto& [type, colour] : cases) {
        SCOPED_TRACE(type);
        loader->SetLabel("text " + std::to_string(type), static_cast<game::LoaderLabelType>(type));
        EXPECT_EQ(loader->label->text(), "text " + std::to_string(type));
        EXPECT_EQ(loader->label->color(), colour);
    }
    loader->SetApiVersionText(7, 8);
    EXPECT_EQ(loader->apiVersionText->text(), "v7-8");
}

TEST_F(LoaderViewTest, GuildPanelShowsTheCastleOwnerAndBothGuildsPoints) {
    LoadAssets();
    auto* loader = BuildLoader();
    bool done = false;
    // The task is held in a local until the flag is set. The pane is checked straight after this
    // call, before the engine is run to take in the replies.
    auto run = AwaitInit(loader, &done);
    EXPECT_TRUE(loader->guildsLoadingPane->activeSelf());
    ASSERT_TRUE(test.RunUntilReal([&] { return done; }));

    EXPECT_FALSE(loader->guildsLoadingPane->activeSelf());
    // The owner comes from the gcOwner field of the active war reply, while the title comes from
    // the loaded assets.
    EXPECT_EQ(loader->guildInfoWidget->guild, Guild::Frostveil);
    EXPECT_EQ(loader->guildInfoWidget->title->text(), "Frostveil");
    // Flameborn is the red side and Frostveil the blue one. 1500 is shortened to "1.50K", while
    // 500 stays as it is.
    EXPECT_EQ(loader->guildWarProgressWidget->redGuildPointsText->text(), "1.50K");
    EXPECT_EQ(loader->guildWarProgressWidget->blueGuildPointsText->text(), "500");
    EXPECT_TRUE(loader->guildWarProgressWidget->guildWarTimer->gameObject()->activeSelf());
}

TEST_F(LoaderViewTest, GuildPanelStaysLoadingWithoutEitherReply) {
    for (const char* failing : {"/guild/active-gw", "/guild/war-points"}) {
        SCOPED_TRACE(failing);
        // A fresh server for each pass keeps the failure of one route from carrying over to the
        // next, so exactly one of the two replies is missing each time.
        startuptest::FakeGameServer local;
        // Replaces the address set in SetUp, and has to do so before Init sends its requests.
        game::GameSettings::Current().devApiBaseUrl = local.BaseUrl();
        local.Fail(failing);
        LoadAssets();
        auto* loader = BuildLoader();
        bool done = false;
        auto run = AwaitInit(loader, &done);
        // Init must come to an end even when a request fails; the pane that is still showing is
        // the sign of the failure.
        ASSERT_TRUE(test.RunUntilReal([&] { return done; }));

        EXPECT_TRUE(loader->guildsLoadingPane->activeSelf());
        EXPECT_EQ(loader->guildInfoWidget->guild, Guild::None);
        EXPECT_EQ(loader->guildInfoWidget->title->text(), "Nothing...");
        EXPECT_EQ(loader->guildWarProgressWidget->redGuildPointsText->text(), "0");
        // The loader is removed, and the engine stepped, before the local server goes at the end
        // of the pass.
        engine::Destroy(loader->gameObject());
        test.Step();
    }
}

TEST_F(LoaderViewTest, WarProgressSplitsTheBarByShare) {
    struct Case {
        int red, blue;
        const char *redText, *blueText;
        float redFill;  // negative: the bar is left as it was
    };
    // Red's fill is its share of the total: 1500 of 2000 gives 0.75, and 1 of 3 gives a third.
    // With 0 and 0 there is no share and the fills stay put. The pair 5 and -5 also adds up to
    // zero, yet is expected to split the bar in half.
    const std::vector<Case> cases = {
        {1500, 500, "1.50K", "500", 0.75f}, {0, 0, "0", "0", -1},  {2000, 0, "2K", "0", 1},
        {5, -5, "5", "-5", 0.5f},           {1, 2, "1", "2", 1.0f / 3.0f},
    };
    auto* widget = Build<game::GuildWarProgressWidget>(game::GuildWarProgressWidgetPrefab);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.red) + "/" + std::to_string(c.blue));
        // Start values that no case expects as a result, so a bar left alone can be told from one
        // that was written.
        widget->redGuildFill->SetFillAmount(0.2f);
        widget->blueGuildFill->SetFillAmount(0.8f);
        widget->SetInfo(c.red, c.blue, false);
        EXPECT_EQ(widget->redGuildPointsText->text(), c.redText);
        EXPECT_EQ(widget->blueGuildPointsText->text(), c.blueText);
        const float red = c.redFill < 0 ? 0.2f : c.redFill;
        EXPECT_FLOAT_EQ(widget->redGuildFill->fillAmount(), red);
        // Blue takes whatever red leaves, so 0.75 for red means 0.25 for blue.
        EXPECT_FLOAT_EQ(widget->blueGuildFill->fillAmount(), c.redFill < 0 ? 0.8f : 1 - red);
        EXPECT_FALSE(widget->guildWarTimer->gameObject()->activeSelf());
    }
}

TEST_F(LoaderViewTest, WarProgressTimerCountsDownToTheWarsEnd) {
    auto* widget = Build<game::GuildWarProgressWidget>(game::GuildWarProgressWidgetPrefab);
    // The last argument turns the timer on; the cases above pass false and expect it hidden.
    widget->SetInfo(1, 1, true);
    EXPECT_TRUE(widget->guildWarTimer->gameObject()->activeSelf());
    const auto end = engine::DateTime::Parse("2030-01-08T00:00:00Z");
    ASSERT_TRUE(end.has_value());
    // The end time is the endAt of the server's active war reply. It comes over HTTP, so the test
    // polls for it in real time.
    EXPECT_TRUE(test.RunUntilReal([&] { return widget->guildWarTimer->endTime == *end; }));
}

TEST_F(LoaderViewTest, GuildCardForEachStateOfTheAssets) {
    auto* card = Build<game::GuildInfoWidget>(game::GuildInfoWidgetPrefab);
    card->guild = Guild::Flameborn;
    // There is no assets database yet, so even a card with a guild set shows the loading texts and
    // the background for no guild.
    card->SetInfo();
    EXPECT_EQ(card->title->text(), "Loading...");
    EXPECT_EQ(card->desc->text(), "...");
    EXPECT_EQ(card->bg->sprite(), card->guildNoneBg);

    LoadAssets();
    card->SetInfo();
    EXPECT_EQ(card->title->text(), "Flameborn");
    EXPECT_EQ(card->desc->text(), "Fire guild");
    EXPECT_EQ(card->bg->sprite(), "bg_fire");
    EXPECT_EQ(card->emblem_1->emblem->sprite(), "emblem_fire");
    EXPECT_EQ(card->emblem_2->emblem->sprite(), "emblem_fire");

    // With the assets loaded, having no guild is a state of its own: the card says "Nothing..."
    // instead of "Loading...".
    card->guild = Guild::None;
    card->SetInfo();
    EXPECT_EQ(card->title->text(), "Nothing...");
    EXPECT_EQ(card->desc->text(), "No guild has reached this place yet...");
    EXPECT_EQ(card->bg->sprite(), card->guildNoneBg);
    EXPECT_EQ(card->emblem_1->emblem->sprite(), card->emblem_1->guildNone);

    // The card prints the points in full, unlike the progress bar, which would shorten a number
    // such as 1500.
    card->SetWarPoints(1234);
    EXPECT_TRUE(card->guildWarPointsWidget->gameObject()->activeSelf());
    EXPECT_EQ(card->guildWarPointsWidget->textLabel->text(), "1234");
}

TEST_F(LoaderViewTest, EmblemWaitsForTheAssets) {
    auto* emblem = Build<game::GuildEmblemWidget>(game::GuildEmblemWidgetPrefab);
    // A marker sprite shows that SetInfo leaves the image alone while the assets are missing,
    // rather than clearing it.
    emblem->emblem->SetSprite("before");
    emblem->SetInfo(Guild::Frostveil);
    EXPECT_EQ(emblem->emblem->sprite(), "before");

    LoadAssets();
    emblem->SetInfo(Guild::Frostveil);
    EXPECT_EQ(emblem->emblem->sprite(), "emblem_ice");
    emblem->SetInfo(Guild::None);
    EXPECT_EQ(emblem->emblem->sprite(), emblem->guildNone);

    // A widget set up for a guild shows it when it first starts.
    auto* object = engine::GameObject::Create("preset");
    auto* preset = object->AddComponent<game::GuildEmblemWidget>();
    // The guild and the image are filled in before the first step, because that is when the widget
    // starts and reads them. The assets loaded above are still present, so the sprite changes from
    // "unset" at once.
    preset->guild = Guild::Flameborn;
    preset->emblem = object->AddComponent<engine::Image>("unset");
    test.Step();
    EXPECT_EQ(preset->emblem->sprite(), "emblem_fire");
}

TEST_F(LoaderViewTest, DevelopmentObjectsShowOnlyInDevelopmentBuilds) {
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev);
        // Set before the object is created, so the component finds the right value when it starts
        // in the step below.
        game::GameSettings::Current().IS_DEV = dev;
        auto* object = engine::GameObject::Create("devOnly");
        object->AddComponent<game::VisibleOnlyInDev>();
        test.Step();
        EXPECT_EQ(object->activeSelf(), dev);
        engine::Destroy(object);
        test.Step();
    }
}

}  // namespace
