/*
 * Fills the expedition card from a group template and turns its button clicks into explorations.
 * SetInfo stores the group, rebuilds the labels and tool slots, and picks the visible buttons from
 * the character's dungeonExplore record. OnExpeditionButtonClicked works on that stored group, so
 * the card has to be filled before a click does anything. A fresh start checks the tools with
 * CanStart, takes them from the bag, saves, and hands the group to the exploration panel;
 * reopening goes to the hand-over without touching the bag.
 */
#include "world/expedition_widget.h"

#include "economy/crafting_panel.h"
#include "economy/crafting_template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "model/item_database.h"
#include "model/monster_database.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "ui/locked_by_level_widget.h"
#include "ui/popup_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_inventory_item.h"
#include "world/dungeon_exploration_panel.h"
#include "world/expedition_group_template.h"
#include "world/expedition_preview_panel.h"
#include "world/expedition_quest_panel.h"
#include "world/locked_timer_widget.h"
#include "economy/monster_label_widget.h"
#include "world/swipe_world_location_template.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

namespace game {

namespace {

// The crafting template's product when the template is linked; otherwise the key itself serves as
// the item id.
int ToolItemId(const ExpeditionRequires& tool) {
    return tool.craftingTemplate ? tool.craftingTemplate->itemId : tool.craftingTemplateKey;
}

// Null without an item database or for an unknown id; SetInfo, CanStart and the click handler each
// test for it.
std::shared_ptr<const GameItem> ToolItem(const ExpeditionRequires& tool) {
    const ItemDatabase* items = ItemDatabase::Instance();
    return items ? items->GetItemById(ToolItemId(tool)) : nullptr;
}

// A throwaway stack that belongs to no bag. It fills a slot for display and also tells HasItem and
// RemoveFromInventory which item is meant.
std::shared_ptr<PlayerItem> ToolStack(const std::shared_ptr<const GameItem>& item, int qty) {
    auto stack = std::make_shared<PlayerItem>();
    stack->SetGameItem(item);
    stack->qty = qty;
    return stack;
}

std::shared_ptr<const MonsterData> Monster(const std::string& name) {
    const MonsterDatabase* monsters = MonsterDatabase::Instance();
    return monsters ? monsters->GetMonsterByName(name) : nullptr;
}

void ClosePreview() {
    auto* registry = UiController::Instance();
    if (auto* panel = registry ? registry->expeditionPreviewPanel.get() : nullptr) panel->Close();
}

// Shared by a fresh start and a reopening: the exploration panel receives the group first, then
// the preview closes.
void StartExploration(std::shared_ptr<const ExpeditionGroupTemplate> group) {
    auto* registry = UiController::Instance();
    if (auto* panel = registry ? registry->dungeonExplorationPanel.get() : nullptr) panel->SetInfo(std::move(group));
    ClosePreview();
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

}  // namespace

// Null clears the labels and slots but leaves the texts, buttons and progress bar as they were.
void ExpeditionWidget::SetInfo(std::shared_ptr<const ExpeditionGroupTemplate> expeditionGroupTemplate) {
    // Hidden at once: they are destroyed only at the end of the frame, beside the new ones.
    for (auto& label : monsterLabelWidgets) {
        if (auto* l = label.get()) {
            l->gameObject()->SetActive(false);
            engine::Destroy(l->gameObject());
        }
    }
    for (auto& slot : requiredItems) {
        if (auto* s = slot.get()) {
            s->gameObject()->SetActive(false);
            engine::Destroy(s->gameObject());
        }
    }
    // Emptied before the refill because new objects take their number from the vector's size, so
    // names start again at 0.
    monsterLabelWidgets.clear();
    requiredItems.clear();
    currentExpeditionGroupTemplate = std::move(expeditionGroupTemplate);
    const ExpeditionGroupTemplate* group = currentExpeditionGroupTemplate.get();
    if (!group) return;
    const PlayerCharacter* character = PlayerCharacter::Instance();

    // The group holds its location weakly; if the location is gone, the title becomes empty.
    auto location = group->swipeWorldLocationTemplate.lock();
    if (auto* t = locationNameText.get()) t->SetText(location ? location->locationName : std::string());
    Show(expeditionRequiresWrapper, true);
    if (auto* t = fromLevelText.get()) t->SetText(std::to_string(group->fromLevel));
    if (auto* lock = lockedByLevelWidget.get()) lock->Initialize(group->fromLevel);
    if (auto* timer = lockedTimerWidget.get()) timer->SetInfo(group->uniqId);

    if (group->questChest) {
        Show(questChestButton, true);
        // Completion is asked for the chest's own stage, so won fights alone do not bring up the
        // badge.
        Show(completedQuestWidget,
             character && character->questLog.IsQuestCompleted(group->questChest->id, PlayerQuestLog::kChestStage));
    } else {
        Show(questChestButton, false);
    }

    // Serves the expeditions and the boss stage alike, adding each label to the one vector that
    // the next fill clears. In the pattern {0} is the database's name for the monster and {1} the
    // chance, already in percent: 12.5 reads "(12.5%)". The boss patterns leave {1} unused.
    auto addLabel = [this](engine::GameObject* parent, const std::string& monsterName, const char* pattern,
                           float chance) {
        auto monster = Monster(monsterName);
        if (!monster) {
            // A label without a monster would open an empty information panel.
            engine::Log::Warning("Expedition group " + currentExpeditionGroupTemplate->uniqId + " names monster \"" +
                                 monsterName + "\", which the monster database does not know");
            return;
        }
        if (!parent) return;
        auto* label = MonsterLabelWidgetPrefab(parent, "monsterLabelWidgets" + std::to_string(monsterLabelWidgets.size()))
                          ->GetComponent<MonsterLabelWidget>();
        label->SetInfo(monster, fmt::format(fmt::runtime(pattern), monster->name, chance), {});
        monsterLabelWidgets.push_back(label);
    };
    // One label per entry object: an entry shared by two expeditions is listed once.
    std::vector<const ExpeditionMonster*> listed;
    for (const auto& expedition : group->expeditionTemplates) {
        if (!expedition) continue;
        for (const ExpeditionMonster& entry : expedition->possibleMonsters) {
            // Addresses are compared, so only the very same entry is dropped, as when one
            // expedition appears twice in the group. Two separate entries for one monster, with
            // chances 10 and 30, give two labels.
            if (std::find(listed.begin(), listed.end(), &entry) != listed.end()) continue;
            listed.push_back(&entry);
            addLabel(possibleMonstersContainer.get(), entry.monsterName, "{0} ({1}%)", entry.encounterChance);
        }
    }
    if (group->bossStage.isBossStage) {
        Show(bossStageWrapper, true);
        addLabel(bossStageWrapper.get(), group->bossStage.bossName, "{0} (100%)", 100);
        for (const std::string& name : group->bossStage.monsters)
            addLabel(bossStageWrapper.get(), name, "{0} (100%)", 100);
    } else {
        Show(bossStageWrapper, false);
    }

    for (const ExpeditionRequires& tool : group->expeditionRequires) {
        auto item = ToolItem(tool);
        // An unknown tool merely loses its slot here, while CanStart refuses the whole group for
        // it.
        if (!item) {
            engine::Log::Warning("Expedition group " + group->uniqId + " tool tool " +
                                 std::to_string(ToolItemId(tool)) + ", which the item database does not know");
            continue;
        }
        if (!requiredItemsContainer) continue;
        auto* slotObject = UiInventoryItemPrefab(requiredItemsContainer.get(),
                                                 "requiredItems" + std::to_string(requiredItems.size()));
        auto* slot = slotObject->GetComponent<UiInventoryItem>();
        slot->SetInfo(ToolStack(item, tool.qty), UiInventoryButtonType::PreviewOnly);
        slot->EnableQtyLabelWithInventoryState();
        requiredItems.push_back(slot);
    }

    const PlayerDungeonExplore* explore = character ? &character->dungeonExplore : nullptr;
    // Three outcomes follow: this group is running, another one is, or none is. A missing
    // character counts as none.
    const bool running = explore && explore->isActive;
    auto* progress = progressSlider.get();
    if (running && explore->id == group->uniqId) {
        Show(anotherExpeditionAlreadyActiveWarn, false);
        Show(startButton, false);
        Show(openButton, true);
        Show(cancelButton, true);
        // The maximum is the path's last index, not its length: step index 2 on a path of 5 gives
        // 2 of 4, and index 4 fills the bar.
        if (progress)
            progress->SetProgress(static_cast<float>(explore->currentStepIndex),
                                  static_cast<float>(explore->currentPath.size()) - 1);
    } else if (running) {
        Show(anotherExpeditionAlreadyActiveWarn, true);
        Show(cancelButton, false);
        Show(startButton, false);
        Show(openButton, false);
        if (progress) progress->SetProgress(0, 1);
    } else {
        Show(startButton, true);
        Show(anotherExpeditionAlreadyActiveWarn, false);
        Show(cancelButton, false);
        Show(openButton, false);
        if (progress) progress->SetProgress(0, 1);
    }
}

// Looks only at the tools; level, cooldown and a running exploration are checked by the click
// handler. One unknown or short tool is enough for false, and a group without tools passes as long
// as a character exists.
bool ExpeditionWidget::CanStart(const ExpeditionGroupTemplate& groupTemplate) {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character) return false;
    for (const ExpeditionRequires& tool : groupTemplate.expeditionRequires) {
        auto item = ToolItem(tool);
        if (!item || !character->playerInventory.HasItem(*ToolStack(item, tool.qty), tool.qty)) return false;
    }
    return true;
}

// The checks run in a fixed order and the first that fails ends the click: card disabled, cooldown
// showing, level, another exploration running, tools. The bag is changed only after all of them
// have passed. The cooldown, level and disabled checks also apply to reopening.
void ExpeditionWidget::OnExpeditionButtonClicked() {
    const ExpeditionGroupTemplate* group = currentExpeditionGroupTemplate.get();
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!group || !character) return;
    if (isDisabled) return;
    if (auto* timer = lockedTimerWidget.get(); timer && timer->gameObject()->activeSelf()) return;
    if (character->GetCurrentLevel() < group->fromLevel) {
        player_feedback::Toast(LevelTooLowText, NotificationType::Error);
        return;
    }
    const PlayerDungeonExplore& explore = character->dungeonExplore;
    // SetInfo already shows the warning for this case, so the click stays silent.
    if (explore.isActive && explore.id != group->uniqId) return;
    // Reopening ends before the tool check and the removal, so a running exploration costs no
    // second set of tools.
    if (explore.isActive) {
        StartExploration(currentExpeditionGroupTemplate);
        return;
    }
    if (!CanStart(*group)) {
        player_feedback::Toast(NotEnoughItemsText, NotificationType::Error);
        // Level 4 gets the toast and the crafting offer, level 5 the toast alone.
        if (character->GetCurrentLevel() < CraftingOfferBelowLevel) {
            if (auto* hub = PopupController::Instance())
                hub->Confirm(std::string(CraftingOfferText), [] {
                    auto* registry = UiController::Instance();
                    if (auto* panel = registry ? registry->craftingPanel.get() : nullptr) panel->Open();
                });
        }
        return;
    }
    // CanStart has gone through the whole list by now, so an absent tool ends the click before any
    // other tool is taken.
    for (const ExpeditionRequires& tool : group->expeditionRequires) {
        if (auto item = ToolItem(tool)) character->playerInventory.RemoveFromInventory(ToolStack(item, tool.qty));
    }
    // The tools are gone for good: a restart must not give them back.
    character->playerInventory.SaveInventoryData();
    StartExploration(currentExpeditionGroupTemplate);
}

