/*
 * Carries out what one combatant does and suffers in a fight, from attacks, spells and potions to
 * damage and death, by writing into that character's BattleState. A basic attack makes a
 * BattleHit, passes it through the rarity bonus and hands it to DealDamageToTarget, which lets the
 * target's own manager take it off health or mana and then offers the outcome to the party. When
 * health reaches 0, Death settles whether the battle is over and has BattleController close it.
 * Init comes first, because state, animator and labels are reached through the bound character.
 */
#include "battle/battle_events_manager.h"

#include "battle/battle_bar_widget.h"
#include "battle/battle_base_effects_manager.h"
#include "battle/battle_brain_manager.h"
#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_projectile_manager.h"
#include "battle/battle_random.h"
#include "battle/battle_spells_manager.h"
#include "battle/battle_state.h"
#include "battle/battle_state_controller.h"
#include "battle/battle_status.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_statuses.h"
#include "battle/battle_ui_controller.h"
#include "battle/character_animator.h"
#include "battle/character_base_controller.h"
#include "battle/character_ui_controller.h"
#include "battle/encounter_manager.h"
#include "battle/generate_battle_hit.h"
#include "battle/grid_manager.h"
#include "battle/main_battle_manager.h"
#include "battle/rarity_bonus_battle_field.h"
#include "battle/soulshard_script.h"
#include "engine/json/json.h"
#include "model/game_item.h"
#include "model/game_spell.h"
#include "model/percent_roulette.h"
#include "model/player_character.h"
#include "model/player_item.h"
#include "social/battle_multiplayer_manager.h"
#include "social/sync_hp_message.h"
#include "ui/notifications_controller.h"
#include "ui/ui_controller.h"

