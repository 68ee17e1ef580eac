#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/rig/character_rig.h"
#include "engine/rig/monster_rig.h"
#include "engine/rig/skeletal_animation.h"
#include "model/monster_data.h"
#include "ui/character_animator_type.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace game {

// A monster's model in an interface slot, created from the asset map by the monster's name and
// scaled for the kit it was built with. It holds at most one model: only the latest request's
// model is ever kept.
class MonsterAvatar : public engine::Component {
public:
    using Callback = std::function<void(engine::GameObject* created)>;

    // Scales of the three kits, so that their models look alike in a slot.
    static constexpr engine::Vector3 kMonsterRigScale{50, 50, 1};
    static constexpr engine::Vector3 kCharacterRigScale{150, 150, 1};
    static constexpr engine::Vector3 kSkeletalScale{80, 80, 1};

    // Where the model is created; the avatar's own object when unset.
    engine::Ref<engine::GameObject> wrapper;
    engine::Ref<engine::GameObject> instantiatedGo;
    engine::Ref<engine::CharacterRig> characterRig;
    engine::Ref<engine::MonsterRig> monsterRig;
    engine::Ref<engine::SkeletalAnimation> skeletalAnimation;
    CharacterAnimatorType characterAnimatorType = CharacterAnimatorType::None;
    // The monster of the latest SetInfo.
    std::shared_ptr<const MonsterData> monsterData;

    // Drops the shown model and starts creating the monster's. A zero `customScale` keeps the
    // kit's scale; a `customSortingOrder` of 0 keeps the model's own order; `callback` (may be
    // empty) gets the created model once it is shown.
    void SetInfo(std::shared_ptr<const MonsterData> monster, engine::Vector3 customScale = engine::Vector3::Zero(),
                 int customSortingOrder = 0, Callback callback = {});
    void DestroyInstantiatedGo();

    // The callback of the panels and cards that show a model over their own pane: the model's
    // sorting group (on it or below it) goes to the interface layer, order 1002.
    static void DrawOverPanel(engine::GameObject* model);

protected:
    void OnDisable() override;

private:
    void Show(engine::GameObject* created, const std::string& assetKey, engine::Vector3 customScale,
              int customSortingOrder);

    // Counts the requests; a creation of an older one is no longer wanted.
    uint64_t request_ = 0;
};

// "monsterAvatar" with its "wrapper".
engine::GameObject* MonsterAvatarPrefab(engine::GameObject* parent);

}  // namespace game
