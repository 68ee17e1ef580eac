/*
 * Writes the character's name, class, level, experience, soul points, gold and capacity and the
 * map's name into the top bar, reading them fresh at each call and keeping no copy. SetInfo draws
 * them at the start; later, callers use the refresher for what changed. The refreshers nest:
 * UpdateExpSlider calls RefreshBaseInfo, which calls the three number labels, and each of those
 * also refreshes the open panels. The prefab creates the hidden bar, fills its fields and ties
 * four buttons to their handlers.
 */
#include "app/ui_top_bar.h"

#include "battle/hp_and_mana_bar_widget.h"
#include "economy/store_panel.h"
#include "engine/ui/image.h"
#include "model/base_formulas.h"
#include "model/character_prof.h"
#include "model/helper.h"
#include "model/player_character.h"
#include "ui/game_controller.h"
#include "ui/popup_controller.h"
#include "ui/shell_context.h"
#include "ui/translation_manager.h"
#include "ui/ui_controller.h"
#include "ui/ui_panel.h"
#include "ui/ui_sound_manager.h"
#include "world/collect_items_task_icon.h"
#include "world/daily_task_icon_widget.h"
#include "world/hunting_task_icon_widget.h"
#include "world/map_change_badge_widget.h"
#include "world/swipe_world_database.h"

#include <boost/describe/enum_to_string.hpp>

#include <string>

