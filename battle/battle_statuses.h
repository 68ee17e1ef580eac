#pragma once
#include "battle/battle_status.h"

#include <optional>
#include <string>
#include <utility>

namespace game {

// A field status: every firing deals the same fixed hit of its element from the instigator to
// the target.
class StaticHitBattleStatus : public BattleStatus {
public:
    StaticHitBattleStatus(BattleStatusType type, int staticHit, std::string element,
                          engine::Ref<BattleCharacter> instigator, engine::Ref<BattleCharacter> target, int stacks,
                          int interval, std::optional<std::string> spellName);

    void ExecuteStatus() override;
    // A new hit each call, so a player target's charged absorbs pay for every tick.
    std::optional<BattleHit> GetBattleHit() override;

private:
    int staticHit_;
    std::string element_;
};

class PoisonBattleStatus final : public StaticHitBattleStatus {
public:
    PoisonBattleStatus(engine::Ref<BattleCharacter> instigator, engine::Ref<BattleCharacter> target, int stacks,
                       int interval, std::optional<std::string> spellName)
        : StaticHitBattleStatus(BattleStatusType::Poison, 5, "poison", std::move(instigator), std::move(target), stacks,
                                interval, std::move(spellName)) {}
};

class FireBattleStatus final : public StaticHitBattleStatus {
public:
    FireBattleStatus(engine::Ref<BattleCharacter> instigator, engine::Ref<BattleCharacter> target, int stacks,
                     int interval, std::optional<std::string> spellName)
        : StaticHitBattleStatus(BattleStatusType::Fire, 10, "fire", std::move(instigator), std::move(target), stacks,
                                interval, std::move(spellName)) {}
};

class EnergyBattleStatus final : public StaticHitBattleStatus {
public:
    EnergyBattleStatus(engine::Ref<BattleCharacter> instigator, engine::Ref<BattleCharacter> target, int stacks,
                       int interval, std::optional<std::string> spellName)
        : StaticHitBattleStatus(BattleStatusType::Energy, 15, "energy", std::move(instigator), std::move(target),
                                stacks, interval, std::move(spellName)) {}
};

// A status that does nothing when it fires: other code looks it up while it lasts.
class MarkerBattleStatus : public BattleStatus {
public:
    using BattleStatus::BattleStatus;
    void ExecuteStatus() override {}
    std::optional<BattleHit> GetBattleHit() override { return std::nullopt; }
};

// The player's mana takes damage before HP.
class ManaShieldStatus final : public MarkerBattleStatus {
public:
    ManaShieldStatus(engine::Ref<BattleCharacter> instigator, engine::Ref<BattleCharacter> target, int stacks,
                     int interval, std::optional<std::string> spellName)
        : MarkerBattleStatus(BattleStatusType::ManaShield, std::move(instigator), std::move(target), stacks, interval,
                             std::move(spellName)) {}
};

// Halves attack hits received.
class GuardStatus final : public MarkerBattleStatus {
public:
    GuardStatus(engine::Ref<BattleCharacter> instigator, engine::Ref<BattleCharacter> target, int stacks, int interval,
                std::optional<std::string> spellName)
        : MarkerBattleStatus(BattleStatusType::Guard, std::move(instigator), std::move(target), stacks, interval,
                             std::move(spellName)) {}
};

// The character cannot move, and a monster does not step back after attacking.
class ParalyzeStatus final : public MarkerBattleStatus {
public:
    ParalyzeStatus(engine::Ref<BattleCharacter> instigator, engine::Ref<BattleCharacter> target, int stacks,
                   int interval, std::optional<std::string> spellName)
        : MarkerBattleStatus(BattleStatusType::Paralyze, std::move(instigator), std::move(target), stacks, interval,
                             std::move(spellName)) {}
};

// +10 attacking skill.
class WeaponSurgeStatus final : public MarkerBattleStatus {
public:
    WeaponSurgeStatus(engine::Ref<BattleCharacter> instigator, engine::Ref<BattleCharacter> target, int stacks,
                      int interval, std::optional<std::string> spellName)
        : MarkerBattleStatus(BattleStatusType::WeaponSurge, std::move(instigator), std::move(target), stacks, interval,
                             std::move(spellName)) {}
};

// +10 wand damage and +6 magic level in spell ranges.
class ArcaneFocusStatus final : public MarkerBattleStatus {
public:
    ArcaneFocusStatus(engine::Ref<BattleCharacter> instigator, engine::Ref<BattleCharacter> target, int stacks,
                      int interval, std::optional<std::string> spellName)
        : MarkerBattleStatus(BattleStatusType::ArcaneFocus, std::move(instigator), std::move(target), stacks, interval,
                             std::move(spellName)) {}
};

// +10 shielding in the shield roll of hits received.
class IronWillStatus final : public MarkerBattleStatus {
public:
    IronWillStatus(engine::Ref<BattleCharacter> instigator, engine::Ref<BattleCharacter> target, int stacks,
                   int interval, std::optional<std::string> spellName)
        : MarkerBattleStatus(BattleStatusType::IronWill, std::move(instigator), std::move(target), stacks, interval,
                             std::move(spellName)) {}
};

// Halves "fire" attack hits received.
class FlameWardStatus final : public MarkerBattleStatus {
public:
    FlameWardStatus(engine::Ref<BattleCharacter> instigator, engine::Ref<BattleCharacter> target, int stacks,
                    int interval, std::optional<std::string> spellName)
        : MarkerBattleStatus(BattleStatusType::FlameWard, std::move(instigator), std::move(target), stacks, interval,
                             std::move(spellName)) {}
};

// Halves "energy" attack hits received.
class StormWardStatus final : public MarkerBattleStatus {
public:
    StormWardStatus(engine::Ref<BattleCharacter> instigator, engine::Ref<BattleCharacter> target, int stacks,
                    int interval, std::optional<std::string> spellName)
        : MarkerBattleStatus(BattleStatusType::StormWard, std::move(instigator), std::move(target), stacks, interval,
                             std::move(spellName)) {}
};

// Its chance in percent, held in `integerValue`, is summed into the character's dodge.
class DodgeStatus final : public MarkerBattleStatus {
public:
    DodgeStatus(engine::Ref<BattleCharacter> instigator, engine::Ref<BattleCharacter> target, int stacks, int interval,
                std::optional<std::string> spellName, int dodgeChance)
        : MarkerBattleStatus(BattleStatusType::Dodge, std::move(instigator), std::move(target), stacks, interval,
                             std::move(spellName)) {
        integerValue = dodgeChance;
    }
};

// Returns half of a received hit to its dealer, once.
class CounterAttackStatus final : public MarkerBattleStatus {
public:
    CounterAttackStatus(engine::Ref<BattleCharacter> instigator, engine::Ref<BattleCharacter> target, int stacks,
                        int interval, std::optional<std::string> spellName)
        : MarkerBattleStatus(BattleStatusType::CounterAttack, std::move(instigator), std::move(target), stacks,
                             interval, std::move(spellName)) {}

    // The hit is halved (the odd half stays with it, never below 0) and, when anything is left,
    // `target` - the holder of the status - deals that same hit back to `instigator`.
    static void ApplyCounterAttack(BattleCharacter* instigator, BattleCharacter* target, BattleHit& hit);
};

}  // namespace game
