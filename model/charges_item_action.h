#pragma once
#include <functional>

namespace game {

// What one charge of a worn item does. `Exec` answers whether the charge counts as used.
class ChargesItemAction {
public:
    virtual ~ChargesItemAction() = default;
    virtual bool Exec() = 0;
};

// A charge that restores HP and mana, kept while there is nothing to restore.
class HealChargesAction : public ChargesItemAction {
public:
    // The fought battle's side: answers false, changing nothing, when the player's battle
    // character has nothing to restore, else gives it the gain. The battle installs it; model
    // code cannot reach the battle.
    static inline std::function<bool(int hp, int mana, bool manaOnly)> healPlayerInBattle;

    HealChargesAction(int hp, int mana, bool manaOnly) : hp_(hp), mana_(mana), manaOnly_(manaOnly) {}
    bool Exec() override;
    int hp() const { return hp_; }
    int mana() const { return mana_; }

private:
    int hp_, mana_;
    bool manaOnly_;
};

struct AmuletOfHealingChargesAction : HealChargesAction {
    AmuletOfHealingChargesAction() : HealChargesAction(5, 1, false) {}
};
struct LifeRingChargesAction : HealChargesAction {
    LifeRingChargesAction() : HealChargesAction(2, 3, false) {}
};
struct RingOfHealingAction : HealChargesAction {
    RingOfHealingAction() : HealChargesAction(3, 6, false) {}
};
struct SoftBootsChargesAction : HealChargesAction {
    SoftBootsChargesAction() : HealChargesAction(10, 15, false) {}
};
// Mana only, and kept while the mana is full.
struct EnergyRingChargesAction : HealChargesAction {
    EnergyRingChargesAction() : HealChargesAction(0, 10, true) {}
};

}  // namespace game