namespace game {

namespace {
// How long the badge of a new location stays.
constexpr int kMapChangeBadgeSeconds = 3;

// Keeps the bottom labels of open panels in step with the bar; with no registry it does nothing.
void RefreshOpenPanels() {
    if (auto* registry = UiController::Instance()) registry->UpdateActivePanelsBottomLabels();
}
}  // namespace

void UiTopBar::OnStart() { SetInfo(); }

void UiTopBar::SetInfo() {
    // The swappers start on the on colours; a run that starts muted shows the off ones.
    auto* sound = UiSoundManager::Instance();
    if (sound && !sound->isSoundEnabled) {
        for (auto& swapper : soundIconColorSwapper)
            if (auto* s = swapper.get()) s->Swap();
    }
    UpdateExpSlider();
    // UpdateExpSlider returns early when the slider is gone and then skips its own
    // RefreshBaseInfo, so the labels get this direct call too.
    RefreshBaseInfo();
    RefreshMapNameText();
}

void UiTopBar::UpdateExpSlider() {
    auto* slider = expSlider.get();
    if (!slider) return;
    const auto& shell = ShellContext::Current();
    const int level = shell.CharacterLevel();
    const BaseFormulas formulas;
    // The maximum first: the slider clamps the minimum and the value into its bounds.
    slider->SetMaxValue(static_cast<float>(formulas.ExpToNextLevel(level)));
    // The slider spans one level: at level 5 it runs from ExpToNextLevel(4) to ExpToNextLevel(5),
    // and at level 1 it starts from 0. The experience is passed as it stands, without taking off
    // the lower bound.
    slider->SetMinValue(level > 1 ? static_cast<float>(formulas.ExpToNextLevel(level - 1)) : 0.f);
    slider->SetValue(static_cast<float>(shell.Experience()));
    // A change in experience can come with a new level, so the level text is redrawn along with
    // the slider.
    RefreshBaseInfo();
}

// One call reaches RefreshOpenPanels three times, once through each number label, so a caller with
// a single changed number does less work through that number's own updater.
void UiTopBar::RefreshBaseInfo() {
    const auto& shell = ShellContext::Current();
    if (auto* t = characterNameText.get()) t->SetText(shell.CharacterName());
    if (auto* t = professionAndLevelText.get()) {
        // A class value with no described name gives the empty default and not null, so building
        // the string below is valid; at level 7 it then reads " lv. 7".
        const char* prof = boost::describe::enum_to_string(shell.CharacterClass(), "");
        t->SetText(std::string(prof) + " lv. " + std::to_string(shell.CharacterLevel()));
    }
    UpdateSoulPointsLabel();
    UpdateGoldLabel();
    UpdateCapLabel();
}

void UiTopBar::UpdateSoulPointsLabel() {
    if (auto* t = soulPointsText.get()) t->SetText(std::to_string(ShellContext::Current().SoulPoints()));
    RefreshOpenPanels();
}

void UiTopBar::UpdateGoldLabel() {
    if (auto* t = totalGoldText.get()) t->SetText(Helper::FormatPrice(ShellContext::Current().TotalGold()));
    RefreshOpenPanels();
}

void UiTopBar::UpdateCapLabel() {
    // The text comes from UiPanel's formatter, so a change there changes the bar as well.
    if (auto* t = capText.get()) t->SetText(UiPanel::CapacityText(ShellContext::Current().FreeCapacity()));
    RefreshOpenPanels();
}

void UiTopBar::RefreshMapNameText() {
    auto* label = mapNameText.get();
    if (!label) return;
    auto location = SwipeWorldDatabase::GetCurrentTemplate();
    // Without a current location the label is cleared, so the last name doesn't linger.
    label->SetText(location ? TranslationManager::Translate(location->locationName) : std::string());
}

void UiTopBar::RefreshHuntingTaskIcon() {
    if (auto* icon = huntingTaskIconWidget.get()) icon->SetInfo();
}

void UiTopBar::RefreshDailyTaskIcon() {
    if (auto* icon = dailyTaskIconWidget.get()) icon->SetInfo();
}

void UiTopBar::RefreshCollectItemsTaskIcon() {
    if (auto* icon = collectItemsTaskIcon.get()) icon->SetInfo();
}

void UiTopBar::ToggleSound() {
    if (auto* sound = UiSoundManager::Instance()) sound->isSoundEnabled = !sound->isSoundEnabled;
}

void UiTopBar::HandleOpenStore() {
    auto* registry = UiController::Instance();
    if (auto* panel = registry ? registry->storePanel.get() : nullptr) panel->Open();
}

void UiTopBar::HandleOpenParty() {
    const PlayerCharacter* own = PlayerCharacter::Instance();
    // With no character, or one that can't start a battle, the tap is dropped without a message.
    if (!own || !own->CanStartBattle()) return;
    if (auto* game = GameController::Instance()) game->LoadScene(GameController::PartySceneName);
}

void UiTopBar::HandleOpenTutorial() {
    if (auto* hub = PopupController::Instance()) hub->ShowTutorialPopup();
}

engine::GameObject* UiTopBarPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("UiTopBar", parent, false);
    auto* bar = root->AddComponent<UiTopBar>();
    auto text = [root](const char* name) {
        return engine::GameObject::Create(name, root)->AddComponent<engine::Text>();
    };
    bar->characterNameText = text("characterNameText");
    bar->professionAndLevelText = text("professionAndLevelText");
    bar->expSlider = engine::GameObject::Create("expSlider", root)->AddComponent<engine::Slider>();
    bar->soulPointsText = text("soulPointsText");
    bar->totalGoldText = text("totalGoldText");
    bar->capText = text("capText");
    {
        auto* icon = engine::GameObject::Create("soundIcon", root);
        auto* swapper = icon->AddComponent<engine::ColorSwapper>();
        // The first colour is for sound on, the second, a grey of 0.45, for sound off; SetInfo
        // swaps the colours on a muted start.
        swapper->AddTarget(icon->AddComponent<engine::Image>(), engine::Color(1, 1, 1), engine::Color(0.45f, 0.45f, 0.45f));
        bar->soundIconColorSwapper.emplace_back(swapper);
    }
    bar->mapNameText = text("mapNameText");
    bar->huntingTaskIconWidget = HuntingTaskIconWidgetPrefab(root, "huntingTaskIconWidget");
    bar->dailyTaskIconWidget = DailyTaskIconWidgetPrefab(root, "dailyTaskIconWidget");
    bar->collectItemsTaskIcon = CollectItemsTaskIconPrefab(root, "collectItemsTaskIcon");
    bar->mapChangeBadgeWidget = MapChangeBadgeWidgetPrefab(root, kMapChangeBadgeSeconds);
    // The character's bars with the food and boost icons: the tickers redraw them here too.
    HpAndManaBarWidgetPrefab(root);
    engine::Ref<UiTopBar> self(bar);
    // Each button's object takes its handler's name. The listener copies self and op because it
    // outlives these locals, and the Ref turns a click after the bar is gone into nothing.
    auto button = [root, self](const char* name, void (UiTopBar::*op)()) {
        engine::GameObject::Create(name, root)->AddComponent<engine::Button>()->onClick.AddListener([self, op] {
            if (auto* b = self.get()) (b->*op)();
        });
    };
    button("ToggleSound", &UiTopBar::ToggleSound);
    button("HandleOpenStore", &UiTopBar::HandleOpenStore);
    button("HandleOpenParty", &UiTopBar::HandleOpenParty);
    button("HandleOpenTutorial", &UiTopBar::HandleOpenTutorial);
    return root;
}

}  // namespace game
