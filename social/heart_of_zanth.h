#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

// The healing object of the idle-life map: every few seconds it heals the own character while
// the avatar stands near it. The healed values travel with the character's next save.
class HeartOfZanth : public engine::Component {
public:
    static constexpr float HealIntervalSeconds = 3;
    // Healing reaches an avatar closer than this, in world units.
    static constexpr float HealDistance = 4;

    struct Amounts {
        int hp = 0;
        int mana = 0;
    };
    // What one heal gives a character of that maximum HP.
    static Amounts HealAmounts(int maxHp);

    // The running heal routine.
    engine::RoutineHandle healRoutine;

    // One heal when the own avatar is within reach; nothing otherwise.
    void TryToHeal();

protected:
    void OnStart() override;

private:
    engine::Routine Heal();
};

}  // namespace game
