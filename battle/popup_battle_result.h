#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "model/player_item.h"
#include "model/random_source.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class InventoryWidget;
class LootWidget;
struct Encounter;

// The battle's result on the HUD: victory or defeat, the experience and soul points gained and
// the loot, which the player takes into the bag through the loot row before leaving.
class PopupBattleResult : public engine::Component {
public:
    engine::Ref<engine::Text> totalExpText;
    engine::Ref<engine::Text> soulPointsText;
    engine::Ref<InventoryWidget> inventoryWidget;
    engine::Ref<LootWidget> lootWidget;
    engine::Ref<engine::Image> resultImage;
    std::string winSprite;
    std::string loseSprite;
    // What is still to take. Replaced, never edited in place: the loot row holds the list it
    // was last shown.
    std::vector<std::shared_ptr<PlayerItem>> loot;
    // Where the loot rolls draw; the battle's gameplay stream when unset.
    RandomSource* random = nullptr;

    void SetInfo(bool isWin);
    // Rolls the loot of the won battle and fills the texts.
    void SetWinVariant();
    bool IsLoot() const { return !loot.empty(); }
    void Open();
    // Without loot there is nothing to show: a toast, and the battle is left shortly after.
    void TryToSkipPopupIfNoRewards();
    void DelayedLeave();
    void HandleContinue();
    // An item entered the bag: the loot entry it was leaves the list.
    void RefreshAfterItemWillBeAddedToInventoryOrEq(const std::shared_ptr<PlayerItem>& item);
    void RefreshAndCleanLoot();
    void ClearEventListeners();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RandomSource& Random() const;
    std::vector<std::shared_ptr<PlayerItem>> RollPvpLoot(const Encounter& encounter) const;
    std::vector<std::shared_ptr<PlayerItem>> RollMonsterLoot() const;
    void ShowLoot();

    int listener_ = 0;
};

}  // namespace game
