#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "model/monster_data.h"

#include <memory>

namespace game {

class BaseCharacterAvatar;
class IdleBattleTimerManager;
class MonsterAvatar;

// The idle-battle timer's two fighters: the character dressed as it is, facing a monster that
// looks left, trading blows for as long as the screen is shown.
class IdleBattleTimerCreaturesController : public engine::Component {
public:
    engine::Ref<BaseCharacterAvatar> baseCharacterAvatar;
    engine::Ref<MonsterAvatar> monsterAvatar;
    engine::Ref<IdleBattleTimerManager> manager;
    // The running attack loop.
    engine::RoutineHandle attackCoroutine;
    engine::Vector3 scaleMonsterRig{70, 70, 1};
    engine::Vector3 scaleSkeletalMonster{70, 70, 1};
    engine::Vector3 scaleCharacterRig{175, 175, 175};

    // Dresses the character and loads the monster's model; the attack loop starts once the
    // model is there.
    void SetInfo(std::shared_ptr<const MonsterData> monster);

protected:
    // The loop stops and the monster's model goes while the screen is hidden: a screen shown
    // again gets both back.
    void OnEnable() override;

private:
    void OnMonsterLoaded(engine::GameObject* model);
    engine::Routine AttackLoop();
    void PlayerAttack();
    void MonsterAttack();

    std::shared_ptr<const MonsterData> monster_;
};

}  // namespace game
