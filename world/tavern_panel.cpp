/*
 * Runs the tavern screen on the character's stored tavern state, which decides between showing
 * three offers and showing the running quest. Opening, starting and claiming all end in SetInfo,
 * which redraws the whole panel from that state. While a quest runs, a per-frame routine updates
 * the countdown and calls SetInfo once the time is up, which brings out the claim button. Starting
 * and claiming change the character first and then send the saves without waiting for them.
 */
#include "world/tavern_panel.h"

#include "engine/core/game_object.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "net/character_repository.h"
#include "ui/ui_controller.h"
#include "world/tavern_quest_widget.h"

#include <fmt/format.h>

namespace game {

namespace {

// TrackQuestProgress measures elapsed time against this length.
const engine::TimeSpan kQuestDuration(0, PlayerTavern::QUEST_DURATION_MINUTES, 0);

// An absent object is passed over, so a panel built without some parts still works.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

// The same for a component: the object that carries it is switched, not the component alone.
template <class C>
void Show(const engine::Ref<C>& component, bool shown) {
    if (auto* c = component.get()) c->gameObject()->SetActive(shown);
}

}  // namespace

void TavernPanel::Open() {
    UiPanel::Open();
    SetInfo();
}

void TavernPanel::SetInfo() {
    UpdateTavernPointsUI();
    SetValidUi();
    player_feedback::RefreshBottomBar();
}

void TavernPanel::UpdateTavernPointsUI() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    // Without a character the panel shows 0 points, in red.
    const int points = character ? character->playerTavern.points : 0;
    if (auto* text = tavernPointsText.get()) {
        text->SetText(std::to_string(points));
        if (points == 0) {
            // Red at 0, yellow from 1 to 40, green from 41. At 10 points a quest, 40 points still
            // pay for four quests.
            text->SetColor(engine::Color(1, 0, 0, 1));
        } else if (points <= 40) {
            text->SetColor(engine::Color(1, 0.92156863f, 0.015686275f, 1));
        } else {
            text->SetColor(engine::Color(0, 1, 0, 1));
        }
    }
    if (auto* slider = pointsSlider.get()) {
        slider->SetMinValue(0);
        slider->SetMaxValue(0);
        slider->SetValue(static_cast<float>(points));
    }
}

void TavernPanel::SetValidUi() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    const PlayerTavern& tavern = character->playerTavern;
    if (tavern.IsQuestInProgress()) {
        // Copied before the timer starts, because TrackQuestProgress counts from this field and
        // not from the character.
        questStartTime = tavern.GetQuestStartTime();
        Show(inProgressWrapper, true);
        Show(selectQuestWrapper, false);
        // Must be set before EnableTimer, since the routine's loop runs only while this is true.
        questInProgress = true;
        if (tavern.IsReadyToClaim()) {
            if (auto* text = timeRemainingText.get()) text->SetText("Completed!");
            if (auto* slider = timeSlider.get()) slider->SetValue(1);
            Show(claimButton, true);
            Show(rapidFinishButton, false);
        } else {
            Show(rapidFinishButton, true);
            Show(claimButton, false);
            EnableTimer();
        }
        return;
    }
    // Also ends a progress routine that is still looping: it sees the flag at its next frame.
    questInProgress = false;
    Show(inProgressWrapper, false);
    Show(selectQuestWrapper, true);
    // The cards keep this callback, so it holds a Ref and does nothing once the panel is gone.
    engine::Ref<TavernPanel> self(this);
    auto start = [self](TavernQuest quest) {
        if (auto* p = self.get()) p->StartQuest(quest);
    };
    // The order fixes the cards: index 0 gets Magic, 1 Fighting, 2 Shielding.
    const TavernQuestType kinds[] = {TavernQuestType::Magic, TavernQuestType::Fighting, TavernQuestType::Shielding};
    for (size_t i = 0; i < std::size(kinds); ++i) {
        // Each pass through here draws new rewards, so reopening the panel with no quest running
        // changes the offers.
        TavernQuest offer(kinds[i]);
        // A list with fewer than three cards, or an empty slot in it, just shows fewer offers.
        if (i < questWidgets.size())
            if (auto* card = questWidgets[i].get()) card->SetInfo(offer, start);
    }
}

// Takes the very offer shown on the tapped card, so the rewards handed to the tavern state are
// those the player saw.
void TavernPanel::StartQuest(TavernQuest tavernQuest) {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    PlayerTavern& tavern = character->playerTavern;
    // Exactly 10 points are enough and leave 0; with 9 the quest is refused and nothing changes.
    if (tavern.points < kQuestCost) {
        player_feedback::Toast("Not enough Tavern Points!", NotificationType::Error);
        return;
    }
    // Keeps a second tap from paying again: SetInfo below sets this flag once the first quest is
    // running.
    if (questInProgress) return;
    tavern.points -= kQuestCost;
    tavern.SetQuestStartTime(engine::DateTime::Now(), tavernQuest);
    engine::Detach(CharacterRepository().UpdateCharacterBaseData());
    engine::Detach(CharacterRepository().UpdateTavern());
    SetInfo();
}

