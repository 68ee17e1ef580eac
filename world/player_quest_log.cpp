/*
 * Keeps won quest stages and claimed chests in one list of quest and stage pairs, where a chest is
 * just an entry with a reserved stage number. Both ways of adding an entry look for it first, so a
 * pair is recorded once, and each addition posts the log without waiting for the reply.
 */
#include "world/player_quest_log.h"

#include "engine/core/log.h"
#include "model/item_database.h"
#include "model/player_feedback.h"
#include "model/player_item.h"
#include "net/character_repository.h"
#include "ui/popup_controller.h"
#include "world/expedition_quest_template.h"

#include <algorithm>
#include <string>

namespace game {

bool PlayerQuestLog::IsQuestCompleted(int questId, int stageIndex) const {
    return std::find(completedQuests.begin(), completedQuests.end(), CompletedQuest{questId, stageIndex}) !=
           completedQuests.end();
}

int PlayerQuestLog::GetCurrentQuestStep(int questId) const {
    int step = 0;
    // Takes the highest stage rather than the last entry, so the order of the list does not
    // matter: stages 1, 3, 2 give 3.
    for (const CompletedQuest& entry : completedQuests) {
        if (entry.questId == questId) step = std::max(step, entry.stageIndex);
    }
    return step;
}

void PlayerQuestLog::CompleteQuest(const std::shared_ptr<const ExpeditionQuestTemplate>& expeditionQuestTemplate,
                                   const std::shared_ptr<const ExpeditionQuestStage>& expeditionQuestStage) {
    if (!expeditionQuestTemplate || !expeditionQuestStage) return;
    if (IsQuestCompleted(expeditionQuestTemplate->id, expeditionQuestStage->stageIndex)) return;
    completedQuests.push_back({expeditionQuestTemplate->id, expeditionQuestStage->stageIndex});
    engine::Detach(CharacterRepository().UpdateQuestLog());
}

void PlayerQuestLog::ClaimQuestChest(const ExpeditionQuestTemplate& expeditionQuestTemplate) {
    if (IsQuestCompleted(expeditionQuestTemplate.id, kChestStage)) {
        player_feedback::Toast("This quest is already completed.", NotificationType::Warning);
        return;
    }
    std::vector<std::shared_ptr<PlayerItem>> rewards;
    const ItemDatabase* items = ItemDatabase::Instance();
    for (const ExpeditionQuestReward& reward : expeditionQuestTemplate.rewards) {
        auto gameItem = items ? items->GetItemByName(reward.itemName) : nullptr;
        if (!gameItem) {
            // A chest slot without a template could be neither shown nor taken.
            engine::Log::Warning("Quest " + std::to_string(expeditionQuestTemplate.id) + " rewards \"" +
                                 reward.itemName + "\", which the item database does not know");
            // Only this reward is dropped; the others still reach the chest and the claim goes on.
            continue;
        }
        auto stack = std::make_shared<PlayerItem>();
        stack->SetGameItem(gameItem);
        stack->qty = reward.qty;
        rewards.push_back(std::move(stack));
    }
    // The stacks are handed to the reward popup, and nothing is put into the bag here. The list is
    // moved, so it must not be read after this line.
    if (auto* hub = PopupController::Instance()) hub->ShowPopupReward(std::move(rewards));
    completedQuests.push_back({expeditionQuestTemplate.id, kChestStage});
    engine::Detach(CharacterRepository().UpdateQuestLog());
}

}  // namespace game