namespace game {

namespace {

// Null without an encounter manager or a current encounter. The pointer is borrowed from the
// manager, so look it up again rather than keep it.
const Encounter* CurrentEncounter() {
    EncounterManager* encounters = EncounterManager::Instance();
    return encounters ? encounters->currentEncounter.get() : nullptr;
}

// Null outside the battle scene, where BattleController has no instance, so callers test the
// result before they touch enemy lists or counters.
BattleStateController* States() {
    BattleController* controller = BattleController::Instance();
    return controller ? controller->battleStateController.get() : nullptr;
}

BattleUiController* Hud() {
    BattleController* controller = BattleController::Instance();
    return controller ? controller->battleUiController.get() : nullptr;
}

// Drops the message silently when there is no battle manager or it holds no party manager, which
// spares the callers that check.
void Offer(const BattleMessage& message) {
    MainBattleManager* battle = MainBattleManager::Instance();
    if (BattleMultiplayerManager* party = battle ? battle->battleMultiplayerManager.get() : nullptr)
        party->SendMessage(MultiplayerMessageType::BattleMessage, message);
}

// Falls back to the empty id when the character or its state is missing, so a message can still be
// built for a null target.
std::string MultiplayerIdOf(const BattleCharacter* character) {
    return character && character->battleState ? character->battleState->multiplayerId : std::string();
}

// Both the battle manager and its idle manager must exist; otherwise the fight counts as a manual
// one and CastSpell shows its mana notice.
bool IsIdle() {
    MainBattleManager* battle = MainBattleManager::Instance();
    IdleBattleManager* idle = battle ? battle->idleBattleManager.get() : nullptr;
    return idle && idle->isIdleBattle;
}

void Notify(std::string_view text, NotificationType type) {
    if (NotificationsController* notifications = NotificationsController::Instance())
        notifications->SetNotification(text, type);
}

// The overhead UI hangs off the character's hub, so a missing character, hub or UI gives null.
// AnimatorOf walks the same path to the animator.
CharacterUiController* UiOf(const BattleCharacter* character) {
    CharacterBaseController* hub = character ? character->characterBaseController.get() : nullptr;
    return hub ? hub->characterUiController.get() : nullptr;
}

CharacterAnimator* AnimatorOf(const BattleCharacter* character) {
    CharacterBaseController* hub = character ? character->characterBaseController.get() : nullptr;
    return hub ? hub->characterAnimator.get() : nullptr;
}

BattleEventsManager* EventsOf(const BattleCharacter* character) {
    return character ? character->battleEventsManager.get() : nullptr;
}

}  // namespace

BattleState* BattleEventsManager::State() const {
    BattleCharacter* character = battleCharacter.get();
    return character ? character->battleState.get() : nullptr;
}

// Compares addresses, not ids: the state must be the very object held as playerBattleState. A
// combatant with another state, an ally included, takes the non-player branches of ApplyDamage and
// Death. True also implies that State() is not null.
bool BattleEventsManager::IsLocalPlayer() const {
    BattleStateController* states = States();
    BattleState* state = State();
    return state && states && states->playerBattleState.get() == state;
}

BattleCharacter* BattleEventsManager::CurrentTarget() const {
    BattleState* state = State();
    return state ? state->currentTarget.get() : nullptr;
}

void BattleEventsManager::RefreshHud() const {
    if (BattleUiController* hud = Hud()) hud->RefreshHpAndManaWidget();
}

void BattleEventsManager::RefreshHealthBar() const {
    BattleState* state = State();
    CharacterUiController* ui = UiOf(battleCharacter.get());
    if (state && ui) ui->SetHealthBar(*state);
}

// The refresh reads the state through battleCharacter, so the assignment has to come first, and
// the character needs its battleState by now or the bar stays unset.
void BattleEventsManager::Init(BattleCharacter* character) {
    battleCharacter = character;
    RefreshHealthBar();
}

void BattleEventsManager::SetTarget(BattleCharacter* target) {
    if (BattleState* state = State()) state->currentTarget = target;
}

// Plays the attack animation, applies the hit through the target's manager, then reports it. A
// miss changes no health and just shows its label on the target. A null target still gets the
// animation and the message, with an empty target id.
void BattleEventsManager::DealDamageToTarget(BattleCharacter* target, BattleHit& hit, bool preventAnimation,
                                             bool preventBroadcast) {
    BattleCharacter* self = battleCharacter.get();
    if (!preventAnimation) {
        if (CharacterAnimator* animator = AnimatorOf(self)) animator->AnimateAttack();
    }
    BattleEventsManager* targetEvents = EventsOf(target);
    if (hit.isHit) {
        if (targetEvents) {
            if (hit.isHeal) {
                targetEvents->ApplyHeal(hit);
            } else {
                // Counted before the damage, because ApplyDamage may kill the last enemy and run
                // HandleBattleResult at once; a killing blow is then already in
                // totalPlayerBattleHits. Heals and misses are not counted.
                TryToIncrementSkillHits();
                targetEvents->ApplyDamage(hit, self);
            }
            if (targetEvents->IsLocalPlayer()) RefreshHud();
        }
    } else if (targetEvents) {
        targetEvents->SpawnHitLabel(hit);
    }
    // Replayed party events stop here; sending them on would echo the same hit back to the room.
    if (preventBroadcast) return;
    BattleMessage message;
    message.type = MultiplayerBattleEventType::DealDamageToTarget;
    message.instigatorId = MultiplayerIdOf(self);
    message.targetId = MultiplayerIdOf(target);
    // Written after the hit was applied, so it carries the changes made on the way. If a mana
    // shield with 4 mana takes a hit of 10 and no counter-attack follows, the value sent is 6, the
    // part that went to health.
    message.objectValue = engine::json::ToJson(hit, engine::json::WriteMode::Names);
    // 1 means the target is still alive after this hit; 0 stands for a dead or missing target, or
    // one without a state.
    message.intValue = target && target->battleState && !target->battleState->isDead ? 1 : 0;
    Offer(message);
}

// Returns null, with nothing dealt or sent, when both targets are missing, when this character has
// no state or when the receiver has none. A non-null result can still be a miss, so callers need
// to look at isHit.
std::shared_ptr<BattleHit> BattleEventsManager::DealDamageToCurrentTarget(const MonsterDefense* monsterDefense,
                                                                          const MonsterAttack* monsterAttack,
                                                                          BattleCharacter* forcedTarget) {
    BattleCharacter* current = CurrentTarget();
    BattleState* self = State();
    if ((!forcedTarget && !current) || !self) return nullptr;
    // The hit is made against the current target even when another is forced.
    BattleCharacter* receiver = current ? current : forcedTarget;
    if (!receiver->battleState) return nullptr;
    auto hit = std::make_shared<BattleHit>(GenerateBattleHit::GetBattleHit(
        *self, *receiver->battleState, DamageFactor::FullAttack, monsterDefense, monsterAttack, false));
    // Has to run before the hit is dealt, so that what the bonus changes in the hit reaches both
    // the target's health and the party message.
    TryToExecRarityBonus(hit);
    DealDamageToTarget(forcedTarget ? forcedTarget : current, *hit, false, false);
    return hit;
}

// Paying mana is the gate: if it fails, nothing is fired, dealt or used up. Wear and ammunition
// come after the damage, because losing the last weapon or the last piece of ammunition sets
// weaponDmg to 0 in the state from which the hit is made.
void BattleEventsManager::DealPlayerBaseAttack() {
    if (!TryToConsumeMana()) return;
    TryToSpawnProjectile();
    DealDamageToCurrentTarget(nullptr, nullptr, nullptr);
    TryToBreakWeapon();
    TryToConsumeAmmo();
    TryToUseSoulshard();
}

// The attack and the moment of the callback are left to the character's brain; nothing here calls
// it.
void BattleEventsManager::DealMonsterBaseAttack(std::function<void()> callback) {
    BattleCharacter* self = battleCharacter.get();
    if (BattleBrainManager* brain = self ? self->battleBrainManager.get() : nullptr)
        brain->MonsterAttack(std::move(callback));
}

void BattleEventsManager::CallMonsterSummon() {
    BattleCharacter* self = battleCharacter.get();
    if (BattleBrainManager* brain = self ? self->battleBrainManager.get() : nullptr) brain->TryToSummon();
}

// The label shows the hit's full value although IncrementHp caps the gain: at 90 of 100 health a
// heal of 25 ends at 100, and the label is still given 25.
void BattleEventsManager::ApplyHeal(BattleHit& hit) {
    IncrementHp(hit.value);
    SpawnHitLabel(hit);
}

// Takes the damage from mana or health, then answers with a counter-attack if that status is on
// this character. A target already dead ignores the hit entirely: no label, no counters and no
// second death.
void BattleEventsManager::ApplyDamage(BattleHit& hit, BattleCharacter* instigator) {
    BattleState* state = State();
    if (!state || state->isDead) return;
    BattleCharacter* self = battleCharacter.get();
    BattleStatusManager* statuses = BattleStatusManager::OfRunningBattle();
    if (!IsLocalPlayer()) {
        ApplyHealthDamage(hit);
    } else {
        // The mana shield is consulted for the local player alone; other combatants lose health
        // directly, even if they carry that status.
        if (statuses && statuses->ContainsStatus(BattleStatusType::ManaShield, self)) {
            int rest = ApplyManaDamage(hit);
            if (rest > 0) {
                // ApplyManaDamage left the absorbed part in the hit for its label, so the
                // remainder is put back before health is charged.
                hit.value = rest;
                ApplyHealthDamage(hit);
            }
        } else {
            ApplyHealthDamage(hit);
        }
        // Counts a hit the local player took, including one that mana absorbed completely.
        TryToIncrementShieldHits();
    }
    // Checked after the damage, so it reflects the instigator's state at this point. A hit without
    // an instigator, or from one already dead, triggers no counter and leaves the status in place.
    bool instigatorAlive = instigator && instigator->battleState && !instigator->battleState->isDead;
    if (instigatorAlive && statuses && statuses->ContainsStatus(BattleStatusType::CounterAttack, self)) {
        // Removed before the counter-hit: with the status on both sides the same hit would
        // otherwise bounce back and forth until one of them dies.
        for (const auto& status : statuses->GetActiveStatuses()) {
            if (status && status->type == BattleStatusType::CounterAttack && status->target.get() == self)
                statuses->RemoveBattleStatusFromList(status);
        }
        CounterAttackStatus::ApplyCounterAttack(instigator, self, hit);
    }
    RefreshHealthBar();
}

// Health stops at 0: with 5 left, a hit of 8 gives -3, which becomes 0 and calls Death. Exactly 0
// is fatal too. Death runs before the label appears, so the battle may already have ended when
// SpawnHitLabel is reached.
void BattleEventsManager::ApplyHealthDamage(BattleHit& hit) {
    BattleState* state = State();
    if (!state) return;
    // A value below 0 from the party room takes nothing; it never heals.
    int value = hit.value > 0 ? hit.value : 0;
    state->currentHp -= value;
    if (state->currentHp < 0) {
        state->currentHp = 0;
        Death();
    } else if (state->currentHp == 0) {
        Death();
    }
    SpawnHitLabel(hit);
}

// Three cases for a hit of 10. With 25 mana, 15 remain and 0 is returned. With 10 mana, the strict
// comparison sends it to the lower path: mana drops to 0, the label shows 10 and 0 is returned.
// With 4 mana, the label shows 4 and 6 is returned for health.
int BattleEventsManager::ApplyManaDamage(BattleHit& hit) {
    BattleState* state = State();
    if (!state) return hit.value;
    int v = hit.value;
    int m = state->currentMana;
    if (v < m) {
        state->currentMana = m - v;
        hit.isMagic = true;
        SpawnHitLabel(hit);
        return 0;
    }
    state->currentMana = 0;
    // Narrows the hit to the absorbed part so that the label shows what mana took; the caller must
    // use the return value, not hit.value, for the rest.
    hit.value = m;
    if (m > 0) {
        hit.isMagic = true;
        SpawnHitLabel(hit);
    }
    return v - m;
}

// Does nothing without a current encounter, even if the state exists. The gain is capped at maxHp,
// so 90 of 100 plus 25 gives 100.
void BattleEventsManager::IncrementHp(int value) {
    const Encounter* encounter = CurrentEncounter();
    BattleState* state = State();
    if (!encounter || !state) return;
    state->currentHp = std::min(state->maxHp, state->currentHp + value);
    RefreshHealthBar();
    RefreshHud();
    if (!encounter->isMultiplayerBattle) return;
    BattleMessage message;
    message.type = MultiplayerBattleEventType::SyncHp;
    message.instigatorId = state->multiplayerId;
    // Sends the resulting health and the maximum rather than the amount gained, so the message
    // does not depend on the health the receiver had before.
    message.objectValue =
        engine::json::ToJson(SyncHpMessage{state->currentHp, state->maxHp}, engine::json::WriteMode::Names);
    Offer(message);
}

void BattleEventsManager::IncrementMana(int value) {
    BattleState* state = State();
    if (!state) return;
    state->currentMana = std::min(state->maxMana, state->currentMana + value);
    RefreshHud();
}

// Floors at 0, so taking 15 from 10 leaves 0. Callers that must refuse an unaffordable cost, such
// as CastSpell and TryToConsumeMana, compare before they call.
void BattleEventsManager::DecrementMana(int value) {
    BattleState* state = State();
    if (!state) return;
    state->currentMana = std::max(0, state->currentMana - value);
    RefreshHud();
}

// Runs once per combatant, because isDead is set before anything else and a repeated call returns
// at once. The local player's death loses the battle; another combatant's death takes its summons
// along and may win it.
void BattleEventsManager::Death() {
    BattleState* state = State();
    if (!state || state->isDead) return;
    state->isDead = true;
    BattleCharacter* self = battleCharacter.get();
    if (CharacterAnimator* animator = AnimatorOf(self)) animator->AnimateDead();
    BattleController* controller = BattleController::Instance();

    if (IsLocalPlayer()) {
        // Offered ahead of the isBattleEnd test, so the party learns of the player's death even
        // when the battle has already stopped here.
        BattleMessage message;
        message.type = MultiplayerBattleEventType::SyncHp;
        message.instigatorId = state->multiplayerId;
        message.objectValue = engine::json::ToJson(SyncHpMessage{0, state->maxHp}, engine::json::WriteMode::Names);
        Offer(message);
        if (!controller || controller->isBattleEnd) return;
        controller->StopBattle();
        if (BattleUiController* hud = Hud()) hud->HandleBattleEnd(false);
        controller->HandleBattleResult(false);
        return;
    }

    BattleStateController* states = States();
    if (states) {
        // Summons die with their owner, and before the survivors are counted, or they would keep
        // the fight going. These calls can themselves end the battle: if an owner falls with two
        // summons as the last enemies, the second summon's Death finds nobody left and stops it,
        // and the isBattleEnd test below keeps the owner's call from doing so again.
        for (auto& ref : state->GetActiveSummonList(states->enemiesBattleStates)) {
            BattleCharacter* summon = ref.get();
            if (!summon || !summon->battleState || summon->battleState->isDead) continue;
            summon->battleState->currentHp = 0;
            if (CharacterUiController* ui = UiOf(summon)) ui->SetHealthBar(*summon->battleState);
            if (BattleEventsManager* events = EventsOf(summon)) events->Death();
        }
    }
    bool fightGoesOn = false;
    if (states) {
        // Allies share this list with the enemies, so they are skipped; a living ally does not
        // hold back the victory.
        for (const auto& enemy : states->enemiesBattleStates)
            if (enemy && !enemy->isAlly && !enemy->isDead) fightGoesOn = true;
    }
    if (!fightGoesOn && controller && !controller->isBattleEnd) {
        controller->StopBattle();
        // The result comes before the HUD's ending, because it draws awardedSoulPoints and the
        // popup shows that same draw.
        controller->HandleBattleResult(true);
        if (BattleUiController* hud = Hud()) hud->HandleBattleEnd(true);
    }
    // The callback runs after DeadObjectHideSeconds, when this manager may be gone, so it holds a
    // Ref and tests it instead of capturing this.
    engine::Ref<BattleEventsManager> owner(this);
    Invoke(
        [owner] {
            if (BattleEventsManager* events = owner.get()) events->DisableObject();
        },
        DeadObjectHideSeconds);
}

// Mana equal to the cost is enough: 20 mana pays for a spell of 20 and leaves 0. The cost is taken
// before the spell is cast, and afterwards the spell bar is put on its cooldown display.
void BattleEventsManager::CastSpell(std::shared_ptr<const GameSpell> spell) {
    BattleState* state = State();
    if (!spell || !state) return;
    if (state->currentMana >= spell->mana) {
        DecrementMana(spell->mana);
        BattleSpellsManager* spells = battleSpellsManager.get();
        // Runes are left out of the mana-spent count, though their mana is still deducted above.
        if (spells && !spell->IsRune()) spells->TryToIncrementManaSpentHits(*spell);
        BattleCharacter* self = battleCharacter.get();
        if (spell->type == "SELF") {
            if (spells) spells->PrepareAndCastSpellByName(spell, self);
        } else {
            MainBattleManager* battle = MainBattleManager::Instance();
            GridManager* grid = battle ? battle->gridManager.get() : nullptr;
            CharacterAnimator* animator = AnimatorOf(self);
            // Spells that are not SELF start from the caster's grid node and follow the direction
            // the animator faces; without an animator they go along (0, -1).
            if (grid && self)
                grid->CallSpellOnGrid(spell, grid->GetNodeFromWorldPosition(self->transform().position()),
                                      animator ? animator->currentDirection : engine::Vector2(0, -1));
        }
        RefreshHud();
        if (BattleBarWidget* bar = UiController::currentBattleBarWidget.get()) bar->SetSpellsExhaust();
        return;
    }
    // In an idle battle a shortage of mana leads to an attempt to drink a potion instead of a
    // notice; the spell itself is not retried here.
    if (IsIdle()) {
        if (MainBattleManager* battle = MainBattleManager::Instance()) battle->TryToUseIdleManaPotion();
        return;
    }
    Notify("Not enough mana.", NotificationType::Normal);
}

void BattleEventsManager::RuneAttack(std::shared_ptr<const GameItem> rune, BattleCharacter* target) {
    if (BattleSpellsManager* spells = battleSpellsManager.get()) spells->PrepareBattleSpellAndRuneAttack(rune, target);
}

void BattleEventsManager::GridSpellAttack(std::shared_ptr<const GameSpell> spell, BattleCharacter* target) {
    if (BattleSpellsManager* spells = battleSpellsManager.get()) spells->PrepareAndCastSpellByName(spell, target);
}

// Health is tested first, so an item matching both kinds counts as a health potion. The strength
// is drawn from the gameplay random source, and health gains go through IncrementHp, which also
// tells the party in a multiplayer battle.
void BattleEventsManager::UsePotion(const GameItem& item) {
    if (item.IsHpPotion()) {
        IncrementHp(item.GetHpPotionStrength(BattleRandom::Gameplay()));
        if (BattleSpellsManager* spells = battleSpellsManager.get()) spells->SpawnSpellEffect("blueshimmer");
    } else if (item.IsManaPotion()) {
        IncrementMana(item.GetManaPotionStrength(BattleRandom::Gameplay()));
        if (BattleSpellsManager* spells = battleSpellsManager.get()) spells->SpawnSpellEffect("blueshimmer");
    }
    if (BattleBarWidget* bar = UiController::currentBattleBarWidget.get()) {
        bar->SetPotionsExhaust();
        bar->RefreshItemsQty();
    }
}

// Shows the hit in two independent places, the label above the character and an effect at its
// position, so one still appears when the other's owner is missing.
void BattleEventsManager::SpawnHitLabel(const BattleHit& hit) {
    BattleCharacter* self = battleCharacter.get();
    if (CharacterUiController* ui = UiOf(self)) ui->SpawnHitLabel(hit);
    BattleController* controller = BattleController::Instance();
    BattleBaseEffectsManager* effects = controller ? controller->battleBaseEffectsManager.get() : nullptr;
    if (effects && self) effects->SpawnEffect(self->transform().position(), hit);
}

void BattleEventsManager::SpawnCustomLabel(const std::string& text, engine::Color color) {
    if (CharacterUiController* ui = UiOf(battleCharacter.get())) ui->SpawnCustomLabel(text, color);
}

void BattleEventsManager::SpawnProjectile(engine::Vector3 start, engine::Vector3 end, const std::string& shootType) {
    BattleController* controller = BattleController::Instance();
    if (BattleProjectileManager* projectiles = controller ? controller->battleProjectileManager.get() : nullptr)
        projectiles->SpawnProjectile(start, end, shootType);
}

// Switches off the hub's whole object when there is a hub, and this component's own object
// otherwise.
void BattleEventsManager::DisableObject() {
    BattleCharacter* self = battleCharacter.get();
    CharacterBaseController* hub = self ? self->characterBaseController.get() : nullptr;
    engine::GameObject* object = hub ? hub->gameObject() : gameObject();
    object->SetActive(false);
}

// Passes the current target even when DealDamageToCurrentTarget was given a forced one.
void BattleEventsManager::TryToExecRarityBonus(const std::shared_ptr<BattleHit>& hit) {
    RarityBonusBattleField::ExecuteInBattleField(hit, battleCharacter.get(), CurrentTarget());
}

// Wand hits are excluded, and so is a hit without a weapon. State() can be used unchecked because
// IsLocalPlayer has just confirmed it.
void BattleEventsManager::TryToIncrementSkillHits() {
    if (!IsLocalPlayer()) return;
    std::shared_ptr<PlayerItem> weapon = State()->GetWeapon();
    const GameItem* item = weapon ? weapon->gameItem().get() : nullptr;
    if (!item || item->weaponTypeEnum == WeaponType::Wand) return;
    BattleStateController* states = States();
    if (!states) return;
    states->totalPlayerBattleHits += 1;
    states->ConsumeSkillItemCharges(item->weaponTypeEnum);
}

void BattleEventsManager::TryToIncrementShieldHits() {
    if (BattleStateController* states = States()) states->totalPlayerShieldHits += 1;
}

// True also means there was nothing to pay: no weapon, or one that is not magic. A magic weapon
// costing 8 attacks with exactly 8 mana and leaves 0; with 7 it returns false and mana stays
// untouched, apart from what the potion attempt may restore.
bool BattleEventsManager::TryToConsumeMana() {
    BattleState* state = State();
    std::shared_ptr<PlayerItem> weapon = state ? state->GetWeapon() : nullptr;
    const GameItem* item = weapon ? weapon->gameItem().get() : nullptr;
    if (!item || !item->IsMagicWeapon()) return true;
    if (item->mana > state->currentMana) {
        if (MainBattleManager* battle = MainBattleManager::Instance()) battle->TryToUseIdleManaPotion();
        Notify("Not enough mana to attack!", NotificationType::Warning);
        return false;
    }
    DecrementMana(item->mana);
    // Adds the weapon's listed cost, which equals the mana removed because the shortage case has
    // already returned.
    if (BattleStateController* states = States()) states->totalPlayerManaSpent += item->mana;
    return true;
}

// A shootType of one character or none means that the weapon fires nothing.
void BattleEventsManager::TryToSpawnProjectile() {
    BattleState* state = State();
    std::shared_ptr<PlayerItem> weapon = state ? state->GetWeapon() : nullptr;
    const GameItem* item = weapon ? weapon->gameItem().get() : nullptr;
    BattleCharacter* self = battleCharacter.get();
    BattleCharacter* target = CurrentTarget();
    if (!item || item->shootType.size() <= 1 || !self || !target) return;
    SpawnProjectile(self->transform().position(), target->transform().position(), item->shootType);
}

// Weapons do not wear below level 5 or with a breakchance of 0 or less; otherwise one roll decides
// whether a single piece is lost.
void BattleEventsManager::TryToBreakWeapon() {
    BattleState* state = State();
    std::shared_ptr<PlayerItem> weapon = state ? state->GetWeapon() : nullptr;
    const GameItem* item = weapon ? weapon->gameItem().get() : nullptr;
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!item || !character || state->level < 5 || item->breakchance <= 0) return;
    if (!PercentRoulette::Exec(static_cast<float>(item->breakchance), BattleRandom::Gameplay())) return;
    weapon->qty -= 1;
    if (weapon->qty <= 0) {
        // The state keeps its own damage figure, so it is cleared together with the slot;
        // otherwise later hits would still be made from the lost weapon's damage.
        state->weaponDmg = 0;
        character->playerInventory.RemoveFromEq(SlotType::OneHanded, true);
    }
    if (BattleUiController* hud = Hud()) hud->RefreshBreakableInventoryItemSlot();
    character->playerInventory.SaveInventoryData();
}

