/*
 * Fires a weapon's soulshard as an extra hit shortly after the attack. The gate builds a script
 * from the weapon stack and the socket item, and the script schedules a coroutine. Charges are
 * checked when scheduling and again when the hit fires, since the stack is shared and can change
 * in between; one is spent only when the hit fires.
 */
#include "battle/soulshard_script.h"

#include "battle/battle_character.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_random.h"
#include "battle/battle_state.h"
#include "battle/generate_battle_hit.h"
#include "battle/main_battle_manager.h"
#include "model/game_item.h"
#include "model/player_character.h"
#include "model/player_item.h"

namespace game {

bool SoulshardScript::Validate() const { return playerItem && playerItem->socketCharges > 0; }

void SoulshardScript::DecrementCharges() {
    if (playerItem && playerItem->socketCharges > 0) playerItem->socketCharges -= 1;
}

void BaseSoulshard::ExecOnBattlefield(BattleCharacter* instigator, BattleCharacter* target) {
    if (!Validate() || !socketItem) return;
    MainBattleManager* battle = MainBattleManager::Instance();
    if (!battle) return;
    engine::Ref<BattleCharacter> from(instigator);
    engine::Ref<BattleCharacter> to(target);
    // The coroutine keeps its own shared pointers because the script object may be gone by the
    // time it runs.
    std::shared_ptr<PlayerItem> weapon = playerItem;
    std::shared_ptr<const GameItem> socket = socketItem;
    // The socket id is remembered by value, so a socket changed on the same stack during the delay
    // can be noticed.
    int socketId = weapon->socketId;
    battle->CallCoroutine(
        [from, to, weapon, socket, socketId] {
            BattleCharacter* a = from.get();
            BattleCharacter* b = to.get();
            if (!a || !b || !a->battleState || !b->battleState) return;
            if (a->battleState->isDead || b->battleState->isDead) return;
            // The hit belongs to the stack the player still wears: a weapon taken off or
            // replaced, or a socket cleared, in these 0.2 s fires nothing and keeps its charge.
            const PlayerCharacter* character = PlayerCharacter::Instance();
            // Only the player's hits are checked against worn equipment; other attackers skip this
            // test.
            if (a->battleState->isPlayer &&
                (!character || character->playerInventory.weaponEqItem != weapon || weapon->socketId != socketId))
                return;
            BaseSoulshard script(weapon, socket);
            // With one charge left and two attacks within 0.2 seconds, both are scheduled, but the
            // first hit spends the charge and the second stops here.
            if (!script.Validate()) return;
            int damage = BattleRandom::Gameplay().Range(socket->socketDmgMin, socket->socketDmgMax);
            BattleHit hit = GenerateBattleHit::CreateSimpleStaticBattleHit(damage, socket->socketElement,
                                                                           *a->battleState, *b->battleState);
            if (BattleEventsManager* events = a->battleEventsManager.get())
                events->DealDamageToTarget(b, hit, true, false);
            // The charge is spent whether or not the generated hit lands.
            script.DecrementCharges();
        },
        DelaySeconds);
}

// The gate matches the script name exactly and returns null for a missing socket item; the weapon
// stack is not checked until the script runs.
std::unique_ptr<SoulshardScript> SoulshardGate::GetScript(std::shared_ptr<PlayerItem> playerItem,
                                                          std::shared_ptr<const GameItem> socketGameItem) {
    if (!socketGameItem || socketGameItem->soulshardScript != "BaseSoulshard") return nullptr;
    return std::make_unique<BaseSoulshard>(std::move(playerItem), std::move(socketGameItem));
}

}  // namespace game
