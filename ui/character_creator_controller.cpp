/*
 * Keeps a hair style index and a colour index and draws the chosen pair on a character rig. The
 * step methods and the random choice change an index and then call SetHair, which checks both
 * against the rig's collection and the colour list before drawing. The prefab builds the rig and
 * four arrow buttons, each bound to one step method. Other code may also set the indexes itself
 * and then call SetHair.
 */
#include "ui/character_creator_controller.h"

#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "ui/translate_component.h"

namespace game {

// A colour index is a position in this list, from 0, near black, to 19, white. Reordering the list
// would recolour characters whose index is already stored.
CharacterCreatorController::CharacterCreatorController()
    : hairColors{
          {0.1f, 0.1f, 0.1f}, {0.3f, 0.2f, 0.1f}, {0.6f, 0.4f, 0.2f}, {0.9f, 0.7f, 0.5f}, {1.0f, 0.9f, 0.7f},
          {0.8f, 0.3f, 0.2f}, {0.5f, 0.1f, 0.1f}, {0.7f, 0.2f, 0.6f}, {0.4f, 0.1f, 0.6f}, {0.0f, 0.5f, 1.0f},
          {0.0f, 0.3f, 0.6f}, {0.0f, 1.0f, 0.8f}, {0.0f, 0.7f, 0.4f}, {0.1f, 0.7f, 0.1f}, {0.0f, 0.5f, 0.0f},
          {1.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, {0.8f, 0.8f, 0.8f}, {1.0f, 1.0f, 1.0f},
      } {}

int CharacterCreatorController::HairCount() const {
    const auto* rig = characterRig.get();
    const auto* collection = rig ? rig->spriteCollection() : nullptr;
    // Zero when there is no rig or collection; NextHair then compares with -1 and stops.
    return collection ? static_cast<int>(collection->hair.size()) : 0;
}

void CharacterCreatorController::SetHair() {
    auto* rig = characterRig.get();
    const auto* collection = rig ? rig->spriteCollection() : nullptr;
    if (!collection) return;
    // Indexes can be set from outside, so both are checked before use; a bad one leaves the
    // current hair as it was.
    if (currentHairIndex < 0 || currentHairIndex >= static_cast<int>(collection->hair.size())) return;
    if (currentColorIndex < 0 || currentColorIndex >= static_cast<int>(hairColors.size())) return;
    rig->SetHair(collection->hair[static_cast<size_t>(currentHairIndex)],
                 hairColors[static_cast<size_t>(currentColorIndex)]);
}

void CharacterCreatorController::NextHair() {
    // Stepping stops at the ends instead of wrapping: with 5 styles, index 4 stays at 4.
    if (currentHairIndex >= HairCount() - 1) return;
    ++currentHairIndex;
    SetHair();
}

void CharacterCreatorController::PrevHair() {
    if (currentHairIndex <= 0) return;
    --currentHairIndex;
    SetHair();
}

void CharacterCreatorController::NextHairColor() {
    if (currentColorIndex >= static_cast<int>(hairColors.size()) - 1) return;
    ++currentColorIndex;
    SetHair();
}

void CharacterCreatorController::PrevHairColor() {
    if (currentColorIndex <= 0) return;
    --currentColorIndex;
    SetHair();
}

void CharacterCreatorController::SetRandomHairAndColor() {
    currentHairIndex = engine::Random::Range(0, HairCount());
    // The colour is drawn anew even when there are no styles, but SetHair then changes nothing on
    // the figure.
    currentColorIndex = engine::Random::Range(0, HairColorCount);
    SetHair();
}

void CharacterCreatorController::EnableArrows() {
    for (auto& arrow : arrows)
        if (auto* o = arrow.get()) o->SetActive(true);
}

void CharacterCreatorController::DisableArrows() {
    for (auto& arrow : arrows)
        if (auto* o = arrow.get()) o->SetActive(false);
}

engine::GameObject* CharacterCreatorControllerPrefab(engine::GameObject* parent,
                                                     std::shared_ptr<const engine::SpriteCollection> collection) {
    auto* root = engine::GameObject::Create("characterCreatorController", parent);
    auto* creator = root->AddComponent<CharacterCreatorController>();
    auto* rig = engine::GameObject::Create("characterRig", root)->AddComponent<engine::CharacterRig>();
    rig->SetSpriteCollection(std::move(collection));
    creator->characterRig = rig;

    // The click handlers hold this reference and test it on each click, so a click after the
    // controller is gone does nothing.
    engine::Ref<CharacterCreatorController> self(creator);
    // Builds one labelled button and binds it to a step method. The object is also added to
    // arrows, which is how EnableArrows and DisableArrows reach it.
    auto arrow = [&](const char* name, const char* label, void (CharacterCreatorController::*operation)()) {
        auto* object = engine::GameObject::Create(name, root);
        AddTranslatedText(object, label);
        object->AddComponent<engine::Button>()->onClick.AddListener([self, operation] {
            if (auto* c = self.get()) (c->*operation)();
        });
        creator->arrows.emplace_back(object);
    };
    arrow("PrevHair", "Hair <", &CharacterCreatorController::PrevHair);
    arrow("NextHair", "Hair >", &CharacterCreatorController::NextHair);
    arrow("PrevHairColor", "Colour <", &CharacterCreatorController::PrevHairColor);
    arrow("NextHairColor", "Colour >", &CharacterCreatorController::NextHairColor);
    return root;
}

}  // namespace game
