/*
 * Plays a monster's turn as a routine: its attacks in list order, then its defences, then either
 * the end of the turn or a step back from the target. The routine carries the turn serial read
 * when it was started, and after each wait it compares that serial with the running turn, so one
 * that outlived its turn stops without touching the next. Attacks and defences write their damage
 * numbers into the shared BattleState before the events manager deals the hit, so those fields
 * describe the latest action only. A step back ends the turn through a second call of the same
 * routine, with isRunningOut as the mark between the two. Summoning stands apart from the routine
 * and rolls each of its entries on its own.
 */
#include "battle/battle_brain_manager.h"

#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_random.h"
#include "battle/battle_spells_manager.h"
#include "battle/battle_state.h"
#include "battle/battle_state_controller.h"
#include "battle/battle_status.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_statuses.h"
#include "battle/character_attack_controller.h"
#include "battle/character_base_controller.h"
#include "battle/encounter_manager.h"
#include "battle/enemy_ai.h"
#include "battle/grid_manager.h"
#include "battle/idle_battle_manager.h"
#include "battle/main_battle_manager.h"
#include "battle/node.h"
#include "battle/turn_battle_manager.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "model/helper.h"
#include "model/monster_database.h"
#include "model/percent_roulette.h"
#include "social/battle_message.h"
#include "social/battle_multiplayer_manager.h"
#include "social/summon_message.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

namespace {

MainBattleManager* Battle() { return MainBattleManager::Instance(); }

TurnBattleManager* Turns() {
    MainBattleManager* battle = Battle();
    return battle ? battle->turnBattleManager.get() : nullptr;
}

// A missing battle or idle manager counts as manual play.
bool IsIdle() {
    MainBattleManager* battle = Battle();
    IdleBattleManager* idle = battle ? battle->idleBattleManager.get() : nullptr;
    return idle && idle->isIdleBattle;
}

bool HasEncounter() {
    EncounterManager* encounters = EncounterManager::Instance();
    return encounters && encounters->currentEncounter;
}

// No controller counts as an ended battle, so a routine that wakes up after the controller is gone
// stops.
bool IsBattleEnd() {
    BattleController* controller = BattleController::Instance();
    return !controller || controller->isBattleEnd;
}

// Attack types that put a status on the target instead of dealing a direct hit; MakeAttack
// branches on this.
bool IsStatusKind(const std::string& type) {
    return type == "poisonfield" || type == "firefield" || type == "energyfield" || type == "paralyze";
}

BattleSpellsManager* SpellsOf(const BattleCharacter* character) {
    BattleEventsManager* events = character ? character->battleEventsManager.get() : nullptr;
    return events ? events->battleSpellsManager.get() : nullptr;
}

void ShowSpellEffect(const BattleCharacter* character, const std::string& effectName) {
    if (BattleSpellsManager* spells = SpellsOf(character)) spells->SpawnSpellEffect(effectName);
}

}  // namespace

// The serial is taken when the attack is asked for and travels with the routine as a parameter.
// Read again after a wait, it could already belong to the next turn and the check in MayGoOn would
// prove nothing.
engine::RoutineHandle BattleBrainManager::MonsterAttack(std::function<void()> callback) {
    TurnBattleManager* turns = Turns();
    return StartRoutine(MonsterAttackRoutine(std::move(callback), turns ? turns->turnSerial : 0));
}

// Asked after every wait, because the encounter, the battle or the turn may have ended meanwhile.
// On false the routine leaves without calling EndTurn, as the turn is no longer its own to end.
bool BattleBrainManager::MayGoOn(uint64_t serial) const {
    TurnBattleManager* turns = Turns();
    return HasEncounter() && !IsBattleEnd() && turns && turns->IsTurnCurrent(serial);
}

void BattleBrainManager::EndTurn(uint64_t serial) const {
    if (TurnBattleManager* turns = Turns()) turns->EndEnemyTurn(serial);
}

