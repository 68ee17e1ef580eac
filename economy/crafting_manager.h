#pragma once
#include "economy/crafting_progress.h"
#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "engine/ui/ui_event.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

struct CraftingTemplate;

// The running crafting jobs; kept across scene loads, advanced every half second in every
// scene. Jobs live in memory only. A later copy registers nothing and its own list stays empty.
class CraftingManager : public engine::Component, public engine::FirstLivingInstanceWins<CraftingManager> {
public:
    // The jobs in start order. Rows hold the job they found, so a job is shared, not copied.
    std::vector<std::shared_ptr<CraftingProgress>> craftingProgress;
    float craftingUpdateInterval = 0.5f;
    // Frame time summed since the last update.
    float craftingUpdateTimer = 0;

    // Raised whenever the crafts waiting to be collected may have changed; the bottom bar's
    // badge listens (the bar sits above this layer).
    static inline engine::UiEvent<> OnCraftingBadgeChanged;

    void StartCrafting(int itemId);
    // Takes the finished crafts out of the job; how many (0 without a job or crafts). A fully
    // completed job leaves the list.
    int CollectCraftedItem(int itemId);
    // Advances every unfinished job to the wall clock.
    void UpdateCraftingProgress();
    // UTC seconds since 1970 from the engine's clock.
    static int64_t GetCurrentUnixTimestamp();

    // The job of the item; null when none runs.
    std::shared_ptr<CraftingProgress> FindProgress(int itemId) const;
    // A job is fully completed or has crafts waiting.
    bool HasCraftsToCollect() const;
    // Collects the item's crafts into the bag: the row's button and the "Crafted" notification.
    // Crafts the bag cannot carry stay in the job.
    void CollectIntoInventory(int itemId);

protected:
    void OnAwake() override { ClaimInstance(this); }
    void OnUpdate() override;
};

}  // namespace game
