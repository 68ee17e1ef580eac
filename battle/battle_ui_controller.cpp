/*
 * Keeps the battle HUD in step with the battle and passes its buttons on. The refresh methods read
 * the player's battle state anew at each call and push it into the bars and item slots, so they
 * must be called again after a change. The turn displays are shown or hidden by the kind of
 * encounter and filled by name. The button handlers walk from the global controllers to the object
 * that does the work and do nothing if a link is absent.
 */
#include "battle/battle_ui_controller.h"

#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_state.h"
#include "battle/battle_state_controller.h"
#include "battle/character_animator.h"
#include "battle/character_base_controller.h"
#include "battle/encounter_manager.h"
#include "battle/hp_and_mana_bar_widget.h"
#include "battle/idle_battle_manager.h"
#include "battle/main_battle_manager.h"
#include "model/game_item.h"
#include "model/player_character.h"
#include "model/player_item.h"
#include "social/popup_chat.h"
#include "ui/popup_controller.h"
#include "ui/ui_inventory_item.h"

namespace game {

namespace {

// Green marks the player's own turn, light blue anyone else's.
constexpr engine::Color kOwnTurn{0, 1, 0, 1};
constexpr engine::Color kOtherTurn{0.25f, 0.69f, 0.96f, 1};

// Null outside a battle or before the player's state is set; callers must check.
BattleState* PlayerState() {
    BattleController* controller = BattleController::Instance();
    BattleStateController* states = controller ? controller->battleStateController.get() : nullptr;
    return states ? states->playerBattleState.get() : nullptr;
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// The slot shows `item` as a preview, or is hidden without one.
void ShowInSlot(UiInventoryItem* slot, std::shared_ptr<PlayerItem> item) {
    if (!slot) return;
    // Visibility is decided while `item` still holds its pointer, since the next line moves it
    // away.
    slot->gameObject()->SetActive(item != nullptr);
    if (item) slot->SetInfo(std::move(item), UiInventoryButtonType::PreviewOnly);
}

}  // namespace

void BattleUiController::ActivateValidBattleUi() {
    MainBattleManager* battle = MainBattleManager::Instance();
    IdleBattleManager* idle = battle ? battle->idleBattleManager.get() : nullptr;
    // Without a battle or an idle manager the panel is hidden, not left as it was.
    SetShown(idleBattleUi.get(), idle && idle->isIdleBattle);
    EncounterManager* encounters = EncounterManager::Instance();
    const Encounter* encounter = encounters ? encounters->currentEncounter.get() : nullptr;
    const bool party = encounter && encounter->isMultiplayerBattle;
    SetShown(partyCurrentTurnBadge.get(), party);
    // This display is only ever hidden here. In a party battle it stays as it is until
    // SetCurrentTurnText shows it with a name.
    if (!party) SetShown(playerCurrentTurnWidget.get(), false);
}

void BattleUiController::SetCurrentTurnText(const std::string& characterName) {
    SetShown(playerCurrentTurnWidget.get(), true);
    if (engine::Text* text = playerCurrentTurnWidgetText.get()) text->SetText(characterName);
    if (engine::Text* badge = partyCurrentTurnBadgeText.get()) {
        badge->SetText(characterName);
        const PlayerCharacter* character = PlayerCharacter::Instance();
        // The own turn is recognised by an exact match of names; with no player character the
        // badge takes the other colour.
        badge->SetColor(character && characterName == character->characterName ? kOwnTurn : kOtherTurn);
    }
}

void BattleUiController::RefreshHpAndManaWidget() {
    const BattleState* state = PlayerState();
    HpAndManaBarWidget* widget = hpAndManaBarWidget.get();
    // Both are required: bars without a state keep their last values.
    if (!state || !widget) return;
    widget->RefreshHp(state->currentHp, state->maxHp);
    widget->RefreshMana(state->currentMana, state->maxMana);
}

void BattleUiController::RefreshBreakableInventoryItemSlot() {
    const BattleState* state = PlayerState();
    std::shared_ptr<PlayerItem> weapon = state ? state->GetWeapon() : nullptr;
    const GameItem* weaponItem = weapon ? weapon->gameItem().get() : nullptr;
    // Passing null hides the slot, so a breakchance of 0 hides the weapon and a breakchance of 3
    // shows it. With no player state both slots are hidden.
    ShowInSlot(breakableInventoryItemSlot.get(), weaponItem && weaponItem->breakchance > 0 ? weapon : nullptr);
    ShowInSlot(ammoInventoryItemSlot.get(), state ? state->GetAmmoItem() : nullptr);
}

void BattleUiController::HandleRunAway() {
    if (BattleController* controller = BattleController::Instance()) controller->RunAway();
}

void BattleUiController::HandleOpenChat() {
    PopupController* popups = PopupController::Instance();
    if (PopupChat* chat = popups ? popups->PopupChat() : nullptr) chat->OverrideOpen();
}

void BattleUiController::HandleRotate() {
    BattleController* controller = BattleController::Instance();
    BattleStateController* states = controller ? controller->battleStateController.get() : nullptr;
    BattleCharacter* player = states ? states->playerBattleCharacter.get() : nullptr;
    CharacterBaseController* hub = player ? player->characterBaseController.get() : nullptr;
    // The animator itself refuses to turn a dead character, so no check is needed here.
    if (CharacterAnimator* animator = hub ? hub->characterAnimator.get() : nullptr) animator->RotateToNextDirection();
}

}  // namespace game