// A given callback takes the place of the usual ending: it is run instead of EndTurn and the step
// back, so whoever passes one takes over what follows. It is not run when the monster died during
// its turn; then the turn is ended here.
engine::Routine BattleBrainManager::MonsterAttackRoutine(std::function<void()> callback, uint64_t serial) {
    // A monster that stepped back has had its turn; the step back's end calls in here.
    if (isRunningOut) {
        // Cleared before the turn ends; left set, it would make the monster's next turn end here
        // without an attack.
        isRunningOut = false;
        EndTurn(serial);
        co_return;
    }
    bool attacked = false;
    // Read once per turn, so switching between idle and manual play changes the waits from the
    // monster's next turn on.
    const float pace = IsIdle() ? IdlePace : ManualPace;

    BattleCharacter* self = battleCharacter.get();
    // A shared pointer of its own keeps the state alive across the waits below.
    std::shared_ptr<BattleState> state = self ? self->battleState : nullptr;
    if (!state) co_return;
    CharacterBaseController* hub = self->characterBaseController.get();
    CharacterAttackController* reach = hub ? hub->characterAttackController.get() : nullptr;
    // Copies: the routine waits between entries, and the lists must not move under it.
    const std::vector<game::MonsterAttack> attacks = state->monsterAttacks;
    const std::vector<MonsterDefense> defenses = state->monsterDefenses;

    bool targetLost = false;
    for (const game::MonsterAttack& attack : attacks) {
        // Looked up anew for each entry, since the target may change or vanish during a wait.
        // Without one the rest of the attacks and all defences are dropped.
        BattleCharacter* target = state->currentTarget.get();
        if (!target) {
            targetLost = true;
            break;
        }
        engine::Vector3 targetPosition = target->transform().position();
        // Both branches skip an entry that cannot reach the target, with no wait and no chance
        // roll; the difference is that only a skipped attack with a range is logged.
        if (attack.range != 0) {
            if (!reach || !reach->IsValidDistanceToAttack(targetPosition, attack.range)) {
                engine::Log::Info("Skipped attack due to range offset");
                continue;
            }
        } else if (!reach || !reach->IsValidDistanceToAttack(targetPosition, 0)) {
            continue;
        }
        // A failed roll costs one frame, not the attack's interval, so unlucky entries barely
        // lengthen the turn.
        if (!PercentRoulette::Exec(static_cast<float>(attack.chance), BattleRandom::Gameplay())) {
            co_await engine::NextFrame();
            if (!MayGoOn(serial)) co_return;
            continue;
        }
        // Set for an attempt, hit or miss. It decides further down whether the monster may step
        // back.
        attacked = true;
        bool landed = MakeAttack(attack, target);
        if (landed) {
            // Effects belong to attacks that landed. A base attack shows no spell effect but can
            // still send a projectile, if its range is at least 1 and it has a "shootEffect"
            // attribute.
            for (const MonsterAttribute& attribute : attack.attribute) {
                if (!attack.isBaseAttack) ShowSpellEffect(target, attribute.value);
                if (attack.range >= 1 && attribute.key == "shootEffect") {
                    if (BattleEventsManager* events = self->battleEventsManager.get())
                        events->SpawnProjectile(self->transform().position(), target->transform().position(),
                                                attribute.value);
                }
            }
        }
        // The interval is in milliseconds: 2000 waits 2 seconds at a pace of 1 and 1 second at a
        // pace of 2.
        co_await engine::WaitSeconds(static_cast<float>(attack.interval) / 1000.0f / pace);
        if (!MayGoOn(serial)) co_return;
        // Leaves the loop rather than the routine, so that the check for a dead monster below
        // still ends the turn.
        if (state->isDead) break;
    }

    if (!targetLost && !state->isDead) {
        for (const MonsterDefense& defense : defenses) {
            // An entry without a name is passed over before the roll, so it costs neither a random
            // draw nor a frame.
            if (defense.name.empty()) continue;
            if (!PercentRoulette::Exec(static_cast<float>(defense.chance), BattleRandom::Gameplay())) {
                co_await engine::NextFrame();
                if (!MayGoOn(serial)) co_return;
                continue;
            }
            MakeDefense(defense);
            co_await engine::WaitSeconds(2.0f / pace);
            if (!MayGoOn(serial)) co_return;
            if (state->isDead) break;
        }
    }

    // When every entry was skipped without a wait, this is the first check of the turn, and it has
    // to come before anything ends the turn or hands it on.
    if (!MayGoOn(serial)) co_return;
    // Killed during its own turn (a counter-attack, a status tick): a dead monster neither hits
    // nor walks on, and nothing else would end its turn before the watchdog.
    if (state->isDead) {
        EndTurn(serial);
        co_return;
    }
    if (callback) {
        callback();
        co_return;
    }
    BattleStatusManager* statuses = BattleStatusManager::OfRunningBattle();
    bool paralyzed = statuses && statuses->ContainsStatus(BattleStatusType::Paralyze, self);
    // Stepping back needs an attack made this turn, a target still set, a targetRange of 2 or more
    // and no paralysis. With a targetRange of 1 the turn simply ends.
    if (!attacked || !state->currentTarget || state->targetRange < 2 || paralyzed) {
        EndTurn(serial);
        co_return;
    }
    EnemyAi* ai = hub ? hub->enemyAi.get() : nullptr;
    if (!ai) {
        // Nobody can walk it back: the turn ends here rather than on the watchdog.
        EndTurn(serial);
        co_return;
    }
    // Set before the call, so that even a step back that finishes at once finds the mark.
    isRunningOut = true;
    ai->TryToRunOut();
}

