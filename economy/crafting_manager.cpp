/*
 * Runs the crafting jobs by the wall clock. OnUpdate sets the pace, UpdateCraftingProgress turns
 * elapsed seconds into whole crafts, and CollectIntoInventory moves them to the bag through
 * CollectCraftedItem. In each job collectedQty waits for the player, claimedQty has been taken and
 * totalCraftedQty is their sum, which is held to the template's maximum. StartCrafting allows one
 * job per item id, so the id is enough to find a job.
 */
#include "economy/crafting_manager.h"

#include "economy/crafting_database.h"
#include "economy/crafting_template.h"
#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "engine/core/time.h"
#include "model/game_item.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "model/player_item.h"
#include "ui/notifications_controller.h"
#include "ui/translation_manager.h"
#include "world/daily_task_type.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

// Null for a missing database as well as for an unknown item; callers treat the two alike.
std::shared_ptr<const CraftingTemplate> TemplateOf(int itemId) {
    auto* database = CraftingDatabase::Instance();
    return database ? database->GetByItemId(itemId) : nullptr;
}

std::shared_ptr<const GameItem> ItemOf(int itemId) {
    auto* database = ItemDatabase::Instance();
    return database ? database->GetItemById(itemId) : nullptr;
}

std::string NameOf(const std::shared_ptr<const GameItem>& item) { return item ? item->name : std::string(); }
std::string SpriteOf(const std::shared_ptr<const GameItem>& item) { return item ? item->spriteName : std::string(); }

void TopNotification(const std::string& text, const std::string& sprite, std::function<void()> onTap) {
    if (auto* notifications = NotificationsController::Instance())
        notifications->SetTopNotification(text, sprite, std::move(onTap));
}

// Whole crafts in the accumulated time. A time per craft of 0 or less, or not finite, never
// yields one (0/0 and x/0 included); a count beyond the int range saturates.
int WholeCrafts(float progressTime, float craftingTime) {
    // Written as a negated comparison so that NaN is refused too. With 25 seconds gathered and 10
    // per craft the result is 2.
    if (!(craftingTime > 0) || !std::isfinite(craftingTime)) return 0;
    const float quotient = progressTime / craftingTime;
    // A very small craft time can still push the quotient to infinity, which counts as no craft.
    if (!std::isfinite(quotient)) return 0;
    return engine::SaturatingCast<int>(quotient);
}

