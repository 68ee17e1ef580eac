/*
 * Runs one row of the crafting list, from its static texts to its live progress. SetInfo writes
 * what depends on the template alone and then calls SetBaseInfo, which looks up the job by item id
 * and switches the row between its idle and running looks. While a job runs, OnUpdate redraws the
 * progress from the shared job object and goes back to SetBaseInfo once when it completes. The
 * button starts or collects depending on whether the last refresh found a job, then refreshes
 * again.
 */
#include "economy/crafting_widget.h"

#include "economy/crafting_manager.h"
#include "economy/crafting_template.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "model/item_database.h"
#include "model/player_item.h"
#include "ui/locked_by_level_widget.h"
#include "ui/translation_manager.h"
#include "ui/ui_inventory_item.h"

#include <fmt/format.h>

namespace game {

namespace {

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (auto* l = label.get()) l->SetText(std::move(text));
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

}  // namespace

// A null template leaves the row as it was. The template must be stored before SetBaseInfo, which
// returns at once without one, and isRendered is set last so that OnEnable does not refresh a row
// that was never filled.
void CraftingWidget::SetInfo(std::shared_ptr<const CraftingTemplate> ct) {
    if (!ct) return;
    auto* database = ItemDatabase::Instance();
    auto item = database ? database->GetItemById(ct->itemId) : nullptr;
    SetText(itemNameText, item ? item->name : std::string());
    SetText(soulPointsCost, std::to_string(ct->soulPointsCost));
    SetText(quantityText, std::to_string(ct->maxCraftQty) + "x");
    SetText(reqLvlText, std::to_string(ct->fromLevel));
    SetShown(reqLvlWrapper, ct->fromLevel > 0);
    if (auto* lock = lockedByLevelWidget.get()) lock->Initialize(ct->fromLevel);
    isFullyCompleted = false;
    currentTemplate = ct;
    SetBaseInfo();
    if (auto* slot = uiInventoryItem.get()) {
        auto stack = std::make_shared<PlayerItem>();
        stack->SetGameItem(item);
        // The slot shows the pieces one craft gives, while quantityText above shows the most
        // crafts of one job.
        stack->qty = ct->craftingQty;
        slot->SetInfo(std::move(stack), UiInventoryButtonType::PreviewOnly);
    }
    isRendered = true;
}

// Looks the job up again on each call, so it must run after anything that may start, finish or
// remove one. With no job found, the row falls back to the amount and time of a single craft and
// an empty bar.
void CraftingWidget::SetBaseInfo() {
    if (!currentTemplate) return;
    auto* manager = CraftingManager::Instance();
    currentProgress = manager ? manager->FindProgress(currentTemplate->itemId) : nullptr;
    isFullyCompleted = currentProgress && currentProgress->isFullyCompleted;
    SetShown(completedBadge, isFullyCompleted);
    SetShown(claimButton, isFullyCompleted);
    if (currentProgress) {
        // Replaces the visibility set just above: once a job exists, the claim button depends on
        // having something collected, so it can show before the job is complete.
        SetShown(claimButton, currentProgress->collectedQty > 0);
        WriteProgress(0);
    } else {
        // The shortest form of the time: "60", "2.5".
        SetText(craftingInfoText,
                fmt::format("{0}x / {1}s", currentTemplate->craftingQty, currentTemplate->craftingTimeInSeconds));
        if (auto* bar = craftingProgressSlider.get()) bar->SetProgress(0, currentTemplate->craftingTimeInSeconds);
    }
}

// Needs both currentProgress and currentTemplate, which it reads unchecked; the callers test them
// first. The total shrinks by what was already claimed: with 10 crafts at most, 4 claimed and 3
// waiting, the text reads "3/6". `ahead` is in seconds and moves the bar alone, not the count.
void CraftingWidget::WriteProgress(float ahead) {
    SetText(craftingInfoText,
            fmt::format("{0}: {1}/{2}", TranslationManager::Translate("Crafted"), currentProgress->collectedQty,
                        currentTemplate->maxCraftQty - currentProgress->claimedQty));
    if (auto* bar = craftingProgressSlider.get())
        bar->SetProgress(currentProgress->currentProgressTime + ahead, currentTemplate->craftingTimeInSeconds);
}

void CraftingWidget::OnUpdate() {
    // A completed row stops here each frame, so the full refresh below happens once per completion
    // rather than on every update.
    if (isFullyCompleted || !currentProgress || !currentTemplate) return;
    if (currentProgress->isFullyCompleted) {
        isFullyCompleted = true;
        SetBaseInfo();
        return;
    }
    // One second ahead of the stored time: the job is advanced only every half second.
    WriteProgress(1);
}

void CraftingWidget::OnEnable() {
    // The job may have changed while the row was disabled, so its state is looked up afresh.
    if (isRendered) SetBaseInfo();
}

void CraftingWidget::OnStartCraftingButtonPressed() {
    auto* manager = CraftingManager::Instance();
    if (!currentTemplate || manager == nullptr) return;
    // The choice rests on the job found at the last refresh. The SetBaseInfo call that follows
    // picks up the new state, so the next press decides on current data.
    if (currentProgress) manager->CollectIntoInventory(currentTemplate->itemId);
    else manager->StartCrafting(currentTemplate->itemId);
    SetBaseInfo();
}

engine::GameObject* CraftingWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    using engine::GameObject;
    auto* root = GameObject::Create(name, parent);
    auto* row = root->AddComponent<CraftingWidget>();
    row->uiInventoryItem = UiInventoryItemPrefab(root, "uiInventoryItem")->GetComponent<UiInventoryItem>();
    row->itemNameText = GameObject::Create("itemNameText", root)->AddComponent<engine::Text>();
    row->craftingInfoText = GameObject::Create("craftingInfoText", root)->AddComponent<engine::Text>();
    row->craftingProgressSlider =
        GameObject::Create("craftingProgressSlider", root)->AddComponent<engine::ProgressBar>();
    row->soulPointsCost = GameObject::Create("soulPointsCost", root)->AddComponent<engine::Text>();
    row->quantityText = GameObject::Create("quantityText", root)->AddComponent<engine::Text>();
    // Starts hidden, like the completed badge and claim button below; SetInfo reveals it for
    // templates with a level above 0.
    auto* wrapper = GameObject::Create("reqLvlWrapper", root, false);
    row->reqLvlWrapper = wrapper;
    row->reqLvlText = GameObject::Create("reqLvlText", wrapper)->AddComponent<engine::Text>();
    auto* lock = LockedByLevelWidgetPrefab(root);
    lock->SetName("lockedByLevelWidget");
    row->lockedByLevelWidget = lock->GetComponent<LockedByLevelWidget>();
    row->completedBadge = GameObject::Create("completedBadge", root, false);
    row->claimButton = GameObject::Create("claimButton", root, false);
    // The listener holds a handle instead of the raw pointer and checks it on each press, so a
    // press without a live row does nothing.
    engine::Ref<CraftingWidget> self(row);
    GameObject::Create("OnStartCraftingButtonPressed", root)
        ->AddComponent<engine::Button>()
        ->onClick.AddListener([self] {
            if (auto* r = self.get()) r->OnStartCraftingButtonPressed();
        });
    return root;
}

}  // namespace game