// Does nothing when the card is unfilled, the group has no quest or the panel is not registered.
void ExpeditionWidget::OpenQuestChestPanel() {
    const ExpeditionGroupTemplate* group = currentExpeditionGroupTemplate.get();
    auto* registry = UiController::Instance();
    auto* panel = registry ? registry->expeditionQuestPanel.get() : nullptr;
    if (group && group->questChest && panel) panel->SetInfo(group->questChest);
}

ExpeditionWidget* ExpeditionWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("expeditionWidget", parent);
    auto* card = root->AddComponent<ExpeditionWidget>();
    auto text = [root](const char* name) { return engine::GameObject::Create(name, root)->AddComponent<engine::Text>(); };
    card->locationNameText = text("locationNameText");
    card->fromLevelText = text("fromLevelText");
    card->possibleMonstersContainer = engine::GameObject::Create("possibleMonstersContainer", root);
    card->progressSlider = engine::GameObject::Create("progressSlider", root)->AddComponent<engine::ProgressBar>();
    card->expeditionRequiresWrapper = engine::GameObject::Create("expeditionRequiresWrapper", root);
    card->requiredItemsContainer = engine::GameObject::Create("requiredItemsContainer", card->expeditionRequiresWrapper.get());
    auto* lock = LockedByLevelWidgetPrefab(root);
    lock->SetName("lockedByLevelWidget");
    card->lockedByLevelWidget = lock->GetComponent<LockedByLevelWidget>();
    card->lockedTimerWidget = LockedTimerWidgetPrefab(root, "lockedTimerWidget");
    // Listeners capture this Ref, so a click that arrives after the card is destroyed finds null
    // and does nothing.
    engine::Ref<ExpeditionWidget> self(card);
    auto button = [root, self](const char* name, void (ExpeditionWidget::*op)()) {
        auto* object = engine::GameObject::Create(name, root, false);
        auto* b = object->AddComponent<engine::Button>();
        if (op) {
            b->onClick.AddListener([self, op] {
                if (auto* c = self.get()) (c->*op)();
            });
        }
        return object;
    };
    // Cancelling a run belongs to the exploration panel, which binds it.
    card->cancelButton = button("cancelButton", nullptr);
    // Start and open share one handler, which tells them apart by whether an exploration of this
    // group is active.
    card->startButton = button("startButton", &ExpeditionWidget::OnExpeditionButtonClicked);
    card->openButton = button("openButton", &ExpeditionWidget::OnExpeditionButtonClicked);
    card->questChestButton = button("questChestButton", &ExpeditionWidget::OpenQuestChestPanel);
    card->bossStageWrapper = engine::GameObject::Create("bossStageWrapper", root, false);
    card->completedQuestWidget = engine::GameObject::Create("completedQuestWidget", root, false);
    card->anotherExpeditionAlreadyActiveWarn = engine::GameObject::Create("anotherExpeditionAlreadyActiveWarn", root, false);
    return card;
}

}  // namespace game
