#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/rig/character_rig.h"

#include <memory>
#include <vector>

namespace game {

// Hair style and colour on a figure of the character rig: the creation screen's choice, the
// inventory's appearance editing, and the hair of every drawn character. The style is an index
// into the rig's hair sprites, the colour an index into the 20 hair colours; both are what the
// server keeps with the character.
class CharacterCreatorController : public engine::Component {
public:
    static constexpr int HairColorCount = 20;

    CharacterCreatorController();

    // The choice arrows (appearance editing shows and hides them).
    std::vector<engine::Ref<engine::GameObject>> arrows;
    engine::Ref<engine::CharacterRig> characterRig;
    std::vector<engine::Color> hairColors;
    int currentColorIndex = 0;
    int currentHairIndex = 0;

    // The rig's hair shows sprite `currentHairIndex` of its front collection, tinted with colour
    // `currentColorIndex`. An index outside the lists (a record written by another client)
    // leaves the hair as it was.
    void SetHair();
    void SetInfo() { SetHair(); }
    // One step along the hair sprites or the colours; at either end nothing happens.
    void NextHair();
    void PrevHair();
    void NextHairColor();
    void PrevHairColor();
    // Style first, then colour, each drawn from the engine's generator.
    void SetRandomHairAndColor();
    void EnableArrows();
    void DisableArrows();

    // The number of hair sprites of the rig's front collection; 0 without rig or collection.
    int HairCount() const;
};

// A rig figure ("characterRig", facing down, wearing `collection`) with the creator and its four
// arrows, each named after the operation it runs.
engine::GameObject* CharacterCreatorControllerPrefab(engine::GameObject* parent,
                                                     std::shared_ptr<const engine::SpriteCollection> collection);

}  // namespace game