int SaturatedProduct(int a, int b) {
    // Two ints cannot overflow the 64-bit product: 100000 * 100000 is computed in full, then
    // clamped to 2147483647.
    const int64_t product = static_cast<int64_t>(a) * b;
    return static_cast<int>(
        std::clamp<int64_t>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void CraftingManager::OnUpdate() {
    // A copy that did not claim the instance must not advance anything.
    if (Instance() != this) return;
    craftingUpdateTimer += engine::Time::deltaTime();
    if (craftingUpdateTimer >= craftingUpdateInterval) {
        // Dropping the overshoot loses no crafting time, since progress is measured by timestamps
        // and not by this timer.
        craftingUpdateTimer = 0;
        UpdateCraftingProgress();
    }
}

// Plain integer division would turn -1 ms into second 0. The added 999 makes it -1, while -1000 ms
// stays -1 and -1001 ms becomes -2.
int64_t CraftingManager::GetCurrentUnixTimestamp() {
    const int64_t ms = engine::Clock::Current().UtcNow().ToUnixTimeMilliseconds();
    // Whole seconds, rounded down also before 1970.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

std::shared_ptr<CraftingProgress> CraftingManager::FindProgress(int itemId) const {
    for (const auto& job : craftingProgress)
        if (job && job->itemId == itemId) return job;
    return nullptr;
}

bool CraftingManager::HasCraftsToCollect() const {
    return std::any_of(craftingProgress.begin(), craftingProgress.end(),
                       [](const auto& job) { return job && (job->isFullyCompleted || job->collectedQty > 0); });
}

void CraftingManager::StartCrafting(int itemId) {
    auto craftingTemplate = TemplateOf(itemId);
    if (!craftingTemplate) return;
    auto* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    if (character->GetCurrentLevel() < craftingTemplate->fromLevel) {
        player_feedback::Toast("Your level is too low!", NotificationType::Warning);
        return;
    }
    // A finished job that still has crafts to collect also blocks a new one for the same item.
    if (FindProgress(itemId)) return;
    // The last condition, so a start refused for any other reason costs no soul points.
    if (!character->ConsumeSoulPoints(craftingTemplate->soulPointsCost)) return;
    auto job = std::make_shared<CraftingProgress>();
    job->itemId = itemId;
    // Left at 0, the first update would credit all the seconds since 1970.
    job->lastUpdateTime = GetCurrentUnixTimestamp();
    craftingProgress.push_back(std::move(job));
}

int CraftingManager::CollectCraftedItem(int itemId) {
    auto job = FindProgress(itemId);
    if (!job || job->collectedQty == 0) return 0;
    const int count = job->collectedQty;
    // Only moves the crafts from waiting to claimed; their sum, which limits further crafting,
    // stays the same.
    job->claimedQty += count;
    job->collectedQty = 0;
    // The local pointer keeps the job alive past the erase. An unfinished job stays listed and
    // goes on crafting.
    if (job->isFullyCompleted) std::erase(craftingProgress, job);
    return count;
}

void CraftingManager::UpdateCraftingProgress() {
    const int64_t now = GetCurrentUnixTimestamp();
    // A tap on a notification may collect, and so change the list, only in a later frame; the
    // copy keeps the walk safe all the same.
    const auto jobs = craftingProgress;
    for (const auto& job : jobs) {
        if (!job || job->isFullyCompleted) continue;
        auto craftingTemplate = TemplateOf(job->itemId);
        // A clock set back adds no time.
        const int64_t elapsed = std::max<int64_t>(0, now - job->lastUpdateTime);
        // Timestamps are whole seconds, so an update every half second often adds 0. The fraction
        // is not lost: it shows up once the second turns.
        job->currentProgressTime += static_cast<float>(elapsed);
        int crafts =
            craftingTemplate ? WholeCrafts(job->currentProgressTime, craftingTemplate->craftingTimeInSeconds) : 0;
        if (crafts < 1) {
            // The elapsed seconds are already in currentProgressTime; without moving the timestamp
            // the next update would add them again.
            job->lastUpdateTime = now;
            continue;
        }
        const int maxCraftQty = craftingTemplate->maxCraftQty;
        // With a maximum of 10, 4 claimed and 3 waiting, time enough for 5 crafts yields only 3.
        crafts = std::min(crafts, maxCraftQty - job->claimedQty - job->collectedQty);
        job->collectedQty += crafts;
        job->totalCraftedQty += crafts;
        // Keeps what the whole crafts did not use: 25 seconds at 10 per craft leaves 5. The
        // divisor is positive and finite, or crafts would have been 0.
        job->currentProgressTime = std::fmod(job->currentProgressTime, craftingTemplate->craftingTimeInSeconds);
        // The total catches a job collected in parts: 4 claimed and 6 waiting reach a maximum of
        // 10 only together.
        job->isFullyCompleted =
            job->collectedQty >= maxCraftQty || job->claimedQty >= maxCraftQty || job->totalCraftedQty >= maxCraftQty;
        const auto item = ItemOf(job->itemId);
        if (job->isFullyCompleted) {
            TopNotification("Crafting " + NameOf(item) + " " + TranslationManager::Translate("has been finished") + ".",
                            SpriteOf(item), nullptr);
            // The daily task advances by 1 for the whole job, not for each craft.
            if (auto* character = PlayerCharacter::Instance())
                character->dailyTask.TryToCompleteTask(DailyTaskType::Crafting, 1);
        }
        engine::Ref<CraftingManager> self(this);
        // Weak, so a pending notification does not keep a collected job alive.
        std::weak_ptr<CraftingProgress> notified = job;
        const int itemId = job->itemId;
        // Names all the crafts waiting in the job, not just those of this update.
        TopNotification(fmt::format("{0} {1}x {2}", TranslationManager::Translate("Crafted"), job->collectedQty,
                                    NameOf(item)),
                        SpriteOf(item), [self, notified, itemId] {
                            auto* manager = self.get();
                            auto job = notified.lock();
                            // Only the job that was announced: a later job of the item is another's.
                            if (manager && job && manager->FindProgress(itemId) == job)
                                manager->CollectIntoInventory(itemId);
                        });
        OnCraftingBadgeChanged.Invoke();
        job->lastUpdateTime = now;
    }
}

void CraftingManager::CollectIntoInventory(int itemId) {
    auto job = FindProgress(itemId);
    auto craftingTemplate = TemplateOf(itemId);
    auto* character = PlayerCharacter::Instance();
    if (!job || job->collectedQty <= 0 || !craftingTemplate || character == nullptr) return;
    auto stack = std::make_shared<PlayerItem>();
    stack->SetGameItemById(itemId);
    // Crafts times pieces per craft: 3 crafts of 5 pieces make a stack of 15.
    stack->qty = SaturatedProduct(job->collectedQty, craftingTemplate->craftingQty);
    auto& bag = character->playerInventory;
    // Weighed before the crafts leave the job, so crafts the bag refuses are not lost.
    const auto& gameItem = stack->gameItem();
    // Saturating matters here: a wrapped product could turn negative and pass the capacity check.
    const int weight = gameItem ? SaturatedProduct(stack->qty, gameItem->GetWeight()) : 0;
    if (!bag.HasCap(weight)) return;
    // From here the job no longer holds the crafts, so the stack had to be built from its count
    // beforehand.
    const int count = CollectCraftedItem(itemId);
    if (count <= 0) return;
    bag.AddToInventory(stack);
    bag.SaveInventoryData();
    player_feedback::Toast(fmt::format("{0} {1}x {2}", TranslationManager::Translate("Collected"), count,
                                       NameOf(gameItem)),
                           NotificationType::Normal);
    OnCraftingBadgeChanged.Invoke();
}

}  // namespace game