// Pays out from the stored quest, so every reward has to be read before Reset. Also reached from
// HandleRapidFinish, before the time is up.
void TavernPanel::HandleClaim() {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    PlayerTavern& tavern = character->playerTavern;
    switch (tavern.QuestType()) {
        case TavernQuestType::Shielding:
            character->skills.AddHitsToSkill(tavern.rewardValue, WeaponType::Shield);
            break;
        case TavernQuestType::Fighting: character->skills.AddHitsToSkill(tavern.rewardValue, WeaponType::None); break;
        case TavernQuestType::Magic: character->skills.AddManaSpentToSkill(tavern.rewardValue); break;
    }
    character->AddSoulPoints(tavern.soulPointsReward);
    // A true result opens the level-up popup.
    if (character->AddExp(tavern.expReward)) {
        if (auto* registry = UiController::Instance()) registry->OpenLevelUpPopup();
    }
    // Comes after the rewards and before SetInfo, so that the redraw works from the ended quest
    // and can put up new offers.
    tavern.Reset();
    SetInfo();
    player_feedback::RefreshSoulPointsLabel();
    player_feedback::Toast("Tavern quest finished!", NotificationType::Normal);
    character->dailyTask.TryToCompleteTask(DailyTaskType::Tavern, 1);
    engine::Detach(CharacterRepository().UpdateCharacterBaseData());
    engine::Detach(CharacterRepository().UpdateTavern());
    // The skill progress given is saved with the claim, not only with the next battle.
    engine::Detach(CharacterRepository().UpdateSkills());
}

void TavernPanel::HandleRapidFinish() {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    // The tokens are taken first; if that fails, the quest goes on untouched.
    if (character->ConsumeTokens(kRapidFinishTokens)) HandleClaim();
}

void TavernPanel::EnableTimer() {
    // A hidden panel needs no countdown; Open calls SetInfo, which gets here again.
    if (!gameObject()->activeInHierarchy()) return;
    StartRoutine(TrackQuestProgress());
}

engine::Routine TavernPanel::TrackQuestProgress() {
    // Checked anew each frame, so the routine ends by itself when the quest is claimed or the
    // panel is hidden.
    while (questInProgress && gameObject()->activeInHierarchy()) {
        const engine::TimeSpan elapsed = engine::DateTime::Now() - questStartTime;
        if (elapsed >= kQuestDuration) {
            // Redraws through SetValidUi, which swaps the countdown for the claim button when the
            // tavern reports the quest ready.
            SetInfo();
            co_return;
        }
        // 600 is ten minutes in seconds: after 150 seconds the slider stands at 0.25.
        if (auto* slider = timeSlider.get()) slider->SetValue(static_cast<float>(elapsed.TotalSeconds() / 600.0));
        const engine::TimeSpan remaining = kQuestDuration - elapsed;
        // Hours are folded into the minutes: 9 minutes 5 seconds left reads "09:05", and an hour
        // and 2 minutes would read "62:00".
        if (auto* text = timeRemainingText.get())
            text->SetText(
                fmt::format("{0:02}:{1:02}", remaining.Minutes() + remaining.Hours() * 60, remaining.Seconds()));
        co_await engine::NextFrame();
    }
}

void BuildTavernPanelParts(TavernPanel* panel) {
    auto* root = panel->gameObject();
    panel->pointsSlider = engine::GameObject::Create("pointsSlider", root)->AddComponent<engine::Slider>();
    panel->tavernPointsText = engine::GameObject::Create("tavernPointsText", root)->AddComponent<engine::Text>();
    auto* select = engine::GameObject::Create("selectQuestWrapper", root);
    panel->selectQuestWrapper = select;
    for (int i = 0; i < 3; ++i)
        panel->questWidgets.emplace_back(TavernQuestWidgetPrefab(select, "questWidgets" + std::to_string(i)));
    // Starts hidden, as do both buttons in it; SetValidUi later picks which wrapper and which
    // button appear.
    auto* running = engine::GameObject::Create("inProgressWrapper", root, false);
    panel->inProgressWrapper = running;
    panel->timeSlider = engine::GameObject::Create("timeSlider", running)->AddComponent<engine::Slider>();
    panel->timeRemainingText = engine::GameObject::Create("timeRemainingText", running)->AddComponent<engine::Text>();
    engine::Ref<TavernPanel> self(panel);
    panel->claimButton = engine::GameObject::Create("claimButton", running, false)->AddComponent<engine::Button>();
    // The listeners hold a Ref, so a click after the panel is destroyed does nothing.
    panel->claimButton->onClick.AddListener([self] {
        if (auto* p = self.get()) p->HandleClaim();
    });
    panel->rapidFinishButton =
        engine::GameObject::Create("rapidFinishButton", running, false)->AddComponent<engine::Button>();
    panel->rapidFinishButton->onClick.AddListener([self] {
        if (auto* p = self.get()) p->HandleRapidFinish();
    });
}

}  // namespace game