// Uses one piece per attack, hit or miss, for weapons that need ammunition. The last piece empties
// the slot and clears weaponDmg: from 1 the quantity falls to 0 and both happen.
void BattleEventsManager::TryToConsumeAmmo() {
    BattleState* state = State();
    std::shared_ptr<PlayerItem> weapon = state ? state->GetWeapon() : nullptr;
    const GameItem* item = weapon ? weapon->gameItem().get() : nullptr;
    std::shared_ptr<PlayerItem> ammo = state ? state->GetAmmoItem() : nullptr;
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!item || !item->IsAmmoRequiredToAttack() || !ammo || !character) return;
    ammo->qty -= 1;
    if (ammo->qty <= 0) {
        state->weaponDmg = 0;
        character->playerInventory.RemoveFromEq(SlotType::Ammo, true);
    }
    if (BattleUiController* hud = Hud()) hud->RefreshBreakableInventoryItemSlot();
}

// Comes last in the base attack and reads the weapon anew, after wear may have removed it.
// SoulshardGate picks the script for the weapon and socketed item; a null script means no effect.
void BattleEventsManager::TryToUseSoulshard() {
    BattleState* state = State();
    std::shared_ptr<PlayerItem> weapon = state ? state->GetWeapon() : nullptr;
    if (!weapon || !state->socketGameItem) return;
    if (std::unique_ptr<SoulshardScript> script = SoulshardGate::GetScript(weapon, state->socketGameItem))
        script->ExecOnBattlefield(battleCharacter.get(), CurrentTarget());
}

}  // namespace game
