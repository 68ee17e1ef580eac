/*
 * Applies spells and runes to a target: each hit is generated from the caster's and target's
 * battle states and dealt through the caster's events manager, and a status may be registered
 * beside it. A cast spell runs its hits in a routine that can outlast the call, while a rune deals
 * its single hit at once. Both paths end in `TryToSetBattleStatus`, which builds the status, tests
 * immunity, registers it and shows its effect. Statuses announced by the party are only built
 * here, through the same builder.
 */
#include "battle/battle_spells_manager.h"

#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_spell.h"
#include "battle/battle_spell_effects_manager.h"
#include "battle/battle_state.h"
#include "battle/battle_state_controller.h"
#include "battle/battle_status.h"
#include "battle/battle_status_manager.h"
#include "battle/generate_battle_hit.h"
#include "battle/main_battle_manager.h"
#include "engine/json/json.h"
#include "model/game_item.h"
#include "model/game_spell.h"
#include "model/spell_database.h"
#include "social/battle_multiplayer_manager.h"
#include "social/battle_status_message.h"

namespace game {

namespace {

// The interval for statuses set from this class; announced ones bring their own in the message.
constexpr int kStatusInterval = 2000;

BattleStateController* States() {
    BattleController* controller = BattleController::Instance();
    return controller ? controller->battleStateController.get() : nullptr;
}

// Compares battle states, not character objects, and is false when either side is missing.
bool IsLocalPlayer(const BattleCharacter* character) {
    BattleStateController* states = States();
    return character && character->battleState && states &&
           states->playerBattleState.get() == character->battleState.get();
}

// With no battle controller the battle counts as ended, so pending repeats stop.
bool IsBattleEnd() {
    BattleController* controller = BattleController::Instance();
    return !controller || controller->isBattleEnd;
}

// The effect a damaging field shows when it is laid; the marker kinds show none.
const char* FieldEffect(BattleStatusType type) {
    switch (type) {
        case BattleStatusType::Poison: return "poison";
        case BattleStatusType::Fire: return "fire";
        case BattleStatusType::Energy: return "energy";
        default: return nullptr;
    }
}

// The callers pass `isHeal` and `levelFormula` because they differ: a cast spell heals by its
// `group` and uses its own formula flag, a rune heals by `runeType` and never uses the level
// formula.
BattleSpell SpellHit(const GameSpell& spell, bool isHeal, bool levelFormula) {
    BattleSpell battleSpell;
    battleSpell.isHeal = isHeal;
    battleSpell.element = spell.element;
    battleSpell.shootEffect = spell.shootEffect;
    battleSpell.minMultiplier = spell.minMultiplier;
    battleSpell.maxMultiplier = spell.maxMultiplier;
    battleSpell.levelFormula = levelFormula;
    return battleSpell;
}

std::shared_ptr<const GameSpell> FindSpell(const std::string& name) {
    SpellDatabase* spells = SpellDatabase::Instance();
    return spells ? spells->GetBySpellName(name) : nullptr;
}

}  // namespace

// A non-null caster also proves that `battleEventsManager` is set; the hit routine relies on this.
BattleCharacter* BattleSpellsManager::Caster() const {
    BattleEventsManager* events = battleEventsManager.get();
    return events ? events->battleCharacter.get() : nullptr;
}

void BattleSpellsManager::PrepareAndCastSpellByName(std::shared_ptr<const GameSpell> spell, BattleCharacter* target) {
    if (!spell) return;
    StartRoutine(InvokeSpellAttackDamageAction(spell, engine::Ref<BattleCharacter>(target)));
    BattleCharacter* caster = Caster();
    // The group and the spell's own status word are tried separately, so one cast can set two
    // statuses. A group that names no status kind, such as "healing", sets none.
    TryToSetBattleStatus(spell->group, caster, target, spell.get());
    if (!spell->battleStatus.empty()) TryToSetBattleStatus(spell->battleStatus, caster, target, spell.get());
}

// Both parameters are taken by value because the routine outlives the call: the shared pointer
// keeps the spell alive across the waits, and the reference is looked up again for each hit.
engine::Routine BattleSpellsManager::InvokeSpellAttackDamageAction(std::shared_ptr<const GameSpell> spell,
                                                                   engine::Ref<BattleCharacter> target) {
    if (!spell) co_return;
    // A repeat of 0 or 1, or a negative one, still gives one hit; 3 gives three.
    int repeats = spell->repeat < 2 ? 1 : spell->repeat;
    bool self = spell->type == "SELF";
    for (int k = 0; k < repeats; ++k) {
        // A later repeat of a decided battle, or at a character gone from it, would hit and be
        // offered to the party after the result was saved.
        if (k > 0 && IsBattleEnd()) co_return;
        // Fetched anew on each pass, since either character may have gone during the wait.
        BattleCharacter* caster = Caster();
        BattleCharacter* receiver = target.get();
        if (!caster || !caster->battleState || !receiver) co_return;
        BattleEventsManager* events = battleEventsManager.get();
        BattleHit hit = GenerateBattleHit::GetBattleMagicHit(*caster->battleState, receiver->battleState.get(),
                                                             SpellHit(*spell, spell->group == "healing",
                                                                      spell->levelFormula));
        events->DealDamageToTarget(receiver, hit, self, false);
        // A "SELF" spell shows its effect on the caster, though the hit went to the receiver. The
        // target is read again because dealing the hit may have removed it; a null one shows
        // nothing.
        SpawnSpellEffect(self ? caster : target.get(), spell->shootEffect);
        // Milliseconds to seconds: with `repeat` 3 and `repeatDelay` 500 the hits fall at about 0,
        // 0.5 and 1 s. The wait also follows the last hit, so the routine ends one delay later.
        co_await engine::WaitSeconds(static_cast<float>(spell->repeatDelay) / 1000.0f);
    }
}

void BattleSpellsManager::PrepareBattleSpellAndRuneAttack(std::shared_ptr<const GameItem> rune,
                                                          BattleCharacter* target) {
    if (!rune || !target || !target->battleState) return;
    std::shared_ptr<const GameSpell> spell = FindSpell(rune->runeSpellName);
    BattleCharacter* caster = Caster();
    BattleEventsManager* events = battleEventsManager.get();
    if (!spell || !caster || !caster->battleState || !events) return;
    bool isHeal = spell->runeType == "healing";
    // A harmful rune never touches the player who threw it.
    if (!isHeal && IsLocalPlayer(target)) return;
    BattleHit hit = GenerateBattleHit::GetBattleMagicHit(*caster->battleState, target->battleState.get(),
                                                         SpellHit(*spell, isHeal, false));
    events->DealDamageToTarget(target, hit, false, false);
    // Mana is counted only for an entry that is not itself a rune.
    if (!spell->IsRune()) TryToIncrementManaSpentHits(*spell);
    // The status kind comes from the effect word here, not from the group as in a cast:
    // "poisonfield" leaves a status, plain "poison" does not.
    TryToSetBattleStatus(spell->shootEffect, caster, target, spell.get());
}

void BattleSpellsManager::TryToSetBattleStatus(const std::string& spellType, BattleCharacter* instigator,
                                               BattleCharacter* target, const GameSpell* spell) {
    std::shared_ptr<BattleStatus> status =
        GetBattleStatusBySpellType(spellType, instigator, target, kStatusInterval, spell);
    if (!status) return;
    // The holder can differ from `target`: a support buff sits on the caster. Immunity, label and
    // effect therefore all follow the holder.
    BattleCharacter* holder = status->target.get();
    if (status->IsTargetImmune()) {
        if (BattleEventsManager* events = holder ? holder->battleEventsManager.get() : nullptr)
            events->SpawnCustomLabel("Immune!", engine::Color(1, 1, 1, 1));
        return;
    }
    BattleStatusManager* statuses = BattleStatusManager::OfRunningBattle();
    if (!statuses) return;
    statuses->RegisterBattleStatus(status, spell, false);
    // Comes after registration, so an immune holder or a missing running battle shows no field
    // effect.
    if (const char* effect = FieldEffect(status->type)) SpawnSpellEffect(holder, effect);
}

void BattleSpellsManager::SpawnSpellEffect(BattleCharacter* target, const std::string& effectName) {
    BattleController* controller = BattleController::Instance();
    BattleSpellEffectsManager* effects = controller ? controller->battleSpellEffectsManager.get() : nullptr;
    if (!target || !effects) return;
    engine::GameObject* effect = effects->GetSpellByShootEffect(effectName);
    if (!effect) return;
    engine::Vector3 at = target->transform().position();
    // Only x and y follow the target; z stays the effect's own. A target at (3, 4, 0) and an
    // effect at z -1 give (3, 4, -1).
    engine::Vector3 position = effect->transform().position();
    position.x = at.x;
    position.y = at.y;
    effects->ShowSpellEffect(effect, position, effectName, false);
}

void BattleSpellsManager::SpawnSpellEffect(const std::string& effectName) { SpawnSpellEffect(Caster(), effectName); }

void BattleSpellsManager::TryToIncrementManaSpentHits(const GameSpell& spell) {
    if (IsLocalPlayer(Caster())) IncrementManaSpentHits(spell.mana);
}

void BattleSpellsManager::IncrementManaSpentHits(int value) {
    if (BattleStateController* states = States()) states->totalPlayerManaSpent += value;
}

std::shared_ptr<BattleStatus> BattleSpellsManager::GetBattleStatusByType(const BattleStatusMessage& message,
                                                                         BattleCharacter* instigator,
                                                                         BattleCharacter* target) {
    // Translates the announced type back into the builder's kind words. Types without a case go as
    // "support", where the spell decides the status.
    const char* kind = "support";
    switch (message.type) {
        case BattleStatusType::Poison: kind = "poisonfield"; break;
        case BattleStatusType::Fire: kind = "firefield"; break;
        case BattleStatusType::Energy: kind = "energyfield"; break;
        case BattleStatusType::Paralyze: kind = "paralyze"; break;
        default: break;
    }
    // The spell name is optional in the message; without it, or for an unknown name, the builder
    // gets a null spell.
    std::shared_ptr<const GameSpell> spell = message.gameSpellName ? FindSpell(*message.gameSpellName) : nullptr;
    return GetBattleStatusBySpellType(kind, instigator, target, message.interval, spell.get());
}

}  // namespace game
