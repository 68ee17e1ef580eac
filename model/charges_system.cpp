/*
 * Wears down the charges of worn items on a timer. Initialize starts the routine, which waits
 * kTickSeconds and then makes one pass over the worn stacks. A stack loses a charge when its
 * action answers true, so an action with nothing to do keeps it. playerSaveCounter carries the
 * number of unsaved charges from one pass to the next, which lets many charges share one inventory
 * save.
 */
#include "model/charges_system.h"

#include "engine/core/log.h"
#include "model/game_item.h"
#include "model/player_character.h"
#include "model/player_item.h"

namespace game {

void ChargesSystem::Initialize() {
    // A second routine would take charges twice per tick.
    if (running_) return;
    engine::Log::Info("Initialized Charges system.");
    playerSaveCounter = 0;
    running_ = true;
    routine_ = StartRoutine(Run());
}

engine::Routine ChargesSystem::Run() {
    while (true) {
        co_await engine::WaitSeconds(kTickSeconds);
        RemoveChargesFromEqItem();
    }
}

void ChargesSystem::RemoveChargesFromEqItem() {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    for (const auto& stack : GetEqItemsWithCharges()) {
        if (stack->charges <= 0 || stack->isUsedByCharges) continue;
        if (!RunChargesAction(stack->ItemId())) continue;
        stack->charges -= 1;
        playerSaveCounter += 1;
        if (stack->charges == 0) {
            // Used up: it stays worn, and the bag is saved at once so the loss is not replayed.
            stack->isUsedByCharges = true;
            // The save below covers the charges taken so far in this pass; those of later stacks
            // count from zero again.
            playerSaveCounter = 0;
            character->playerInventory.SaveInventoryData();
        }
    }
    // Strictly more than 30, so the 31st unsaved charge brings the save and up to 30 can wait
    // after a pass.
    if (playerSaveCounter > kChargesPerPost) {
        character->playerInventory.SaveInventoryData();
        playerSaveCounter = 0;
    }
}

std::vector<std::shared_ptr<PlayerItem>> ChargesSystem::GetEqItemsWithCharges() const {
    std::vector<std::shared_ptr<PlayerItem>> list;
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr) return list;
    const auto& inv = character->playerInventory;
    // Pointers to the slots spare a copy of each shared pointer; empty slots are dropped by
    // FulfillEqItemList.
    for (const auto* item : {&inv.helmetEqItem, &inv.armorEqItem, &inv.legsEqItem, &inv.bootsEqItem, &inv.ringEqItem,
                             &inv.amuletEqItem, &inv.ammoEqItem, &inv.weaponEqItem, &inv.shieldEqItem})
        FulfillEqItemList(list, *item);
    return list;
}

void ChargesSystem::FulfillEqItemList(std::vector<std::shared_ptr<PlayerItem>>& list,
                                      const std::shared_ptr<PlayerItem>& item) {
    if (item == nullptr || item->charges <= 0) return;
    if (item->gameItem() && item->gameItem()->avoidUsageChargesInManager) return;
    list.push_back(item);
}

bool ChargesSystem::RunChargesAction(int itemId) {
    for (const auto& t : _templates) {
        // A template without an action is a content error; it answers as no template.
        if (t.itemId == itemId) return t.action ? t.action->Exec() : true;
    }
    return true;
}

}  // namespace game