// Returns whether the attack landed, which the caller uses to choose its effects. A status attack
// never reaches the damage fields below: it registers its status and returns.
bool BattleBrainManager::MakeAttack(const game::MonsterAttack& attack, BattleCharacter* target) {
    BattleCharacter* self = battleCharacter.get();
    BattleState* state = self ? self->battleState.get() : nullptr;
    if (!state) return false;
    if (IsStatusKind(attack.type)) {
        std::shared_ptr<BattleStatus> status =
            BattleSpellsManager::GetBattleStatusBySpellType(attack.type, self, target, attack.interval, nullptr);
        if (!status) return false;
        // Whether the fixed hit lands is read off the status, not by making the hit: a made hit
        // would spend a charge of the target's absorbing items for a tick that never fires.
        bool landed = dynamic_cast<StaticHitBattleStatus*>(status.get()) && !status->IsTargetImmune();
        // Registered whether or not the fixed hit would land; the returned flag does not hold the
        // status back.
        if (BattleStatusManager* statuses = BattleStatusManager::OfRunningBattle())
            statuses->RegisterBattleStatus(status, nullptr, false);
        return landed;
    }
    // All four fields are written before the hit is dealt, since they still hold the numbers of
    // the previous action.
    state->minAtk = static_cast<float>(attack.min);
    state->maxAtk = static_cast<float>(attack.max);
    state->weaponDmg = attack.attack;
    state->attackingSkill = attack.skill;
    BattleEventsManager* events = self->battleEventsManager.get();
    std::shared_ptr<BattleHit> hit = events ? events->DealDamageToCurrentTarget(nullptr, &attack, nullptr) : nullptr;
    return hit && hit->isHit;
}

// A defence is either a status or a hit dealt with the monster's own character passed as the last
// argument, where MakeAttack passes null. Its effects are shown on the monster, and only when that
// hit landed.
void BattleBrainManager::MakeDefense(const MonsterDefense& defense) {
    if (TryToApplyMonsterBattleStatus(defense)) return;
    BattleCharacter* self = battleCharacter.get();
    BattleState* state = self ? self->battleState.get() : nullptr;
    BattleEventsManager* events = self ? self->battleEventsManager.get() : nullptr;
    if (!state || !events) return;
    // Defences run after the attacks, so the last attack's values are still here. After an attack
    // with weapon damage 30 and skill 40, a defence of 10 to 20 must start from 0, 0, 10 and 20.
    state->weaponDmg = 0;
    state->attackingSkill = 0;
    state->minAtk = static_cast<float>(defense.min);
    state->maxAtk = static_cast<float>(defense.max);
    std::shared_ptr<BattleHit> hit = events->DealDamageToCurrentTarget(&defense, nullptr, self);
    if (!hit || !hit->isHit) return;
    for (const MonsterAttribute& attribute : defense.attribute) ShowSpellEffect(self, attribute.value);
}

