/*
 * Assembles a life-map avatar in code: a root with the hub, movement, animator and UI components,
 * a canvas for the overhead parts and a dressed figure. The parts work together through the
 * references set here: the hub leads to each of them, and movement and animator lead back to it.
 */
#include "social/zanth_life_character_prefab.h"

#include "battle/character_animator.h"
#include "battle/character_base_controller.h"
#include "battle/character_movement.h"
#include "battle/character_ui_controller.h"
#include "battle/hit_label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "ui/base_character_avatar.h"
#include "ui/object_pool.h"

namespace game {

engine::GameObject* ZanthLifeCharacterPrefab(engine::GameObject* parent,
                                             std::shared_ptr<const engine::SpriteCollection> collection) {
    using engine::GameObject;
    // The false creates the root inactive, so the references below can be set before the avatar is
    // spawned.
    auto* object = GameObject::Create("zanthLifeCharacter", parent, false);
    auto* hub = object->AddComponent<CharacterBaseController>();
    auto* movement = object->AddComponent<CharacterMovement>();
    movement->useZanthLifeLoop = true;
    auto* animator = object->AddComponent<CharacterAnimator>();
    auto* ui = object->AddComponent<CharacterUiController>();
    hub->characterMovement = movement;
    hub->characterAnimator = animator;
    hub->characterUiController = ui;
    movement->characterBaseController = hub;
    animator->characterBaseController = hub;

    auto* canvas = GameObject::Create("canvasObject", object);
    ui->canvasObject = canvas;
    ui->nameText = GameObject::Create("nameText", canvas)->AddComponent<engine::Text>();
    ui->healthBar = GameObject::Create("healthBar", canvas)->AddComponent<engine::ProgressBar>();
    auto* labels = GameObject::Create("hitLabelObjectPool", canvas)->AddComponent<ObjectPool>();
    labels->initialSize = 2;
    // The pool gets the prefab function itself and makes its labels with it, starting from two.
    labels->templateObject = HitLabelPrefab;
    ui->hitLabelObjectPool = labels;

    // This is the last use of the collection, so it is moved into the figure.
    GameObject* figure = BaseCharacterAvatarPrefab(object, std::move(collection));
    hub->baseCharacterAvatar = figure->GetComponent<BaseCharacterAvatar>();
    return object;
}

}  // namespace game
