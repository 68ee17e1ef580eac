#pragma once
#include "battle/idle_battle_timer_random.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

class IdleBattleTimerAttackController;
class IdleBattleTimerChestAnimation;
class IdleBattleTimerCreaturesController;
class ObjectPool;

// The idle-battle timer's screen: the character fighting a monster of its level (a show whose
// hits change nothing) and the chest whose tap claims the time away.
class IdleBattleTimerManager : public engine::Component {
public:
    engine::Ref<IdleBattleTimerCreaturesController> creaturesController;
    engine::Ref<IdleBattleTimerAttackController> attackController;
    engine::Ref<ObjectPool> hitLabelPool;
    engine::Ref<ObjectPool> baseHitPool;
    engine::Ref<ObjectPool> poofPool;
    engine::Ref<ObjectPool> missPool;
    engine::Ref<IdleBattleTimerChestAnimation> chestAnimation;
    // Every draw of the show.
    IdleBattleTimerRandom random;

    // Picks the monster, uniformly from the character's level band ("Troll" for an empty
    // band), and sets both fighters up.
    void SetInfo();
    // The chest's tap.
    void OpenChest();

protected:
    void OnAwake() override;
    void OnStart() override { SetInfo(); }
};

// The screen ("idleBattleTimer") under `parent`: the fighters ("creaturesController" with
// "baseCharacterAvatar" and "monsterAvatar"), the pools, and the chest ("chestAnimation") with
// its button "OpenChest".
IdleBattleTimerManager* IdleBattleTimerManagerPrefab(engine::GameObject* parent);

}  // namespace game