// Only "speed" is turned into a status, with the monster as both of its characters. True tells
// MakeDefense that the entry is dealt with and no hit should follow.
bool BattleBrainManager::TryToApplyMonsterBattleStatus(const MonsterDefense& defense) {
    if (defense.name != "speed") return false;
    BattleCharacter* self = battleCharacter.get();
    auto status = std::make_shared<DodgeStatus>(self, self, SpeedStacks, SpeedInterval, std::nullopt, SpeedDodgeChance);
    if (BattleStatusManager* statuses = BattleStatusManager::OfRunningBattle())
        statuses->RegisterBattleStatus(status, nullptr, false);
    for (const MonsterAttribute& attribute : defense.attribute) ShowSpellEffect(self, attribute.value);
    return true;
}

// Each entry is rolled separately, so one call may bring several monsters or none. An entry with
// no data or no valid cell is logged and passed over, and the others still get their turn.
void BattleBrainManager::TryToSummon() {
    BattleCharacter* self = battleCharacter.get();
    BattleState* state = self ? self->battleState.get() : nullptr;
    MainBattleManager* battle = Battle();
    BattleController* controller = BattleController::Instance();
    BattleStateController* states = controller ? controller->battleStateController.get() : nullptr;
    GridManager* grid = battle ? battle->gridManager.get() : nullptr;
    MonsterDatabase* monsters = MonsterDatabase::Instance();
    if (!state || !battle || !states || !grid) return;

    int summoned = 0;
    const std::vector<MonsterSummon> summons = state->monsterSummons;
    for (const MonsterSummon& summon : summons) {
        std::shared_ptr<const MonsterData> data = monsters ? monsters->GetMonsterByName(summon.name) : nullptr;
        if (!data) {
            engine::Log::Info("Cannot summon " + summon.name);
            continue;
        }
        if (!PercentRoulette::Exec(static_cast<float>(summon.chance), BattleRandom::Gameplay())) continue;
        engine::Vector3 own = self->transform().position();
        // The cell comes first: a state registered without a figure would take turns that
        // nobody plays and count as a living summon of its owner.
        Node* cell = grid->SelectClosestValidNode(own, own, false);
        if (!cell) {
            engine::Log::Info("Cannot summon " + summon.name);
            continue;
        }
        std::string id = Helper::GenerateUniqueId();
        // The same id goes into the registered state and into the party message, so that both name
        // the same summon.
        controller->RegisterEnemyBattleStatesAfterBattleBegin(*data, true, state->turnBattleCharacterIndex, id);
        // The state just registered is taken to be the last in the list: with 3 enemies before it,
        // the index is 3.
        int index = static_cast<int>(states->enemiesBattleStates.size()) - 1;
        battle->SpawnEnemy(data, index, cell->worldPosition);

        BattleMessage message;
        message.type = MultiplayerBattleEventType::Summon;
        message.instigatorId = state->multiplayerId;
        message.objectValue =
            engine::json::ToJson(SummonMessage{summon.name, cell->worldPosition, id}, engine::json::WriteMode::Names);
        if (BattleMultiplayerManager* party = battle->battleMultiplayerManager.get())
            party->SendMessage(MultiplayerMessageType::BattleMessage, message);
        summoned += 1;
    }
    // One label for the whole call, however many monsters appeared.
    if (summoned > 0) {
        if (BattleEventsManager* events = self->battleEventsManager.get())
            events->SpawnCustomLabel("Summon!", engine::Color::White());
    }
}

}  // namespace game
