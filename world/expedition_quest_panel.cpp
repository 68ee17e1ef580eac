/*
 * Shows a quest's progress, starts the fight of its current stage and claims its chest. SetInfo
 * must come first: it stores the quest that both button handlers read, and they do nothing without
 * one. Progress is not kept here but read from the character's quest log on each call, so a
 * handler acts on the log's present state even if the panel still displays an older step. Fights
 * and rewards both pass through popups, and the chest is claimed from the reward popup's callback.
 */
#include "world/expedition_quest_panel.h"

#include "battle/encounter.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "model/item_database.h"
#include "model/monster_database.h"
#include "model/player_character.h"
#include "model/player_item.h"
#include "model/player_feedback.h"
#include "ui/build_panel.h"
#include "ui/locked_by_level_widget.h"
#include "ui/popup_controller.h"
#include "ui/stepper_widget.h"
#include "world/expedition_quest_template.h"
#include "economy/monster_label_widget.h"

#include <algorithm>
#include <string>
#include <utility>

namespace game {

namespace {

// Without a character the quest counts as standing at its first stage, step 0.
int CurrentStep(const ExpeditionQuestTemplate& quest) {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    return character ? character->questLog.GetCurrentQuestStep(quest.id) : 0;
}

// The chest is recorded in the same log as the stages, under the index kChestStage, so this
// answers for both. Without a character nothing counts as recorded.
bool Recorded(int questId, int stageIndex) {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    return character && character->questLog.IsQuestCompleted(questId, stageIndex);
}

// An unknown name is logged and gives null; callers skip it and carry on with the other monsters.
std::shared_ptr<const MonsterData> StageMonster(const ExpeditionQuestTemplate& quest, const std::string& name) {
    const MonsterDatabase* monsters = MonsterDatabase::Instance();
    auto monster = monsters ? monsters->GetMonsterByName(name) : nullptr;
    if (!monster)
        engine::Log::Warning("Quest " + std::to_string(quest.id) + " names monster \"" + name +
                             "\", which the monster database does not know");
    return monster;
}

}  // namespace

void ExpeditionQuestPanel::SetInfo(std::shared_ptr<const ExpeditionQuestTemplate> expeditionQuestTemplate) {
    currentExpeditionQuestTemplate = std::move(expeditionQuestTemplate);
    const ExpeditionQuestTemplate* quest = currentExpeditionQuestTemplate.get();
    if (!quest) return;
    if (auto* lock = lockedByLevelWidget.get()) lock->Initialize(quest->fromLevel);
    if (auto* t = questTitleText.get()) t->SetText(quest->questName);
    if (auto* t = questFromLevelText.get()) t->SetText(std::to_string(quest->fromLevel));
    // The step is both the number of stages done and the position of the next one. With 3 stages
    // and step 1, the bar shows 1 of 3 and stages[1] is displayed; at step 3 no stage is left and
    // the completed badge appears.
    const int c = CurrentStep(*quest);
    const int n = static_cast<int>(quest->stages.size());
    if (auto* bar = progressSlider.get()) bar->SetProgress(static_cast<float>(c), static_cast<float>(n));
    if (auto* stepper = stepperWidget.get()) stepper->SetInfo(n, c, c, false);
    // All labels are hidden first because a stage with fewer monsters than the previous one would
    // otherwise leave old labels visible.
    for (auto& ref : monsterLabelWidgets) {
        if (auto* label = ref.get()) label->gameObject()->SetActive(false);
    }
    // This test also guards the index into the stages; a quest with no stages goes straight to the
    // completed branch.
    if (c < n) {
        if (auto* badge = completedBadge.get()) badge->SetActive(false);
        const ExpeditionQuestStage& stage = quest->stages[static_cast<size_t>(c)];
        if (auto* t = soulPointsCostText.get()) t->SetText(std::to_string(stage.soulPointsCost));
        size_t next = 0;
        for (const std::string& name : stage.monsterNames) {
            // Monsters beyond the number of labels are not shown, though HandlePlayBattle still
            // puts them in the fight.
            if (next >= monsterLabelWidgets.size()) break;
            auto monster = StageMonster(*quest, name);
            if (!monster) continue;
            // The slot advances after the monster is found, so an unknown name leaves no gap: with
            // names A, unknown, B, the labels 0 and 1 show A and B.
            auto* label = monsterLabelWidgets[next++].get();
            if (!label) continue;
            label->SetInfo(monster, "", {});
            label->gameObject()->SetActive(true);
        }
    } else {
        if (auto* badge = completedBadge.get()) badge->SetActive(true);
        if (auto* t = soulPointsCostText.get()) t->SetText("---");
    }
    Open();
}

// The checks run from the whole quest down to the stage: chest claimed, all stages passed, this
// stage recorded, no known monster. Each one ends the call before the popup opens.
void ExpeditionQuestPanel::HandlePlayBattle() {
    const auto& quest = currentExpeditionQuestTemplate;
    if (!quest) return;
    if (Recorded(quest->id, PlayerQuestLog::kChestStage)) {
        player_feedback::Toast(AlreadyCompletedText, NotificationType::Warning);
        return;
    }
    const int c = CurrentStep(*quest);
    // Must precede the stage lookup below, which indexes the list with this step.
    if (c >= static_cast<int>(quest->stages.size())) {
        player_feedback::Toast(ClaimNowText, NotificationType::Warning);
        return;
    }
    // The stage lives as long as its quest does; the encounter holds both.
    std::shared_ptr<const ExpeditionQuestStage> stage(quest, &quest->stages[static_cast<size_t>(c)]);
    auto encounter = std::make_shared<Encounter>();
    encounter->expeditionQuestTemplate = quest;
    encounter->expeditionQuestStage = stage;
    encounter->soulPointsCost = stage->soulPointsCost;
    for (const std::string& name : stage->monsterNames) {
        if (auto monster = StageMonster(*quest, name)) encounter->monsters.push_back(std::move(monster));
    }
    // The log is asked by the stage's own stageIndex, while the stage was picked by its position
    // in the list; the two are separate numbers.
    if (Recorded(quest->id, stage->stageIndex)) {
        player_feedback::Toast(StageDoneText, NotificationType::Warning);
        return;
    }
    // A fight without an enemy would be won at once and recorded as the stage.
    if (encounter->monsters.empty()) return;
    if (auto* hub = PopupController::Instance()) hub->ShowEncounterPopup(encounter, {});
}

// The reward popup opens even while stages are unfinished; whether the chest may be claimed is
// decided when the player continues.
void ExpeditionQuestPanel::HandleClaimChest() {
    auto quest = currentExpeditionQuestTemplate;
    if (!quest) return;
    if (Recorded(quest->id, PlayerQuestLog::kChestStage)) {
        player_feedback::Toast(AlreadyCompletedText, NotificationType::Warning);
        return;
    }
    std::vector<std::shared_ptr<PlayerItem>> rewards;
    const ItemDatabase* items = ItemDatabase::Instance();
    for (const ExpeditionQuestReward& reward : quest->rewards) {
        // A reward the database does not know is logged and left out of the popup, and the rest
        // are still listed.
        auto item = items ? items->GetItemByName(reward.itemName) : nullptr;
        if (!item) {
            engine::Log::Warning("Quest " + std::to_string(quest->id) + " rewards \"" + reward.itemName +
                                 "\", which the item database does not know");
            continue;
        }
        // These stacks are for display: they go to the popup, while the claim is handed the quest
        // itself.
        auto stack = std::make_shared<PlayerItem>();
        stack->SetGameItem(item);
        stack->qty = reward.qty;
        rewards.push_back(std::move(stack));
    }
    engine::Ref<ExpeditionQuestPanel> self(this);
    // The callback shares ownership of the quest, so it claims the one whose rewards were shown
    // even if SetInfo has since given the panel another. The panel is held by a Ref, as it is not
    // needed for the claim.
    auto onContinue = [self, quest] {
        // One unrecorded stage is enough to stop here, with nothing claimed and the panel left
        // open.
        for (const ExpeditionQuestStage& stage : quest->stages) {
            if (!Recorded(quest->id, stage.stageIndex)) {
                player_feedback::Toast(CompleteAllStagesText, NotificationType::Warning);
                return;
            }
        }
        if (auto* character = PlayerCharacter::Instance()) character->questLog.ClaimQuestChest(*quest);
        if (auto* panel = self.get()) panel->Close();
    };
    if (auto* hub = PopupController::Instance()) hub->ShowGenericItemsPopup(std::move(rewards), std::move(onContinue));
}

// `labels` fixes how many monsters SetInfo can show at once, and `steps` is passed on to the
// stepper's prefab.
ExpeditionQuestPanel* ExpeditionQuestPanelPrefab(engine::GameObject* parent, int labels, int steps) {
    auto* panel = BuildPanel<ExpeditionQuestPanel>(parent, "expeditionQuestPanel");
    auto* root = panel->gameObject();
    auto text = [root](const char* name) { return engine::GameObject::Create(name, root)->AddComponent<engine::Text>(); };
    panel->questTitleText = text("questTitleText");
    panel->questFromLevelText = text("questFromLevelText");
    panel->soulPointsCostText = text("soulPointsCostText");
    for (int i = 0; i < labels; ++i) {
        auto* label =
            MonsterLabelWidgetPrefab(root, "monsterLabelWidgets" + std::to_string(i))->GetComponent<MonsterLabelWidget>();
        label->gameObject()->SetActive(false);
        panel->monsterLabelWidgets.push_back(label);
    }
    auto* lock = LockedByLevelWidgetPrefab(root);
    lock->SetName("lockedByLevelWidget");
    panel->lockedByLevelWidget = lock->GetComponent<LockedByLevelWidget>();
    panel->progressSlider = engine::GameObject::Create("progressSlider", root)->AddComponent<engine::ProgressBar>();
    auto* stepper = StepperWidgetPrefab(root, steps);
    stepper->SetName("stepperWidget");
    panel->stepperWidget = stepper->GetComponent<StepperWidget>();
    panel->completedBadge = engine::GameObject::Create("completedBadge", root, false);
    engine::Ref<ExpeditionQuestPanel> self(panel);
    // Both buttons share this helper: it takes the handler as a member pointer and calls it
    // through a Ref tested at each click.
    auto button = [root, self](const char* name, void (ExpeditionQuestPanel::*op)()) {
        engine::GameObject::Create(name, root)->AddComponent<engine::Button>()->onClick.AddListener([self, op] {
            if (auto* p = self.get()) (p->*op)();
        });
    };
    button("HandlePlayBattle", &ExpeditionQuestPanel::HandlePlayBattle);
    button("HandleClaimChest", &ExpeditionQuestPanel::HandleClaimChest);
    return panel;
}

}  // namespace game
