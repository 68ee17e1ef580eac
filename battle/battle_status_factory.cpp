/*
 * Builds the status object that belongs to a spell type or to a named support spell.
 * GetBattleStatusBySpellType picks field and paralyze kinds by type and hands "support" on to
 * GetSupportBattleStatus, which picks by spell name, mostly through a table of builders. The
 * objects are only created here; they take effect once registered with the status manager. A type
 * or name without a match gives null, which registration ignores.
 */
#include "battle/battle_character.h"
#include "battle/battle_spells_manager.h"
#include "battle/battle_statuses.h"
#include "model/game_spell.h"

#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace game {

namespace {

constexpr int FieldStacks = 10;
constexpr int ParalyzeStacks = 5;
// With the interval below, 20 stacks of 2000 ms last about 40 seconds.
constexpr int SupportStacks = 20;
constexpr int SupportInterval = 2000;
constexpr int SupportParalyzeStacks = 10;

// The spell is optional for fields and paralysis; without one the status simply carries no name.
std::optional<std::string> NameOf(const GameSpell* spell) {
    if (!spell) return std::nullopt;
    return spell->name;
}

using SupportBuilder = std::function<std::shared_ptr<BattleStatus>(engine::Ref<BattleCharacter> caster,
                                                                   std::optional<std::string> name)>;

// The caster is passed as both instigator and target, so these statuses land on whoever cast the
// spell.
template <class Status>
SupportBuilder Buff() {
    return [](engine::Ref<BattleCharacter> caster, std::optional<std::string> name) {
        return std::make_shared<Status>(caster, caster, SupportStacks, SupportInterval, std::move(name));
    };
}

// Needs its own builder because DodgeStatus takes one more argument; the chance is captured by
// value, so Haste and Strong Haste share the code with 15 and 25.
SupportBuilder Dodge(int chance) {
    return [chance](engine::Ref<BattleCharacter> caster, std::optional<std::string> name) {
        return std::make_shared<DodgeStatus>(caster, caster, SupportStacks, SupportInterval, std::move(name), chance);
    };
}

// Built on the first call and kept for the rest of the run. The keys are views that own no text,
// so a new entry must use a string literal or other text that lives as long as the table.
const std::unordered_map<std::string_view, SupportBuilder>& BuffTable() {
    static const std::unordered_map<std::string_view, SupportBuilder> table = {
        {"Counter Attack", Buff<CounterAttackStatus>()}, {"Iron Will", Buff<IronWillStatus>()},
        {"Flame Ward", Buff<FlameWardStatus>()},         {"Storm Ward", Buff<StormWardStatus>()},
        {"Weapon Surge", Buff<WeaponSurgeStatus>()},     {"Arcane Focus", Buff<ArcaneFocusStatus>()},
        {"Magic Shield", Buff<ManaShieldStatus>()},      {"Guard", Buff<GuardStatus>()},
        {"Haste", Dodge(15)},                            {"Strong Haste", Dodge(25)},
    };
    return table;
}

}  // namespace

std::shared_ptr<BattleStatus> BattleSpellsManager::GetSupportBattleStatus(const GameSpell* spell,
                                                                          BattleCharacter* instigator,
                                                                          BattleCharacter* target) {
    if (!spell) return nullptr;
    // A paralysing spell freezes whom it was cast at; putting it on the caster, like the buffs,
    // would freeze the player who cast it.
    if (spell->name == "Paralyze" || spell->name == "Paralyzing Bolt")
        return std::make_shared<ParalyzeStatus>(instigator, target ? target : instigator, SupportParalyzeStacks,
                                                SupportInterval, spell->name);
    const auto& table = BuffTable();
    // The match is exact, capitals and spaces included.
    auto found = table.find(spell->name);
    if (found == table.end()) return nullptr;
    return found->second(instigator, spell->name);
}

// The interval passed in sets the pace of fields and plain paralysis: 10 field stacks at 1000 ms
// last about 10 seconds. Support spells ignore it and use SupportInterval.
std::shared_ptr<BattleStatus> BattleSpellsManager::GetBattleStatusBySpellType(const std::string& spellType,
                                                                              BattleCharacter* instigator,
                                                                              BattleCharacter* target, int interval,
                                                                              const GameSpell* spell) {
    if (spellType == "poisonfield")
        return std::make_shared<PoisonBattleStatus>(instigator, target, FieldStacks, interval, NameOf(spell));
    if (spellType == "firefield")
        return std::make_shared<FireBattleStatus>(instigator, target, FieldStacks, interval, NameOf(spell));
    if (spellType == "energyfield")
        return std::make_shared<EnergyBattleStatus>(instigator, target, FieldStacks, interval, NameOf(spell));
    if (spellType == "paralyze")
        return std::make_shared<ParalyzeStatus>(instigator, target, ParalyzeStacks, interval, NameOf(spell));
    if (spellType == "support") return GetSupportBattleStatus(spell, instigator, target);
    return nullptr;
}

}  // namespace game
